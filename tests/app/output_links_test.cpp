// The four commands that write into a folder the user picks (Save as, JPG
// Maker, the chosen-images gallery's copies, Copy to) against what a folder
// from elsewhere may hold where they write: a link pointing nowhere yet, a
// link to another file of the user's, and a plain file. A link is never
// written through: each command names the link and where it points, and the
// file there stays as it was (or is never made); a plain file is replaced as
// each command always did.
#include "main_window_fixture.h"

#include "save/save_as.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <unistd.h>

using namespace lumivex;
using fakes::Question;
using menus::MenuItem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// A missing or unreadable file reads as "(missing)", which matches neither the protected bytes nor
// any writer's output.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// No extra setup: the test builds a fresh logic for every round.
class OutputLinksTest : public lumivex::testing::MainWindowFixture {};

TEST_F(OutputLinksTest, NoCommandWritesThroughALinkAndAPlainFileIsReplacedAsBefore)
{
    // A 40 x 30 picture, the size jpegOfThePicture checks for; sourceBytes is what a plain copy
    // must reproduce.
    writePicture(QStringLiteral("photo.bmp"), {40, 30}, QColor(30, 160, 90));
    const QString source = folder() + QStringLiteral("/photo.bmp");
    const QByteArray sourceBytes = contents(source);
    // The decimal point comes from the system locale, so the expected replace question matches
    // whatever the locale is.
    const QString pointDecimal = QString(QLocale::system().decimalPoint());

    // The three states the output name is given before a command writes to it.
    enum class There { DanglingLink, LinkToAFile, PlainFile };
    // What a writer leaves in the output folder: the name it writes and
    // whether the bytes there are its output.
    struct Writer {
        const char *name;
        QString fileName;
        // Runs the command into `out`, scripting the answers for `there`.
        std::function<void(const QString &out, There there)> run;
        // The message that refuses `refusal` (the writer's words around it).
        std::function<Question(const QString &out, const QString &refusal)> refused;
        // The question before a plain file is replaced, if any.
        std::function<std::optional<Question>(const QString &target)> replaceQuestion;
        // Tells whether the bytes found at the output name are this command's own output.
        std::function<bool(const QByteArray &written)> isOutput;
    };
    // The command's output is recognised by decoding as JPG to the source's 40 x 30 size.
    const auto jpegOfThePicture = [](const QByteArray &bytes) {
        return QImage::fromData(bytes, "JPG").size() == QSize(40, 30);
    };
    // Copying commands must leave bytes identical to the source file.
    const auto copyOfThePicture = [&](const QByteArray &bytes) { return bytes == sourceBytes; };
    // The exact replace question for an existing target; the 2048-byte file it names is reported
    // as 2 kB.
    const auto replaceText = [&](const QString &target) {
        return target + " already exists.\r\n\r\nFile size: 2" + pointDecimal + " kB\r\n\r\nReplace it?";
    };

    // Each script queues answers in the order its command shows dialogs on that path; the
    // unanswered count must not change during a run.
    const QList<Writer> writers = {
        {"Save as", "photo.jpg",
         [&](const QString &out, There there) {
             dialogs.answerMessage(MessageAnswer::Ok);
             // A plain file adds the OkCancel replace question, answered with Ok so the file is
             // replaced.
             if (there == There::PlainFile)
                 dialogs.answerMessage(MessageAnswer::Ok);
             // The hook drives the save dialog: type the target path, save, close.
             logic->saveAs.showDialog = [out](save::SaveAsDialog &dialog) {
                 dialog.typePath(out + "/photo.jpg");
                 dialog.save();
                 dialog.close();
             };
             logic->commands.run(MenuItem::SaveAs);
         },
         [](const QString &, const QString &refusal) {
             return Question{Question::Kind::Message, refusal, "Save as...", MessageIcon::Exclamation,
                             MessageButtons::Ok, {}, {}};
         },
         [&](const QString &target) {
             return std::optional<Question>(Question{Question::Kind::Message, replaceText(target), "Save as...",
                                                     MessageIcon::Exclamation, MessageButtons::OkCancel, {}, {}});
         },
         jpegOfThePicture},
        {"JPG Maker", "photo.jpg",
         [&](const QString &out, There there) {
             ASSERT_TRUE(logic->commands.run(MenuItem::JpgMaker));
             jpgmaker::JpgMaker &maker = logic->jpgMaker;
             ASSERT_TRUE(maker.chooser.openFolder(folder()));
             maker.chooser.setSelectedFiles({0});
             maker.chooser.addToList();
             maker.setOutputFolder(out);
             // An empty suffix keeps the output name photo.jpg, matching the link or file placed
             // there.
             maker.setSuffix(QString());
             dialogs.answerMessage(MessageAnswer::Yes);
             // A link adds one more message (the refusal) before the final Ok.
             if (there != There::PlainFile)
                 dialogs.answerMessage(MessageAnswer::Ok);
             dialogs.answerMessage(MessageAnswer::Ok);
             maker.make();
         },
         [&](const QString &, const QString &refusal) {
             // The refusal is wrapped in an error that says creation carries on with the rest.
             return Question{Question::Kind::Message,
                             "Error creating image " + source + ". Creation will proceed.\r\n\r\n" + refusal,
                             "JPG Maker...", MessageIcon::Critical, MessageButtons::Ok, {}, {}};
         },
         [](const QString &) { return std::optional<Question>(); }, jpegOfThePicture},
        {"gallery copies", "photo.bmp",
         [&](const QString &out, There there) {
             galleries::ChosenImagesGallery &gallery = logic->galleries.chosenImages;
             gallery.open();
             ASSERT_TRUE(gallery.chooser.openFolder(folder()));
             gallery.chooser.setSelectedFiles({0});
             gallery.chooser.addToList();
             // The page goes into out and, with copying on, photo.bmp is copied beside it, so the
             // copy lands on the prepared name.
             gallery.setOutputFile(out + "/Album.htm");
             gallery.setCopyImages(true);
             dialogs.answerMessage(MessageAnswer::No); // no path on the clipboard
             // A plain file is replaced only after a Yes to the YesNo replace question.
             if (there == There::PlainFile)
                 dialogs.answerMessage(MessageAnswer::Yes);
             dialogs.answerMessage(MessageAnswer::Ok);
             if (there != There::PlainFile)
                 dialogs.answerMessage(MessageAnswer::Ok);
             gallery.generate();
         },
         [](const QString &out, const QString &refusal) {
             // The refusal is listed under the output folder, which ends with a slash.
             return Question{Question::Kind::Message,
                             "These pictures could not be copied to " + out + "/:\r\n" + refusal,
                             "Generate Html with defined Images...", MessageIcon::Exclamation, MessageButtons::Ok,
                             {}, {}};
         },
         [&](const QString &target) {
             return std::optional<Question>(Question{Question::Kind::Message, replaceText(target),
                                                     "Generate Html with defined Images...",
                                                     MessageIcon::Exclamation, MessageButtons::YesNo, {}, {}});
         },
         copyOfThePicture},
        {"Copy to", "photo.bmp",
         [&](const QString &out, There there) {
             // Queues out as the answer to the folder chooser.
             dialogs.answerFolder(out);
             dialogs.answerMessage(MessageAnswer::Ok);
             if (there == There::PlainFile)
                 dialogs.answerMessage(MessageAnswer::Ok);
             logic->commands.run(MenuItem::CopyTo);
         },
         [](const QString &, const QString &refusal) {
             return Question{Question::Kind::Message, refusal, "Copy to...", MessageIcon::Exclamation,
                             MessageButtons::Ok, {}, {}};
         },
         [&](const QString &target) {
             return std::optional<Question>(Question{Question::Kind::Message, replaceText(target), "Copy to...",
                                                     MessageIcon::Exclamation, MessageButtons::OkCancel, {}, {}});
         },
         copyOfThePicture},
    };

    // 2048 bytes placed either at the output name or at the link's target, so any overwrite shows.
    const QByteArray precious(2048, 'p');
    for (const Writer &writer : writers) {
        for (const There there : {There::DanglingLink, There::LinkToAFile, There::PlainFile}) {
            SCOPED_TRACE(std::string(writer.name) + ", " + std::to_string(int(there)));
            // A fresh temporary folder for each writer and state, removed when it goes out of
            // scope.
            QTemporaryDir root;
            ASSERT_TRUE(root.isValid());
            ASSERT_TRUE(QDir(root.path()).mkpath("out") && QDir(root.path()).mkpath("victim"));
            const QString out = root.filePath("out");
            const QString victim = root.filePath("victim");
            const QString written = out + u'/' + writer.fileName;
            QString pointedAt;
            if (there == There::PlainFile) {
                QFile plain(written);
                ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
                plain.write(precious);
            } else {
                // The dangling link points at created.desktop, which is never created; the other
                // link points at existing.txt, filled with the protected bytes.
                pointedAt = victim + (there == There::DanglingLink ? "/created.desktop" : "/existing.txt");
                if (there == There::LinkToAFile) {
                    QFile existing(pointedAt);
                    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
                    existing.write(precious);
                }
                // A relative target, so the link in out resolves to the sibling folder victim.
                const QByteArray relative = "../victim/" + QFileInfo(pointedAt).fileName().toUtf8();
                // ::symlink returns 0 on success.
                ASSERT_EQ(::symlink(relative.constData(), QFile::encodeName(written).constData()), 0);
            }

            // A new logic per round keeps chooser lists and other state from earlier rounds out of
            // this one.
            logic = makeLogic();
            logic->startUp(QString());
            ASSERT_TRUE(logic->openBar.openFolder(folder()));
            logic->selectFile(0);
            const qsizetype before = dialogs.asked.size();
            const int unansweredBefore = dialogs.unanswered;
            writer.run(out, there);
            // Only the questions asked during this run are checked.
            const QList<Question> asked = dialogs.asked.mid(before);
            EXPECT_EQ(dialogs.unanswered, unansweredBefore);
            // Matches by kind, text, title, icon and buttons, ignoring the rest, and accepts any
            // question of the run.
            const auto expectAsked = [&](const Question &expected) {
                const auto same = [&](const Question &question) {
                    return question.kind == expected.kind && question.text == expected.text
                           && question.title == expected.title && question.icon == expected.icon
                           && question.buttons == expected.buttons;
                };
                EXPECT_TRUE(std::any_of(asked.begin(), asked.end(), same)) << expected.text.toStdString();
            };

            if (there == There::PlainFile) {
                EXPECT_FALSE(QFileInfo(written).isSymLink());
                EXPECT_TRUE(writer.isOutput(contents(written))) << "the plain file is replaced";
                if (const std::optional<Question> question = writer.replaceQuestion(written))
                    expectAsked(*question);
                // A plain file needs none of the link checks that follow.
                continue;
            }
            // The refusal must name both the link and where it points.
            const QString refusal = written + " is a symbolic link to " + pointedAt
                                    + ". No file is written through a link: choose another name, or remove the link.";
            expectAsked(writer.refused(out, refusal));
            for (const Question &question : asked)
                EXPECT_FALSE(question.text.contains("Replace it?")) << "nothing asks to replace through the link";
            EXPECT_TRUE(QFileInfo(written).isSymLink()) << "the link stays";
            EXPECT_EQ(QFileInfo(written).symLinkTarget(), pointedAt);
            if (there == There::DanglingLink)
                EXPECT_FALSE(QFileInfo::exists(pointedAt)) << "nothing is made where the link points";
            else
                EXPECT_EQ(contents(pointedAt), precious) << "the file the link points at is untouched";
            // Catches any other file made in victim: it must stay empty for the dangling link and
            // hold only existing.txt otherwise.
            EXPECT_EQ(QDir(victim).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                      there == There::DanglingLink ? QStringList() : QStringList{"existing.txt"});
        }
    }
}

} // namespace

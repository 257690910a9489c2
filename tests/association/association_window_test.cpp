// The file association dialog's window over its logic: what it shows, and
// the boxes and buttons a user works it with, down to the files written.
#include "association/association_texts.h"
#include "association/qt/association_window.h"
#include "desktop_folders.h"
#include "fakes/fake_dialogs.h"
#include "fakes/fake_program_runner.h"
#include "fakes/qt_printers.h"
#include "platform/file_write.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex;
using association::AssociationChoice;
using association::AssociationWindow;
using association::PictureGroup;
using fakes::Question;
using platform::MessageAnswer;

namespace {

// Each test gets its own temporary folders, a recording fake for dialogs and a writer over a fake
// runner; open builds a choice and its window over them.
class AssociationWindowTest : public ::testing::Test {
protected:
    // The window of a dialog whose editing program is `editingProgram`.
    std::unique_ptr<AssociationWindow> open(const QString &editingProgram)
    {
        // The choice starts with no group, the test's viewer as the program and the given editing
        // program; it is kept as a member so tests can read request() after clicks.
        choice = std::make_unique<AssociationChoice>(dialogs, writer, folders.request({}, viewer), editingProgram);
        // No parent makes the window top-level, and showing it lets clicks, visibility and the
        // dialog result be checked.
        auto window = std::make_unique<AssociationWindow>(*choice, nullptr);
        window->show();
        return window;
    }

    // The control of the window with that caption.
    template <typename Control> static Control *captioned(QWidget &window, const QString &caption)
    {
        // The text must match exactly, & included; the first match is returned, and with none a
        // non-fatal failure is recorded and nullptr comes back.
        for (Control *found : window.findChildren<Control *>())
            if (found->text() == caption)
                return found;
        ADD_FAILURE() << "nothing captioned " << caption.toStdString();
        return nullptr;
    }
    static QCheckBox *box(QWidget &window, const QString &caption) { return captioned<QCheckBox>(window, caption); }
    static QPushButton *button(QWidget &window, const QString &caption)
    {
        return captioned<QPushButton>(window, caption);
    }
    // The Edit option's box: its caption is the label beside it.
    static QCheckBox *editBox(QWidget &window)
    {
        // The box has no caption text of its own, so it is found through the label whose buddy it
        // is; a missing label or a buddy of another kind gives nullptr.
        QLabel *caption = captioned<QLabel>(window, association::texts::editOption);
        return caption ? qobject_cast<QCheckBox *>(caption->buddy()) : nullptr;
    }
    // A click on a box's mark, as a user clicks it.
    static void click(QCheckBox *box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2)); }

    QString entryLine(const QString &entry, const QString &key) const
    {
        // Reads the entry in the data folder's applications folder and returns the whole first
        // line starting with key=, key included, for example MimeType=image/gif; so it compares
        // directly with a case's mimeTypes.
        const QString text =
            QString::fromUtf8(platform::readFileContents(folders.data() + QStringLiteral("/applications/") + entry));
        for (const QString &line : text.split(u'\n'))
            if (line.startsWith(key + u'='))
                return line;
        return QStringLiteral("<no ") + key + u'>';
    }

    fixtures::DesktopFolders folders;
    fakes::FakeDialogs dialogs;
    fakes::FakeProgramRunner runner;
    // Declared after runner and folders: members initialise in declaration order, and writer and
    // makeProgram need those already built.
    association::AssociationWriter writer{runner};
    const QString viewer = folders.makeProgram(QStringLiteral("bin/lumivex"));
    const QString editor = folders.makeProgram(QStringLiteral("bin/editor"));
    std::unique_ptr<AssociationChoice> choice;
};

// Indices 0 to 3 below stand for Bitmap, Gif, Jpg and Meta file.
const QStringList groupCaptions = {"&Bitmap Images (*.bmp;*.dib)", "&Gif Images (*.gif)",
                                   "&Jpg Images (*.jfif;*.jif;*.jpg;*.jpe;*.jpeg)", "&Meta file Images (*.emf;*.wmf)"};

} // namespace

TEST_F(AssociationWindowTest, ShowsItsTextsEveryBoxClearedAndTheEditOptionOnlyWithAProgram)
{
    // none and an empty name both leave the Edit box disabled; only the existing editor program
    // enables it.
    for (const QString &program : {QStringLiteral("none"), QString(), editor}) {
        SCOPED_TRACE(program.toStdString());
        auto window = open(program);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("File Association..."));
        // The form's size, taller where the texts need more lines: none is cut.
        EXPECT_EQ(window->width(), 426);
        // Only the height may grow, so longer wrapped text has to stretch the window downward.
        EXPECT_GE(window->height(), 272);
        QStringList labels;
        for (const QLabel *label : window->findChildren<QLabel *>()) {
            // Icon labels carry no text and are skipped, so labels holds just the two texts, in
            // order.
            if (label->text().isEmpty())
                continue;
            labels << label->text();
            // A label at least as tall as its wrapped text needs shows every line.
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            EXPECT_LE(label->geometry().bottom(), window->height());
        }
        EXPECT_EQ(labels, (QStringList{association::texts::explanation, association::texts::editOption}));
        for (const QString &caption : groupCaptions + QStringList{"&Select All"})
            EXPECT_FALSE(box(*window, caption)->isChecked()) << caption.toStdString();
        QCheckBox *edit = editBox(*window);
        ASSERT_NE(edit, nullptr);
        EXPECT_FALSE(edit->isChecked());
        EXPECT_EQ(edit->isEnabled(), program == editor);
        EXPECT_NE(button(*window, QStringLiteral("&Ok")), nullptr);
        EXPECT_NE(button(*window, QStringLiteral("&Cancel")), nullptr);
        // Each type's icon beside its group: BMP and DIB, GIF, JPG, EMF and WMF.
        int icons = 0;
        // Counts labels with a pixmap; the two text labels have none, so only icons add to the
        // count.
        for (const QLabel *label : window->findChildren<QLabel *>())
            icons += !label->pixmap().isNull();
        EXPECT_EQ(icons, 6);
    }
}

TEST_F(AssociationWindowTest, SelectAllChecksAndClearsTheGroupsButNotTheEditOption)
{
    auto window = open(editor);
    QCheckBox *edit = editBox(*window);
    // The Edit box is checked first so the test can show that Select All leaves it and the editing
    // program alone.
    click(edit);
    ASSERT_TRUE(edit->isChecked());
    QCheckBox *selectAll = box(*window, QStringLiteral("&Select All"));
    click(selectAll);
    for (const QString &caption : groupCaptions)
        EXPECT_TRUE(box(*window, caption)->isChecked()) << caption.toStdString();
    // The clicks reach the choice: all four groups are in its request.
    EXPECT_EQ(choice->request().groups.size(), 4u);
    click(selectAll);
    for (const QString &caption : groupCaptions)
        EXPECT_FALSE(box(*window, caption)->isChecked()) << caption.toStdString();
    EXPECT_TRUE(choice->request().groups.empty());
    EXPECT_TRUE(edit->isChecked());
    EXPECT_EQ(choice->request().editingProgram, editor);
}

TEST_F(AssociationWindowTest, OkAssociatesTheCheckedGroupsWithTheEditVerbOnlyWhenAsked)
{
    struct Case {
        const char *name;
        QStringList groups; // the boxes clicked
        bool editClicked;
        bool withProgram;
        QString mimeTypes;
        bool editEntry;
    };
    // In the second case the Edit box is disabled, so its click changes nothing and no edit entry
    // is written.
    const Case cases[] = {
        {"GifAlone", {groupCaptions[1]}, false, true, "MimeType=image/gif;", false},
        {"EditWithoutAProgramCannotBeAsked", {groupCaptions[1]}, true, false, "MimeType=image/gif;", false},
        {"JpgAndMetafilesWithEdit", {groupCaptions[2], groupCaptions[3]}, true, true,
         "MimeType=image/jpeg;image/emf;image/wmf;", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both folders are emptied so each case's files come from its own run.
        QDir(folders.data()).removeRecursively();
        QDir(folders.config()).removeRecursively();
        auto window = open(c.withProgram ? editor : QStringLiteral("none"));
        for (const QString &caption : c.groups)
            click(box(*window, caption));
        if (c.editClicked)
            click(editBox(*window));
        // Cleared so the completion message sits at index 1 for this case; Yes answers the
        // confirmation, then Ok.
        dialogs.asked.clear();
        dialogs.answerMessage(MessageAnswer::Yes);
        dialogs.answerMessage(MessageAnswer::Ok);
        QTest::mouseClick(button(*window, QStringLiteral("&Ok")), Qt::LeftButton);
        ASSERT_EQ(dialogs.asked.size(), 2);
        EXPECT_EQ(dialogs.asked[1].text, association::texts::completed);
        // Accepted and hidden: Ok closes the dialog only after a successful write.
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->result(), QDialog::Accepted);
        // The MimeType order follows the groups, so Jpg with Meta file gives jpeg before emf and
        // wmf.
        EXPECT_EQ(entryLine(QStringLiteral("lumivex.desktop"), QStringLiteral("MimeType")), c.mimeTypes);
        EXPECT_EQ(QFile::exists(folders.data() + QStringLiteral("/applications/lumivex-edit.desktop")), c.editEntry);
    }
}

TEST_F(AssociationWindowTest, NothingChosenStaysOpenAndCancelEscOrADoubleClickCloseWithoutWriting)
{
    auto window = open(editor);
    // Only the No file types selected message is answered; the dialog stays open for another
    // choice.
    dialogs.answerMessage(MessageAnswer::Ok);
    QTest::mouseClick(button(*window, QStringLiteral("&Ok")), Qt::LeftButton);
    ASSERT_EQ(dialogs.asked.size(), 1);
    EXPECT_EQ(dialogs.asked[0].text, QStringLiteral("No file types selected"));
    EXPECT_TRUE(window->isVisible());

    // A checked group shows that Cancel closes without writing even with something chosen.
    click(box(*window, groupCaptions[0]));
    QTest::mouseClick(button(*window, QStringLiteral("&Cancel")), Qt::LeftButton);
    EXPECT_FALSE(window->isVisible());

    window = open(editor);
    QCheckBox *gif = box(*window, groupCaptions[1]);
    click(gif);
    // Escape goes to a box inside the window, not to the window itself.
    QTest::keyClick(gif, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->result(), QDialog::Rejected);

    // A double-click on the background closes it too.
    window = open(editor);
    click(box(*window, groupCaptions[2]));
    // Four pixels in from the bottom-left corner, away from the controls.
    QTest::mouseDClick(window.get(), Qt::LeftButton, {}, QPoint(4, window->height() - 4));
    EXPECT_FALSE(window->isVisible());

    // Still the one message from the first Ok: none of the three closes asked anything or wrote a
    // file.
    EXPECT_EQ(dialogs.asked.size(), 1);
    EXPECT_TRUE(QDir(folders.data()).isEmpty());
    EXPECT_TRUE(QDir(folders.config()).isEmpty());
}

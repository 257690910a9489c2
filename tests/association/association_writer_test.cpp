/*
 * Runs AssociationWriter in temporary desktop folders and checks what it leaves behind: the viewer
 * and Edit entries, mimeapps.list, the MIME package and the themed icons. In the scenario test a
 * FakeProgramRunner records the cache refreshers and forwards them to a QtProgramRunner. The real
 * update-mime-database and update-desktop-database therefore run, and xdg-mime, GLib and
 * desktop-file-validate can judge the results through DesktopFolders. entryValue reads one key of
 * an entry, and snapshot records a folder's files with their change times, so a repeated run can
 * be shown to touch nothing. Other tests cover runs that build on earlier ones and a blocked
 * folder that stops the write.
 */
#include "association/association_writer.h"
#include "association/desktop_entry.h"
#include "desktop_folders.h"
#include "fakes/fake_program_runner.h"
#include "fakes/qt_printers.h"
#include "platform/file_write.h"
#include "platform/qt/qt_program_runner.h"

#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <gtest/gtest.h>

using namespace lumivex;
using association::AssociationWriter;
using association::PictureGroup;
using lumivex::fixtures::DesktopFolders;

namespace {

// A thin wrapper so the checks below read files through the program's own reader.
QByteArray fileBytes(const QString &path)
{
    return platform::readFileContents(path);
}

// The text after "key=" on the entry's first line of that key.
QString entryValue(const QString &entryPath, const QString &key)
{
    // Splits on line feeds and takes the first line of that key, so for the viewer entry Exec is
    // the main one, not the Edit action's at the file's end.
    for (const QString &line : QString::fromUtf8(fileBytes(entryPath)).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    // A marker no expected value equals, so a missing key fails with its name shown.
    return QStringLiteral("<no ") + key + u'>';
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    // Puts a prepared mimeapps.list, installed entry or obstacle file in place.
    return platform::replaceFileContents(path, bytes);
}

// Every file under `folder` with its bytes and time of change.
QMap<QString, QPair<QByteArray, QDateTime>> snapshot(const QString &folder)
{
    // Keyed by path, so two snapshots compare equal only with the same set of files, each with the
    // same bytes and change time; hidden files are listed, folders themselves are not.
    QMap<QString, QPair<QByteArray, QDateTime>> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(path, {fileBytes(path), QFileInfo(path).lastModified()});
    }
    return files;
}

} // namespace

// Runs in temporary desktop folders with a viewer and an editing program
// there, the cache refreshers only recorded.
class AssociationRuns : public ::testing::Test {
protected:
    DesktopFolders folders;
    fakes::FakeProgramRunner runner;
    // Made after folders is constructed, since members initialise in declaration order.
    const QString program = folders.makeProgram(QStringLiteral("bin/lumivex"));
    const QString editor = folders.makeProgram(QStringLiteral("bin/editor"));
};

TEST(AssociationWriter, DesktopToolsSeeTheViewerAsTheChosenTypesProgram)
{
    struct Scenario {
        const char *name;
        std::vector<PictureGroup> groups;
        QString program; // the viewer, under the root folder
        bool withEditor;
        QByteArray mimeappsBefore; // empty: none
        QByteArray mimeappsAfter;
        QString exec; // "@" stands for the root folder
        QString mimeType;
        bool launchable; // GLib cannot find a program whose Exec holds "%%"
    };
    // In OtherProgramsAndLinesKept the viewer moves to the front of jpeg's lists, keeping
    // other.desktop and third.desktop, with a closing ; added. gif is appended to both groups and
    // leaves Removed Associations, where png's line stays. Comments, blank lines and the spaced
    // text/plain line pass through unchanged.
    const Scenario scenarios[] = {
        {"GifOnly", {PictureGroup::Gif}, "bin/lumivex", false, "",
         "[Default Applications]\n"
         "image/gif=lumivex.desktop;\n"
         "\n"
         "[Added Associations]\n"
         "image/gif=lumivex.desktop;\n",
         "@/bin/lumivex %f", "image/gif;", true},
        {"AllWithEdit",
         {PictureGroup::Bitmap, PictureGroup::Gif, PictureGroup::Jpg, PictureGroup::Metafile},
         "bin/lumivex", true, "",
         "[Default Applications]\n"
         "image/bmp=lumivex.desktop;\n"
         "image/gif=lumivex.desktop;\n"
         "image/jpeg=lumivex.desktop;\n"
         "image/emf=lumivex.desktop;\n"
         "image/wmf=lumivex.desktop;\n"
         "\n"
         "[Added Associations]\n"
         "image/bmp=lumivex.desktop;lumivex-edit.desktop;\n"
         "image/gif=lumivex.desktop;lumivex-edit.desktop;\n"
         "image/jpeg=lumivex.desktop;lumivex-edit.desktop;\n"
         "image/emf=lumivex.desktop;lumivex-edit.desktop;\n"
         "image/wmf=lumivex.desktop;lumivex-edit.desktop;\n",
         "@/bin/lumivex %f", "image/bmp;image/gif;image/jpeg;image/emf;image/wmf;", true},
        {"OtherProgramsAndLinesKept", {PictureGroup::Jpg, PictureGroup::Gif}, "bin/lumivex", false,
         "# chosen by hand\n"
         "[Default Applications]\n"
         "image/jpeg=other.desktop;\n"
         "text/plain = editor.desktop\n"
         "\n"
         "[Added Associations]\n"
         "image/jpeg=other.desktop;lumivex.desktop;third.desktop\n"
         "# keep me\n"
         "\n"
         "[Removed Associations]\n"
         "image/gif=lumivex.desktop;\n"
         "image/png=lumivex.desktop;\n",
         "# chosen by hand\n"
         "[Default Applications]\n"
         "image/jpeg=lumivex.desktop;other.desktop;\n"
         "text/plain = editor.desktop\n"
         "image/gif=lumivex.desktop;\n"
         "\n"
         "[Added Associations]\n"
         "image/jpeg=lumivex.desktop;other.desktop;third.desktop;\n"
         "# keep me\n"
         "image/gif=lumivex.desktop;\n"
         "\n"
         "[Removed Associations]\n"
         "image/png=lumivex.desktop;\n",
         "@/bin/lumivex %f", "image/gif;image/jpeg;", true},
        {"PathWithBlankQuotesDollarAndBackslash", {PictureGroup::Gif}, R"(my "odd" $dir\x/lumivex)", true, "",
         "[Default Applications]\n"
         "image/gif=lumivex.desktop;\n"
         "\n"
         "[Added Associations]\n"
         "image/gif=lumivex.desktop;lumivex-edit.desktop;\n",
         R"("@/my \\"odd\\" \\$dir\\\\x/lumivex" %f)", "image/gif;", true},
        {"PathWithPercent", {PictureGroup::Gif}, "100% sure/lumivex", false, "",
         "[Default Applications]\n"
         "image/gif=lumivex.desktop;\n"
         "\n"
         "[Added Associations]\n"
         "image/gif=lumivex.desktop;\n",
         R"("@/100%% sure/lumivex" %f)", "image/gif;", false},
    };
    for (const Scenario &s : scenarios) {
        SCOPED_TRACE(s.name);
        DesktopFolders folders;
        // The root is put into the expected Exec strings as it stands, which holds only if
        // execArgument leaves it unquoted.
        ASSERT_EQ(association::execArgument(folders.root()), folders.root()) << "the root folder needs no quoting";
        const QString program = folders.makeProgram(s.program);
        const QString editor = s.withEditor ? folders.makeProgram(QStringLiteral("bin/editor")) : QString();
        const QString mimeapps = folders.config() + QStringLiteral("/mimeapps.list");
        // An empty mimeappsBefore leaves no file, so the writer builds mimeapps.list from nothing.
        if (!s.mimeappsBefore.isEmpty()) {
            ASSERT_TRUE(writeBytes(mimeapps, s.mimeappsBefore));
        }

        // The real programs refresh the caches the desktop tools read.
        platform::QtProgramRunner real;
        fakes::FakeProgramRunner runner;
        // Forwarded, each refresher is both recorded in runs and really run, so the tools below
        // read refreshed caches.
        runner.forwardTo = &real;
        const auto result = AssociationWriter(runner).write(folders.request(s.groups, program, editor));
        // On failure the message names the file that could not be written.
        ASSERT_TRUE(result.succeeded()) << result.failedFile.toStdString();

        EXPECT_EQ(fileBytes(mimeapps), s.mimeappsAfter);
        const QString viewerEntry = folders.data() + QStringLiteral("/applications/lumivex.desktop");
        const QString editEntry = folders.data() + QStringLiteral("/applications/lumivex-edit.desktop");
        // A path that needs quotes gets two layers of escaping. Inside the quotes a backslash goes
        // before a quote, a dollar or a backslash, then every backslash is doubled for the value
        // as a whole, so a quote ends up as two backslashes and a quote and a backslash as four. A
        // percent sign is written doubled.
        EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("Exec")), QString(s.exec).replace(u'@', folders.root()));
        // MimeType follows a fixed group order, not the request's: {Jpg, Gif} gives
        // image/gif;image/jpeg;.
        EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("MimeType")), s.mimeType);
        const auto validation = folders.runTool(QStringLiteral("desktop-file-validate"), {viewerEntry});
        EXPECT_EQ(validation.exitCode, 0) << validation.output.toStdString();
        // No output as well as exit code 0, so warnings fail the check too.
        EXPECT_EQ(validation.output, QString());
        EXPECT_EQ(QFile::exists(editEntry), s.withEditor);
        if (s.withEditor) {
            const auto editValidation = folders.runTool(QStringLiteral("desktop-file-validate"), {editEntry});
            EXPECT_EQ(editValidation.exitCode, 0) << editValidation.output.toStdString();
            EXPECT_EQ(editValidation.output, QString());
            // The editor path lies under the root and needs no quotes, so its Exec is the bare
            // path and %f.
            EXPECT_EQ(entryValue(editEntry, QStringLiteral("Exec")), editor + QStringLiteral(" %f"));
            EXPECT_EQ(entryValue(editEntry, QStringLiteral("MimeType")), s.mimeType);
            EXPECT_EQ(entryValue(editEntry, QStringLiteral("NoDisplay")), QStringLiteral("true"));
            EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("Actions")), QStringLiteral("Edit;"));
            // The viewer entry ends with an Edit action group that runs the same command as the
            // edit entry.
            EXPECT_TRUE(fileBytes(viewerEntry).endsWith("\n[Desktop Action Edit]\nName=Edit\nExec=" + editor.toUtf8() + " %f\n"))
                << fileBytes(viewerEntry).toStdString();
        }
        // xdg-mime takes the Exec line's first word as the program, so it
        // reads only an unquoted one; GLib cannot find a program whose path
        // holds "%%". Each tool checks the entries it can read.
        const bool xdgReadsIt = !s.exec.startsWith(u'"');
        for (const QString &type : association::mimeTypesOf(s.groups)) {
            SCOPED_TRACE(type.toStdString());
            if (xdgReadsIt) {
                EXPECT_EQ(folders.xdgDefaultFor(type), QStringLiteral("lumivex.desktop"));
            }
            if (s.launchable) {
                EXPECT_EQ(folders.gioDefaultFor(type), QStringLiteral("lumivex.desktop"));
            }
        }
        // image/png gets no default from the viewer, even where the earlier mimeapps.list listed
        // it under Removed Associations.
        EXPECT_EQ(folders.xdgDefaultFor(QStringLiteral("image/png")), QString());

        // Exactly these two refreshers, the mime database first, each given the folder it
        // rebuilds.
        const QList<QStringList> expectedRuns{
            {"update-mime-database", folders.data() + "/mime"},
            {"update-desktop-database", folders.data() + "/applications"},
        };
        EXPECT_EQ(runner.runs, expectedRuns);

        // Launching the viewer entry with a path that holds a space must hand over exactly that
        // path, as one line of the launched program's record.
        if (s.launchable) {
            const QString picture = folders.root() + QStringLiteral("/pic one.gif");
            ASSERT_TRUE(folders.launch(viewerEntry, picture));
            EXPECT_EQ(folders.launchedArguments(), picture + u'\n');
        }
    }
}

// With the real runner update-mime-database runs, so its output under the mime folder can be read
// as well as the writer's own files.
TEST(AssociationWriter, IconsOfTheChosenTypesGoToTheThemeAndTheMimePackage)
{
    DesktopFolders folders;
    platform::QtProgramRunner real;
    const QString program = folders.makeProgram(QStringLiteral("bin/lumivex"));
    ASSERT_TRUE(AssociationWriter(real).write(folders.request({PictureGroup::Gif}, program)).succeeded());

    const QString theme = folders.data() + QStringLiteral("/icons/hicolor/");
    EXPECT_EQ(fileBytes(folders.data() + QStringLiteral("/mime/packages/lumivex.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"image/gif\">\n"
              "    <icon name=\"lumivex-gif\"/>\n"
              "    <glob pattern=\"*.gif\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // For a chosen type the writer puts a scalable icon and sized PNGs into the hicolor theme,
    // plus the program's own 256 pixel icon.
    EXPECT_TRUE(QFile::exists(theme + QStringLiteral("scalable/mimetypes/lumivex-gif.svg")));
    EXPECT_EQ(QImage(theme + QStringLiteral("48x48/mimetypes/lumivex-gif.png")).size(), QSize(48, 48));
    EXPECT_EQ(QImage(theme + QStringLiteral("256x256/apps/lumivex.png")).size(), QSize(256, 256));
    // Jpg was not chosen, so none of its icons is written.
    EXPECT_FALSE(QFile::exists(theme + QStringLiteral("scalable/mimetypes/lumivex-jpg.svg")));
    // update-mime-database has read the package: the type names its icon.
    EXPECT_TRUE(fileBytes(folders.data() + QStringLiteral("/mime/icons")).contains("image/gif:lumivex-gif\n"));

    // A later run with the other groups adds them; .jif and .jfif become JPEG files.
    ASSERT_TRUE(AssociationWriter(real)
                    .write(folders.request({PictureGroup::Bitmap, PictureGroup::Jpg, PictureGroup::Metafile}, program))
                    .succeeded());
    // The package now holds all five types in the fixed group order, gif kept from the first run,
    // and JPEG lists its five globs as jpg, jpeg, jpe, jif, jfif.
    EXPECT_EQ(fileBytes(folders.data() + QStringLiteral("/mime/packages/lumivex.xml")),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<mime-info xmlns=\"http://www.freedesktop.org/standards/shared-mime-info\">\n"
              "  <mime-type type=\"image/bmp\">\n"
              "    <icon name=\"lumivex-bmp\"/>\n"
              "    <glob pattern=\"*.bmp\"/>\n"
              "    <glob pattern=\"*.dib\"/>\n"
              "  </mime-type>\n"
              "  <mime-type type=\"image/gif\">\n"
              "    <icon name=\"lumivex-gif\"/>\n"
              "    <glob pattern=\"*.gif\"/>\n"
              "  </mime-type>\n"
              "  <mime-type type=\"image/jpeg\">\n"
              "    <icon name=\"lumivex-jpg\"/>\n"
              "    <glob pattern=\"*.jpg\"/>\n"
              "    <glob pattern=\"*.jpeg\"/>\n"
              "    <glob pattern=\"*.jpe\"/>\n"
              "    <glob pattern=\"*.jif\"/>\n"
              "    <glob pattern=\"*.jfif\"/>\n"
              "  </mime-type>\n"
              "  <mime-type type=\"image/emf\">\n"
              "    <icon name=\"lumivex-emf\"/>\n"
              "    <glob pattern=\"*.emf\"/>\n"
              "  </mime-type>\n"
              "  <mime-type type=\"image/wmf\">\n"
              "    <icon name=\"lumivex-wmf\"/>\n"
              "    <glob pattern=\"*.wmf\"/>\n"
              "  </mime-type>\n"
              "</mime-info>\n");
    // DIB shares image/bmp but still gets its own 16 pixel icon, so there are six names for five
    // types.
    for (const char *name : {"lumivex-bmp", "lumivex-dib", "lumivex-gif", "lumivex-jpg", "lumivex-emf", "lumivex-wmf"})
        EXPECT_EQ(QImage(theme + QStringLiteral("16x16/mimetypes/%1.png").arg(QLatin1String(name))).size(), QSize(16, 16))
            << name;
    const QByteArray globs = fileBytes(folders.data() + QStringLiteral("/mime/globs2"));
    // globs2 is written by update-mime-database from the package, so this shows it read jfif as
    // JPEG.
    EXPECT_TRUE(globs.contains(":image/jpeg:*.jfif\n")) << globs.toStdString();
}

TEST_F(AssociationRuns, SecondRunChangesNothing)
{
    // other.desktop is already gif's default before the first run; it stays, behind the viewer.
    ASSERT_TRUE(writeBytes(folders.config() + QStringLiteral("/mimeapps.list"),
                           "[Default Applications]\nimage/gif=other.desktop;\n"));
    const auto request = folders.request({PictureGroup::Gif, PictureGroup::Metafile}, program, editor);
    ASSERT_TRUE(AssociationWriter(runner).write(request).succeeded());
    // Taken after the first run, so the second run is compared against a settled state.
    const auto first = snapshot(folders.root());

    ASSERT_TRUE(AssociationWriter(runner).write(request).succeeded());
    // Change times must match as well as bytes, so the second run rewrote no file at all.
    EXPECT_EQ(snapshot(folders.root()), first);
    EXPECT_EQ(fileBytes(folders.config() + QStringLiteral("/mimeapps.list")),
              "[Default Applications]\n"
              "image/gif=lumivex.desktop;other.desktop;\n"
              "image/emf=lumivex.desktop;\n"
              "image/wmf=lumivex.desktop;\n"
              "\n"
              "[Added Associations]\n"
              "image/gif=lumivex.desktop;lumivex-edit.desktop;\n"
              "image/emf=lumivex.desktop;lumivex-edit.desktop;\n"
              "image/wmf=lumivex.desktop;lumivex-edit.desktop;\n");
}

TEST_F(AssociationRuns, LaterRunsAddToWhatEarlierRunsAndTheInstalledEntryGave)
{
    // The entry installed with the program offers more types than any association.
    ASSERT_TRUE(writeBytes(folders.system() + QStringLiteral("/applications/lumivex.desktop"),
                           "[Desktop Entry]\nType=Application\nName=Lumivex\nExec=lumivex %f\n"
                           "MimeType=image/png;image/gif;\n"));
    const QString viewerEntry = folders.data() + QStringLiteral("/applications/lumivex.desktop");
    const QString editEntry = folders.data() + QStringLiteral("/applications/lumivex-edit.desktop");

    ASSERT_TRUE(AssociationWriter(runner).write(folders.request({PictureGroup::Gif}, program)).succeeded());
    // The user's entry starts from the installed one's types, keeping png and not repeating gif.
    EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("MimeType")), QStringLiteral("image/png;image/gif;"));
    EXPECT_FALSE(QFile::exists(editEntry));

    ASSERT_TRUE(AssociationWriter(runner).write(folders.request({PictureGroup::Jpg}, program, editor)).succeeded());
    // Each later run appends its types to those already in the user's entry.
    EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("MimeType")), QStringLiteral("image/png;image/gif;image/jpeg;"));
    // The Edit verb covers the types chosen together with it.
    EXPECT_EQ(entryValue(editEntry, QStringLiteral("MimeType")), QStringLiteral("image/jpeg;"));

    // A run without the Edit option takes no Edit verb away.
    ASSERT_TRUE(AssociationWriter(runner).write(folders.request({PictureGroup::Bitmap}, program)).succeeded());
    EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("MimeType")),
              QStringLiteral("image/png;image/gif;image/jpeg;image/bmp;"));
    // The Edit entry keeps jpeg alone and its Exec, and the viewer keeps its Edit action, though
    // this run gave no editor.
    EXPECT_EQ(entryValue(editEntry, QStringLiteral("MimeType")), QStringLiteral("image/jpeg;"));
    EXPECT_EQ(entryValue(editEntry, QStringLiteral("Exec")), editor + QStringLiteral(" %f"));
    EXPECT_EQ(entryValue(viewerEntry, QStringLiteral("Actions")), QStringLiteral("Edit;"));
    // Only the types an association chose get the program's icons.
    const QByteArray package = fileBytes(folders.data() + QStringLiteral("/mime/packages/lumivex.xml"));
    EXPECT_TRUE(package.contains("type=\"image/bmp\"") && package.contains("type=\"image/jpeg\"")
                && package.contains("type=\"image/gif\""));
    // png, offered only by the installed entry, stays out of the package.
    EXPECT_FALSE(package.contains("image/png"));
}

TEST(AssociationWriter, AFileThatCannotBeWrittenIsNamedAndTheRestIsNotWritten)
{
    // A plain file where a folder must be stops every user, root included.
    struct Case {
        const char *name;
        QString obstacle;   // under the root folder
        QString failedFile; // under the root folder
    };
    // Each obstacle sits at a folder the writer needs; failedFile is the first file it would have
    // put under it.
    const Case cases[] = {
        {"IconFolder", "data/icons", "data/icons/hicolor/scalable/mimetypes/lumivex-gif.svg"},
        {"MimeFolder", "data/mime", "data/mime/packages/lumivex.xml"},
        {"ApplicationsFolder", "data/applications", "data/applications/lumivex.desktop"},
        {"ConfigurationFolder", "config", "config/mimeapps.list"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DesktopFolders folders;
        fakes::FakeProgramRunner runner;
        const QString obstacle = folders.root() + u'/' + c.obstacle;
        // Whatever stands at that path is cleared first, so the plain file takes its place.
        QDir(obstacle).removeRecursively();
        ASSERT_TRUE(writeBytes(obstacle, "in the way\n"));
        const auto result =
            AssociationWriter(runner).write(folders.request({PictureGroup::Gif}, folders.makeProgram("bin/lumivex")));
        EXPECT_FALSE(result.succeeded());
        EXPECT_EQ(result.failedFile, folders.root() + u'/' + c.failedFile);
        // In every case mimeapps.list is absent and no refresher ran, so a failure at the icons,
        // the package or the entries stops the write before mimeapps.list.
        EXPECT_FALSE(QFile::exists(folders.config() + QStringLiteral("/mimeapps.list")));
        EXPECT_TRUE(runner.runs.isEmpty());
    }
}

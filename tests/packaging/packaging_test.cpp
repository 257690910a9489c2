/*
 * Installs the build tree with CMake into a fresh temporary prefix and checks what lands there:
 * the exact file list against installedFiles, the desktop entry and metainfo through their
 * validators, the icon sizes, and the man page through groff. Each test does its own install into
 * its own QTemporaryDir, so the tests share no state and need no order. The helpers list files
 * recursively, join a program's two output streams, and read one key of a desktop entry.
 */
#include "fakes/program_run.h"
#include "fakes/qt_printers.h"
#include "installed_files.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lumivex::fakes::ProgramRun;
using lumivex::fakes::runProgram;
using lumivex::packaging_tests::installedFiles;

namespace {

// The CMake build tree chosen at compile time; every install in this file reads from it.
const QString buildFolder = QStringLiteral(LUMIVEX_BUILD_DIR);

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    // Hidden files count and directories do not, so a stray dot-file fails the comparison while
    // empty folders go unseen; sorting lets the list match the sorted installedFiles in one check.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QString text(const ProgramRun &run)
{
    // Standard output followed by standard error, used in failure messages and to check that a
    // tool printed nothing at all.
    return QString::fromUtf8(run.out + run.err);
}

// The value of a desktop entry's key.
QString entryValue(const QString &entryPath, const QString &key)
{
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
    // The first line starting with the key and '=' gives the value, so a longer key sharing the
    // prefix never matches; a missing file or key gives an empty string.
    for (const QString &line : QString::fromUtf8(entry.readAll()).split(u'\n'))
        if (line.startsWith(key + u'='))
            return line.mid(key.size() + 1);
    return {};
}

} // namespace

TEST(Packaging, InstalledFilesPassTheDesktopsValidators)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    // The prefix is a usr folder inside the temporary root, so the root is laid out like / for
    // appstreamcli's validate-tree.
    const QString prefix = root.filePath(QStringLiteral("usr"));
    const ProgramRun install =
        runProgram(QStringLiteral(LUMIVEX_CMAKE), {"--install", buildFolder, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << text(install).toStdString();
    EXPECT_EQ(filesUnder(prefix), installedFiles);

    const QString entry = prefix + QStringLiteral("/share/applications/lumivex.desktop");
    const ProgramRun desktop = runProgram(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(desktop.exitCode, 0);
    // Requiring empty output as well as exit code 0 fails the test on any message the validator
    // prints.
    EXPECT_EQ(text(desktop), QString());
    // The tree is laid out as under /: the metainfo finds its desktop entry.
    const ProgramRun metainfo =
        runProgram(QStringLiteral("appstreamcli"), {"validate-tree", "--no-net", "--strict", root.path()});
    EXPECT_EQ(metainfo.exitCode, 0) << text(metainfo).toStdString();

    EXPECT_EQ(entryValue(entry, QStringLiteral("Exec")), QStringLiteral("lumivex %f"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("GenericName")), QStringLiteral("Image Viewer"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Categories")), QStringLiteral("Graphics;Viewer;"));
    EXPECT_EQ(entryValue(entry, QStringLiteral("Icon")), QStringLiteral("lumivex"));
    const QStringList types = entryValue(entry, QStringLiteral("MimeType")).split(u';');
    for (const char *type : {"image/bmp", "image/gif", "image/jpeg", "image/vnd.microsoft.icon", "image/emf",
                             "image/wmf", "image/png"})
        EXPECT_TRUE(types.contains(QLatin1String(type))) << type;

    // Each PNG must decode to the square size its folder names, e.g. 48x48 under hicolor/48x48; a
    // missing file gives a null QImage whose size fails the check.
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(QImage(prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/lumivex.png").arg(size)).size(),
                  QSize(size, size));
}

TEST(Packaging, ManPageRendersWithoutWarningsAndCoversTheUsersQuestions)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_EQ(runProgram(QStringLiteral(LUMIVEX_CMAKE), {"--install", buildFolder, "--prefix", root.path()}).exitCode, 0);
    // Installed compressed; groff reads the page itself.
    const ProgramRun unpacked =
        runProgram(QStringLiteral("gzip"), {"-dc", root.filePath(QStringLiteral("share/man/man1/lumivex.1.gz"))});
    ASSERT_EQ(unpacked.exitCode, 0) << text(unpacked).toStdString();
    const QString page = root.filePath(QStringLiteral("lumivex.1"));
    QFile pageFile(page);
    ASSERT_TRUE(pageFile.open(QIODevice::WriteOnly));
    pageFile.write(unpacked.out);
    pageFile.close();

    // -ww turns on all warnings and -z discards the formatted output, so any text left is a
    // diagnostic.
    const ProgramRun check = runProgram(QStringLiteral("groff"), {"-man", "-ww", "-z", page});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(text(check), QString());

    // Rendered to plain ASCII so each searched string can be found as ordinary text.
    const ProgramRun rendered = runProgram(QStringLiteral("groff"), {"-man", "-Tascii", "-P-cbou", page});
    ASSERT_EQ(rendered.exitCode, 0);
    const QString shown = QString::fromUtf8(rendered.out);
    for (const char *expected :
         {"SYNOPSIS", "lumivex [picture]", "lumivex -- picture", "lumivex --help | --version", "KEYS", "MOUSE",
          "FILES", "ENVIRONMENT", "LUMIVEX_HOME", "$XDG_CONFIG_HOME/lumivex", "options.ini", "position.ini",
          "actions.ini", "bmark.ini", "scbar.ini", "bmp.tmp", "gifview.tmp", "prevhtml.htm", "Ctrl+B", "F11, F12",
          "Ctrl+Shift+F5", "Ctrl+middle", "] and '", "= and ;"})
        EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected;
}

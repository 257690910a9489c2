#include "fakes/program_run.h"
#include "fakes/qt_printers.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using lumivex::fakes::ProgramRun;
using lumivex::fakes::runProgram;

namespace {

const QString buildFolder = QStringLiteral(LUMIVEX_BUILD_DIR);

// What an installation holds, relative to its prefix.
const QStringList installedFiles{
    "bin/lumivex",
    "lib/lumivex/lumivex-web-engine.so",
    "libexec/lumivex/lumivex-decoder",
    "share/applications/lumivex.desktop",
    "share/icons/hicolor/128x128/apps/lumivex.png",
    "share/icons/hicolor/16x16/apps/lumivex.png",
    "share/icons/hicolor/22x22/apps/lumivex.png",
    "share/icons/hicolor/24x24/apps/lumivex.png",
    "share/icons/hicolor/256x256/apps/lumivex.png",
    "share/icons/hicolor/32x32/apps/lumivex.png",
    "share/icons/hicolor/48x48/apps/lumivex.png",
    "share/icons/hicolor/64x64/apps/lumivex.png",
    "share/icons/hicolor/scalable/apps/lumivex.svg",
    "share/man/man1/lumivex.1",
    "share/metainfo/org.lumivex.Lumivex.metainfo.xml",
};

QStringList filesUnder(const QString &folder)
{
    QStringList files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files;
}

QString text(const ProgramRun &run)
{
    return QString::fromUtf8(run.out + run.err);
}

// The value of a desktop entry's key.
QString entryValue(const QString &entryPath, const QString &key)
{
    QFile entry(entryPath);
    if (!entry.open(QIODevice::ReadOnly))
        return {};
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
    const QString prefix = root.filePath(QStringLiteral("usr"));
    const ProgramRun install =
        runProgram(QStringLiteral(LUMIVEX_CMAKE), {"--install", buildFolder, "--prefix", prefix});
    ASSERT_EQ(install.exitCode, 0) << text(install).toStdString();
    EXPECT_EQ(filesUnder(prefix), installedFiles);

    const QString entry = prefix + QStringLiteral("/share/applications/lumivex.desktop");
    const ProgramRun desktop = runProgram(QStringLiteral("desktop-file-validate"), {entry});
    EXPECT_EQ(desktop.exitCode, 0);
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

    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        EXPECT_EQ(QImage(prefix + QStringLiteral("/share/icons/hicolor/%1x%1/apps/lumivex.png").arg(size)).size(),
                  QSize(size, size));
}

TEST(Packaging, ManPageRendersWithoutWarningsAndCoversTheUsersQuestions)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_EQ(runProgram(QStringLiteral(LUMIVEX_CMAKE), {"--install", buildFolder, "--prefix", root.path()}).exitCode, 0);
    const QString page = root.filePath(QStringLiteral("share/man/man1/lumivex.1"));

    const ProgramRun check = runProgram(QStringLiteral("groff"), {"-man", "-ww", "-z", page});
    EXPECT_EQ(check.exitCode, 0);
    EXPECT_EQ(text(check), QString());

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

TEST(Packaging, DebianPackageHoldsTheInstallAndDependsOnTheLibrariesItLinks)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const ProgramRun pack = runProgram(QStringLiteral(LUMIVEX_CPACK),
                                       {"-G", "DEB", "--config", buildFolder + "/CPackConfig.cmake", "-B", root.path()});
    ASSERT_EQ(pack.exitCode, 0) << text(pack).toStdString();
    const QStringList debs = QDir(root.path()).entryList({QStringLiteral("*.deb")});
    ASSERT_EQ(debs.size(), 1);
    const QString deb = root.filePath(debs.first());

    // `dpkg-deb --contents` lists "permissions owner size date time ./path".
    QStringList files;
    for (const QString &line : QString::fromUtf8(runProgram("dpkg-deb", {"--contents", deb}).out).split(u'\n')) {
        const QString path = line.section(u' ', -1);
        if (!path.isEmpty() && !path.endsWith(u'/'))
            files.append(path);
    }
    files.sort();
    QStringList expected;
    for (const QString &file : installedFiles)
        expected.append(QStringLiteral("./usr/") + file);
    EXPECT_EQ(files, expected);

    const auto field = [&](const char *name) {
        return QString::fromUtf8(runProgram("dpkg-deb", {"--field", deb, QLatin1String(name)}).out).trimmed();
    };
    EXPECT_EQ(field("Package"), QStringLiteral("lumivex"));
    EXPECT_EQ(field("Architecture"), QString::fromUtf8(runProgram("dpkg", {"--print-architecture"}).out).trimmed());
    QStringList depends;
    for (const QString &item : field("Depends").split(QStringLiteral(", ")))
        depends.append(item.section(u' ', 0, 0));
    // The libraries the executable and the web engine module link, found by
    // dpkg-shlibdeps, and the image plugins no link shows.
    for (const char *package : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
                                "libwmf-0.2-7", "libemf2svg1", "libjpeg62-turbo", "libqt6webenginewidgets6",
                                "qt6-image-formats-plugins"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " in " << field("Depends").toStdString();

    // The packaged executable runs.
    const QString unpacked = root.filePath(QStringLiteral("unpacked"));
    ASSERT_EQ(runProgram("dpkg-deb", {"--extract", deb, unpacked}).exitCode, 0);
    const ProgramRun version = runProgram(unpacked + QStringLiteral("/usr/bin/lumivex"), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("Zorvan Lumivex version ")) << version.out.toStdString();
}

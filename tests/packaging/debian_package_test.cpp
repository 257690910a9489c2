// The Debian package of this build tree, made once by the test debian_package
// (a ctest fixture) in LUMIVEX_PACKAGE_DIR.
#include "fakes/program_run.h"
#include "fakes/qt_printers.h"
#include "installed_files.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <map>

using lumivex::fakes::ProgramRun;
using lumivex::fakes::runProgram;
using lumivex::packaging_tests::installedFiles;

namespace {

QString text(const ProgramRun &run)
{
    return QString::fromUtf8(run.out + run.err);
}

// The one package the fixture made; empty when there is not exactly one.
QString thePackage()
{
    const QDir folder(QStringLiteral(LUMIVEX_PACKAGE_DIR));
    const QStringList debs = folder.entryList({QStringLiteral("*.deb")}, QDir::Files);
    return debs.size() == 1 ? folder.filePath(debs.first()) : QString();
}

QString field(const QString &deb, const char *name)
{
    return QString::fromUtf8(runProgram("dpkg-deb", {"--field", deb, QLatin1String(name)}).out).trimmed();
}

QStringList filesUnder(const QString &folder)
{
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Hidden);
    files.sort();
    return files;
}

// The lintian tags README.md lets stand, each with its reason: the items
// "- `tag`: reason" of its section "What lintian may report".
std::map<QString, QString> tagsTheReadmeExplains(bool *sectionFound)
{
    std::map<QString, QString> tags;
    *sectionFound = false;
    QFile readme(QStringLiteral(LUMIVEX_README));
    if (!readme.open(QIODevice::ReadOnly))
        return tags;
    static const QRegularExpression item(QStringLiteral("^- `([a-z0-9][a-z0-9+.-]*)`: *(.*)$"));
    bool inSection = false;
    for (const QString &line : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        if (line.startsWith(u'#')) {
            inSection = line.contains(QLatin1String("What lintian may report"));
            *sectionFound = *sectionFound || inSection;
            continue;
        }
        if (const QRegularExpressionMatch match = item.match(line); inSection && match.hasMatch())
            tags[match.captured(1)] = match.captured(2).trimmed();
    }
    return tags;
}

} // namespace

TEST(DebianPackage, HoldsTheInstallAndDependsOnTheLibrariesItLinks)
{
    const QString deb = thePackage();
    ASSERT_FALSE(deb.isEmpty()) << "no single package in " LUMIVEX_PACKAGE_DIR;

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

    EXPECT_EQ(field(deb, "Package"), QStringLiteral("lumivex"));
    EXPECT_EQ(field(deb, "Architecture"), QString::fromUtf8(runProgram("dpkg", {"--print-architecture"}).out).trimmed());
    QStringList depends;
    for (const QString &item : field(deb, "Depends").split(QStringLiteral(", ")))
        depends.append(item.section(u' ', 0, 0));
    // The libraries the executable, the helper and the web engine module
    // link, found by dpkg-shlibdeps, and the image and Wayland plugins no
    // link shows.
    for (const char *package : {"libc6", "libstdc++6", "libqt6core6", "libqt6gui6", "libqt6widgets6", "libqt6svg6",
                                "libwmf-0.2-7", "libemf2svg1", "libjpeg62-turbo", "libqt6webenginewidgets6",
                                "libwebp7", "libwebpdemux2", "libtiff6", "libheif1", "libjxl0.7",
                                "qt6-image-formats-plugins", "qt6-wayland"})
        EXPECT_TRUE(depends.contains(QLatin1String(package))) << package << " in " << field(deb, "Depends").toStdString();

    // The packaged executable runs.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString unpacked = root.filePath(QStringLiteral("unpacked"));
    ASSERT_EQ(runProgram("dpkg-deb", {"--extract", deb, unpacked}).exitCode, 0);
    const ProgramRun version = runProgram(unpacked + QStringLiteral("/usr/bin/lumivex"), {"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("Zorvan Lumivex version ")) << version.out.toStdString();
}

TEST(DebianPackage, NamesItsLicenseAndNoAddressOrHomepageOfADomainItDoesNotOwn)
{
    const QString deb = thePackage();
    ASSERT_FALSE(deb.isEmpty()) << "no single package in " LUMIVEX_PACKAGE_DIR;
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_EQ(runProgram("dpkg-deb", {"--extract", deb, root.path()}).exitCode, 0);

    QFile copyright(root.filePath(QStringLiteral("usr/share/doc/lumivex/copyright")));
    ASSERT_TRUE(copyright.open(QIODevice::ReadOnly));
    const QString copyrightText = QString::fromUtf8(copyright.readAll());
    EXPECT_TRUE(copyrightText.startsWith(
        QLatin1String("Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n")));
    EXPECT_TRUE(copyrightText.contains(QLatin1String("\nFiles: *\n")));
    EXPECT_TRUE(copyrightText.contains(QLatin1String("\nLicense: GPL-2+\n")));
    EXPECT_TRUE(copyrightText.contains(QLatin1String("\"/usr/share/common-licenses/GPL-2\"")));

    QFile metainfo(root.filePath(QStringLiteral("usr/share/metainfo/org.lumivex.Lumivex.metainfo.xml")));
    ASSERT_TRUE(metainfo.open(QIODevice::ReadOnly));
    const QString metainfoText = QString::fromUtf8(metainfo.readAll());
    EXPECT_TRUE(metainfoText.contains(QLatin1String("<project_license>GPL-2.0-or-later</project_license>")));
    EXPECT_FALSE(metainfoText.contains(QLatin1String("<url"))) << metainfoText.toStdString();

    // The changelog's newest entry is this package's version.
    const ProgramRun changelog =
        runProgram("gzip", {"-dc", root.filePath(QStringLiteral("usr/share/doc/lumivex/changelog.gz"))});
    ASSERT_EQ(changelog.exitCode, 0) << text(changelog).toStdString();
    EXPECT_TRUE(changelog.out.startsWith(
        QStringLiteral("lumivex (%1) ").arg(field(deb, "Version")).toUtf8()))
        << changelog.out.toStdString();

    // An address under .invalid, which can never reach anyone, and no homepage.
    EXPECT_EQ(field(deb, "Maintainer"), QStringLiteral("Lumivex developers <developers@lumivex.invalid>"));
    EXPECT_EQ(field(deb, "Homepage"), QString());
    EXPECT_TRUE(changelog.out.contains("\n -- Lumivex developers <developers@lumivex.invalid>  "));

    // No maintainer scripts: the package installs no library for the dynamic
    // linker, and the desktop's caches follow from other packages' triggers.
    const QString control = root.filePath(QStringLiteral("control"));
    ASSERT_EQ(runProgram("dpkg-deb", {"--control", deb, control}).exitCode, 0);
    EXPECT_EQ(filesUnder(control), (QStringList{"control", "md5sums"}));
}

TEST(DebianPackage, LintianReportsNoErrorOrWarningBesidesThoseTheReadmeExplains)
{
    const QString deb = thePackage();
    ASSERT_FALSE(deb.isEmpty()) << "no single package in " LUMIVEX_PACKAGE_DIR;
    bool sectionFound = false;
    const std::map<QString, QString> explained = tagsTheReadmeExplains(&sectionFound);
    ASSERT_TRUE(sectionFound) << "README.md has no section \"What lintian may report\"";
    for (const auto &[tag, reason] : explained)
        EXPECT_FALSE(reason.isEmpty()) << "README.md lets lintian's " << tag.toStdString() << " stand without a reason";

    // Lintian takes a while on a package of this size, more on a busy machine.
    QProcess lintian;
    lintian.start(QStringLiteral("lintian"), {"--no-cfg", "--fail-on", "none", deb});
    ASSERT_TRUE(lintian.waitForFinished(10 * 60 * 1000)) << lintian.errorString().toStdString();
    const QString report = QString::fromUtf8(lintian.readAllStandardOutput());
    const QString errors = QString::fromUtf8(lintian.readAllStandardError());
    ASSERT_EQ(lintian.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(lintian.exitCode(), 0) << report.toStdString() << errors.toStdString();

    // "E: lumivex: no-copyright-file", "W: lumivex: some-tag [its context]"
    static const QRegularExpression finding(QStringLiteral("^([EW]): [^:]+: (\\S+)"));
    QStringList unexplained;
    for (const QString &line : report.split(u'\n')) {
        const QRegularExpressionMatch match = finding.match(line);
        if (match.hasMatch() && !explained.count(match.captured(2)))
            unexplained.append(line);
    }
    EXPECT_EQ(unexplained, QStringList()) << report.toStdString();
}

#include "e2e_support.h"
#include "fakes/byte_named_files.h"
#include "fakes/program_run.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace lumivex;
using namespace lumivex::e2e;

namespace {

// Runs the viewer with no display of any kind: a window would fail to open.
fakes::ProgramRun runWithoutDisplay(const QStringList &arguments, const QString &programFolder)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    environment.insert(QStringLiteral("LUMIVEX_HOME"), programFolder);
    return fakes::runProgram(QStringLiteral(LUMIVEX_BINARY), arguments, environment);
}

} // namespace

TEST(CommandLineEndToEnd, HelpAndVersionAnswerWithoutADisplay)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString programFolder = root.filePath(QStringLiteral("config"));

    const fakes::ProgramRun help = runWithoutDisplay({QStringLiteral("--help")}, programFolder);
    EXPECT_EQ(help.exitCode, 0) << help.err.toStdString();
    EXPECT_TRUE(help.out.startsWith("Usage: lumivex [PICTURE]\n")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("--version")) << help.out.toStdString();
    EXPECT_TRUE(help.out.contains("LUMIVEX_HOME")) << help.out.toStdString();
    EXPECT_EQ(help.err, QByteArray());

    const fakes::ProgramRun version = runWithoutDisplay({QStringLiteral("--version")}, programFolder);
    EXPECT_EQ(version.exitCode, 0) << version.err.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Zorvan Lumivex version \\d+\\.\\d+\\.\\d+\\n$"))
                    .match(QString::fromUtf8(version.out))
                    .hasMatch())
        << version.out.toStdString();
    EXPECT_EQ(version.err, QByteArray());

    // Neither started the viewer: it would have written its settings on quitting.
    EXPECT_FALSE(QDir(programFolder).exists());
}

TEST(CommandLineEndToEnd, NameAfterSeparatorIsThePictureEvenWhenTheToolkitKnowsIt)
{
    // "-reverse" is an option of the window toolkit: only after "--" does it
    // reach the viewer as a file name.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(root.filePath(QStringLiteral("-reverse")), "PNG"));

    RunningViewer viewer(root.filePath(QStringLiteral("config")));
    viewer.process.setWorkingDirectory(root.path());
    ASSERT_TRUE(viewer.start({QStringLiteral("--"), QStringLiteral("-reverse")}));
    // Its name has no picture suffix, so the file list leaves it out.
    const QString expected =
        QStringLiteral("Zorvan Lumivex \u00b7 [") + root.filePath(QStringLiteral("-reverse")) + QStringLiteral("] Not listed");
    EXPECT_TRUE(viewer.waitForTitle(expected)) << viewer.title().toStdString();
    EXPECT_TRUE(viewer.close());
    EXPECT_TRUE(viewer.waitForExit());
}

TEST(CommandLineEndToEnd, APipeADeviceOrAFolderAsThePictureSaySoWithoutWaiting)
{
    // A pipe nobody writes to would keep the start waiting for ever in open().
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pipe = root.filePath(QStringLiteral("y.jpg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = root.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkpath(folder));

    for (const QString &path : {pipe, QStringLiteral("/dev/zero"), folder}) {
        SCOPED_TRACE(path.toStdString());
        RunningViewer viewer(root.filePath(QStringLiteral("config")));
        ASSERT_TRUE(viewer.start({path}));
        const QString expected =
            QStringLiteral("Zorvan Lumivex \u00b7 Not a valid Image  \u00b7 [") + path + QStringLiteral("] Not listed");
        EXPECT_TRUE(viewer.waitForTitle(expected)) << viewer.title().toStdString();
        EXPECT_TRUE(viewer.close());
        EXPECT_TRUE(viewer.waitForExit());
    }
}

TEST(CommandLineEndToEnd, APictureNamedInLatin1OpensByItsBytes)
{
    // The name and its folder's are Latin-1 bytes, no UTF-8: the title shows
    // each such byte as U+FFFD, and the picture is listed and shown.
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QByteArray folder = QFile::encodeName(root.path()) + "/d\xe9j\xe0";
    const auto removeAll = qScopeGuard([&folder] { lumivex::testing::removeTreeByBytes(folder); });
    ASSERT_EQ(::mkdir(folder.constData(), 0755), 0);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::green);
    const QString written = root.filePath(QStringLiteral("written.bmp"));
    ASSERT_TRUE(picture.save(written, "BMP"));
    ASSERT_EQ(::rename(QFile::encodeName(written).constData(), (folder + "/caf\xe9.bmp").constData()), 0);

    RunningViewer viewer(root.filePath(QStringLiteral("config")));
    ASSERT_TRUE(viewer.startWithArgumentBytes(folder + "/caf\xe9.bmp"));
    const QString expected = QStringLiteral("Zorvan Lumivex \u00b7 [") + root.path() +
                             QStringLiteral("/d\uFFFDj\uFFFD/caf\uFFFD.bmp] 1 of 1");
    EXPECT_TRUE(viewer.waitForTitle(expected)) << viewer.title().toStdString();
    EXPECT_TRUE(viewer.close());
    EXPECT_TRUE(viewer.waitForExit());
}

// The real viewer in a folder of metafiles that crash and hang their
// decoder: the pictures decoded ahead next to the one on show, and then
// those shown, fail alone; the viewer stays up and the next picture opens.
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

bool copyFixture(const QString &name, const QString &to)
{
    return QFile::copy(QStringLiteral(LUMIVEX_TEST_DATA "/hostile/") + name, to);
}

} // namespace

TEST(HostileFilesEndToEnd, MetafilesThatCrashOrHangTheirDecoderNextToThePictureOnShowFailAlone)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    ASSERT_TRUE(QDir().mkpath(pictures));
    QImage image(QSize(60, 40), QImage::Format_RGB32);
    image.fill(QColor(30, 90, 200));
    ASSERT_TRUE(image.save(pictures + QStringLiteral("/a.bmp"), "BMP"));
    // libwmf divides by zero on the first, draws the text of the second for
    // minutes.
    ASSERT_TRUE(copyFixture(QStringLiteral("pattern_brush_of_width_zero.wmf"), pictures + QStringLiteral("/b.wmf")));
    ASSERT_TRUE(copyFixture(QStringLiteral("text_keeping_libwmf_busy.wmf"), pictures + QStringLiteral("/c.wmf")));
    ASSERT_TRUE(image.save(pictures + QStringLiteral("/d.bmp"), "BMP"));
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    const auto shows = [&](const char *name, int index) {
        return QStringLiteral("Zorvan Lumivex \u00b7 [%1/%2] %3 of 4").arg(pictures, QLatin1String(name)).arg(index + 1);
    };
    const auto fails = [&](const char *name, int index) {
        return QStringLiteral("Zorvan Lumivex \u00b7 Not a valid Image  \u00b7 [%1/%2] %3 of 4")
            .arg(pictures, QLatin1String(name))
            .arg(index + 1);
    };

    // a.bmp on show, b.wmf and c.wmf decoded ahead beside it.
    viewer.key(QStringLiteral("Down"));
    ASSERT_TRUE(viewer.waitForTitle(shows("a.bmp", 0))) << viewer.title().toStdString();
    // The decoder helpers ahead have run and ended (the first by its crash)
    // and the viewer has nothing left to do, however long that took.
    const qint64 pid = viewer.process.processId();
    EXPECT_TRUE(QTest::qWaitFor([&] { return childrenProcessorMs(pid) > 0 && childProcesses(pid).isEmpty(); },
                                patientWaitMs));
    EXPECT_TRUE(viewer.waitUntilSettled());
    EXPECT_TRUE(childProcesses(pid).isEmpty());
    ASSERT_EQ(viewer.process.state(), QProcess::Running);

    const struct {
        QString title;
    } steps[] = {{fails("b.wmf", 1)}, {fails("c.wmf", 2)}, {shows("d.bmp", 3)}};
    for (const auto &step : steps) {
        viewer.key(QStringLiteral("Down"));
        EXPECT_TRUE(viewer.waitForTitle(step.title)) << viewer.title().toStdString();
    }
    EXPECT_EQ(viewer.process.state(), QProcess::Running);
}

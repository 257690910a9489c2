/*
 * Drives the real viewer with keys in a folder of three identical BMP pictures and checks the
 * window title after each key. The title names the shown file's full path and its place in the
 * folder. The folder and the options that open it come from the shared e2e support, and each key
 * is followed by a wait for the expected title.
 */
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

TEST(NavigationEndToEnd, ArrowsAndCtrlF3StepThroughTheFolderInTheTitle)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("my pictures")));
    ASSERT_TRUE(QDir().mkpath(pictures));
    // The names carry a space, '#' and '%', and titleOf puts them into the expected title
    // unchanged, so a title that altered them would fail.
    const QStringList names = {QStringLiteral("a first.bmp"), QStringLiteral("b #2.bmp"), QStringLiteral("c 100%.bmp")};
    QImage image(QSize(60, 40), QImage::Format_RGB32);
    image.fill(QColor(30, 90, 200));
    for (const QString &name : names)
        ASSERT_TRUE(image.save(pictures + QLatin1Char('/') + name, "BMP"));

    // The favorite directory (line 10 of options.ini) opens the folder with
    // nothing selected.
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(writeOptionsOpening(config, pictures));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({})) << viewer.process.errorString().toStdString();
    // The bare program name is the title while no file is shown.
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex"))) << viewer.title().toStdString();

    const auto titleOf = [&](int index) {
        return QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures + QLatin1Char('/') + names[index] +
               QStringLiteral("] ") + QString::number(index + 1) + QStringLiteral(" of 3");
    };
    struct Step {
        const char *keys;
        int shown;
    };
    // The list selects nothing by itself when it gets the focus: the first
    // Down shows the first file.
    const Step steps[] = {{"Down", 0}, {"Down", 1}, {"Up", 0}, {"ctrl+F3", 2}};
    for (const Step &step : steps) {
        SCOPED_TRACE(step.keys);
        viewer.key(QLatin1String(step.keys));
        EXPECT_TRUE(viewer.waitForTitle(titleOf(step.shown))) << viewer.title().toStdString();
    }
}

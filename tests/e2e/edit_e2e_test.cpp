/*
 * Checks cropping end to end: the real viewer opens a single-colour bitmap of 150 by 100, the Crop
 * dialog is reached from the keyboard and given a width of 50, and Enter applies it. The test then
 * waits for the title to gain the Cropped mark and for the screen to show a 50 by 100 area of the
 * picture's colour, and checks that no bmp.tmp remains in the program folder.
 */
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace lumivex::e2e;

namespace {

// A colour nothing else in the window has.
const QColor pictureColour(20, 210, 60);

} // namespace

TEST(EditEndToEnd, CropThroughItsDialogShrinksThePictureOnScreenAndMarksTheTitle)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString path = QDir::cleanPath(root.filePath(QStringLiteral("block.bmp")));
    QImage image(QSize(150, 100), QImage::Format_RGB32);
    image.fill(pictureColour);
    ASSERT_TRUE(image.save(path, "BMP"));
    const QString config = root.filePath(QStringLiteral("config"));

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({path})) << viewer.process.errorString().toStdString();
    // The title for one open file: the path, then "1 of 1".
    const QString normal = QStringLiteral("Zorvan Lumivex \u00b7 [") + path + QStringLiteral("] 1 of 1");
    ASSERT_TRUE(viewer.waitForTitle(normal)) << viewer.title().toStdString();
    // Taken before editing, as the area in which the picture's colour is searched for.
    const QRect window = viewer.geometry();

    // Tools > Editing > Crop...: the dialog opens with the Left field focused.
    viewer.key(QStringLiteral("alt+t"));
    // Sent without a target window, so i and c go to the menu that alt+t opened.
    xdotool({QStringLiteral("key"), QStringLiteral("i")});
    xdotool({QStringLiteral("key"), QStringLiteral("c")});
    QString dialog;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The name pattern is anchored with escaped dots so only a window titled exactly
            // "Crop..." matches; the first id listed is used.
            dialog = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                              QStringLiteral("^Crop\\.\\.\\.$")})
                         .section(QLatin1Char('\n'), 0, 0);
            return !dialog.isEmpty();
        },
        patientWaitMs));

    // Width (two fields on) becomes 50, and Enter crops.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), dialog});
    // Two Tabs move from the focused Left field to Width, 5 and 0 are typed, and Return applies
    // the crop.
    xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("5"),
             QStringLiteral("0"), QStringLiteral("Return")});
    ASSERT_TRUE(viewer.waitForTitle(normal + QStringLiteral(" \u00b7 Cropped"))) << viewer.title().toStdString();

    QRect found;
    (void)QTest::qWaitFor(
        [&] {
            found = findColour(grabScreen(), pictureColour, window);
            // Width 50 from the dialog, height 100 unchanged from the original picture.
            return found.size() == QSize(50, 100);
        },
        patientWaitMs);
    EXPECT_EQ(found.size(), QSize(50, 100));
    EXPECT_FALSE(QFile::exists(config + QStringLiteral("/bmp.tmp")));
}

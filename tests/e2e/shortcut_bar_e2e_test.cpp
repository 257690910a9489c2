/*
 * Drives the real viewer through its shortcut bar. Each test writes three pictures into a fresh
 * folder, may seed scbar.ini or scbar2.ini in a program folder, starts the viewer on a.bmp and
 * waits for its title. The bar's lower edge is read from the screen as the window's first
 * background row. Clicks land 11 pixels in from the window's left and 11 pixels above that edge,
 * inside the bar's first button. Each test reads success back from the window title, or, for
 * Ctrl+K, from where the list pixels end up.
 */
#include "e2e_support.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <utility>

using namespace lumivex::e2e;

namespace {

// A folder of three small pictures, a.bmp, b.bmp and c.bmp, under `root`.
QString writePictures(const QTemporaryDir &root)
{
    // The cleaned path is the one the tests join into the window titles they expect, so it has to
    // be written exactly as the viewer shows it.
    const QString pictures = QDir::cleanPath(root.filePath(QStringLiteral("pictures")));
    QDir().mkpath(pictures);
    // All three pictures share one size and colour, so the tests tell them apart only by the
    // title.
    QImage image(QSize(40, 30), QImage::Format_RGB32);
    image.fill(QColor(200, 60, 60));
    for (const char *name : {"a.bmp", "b.bmp", "c.bmp"})
        image.save(pictures + QLatin1Char('/') + QLatin1String(name), "BMP");
    return pictures;
}

} // namespace

TEST(ShortcutBarEndToEnd, NextImageButtonShowsTheSecondPicture)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = writePictures(root);
    // Only Next Image (button 29) shown: it is the bar's first button.
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    QByteArray buttons;
    for (int line = 1; line <= 35; ++line)
        buttons += line == 29 ? "1\r\n" : "0\r\n";
    QFile file(config + QStringLiteral("/scbar.ini"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(buttons) == buttons.size());
    // Closed before the viewer starts, so the whole file is written out when the viewer reads it.
    file.close();

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({pictures + QStringLiteral("/a.bmp")}));
    const QString title = QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures;
    ASSERT_TRUE(viewer.waitForTitle(title + QStringLiteral("/a.bmp] 1 of 3"))) << viewer.title().toStdString();

    const QRect window = viewer.geometry();
    int barBottom = -1;
    // The row is polled because the bar may be drawn after the title appears. The wait ends only
    // once a row above 0 comes back.
    ASSERT_TRUE(QTest::qWaitFor([&] { return (barBottom = firstBackgroundRow(grabScreen(), window)) > 0; }, patientWaitMs));
    // This aims inside the first button. For example, with the window's left at 60 and barBottom
    // at 150, the click lands at 71, 139.
    const QString x = QString::number(window.left() + 11), y = QString::number(barBottom - 11);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    EXPECT_TRUE(viewer.waitForTitle(title + QStringLiteral("/b.bmp] 2 of 3"))) << viewer.title().toStdString();
}

TEST(ShortcutBarEndToEnd, RotateRightChosenInScbar2TurnsThePicture)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = writePictures(root);
    // scbar.ini hides its 35 buttons, scbar2.ini shows Rotate Right alone:
    // it is the bar's first button.
    const QString config = root.filePath(QStringLiteral("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    QByteArray buttons;
    for (int line = 1; line <= 35; ++line)
        buttons += "0\r\n";
    for (const auto &[name, bytes] : {std::pair{QStringLiteral("/scbar.ini"), buttons},
                                      std::pair{QStringLiteral("/scbar2.ini"), QByteArray("0\r\n1\r\n")}}) {
        QFile file(config + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    }

    RunningViewer viewer(config);
    ASSERT_TRUE(viewer.start({pictures + QStringLiteral("/a.bmp")}));
    const QString title = QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures + QStringLiteral("/a.bmp] 1 of 3");
    ASSERT_TRUE(viewer.waitForTitle(title)) << viewer.title().toStdString();

    const QRect window = viewer.geometry();
    int barBottom = -1;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (barBottom = firstBackgroundRow(grabScreen(), window)) > 0; }, patientWaitMs));
    const QString x = QString::number(window.left() + 11), y = QString::number(barBottom - 11);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--sync"), x, y});
    xdotool({QStringLiteral("click"), QStringLiteral("1")});
    // The turn shows only as a suffix added to the unchanged title.
    EXPECT_TRUE(viewer.waitForTitle(title + QStringLiteral(" \u00b7 Rotated"))) << viewer.title().toStdString();
}

TEST(ShortcutBarEndToEnd, CtrlKMovesTheDriveListUp22Pixels)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString pictures = writePictures(root);
    // The program folder is neither created nor filled here.
    RunningViewer viewer(root.filePath(QStringLiteral("config")));
    ASSERT_TRUE(viewer.start({pictures + QStringLiteral("/a.bmp")}));
    ASSERT_TRUE(viewer.waitForTitle(QStringLiteral("Zorvan Lumivex \u00b7 [") + pictures +
                                    QStringLiteral("/a.bmp] 1 of 3")))
        << viewer.title().toStdString();

    // The window as it stands once it is drawn and still.
    const QRect window = viewer.geometry();
    QImage before, previous;
    int barBottom = -1;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // On the first pass `previous` is a null image, so its copy never equals the grab. At
            // least two identical grabs in a row are needed before the window counts as still.
            previous = before;
            before = grabScreen();
            barBottom = firstBackgroundRow(before, window);
            return barBottom > 0 && before.copy(window) == previous.copy(window);
        },
        patientWaitMs));

    // The drive list and the folder list under it, as they were: after
    // Ctrl+K the same pixels stand `shift` rows higher.
    const QRect lists(window.left() + 2, barBottom, 120, 160);
    // Counts the pixels of `lists` in `before` that reappear `shift` rows higher in `after`. A
    // full match is 120 x 160 = 19200 pixels.
    const auto matchingPixels = [&](const QImage &after, int shift) {
        int same = 0;
        for (int y = lists.top(); y <= lists.bottom(); ++y)
            for (int x = lists.left(); x <= lists.right(); ++x)
                same += before.pixel(x, y) == after.pixel(x, y - shift);
        return same;
    };
    viewer.key(QStringLiteral("ctrl+k"));
    QImage after;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            after = grabScreen();
            // Waits until all 19200 pixels stand exactly 22 rows up. A partly redrawn screen keeps
            // the wait going.
            return matchingPixels(after, 22) == lists.width() * lists.height();
        },
        patientWaitMs))
        << "rows moved up by 22 match in " << matchingPixels(after, 22) << " of " << lists.width() * lists.height()
        << " pixels";
    // No other shift matches as well: the lists moved by exactly 22 pixels.
    for (const int other : {0, 21, 23})
        EXPECT_LT(matchingPixels(after, other), lists.width() * lists.height()) << other;
    // The bar is gone: the image area starts right under the menu bar.
    EXPECT_EQ(firstBackgroundRow(after, window), barBottom - 22);
}

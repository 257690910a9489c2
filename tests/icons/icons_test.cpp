/*
 * Checks the program's icons by drawing them. Each picture number the menu table uses must give a
 * 16-pixel icon with enough painted pixels, and every numbered icon must differ plainly from every
 * other. Numbers outside the set must give a null icon, and the program and file-type SVGs must
 * render square at each theme size.
 */
#include "menus/menu_table.h"
#include "icons/icons.h"

#include <QPixmap>
#include <QSet>
#include <gtest/gtest.h>

using namespace lumivex;

namespace {

// Converting to ARGB32 lets qAlpha and pixel comparisons read every icon alike, whatever format
// its pixmap was drawn in.
QImage iconAt16(int number)
{
    return icons::lumivexIcon(number).pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Counts pixels with any opacity at all; the tests ask for 64 of 256, a quarter of the 16x16
// square.
int paintedPixels(const QImage &image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

// Pixels whose colour differs plainly (not by anti-aliasing noise).
int plainlyDifferentPixels(const QImage &a, const QImage &b)
{
    int different = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            // Sums the four channel differences: 40 in red, 30 in green and 30 in blue give 100,
            // above 96, so that pixel counts. The loops run over a's size, so b must be at least
            // as large.
            const int distance = qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q))
                                 + qAbs(qBlue(p) - qBlue(q)) + qAbs(qAlpha(p) - qAlpha(q));
            different += distance > 96;
        }
    return different;
}

} // namespace

TEST(Icons, EveryMenuPictureNumberHasAnIconDrawnAt16Pixels)
{
    QSet<int> numbers;
    for (const menus::MenuEntry &entry : menus::menuTable())
        if (entry.icon != 0)
            numbers.insert(entry.icon);
    ASSERT_FALSE(numbers.isEmpty());
    for (const int number : numbers) {
        SCOPED_TRACE(number);
        const QImage image = iconAt16(number);
        ASSERT_EQ(image.size(), QSize(16, 16));
        // A recognisable picture covers a good part of its square.
        EXPECT_GE(paintedPixels(image), 64);
    }
}

TEST(Icons, NoTwoIconsLookAlike)
{
    QList<QImage> images;
    for (int number = 1; number <= icons::lastIconNumber; ++number) {
        images.append(iconAt16(number));
        ASSERT_GE(paintedPixels(images.last()), 64) << "icon " << number;
    }
    // Indexes start at 0 while icon numbers start at 1, hence a + 1 and b + 1 in the message.
    for (int a = 0; a < images.size(); ++a)
        for (int b = a + 1; b < images.size(); ++b)
            EXPECT_GE(plainlyDifferentPixels(images[a], images[b]), 16)
                << "icons " << a + 1 << " and " << b + 1 << " can hardly be told apart";
}

TEST(Icons, NumbersOutsideTheSetHaveNoIcon)
{
    EXPECT_TRUE(icons::lumivexIcon(0).isNull());
    EXPECT_TRUE(icons::lumivexIcon(icons::lastIconNumber + 1).isNull());
    EXPECT_FALSE(icons::lumivexIcon(icons::Icon::FullScreen).isNull());
}

TEST(Icons, ProgramAndFileTypeIconsDrawAtEveryThemeSize)
{
    QStringList paths{icons::applicationIconPath()};
    for (const char *name : {"lumivex-bmp", "lumivex-dib", "lumivex-gif", "lumivex-jpg", "lumivex-emf", "lumivex-wmf"})
        paths.append(icons::fileTypeIconPath(QString::fromLatin1(name)));
    for (const QString &path : paths)
        for (const int size : icons::themePixelSizes) {
            SCOPED_TRACE(path.toStdString() + " at " + std::to_string(size));
            const QImage image = icons::renderSvg(path, size);
            ASSERT_EQ(image.size(), QSize(size, size));
            // At 48 pixels, say, at least 768 of the 2304 pixels must be painted.
            EXPECT_GE(paintedPixels(image), size * size / 3);
        }
    EXPECT_FALSE(icons::applicationIcon().isNull());
    EXPECT_TRUE(icons::renderSvg(icons::fileTypeIconPath(QStringLiteral("lumivex-png")), 16).isNull());
}

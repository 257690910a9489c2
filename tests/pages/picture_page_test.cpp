/*
 * Checks the exact bytes of the two HTML pages that show a picture: previewPage, a centred picture
 * with a caption table linking the main and background images, and gifViewerPage, a bare page
 * showing only the picture. Each page takes the picture's path and size plus a background made of
 * a tile path and a colour. The expected text is compared either whole through pageBytes or piece
 * by piece. The piecewise checks wrap pieces in "\r\n", which shows the lines are joined that way.
 */
#include "pages/page_file.h"
#include "pages/picture_page.h"

#include "fakes/qt_printers.h"

#include <gtest/gtest.h>

namespace lumivex::pages {
namespace {

// The link colours close the body tag on every page, with no blank between attributes, whatever
// the background.
const QString links = QStringLiteral(R"(link="#3366FF"vlink="#3366FF"alink="#3366FF">)");

TEST(PreviewPage, PictureOnAColourIsWrittenLineByLine)
{
    const QByteArray written = previewPage({"/pics/a b.jpg", {640, 480}}, {QString(), 16777215});
    EXPECT_EQ(written,
              pageBytes({
                  "<html>",
                  R"(<head><meta name="GENERATOR" content ="Zorvan Lumivex"><title>Zorvan Lumivex · Html Preview</title></head>)",
                  R"(<body bgcolor="#FFFFFF")" + links,
                  R"(<center><img border="0" src="file://localhost/pics/a%20b.jpg"width="640"height="480">)",
                  R"(<hr width="70%"size="1"color="#000000">)",
                  R"(<div><center><table border="0"width="80%"bgcolor="#000000"height="48"><tr><td width="100%"height="21"><font size="4"color="#FFFFFF">Main Image: <a href="file://localhost/pics/a%20b.jpg">/pics/a b.jpg</a></font></td></tr>)",
                  R"(<tr><td width="100%"height="19"><font size="4"color="#FFFFFF">Background Image: <a href="file://localhost/"></a></font></td></tr></table></center></div></center></body></html>)",
              }));
}

// The colour keeps red in its low byte: 8388608 is 0x800000, so blue is 0x80 and the page writes
// "#000080".
TEST(PreviewPage, BodyColourIsRedGreenBlueInSixDigits)
{
    const struct {
        const char *name;
        quint32 colour;
        const char *body;
    } rows[] = {
        {"white", 16777215, "#FFFFFF"}, {"gray", 4210752, "#404040"}, {"black", 0, "#000000"},
        {"navy", 8388608, "#000080"},   {"pure red", 255, "#FF0000"}, {"green part", 0x00FF00, "#00FF00"},
    };
    for (const auto &row : rows) {
        const QString page = QString::fromUtf8(previewPage({"/a.jpg", {1, 1}}, {QString(), row.colour}));
        EXPECT_TRUE(page.contains("\r\n<body bgcolor=\"" + QString::fromLatin1(row.body) + "\"" + links + "\r\n"))
            << row.name;
        EXPECT_EQ(htmlColour(row.colour), row.body) << row.name;
    }
}

TEST(PreviewPage, TiledBackgroundIsThePageBackgroundAndIsLinked)
{
    const QString page =
        QString::fromUtf8(previewPage({"/a.jpg", {320, 240}}, {"/home/u/tiles/brick #2.bmp", 255}));
    // File URLs percent-encode the blank and "#", so "brick #2.bmp" becomes "brick%20%232.bmp".
    EXPECT_TRUE(page.contains("\r\n<body background=\"file://localhost/home/u/tiles/brick%20%232.bmp\"" + links + "\r\n"));
    EXPECT_TRUE(page.contains(
        R"(Background Image: <a href="file://localhost/home/u/tiles/brick%20%232.bmp">/home/u/tiles/brick #2.bmp</a>)"));
    EXPECT_TRUE(page.contains(R"(width="320"height="240")")) << "a picture at 50% is written at half its size";
}

// A fractional width, 3200/15, is written as " 213.3333" with a leading blank. The title is only
// the file name, with "<" and ">" escaped.
TEST(GifViewerPage, LinesWithBlankBeforeEachNumber)
{
    EXPECT_EQ(gifViewerPage({"/anims/dance <1>.gif", {3200.0 / 15, 100}}, {QString(), 255}),
              pageBytes({
                  "<html>",
                  "<title>dance &lt;1&gt;.gif</title>",
                  R"(<body bgcolor="#FF0000")" + links,
                  R"(<table BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH="100%"><tr>)",
                  R"(<center><img border="0" src="file://localhost/anims/dance%20%3C1%3E.gif"width=" 213.3333"height=" 100">)",
                  "</tr></table></body></html>",
              }));
}

TEST(GifViewerPage, NavyAndTiledBackgrounds)
{
    const QString navy = QString::fromUtf8(gifViewerPage({"/a.gif", {10, 10}}, {QString(), 8388608}));
    EXPECT_TRUE(navy.contains("\r\n<body bgcolor=\"#000080\"" + links + "\r\n"));
    const QString tiled = QString::fromUtf8(gifViewerPage({"/a.gif", {10, 10}}, {"/t/tile.bmp", 0}));
    EXPECT_TRUE(tiled.contains("\r\n<body background=\"file://localhost/t/tile.bmp\"" + links + "\r\n"));
}

} // namespace
} // namespace lumivex::pages

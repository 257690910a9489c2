/*
 * Tests GifViewer against ScriptedHost, which answers the viewer's questions about the selected
 * file, the picture size, the background and the main window from public fields, and records each
 * show, close and focus request in calls. Each test sets those fields, calls open, close,
 * reopenIfOpen, dock or followShownFile, and then checks several results: isOpen, the HTML page
 * written to gifview.tmp in the program folder, the host's recorded calls, and the window, frame
 * and web view rectangles. Sizes are in twips, 15 to a pixel, so a 3200 × 1500 picture is written
 * as 213.3333 × 100 pixels. Throughout, the page file is expected to exist just while the viewer
 * is open.
 */
#include "browser/gif_viewer.h"
#include "fakes/temporary_program_folder.h"
#include "pages/page_file.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace lumivex::browser {
namespace {

// The main window as the viewer sees it, and what the viewer asked of it.
class ScriptedHost final : public GifViewerHost {
public:
    QString folder = QStringLiteral("/pictures/anims");
    QString name = QStringLiteral("dance.gif");
    QSizeF picture{3200, 1500};
    pages::PageBackground background;
    QPointF mainPosition{900, 1200};
    double mainWidth = 20000;
    // Left empty, the viewer does not clamp to a screen: the docking test expects the unclamped
    // place worked out from mainPosition and mainWidth.
    QRectF screen; // unknown unless a test sets it
    // Holds, in order, each window request the viewer makes; tests clear it before the step whose
    // requests they compare.
    QStringList calls;

    QString selectedFileName() const override { return name; }
    // An empty selected name gives an empty path, which is how the empty-name row of the first
    // test reaches the viewer.
    QString currentFilePath() const override { return name.isEmpty() ? QString() : folder + u'/' + name; }
    QSizeF shownPictureSize() const override { return picture; }
    pages::PageBackground pageBackground() const override { return background; }
    QPointF mainWindowPosition() const override { return mainPosition; }
    double mainWindowWidth() const override { return mainWidth; }
    QRectF screenArea() const override { return screen; }
    void showGifViewerWindow() override { calls << QStringLiteral("show window"); }
    void closeGifViewerWindow() override { calls << QStringLiteral("close window"); }
    void giveFileListFocus() override { calls << QStringLiteral("file list focus"); }
};

class GifViewerTest : public ::testing::Test {
protected:
    // Every test writes into the temporary program folder, so a folder that could not be made
    // stops the test before any viewer call.
    void SetUp() override { ASSERT_TRUE(programFolder.isValid()); }

    QString pagePath() const { return programFolder.filePath(QStringLiteral("gifview.tmp")); }
    QByteArray pageBytes() const
    {
        QFile file(pagePath());
        // A file that cannot be opened reads as the marker "<missing>" rather than an empty array,
        // so a byte comparison fails with a visible reason.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    fakes::TemporaryProgramFolder programFolder;
    // Declared between the folder and the viewer, so the host is built before the viewer that
    // holds it and outlives it on destruction.
    ScriptedHost host;
    GifViewer viewer{host};
};

TEST_F(GifViewerTest, OpensOnlyOnANameEndingInGif)
{
    // The extension check ignores case, so x.GIF opens; a name that only contains gif, such as
    // gif.png, and an empty name do not open.
    const struct {
        const char *name;
        bool opens;
    } cases[] = {{"dance.gif", true}, {"x.GIF", true}, {"photo.jpg", false}, {"", false}, {"gif.png", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        host.name = QString::fromUtf8(c.name);
        host.calls.clear();
        // Closing first puts each row on a closed viewer; calls is cleared around close because
        // closing an open viewer records "close window", which must not count toward the open's
        // requests.
        viewer.close();
        host.calls.clear();
        viewer.open();
        EXPECT_EQ(viewer.isOpen(), c.opens);
        EXPECT_EQ(QFile::exists(pagePath()), c.opens);
        // A successful open shows the window and then gives focus back to the file list; a refused
        // one asks nothing of the host.
        EXPECT_EQ(host.calls, c.opens ? (QStringList{"show window", "file list focus"}) : QStringList());
    }
}

TEST_F(GifViewerTest, WritesThePageOfTheShownPictureAndRemovesItOnClose)
{
    // 3200 x 1500 twips on show: 213.3333 x 100 pixels.
    host.name = QStringLiteral("dance <1>.gif");
    // Colour 255 with no tile is written as bgcolor #FF0000: the value's lowest byte becomes the
    // first pair of hex digits.
    host.background = {QString(), 255};
    viewer.open();
    EXPECT_EQ(viewer.pageAddress(), pagePath());
    // The bytes are pinned exactly: the title has its angle brackets escaped, the image source is
    // a file URL with the space and brackets percent-encoded, lines end in CRLF, and the width
    // keeps four decimals.
    EXPECT_EQ(pageBytes(), QByteArray("\xEF\xBB\xBF"
                                      "<html>\r\n"
                                      "<title>dance &lt;1&gt;.gif</title>\r\n"
                                      "<body bgcolor=\"#FF0000\"link=\"#3366FF\"vlink=\"#3366FF\"alink=\"#3366FF\">\r\n"
                                      "<table BORDER=0 CELLSPACING=0 CELLPADDING=0 WIDTH=\"100%\"><tr>\r\n"
                                      "<center><img border=\"0\" src=\"file://localhost/pictures/anims/dance%20%3C1%3E.gif\""
                                      "width=\" 213.3333\"height=\" 100\">\r\n"
                                      "</tr></table></body></html>\r\n"));

    host.calls.clear();
    viewer.close();
    EXPECT_FALSE(viewer.isOpen());
    EXPECT_FALSE(QFile::exists(pagePath()));
    EXPECT_EQ(host.calls, QStringList{"close window"});

    // Closed already: nothing more.
    viewer.close();
    // A second close on a closed viewer sends no further request, so calls still holds the single
    // close.
    EXPECT_EQ(host.calls, QStringList{"close window"});
}

TEST_F(GifViewerTest, OpeningAgainClosesTheFirstViewerAndShowsTheNewPicture)
{
    viewer.open();
    host.picture = QSizeF(1600, 750); // the picture at 50 %
    host.calls.clear();
    // Opening while open closes the old window before showing the new one, and the rewritten page
    // takes the new size: 1600 / 15 = 106.6667 pixels.
    viewer.open();
    EXPECT_EQ(host.calls, (QStringList{"close window", "show window", "file list focus"}));
    EXPECT_TRUE(viewer.isOpen());
    EXPECT_TRUE(pageBytes().contains("width=\" 106.6667\"height=\" 50\">"));

    // A new zoom or background shows the picture again, only when open.
    host.calls.clear();
    viewer.reopenIfOpen();
    EXPECT_EQ(host.calls, (QStringList{"close window", "show window", "file list focus"}));
    viewer.close();
    host.calls.clear();
    // On a closed viewer, reopenIfOpen neither asks the host anything nor writes the page.
    viewer.reopenIfOpen();
    EXPECT_TRUE(host.calls.isEmpty());
    EXPECT_FALSE(QFile::exists(pagePath()));
}

TEST_F(GifViewerTest, AWrittenPageNamesTheTiledBackground)
{
    host.background = {QStringLiteral("/t/tile one.bmp"), 0};
    viewer.open();
    // A tile path replaces bgcolor with a background attribute holding the tile's file URL, with
    // the space encoded as %20.
    EXPECT_TRUE(pageBytes().contains("<body background=\"file://localhost/t/tile%20one.bmp\"link="));
}

TEST_F(GifViewerTest, FrameIsBlackExceptOnABlackBackground)
{
    const struct {
        quint32 background;
        quint32 frame;
    } cases[] = {{0, 4210000}, {16777215, 0}, {8388608, 0}, {4210752, 0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.background);
        host.background = {QString(), c.background};
        // From the second row on, open is called on an already open viewer, so each row reopens
        // with the new background.
        viewer.open();
        EXPECT_EQ(viewer.frameColour(), c.frame);
    }
}

TEST_F(GifViewerTest, DocksAtTheMainWindowsTopRightWithThePictureInsideTheFrame)
{
    viewer.open();
    // 155 twips larger than the picture, 50 twips inside the main window's
    // right edge, 635 below its top.
    EXPECT_EQ(viewer.windowRect(), QRectF(900 + 20000 - 3355 - 50, 1200 + 635, 3355, 1655));
    // Each bar is 75 twips thick and lies along one edge in window coordinates, so the right bar
    // starts at 3355 − 75 = 3280 and the bottom bar at 1655 − 75 = 1580.
    EXPECT_EQ(viewer.barRect(GifViewer::Bar::Top), QRectF(0, 0, 3355, 75));
    EXPECT_EQ(viewer.barRect(GifViewer::Bar::Bottom), QRectF(0, 1580, 3355, 75));
    EXPECT_EQ(viewer.barRect(GifViewer::Bar::Left), QRectF(0, 0, 75, 1655));
    EXPECT_EQ(viewer.barRect(GifViewer::Bar::Right), QRectF(3280, 0, 75, 1655));
    // The page's margin lies under the frame: the picture starts where the
    // frame ends.
    const QRectF view = viewer.webViewRect();
    EXPECT_EQ(view.topLeft() + QPointF(GifViewer::pageMargin, GifViewer::pageMargin), QPointF(75, 75));
    // The web view is 240 twips larger than the picture each way, and its page margin is hidden
    // under the 75-twip frame.
    EXPECT_EQ(view.size(), QSizeF(3200 + 240, 1500 + 240));

    // The main window moved and was resized: the viewer follows.
    QSignalSpy changed(&viewer, &GifViewer::changed);
    host.mainPosition = QPointF(3000, 450);
    host.mainWidth = 15000;
    // dock recomputes the place from the host's current main window and emits changed once: left
    // 3000 + 15000 − 3355 − 50 = 14595, top 450 + 635 = 1085.
    viewer.dock();
    EXPECT_EQ(viewer.windowRect(), QRectF(3000 + 15000 - 3355 - 50, 450 + 635, 3355, 1655));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(GifViewerTest, StaysOnTheScreenWhereItsPlaceWouldLeaveItPartlyOff)
{
    // A screen of 1600 x 1000 pixels whose free part ends 40 pixels above its
    // bottom edge.
    host.screen = QRectF(0, 0, 24000, 14400);
    const struct {
        const char *what;
        QSizeF picture;
        QPointF mainPosition;
        double mainWidth;
        QRectF expected;
    } cases[] = {
        // Where the main window leaves it whole, it is where the main window
        // puts it.
        {"inside", {3000, 3000}, {900, 1200}, 20000, {900 + 20000 - 3155 - 50, 1200 + 635, 3155, 3155}},
        // A 200 x 200 GIF fitted to a maximised window: 940 pixels and the
        // frame, from 42 pixels below the window's top.
        {"past the bottom", {14100, 14100}, {0, 0}, 24000, {24000 - 14255 - 50, 14400 - 14255, 14255, 14255}},
        // A main window partly off the screen's left and top.
        {"past the top left", {3000, 1500}, {-9000, -3000}, 6000, {0, 0, 3155, 1655}},
        // A main window far right of the screen.
        {"past the right", {3000, 1500}, {30000, 600}, 9000, {24000 - 3155, 600 + 635, 3155, 1655}},
        // Larger than the free part: as large as it.
        {"larger than the screen", {30000, 20000}, {0, 0}, 24000, {0, 0, 24000, 14400}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        host.picture = c.picture;
        host.mainPosition = c.mainPosition;
        host.mainWidth = c.mainWidth;
        viewer.open();
        // Worked: in the past-the-bottom row the docked top of 635 would end at 635 + 14255 =
        // 14890, beyond 14400, so the top moves up to 145. In the past-the-right row the left of
        // 35795 is pulled back to 24000 − 3155 = 20845. The oversize window of 30155 × 20155 is
        // cut to the whole screen.
        EXPECT_EQ(viewer.windowRect(), c.expected);
        EXPECT_TRUE(host.screen.contains(viewer.windowRect()));
        // The frame's far bars lie on the window's edges.
        EXPECT_EQ(viewer.barRect(GifViewer::Bar::Right).right(), c.expected.width());
        EXPECT_EQ(viewer.barRect(GifViewer::Bar::Bottom).bottom(), c.expected.height());
        // Docked again after a move of the main window, it stays on the screen.
        host.mainPosition += QPointF(0, 30000);
        viewer.dock();
        EXPECT_TRUE(host.screen.contains(viewer.windowRect()));
        EXPECT_EQ(viewer.windowRect().size(), c.expected.size());
        // Closed at the end of each row so that the next row's open starts from a closed viewer.
        viewer.close();
    }
}

TEST_F(GifViewerTest, FollowsTheShownFile)
{
    const struct {
        const char *name;
        bool autoOpen;
        bool openBefore;
        bool openAfter;
    } cases[] = {
        {"a.gif", true, false, true},   {"a.gif", false, false, false}, {"a.gif", false, true, false},
        {"b.jpg", true, true, false},   {"b.jpg", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.autoOpen ? " auto" : "") + (c.openBefore ? " open" : ""));
        // Each row starts closed with first.gif selected, and opens it only when openBefore asks.
        host.name = QStringLiteral("first.gif");
        viewer.close();
        if (c.openBefore)
            viewer.open();
        host.name = QString::fromUtf8(c.name);
        // Per the rows: a GIF opens the viewer only with autoOpen set; with autoOpen off, an open
        // viewer is closed; a file that is not a GIF closes it either way.
        viewer.followShownFile(c.autoOpen);
        EXPECT_EQ(viewer.isOpen(), c.openAfter);
        EXPECT_EQ(QFile::exists(pagePath()), c.openAfter);
    }
}

TEST_F(GifViewerTest, FrameClosesAtTheRightBarsTopAndDragsTheWindow)
{
    viewer.open();
    using Bar = GifViewer::Bar;
    // Points are relative to the bar: the right bar closes on a press near its top (y 140) but not
    // a little lower (y 160), and the top bar does not close even at x 3300, above the right bar's
    // column.
    EXPECT_TRUE(viewer.closesOnPress(Bar::Right, QPointF(30, 140)));
    EXPECT_FALSE(viewer.closesOnPress(Bar::Right, QPointF(30, 160)));
    EXPECT_FALSE(viewer.closesOnPress(Bar::Top, QPointF(3300, 30)));
    // The arrow pointer covers a shorter span of the same corner: y 60 shows it, y 90 does not,
    // and the left bar shows none at (30, 30).
    EXPECT_TRUE(viewer.arrowPointerAt(Bar::Right, QPointF(30, 60)));
    EXPECT_FALSE(viewer.arrowPointerAt(Bar::Right, QPointF(30, 90)));
    EXPECT_FALSE(viewer.arrowPointerAt(Bar::Left, QPointF(30, 30)));

    const QPointF start = viewer.windowRect().topLeft();
    // The drag keeps the grab offset of (300, 30) from the window's top-left, so moving the
    // pointer to (6000, 9000) puts the corner at (5700, 8970).
    viewer.beginDrag(start + QPointF(300, 30));
    viewer.dragTo(QPointF(6000, 9000));
    EXPECT_EQ(viewer.windowRect().topLeft(), QPointF(5700, 8970));
    viewer.endDrag();
    // After endDrag, pointer moves are ignored and the window stays where it is.
    viewer.dragTo(QPointF(0, 0));
    EXPECT_EQ(viewer.windowRect().topLeft(), QPointF(5700, 8970));
}

TEST_F(GifViewerTest, ToolTipNamesTheFileOnceThePageHasATitle)
{
    viewer.open();
    // The tooltip stays empty until pageLoaded reports a title; an empty title leaves it empty.
    EXPECT_EQ(viewer.toolTip(), QString());
    viewer.pageLoaded(QString());
    EXPECT_EQ(viewer.toolTip(), QString());
    viewer.pageLoaded(QStringLiteral("dance.gif"));
    EXPECT_EQ(viewer.toolTip(), QStringLiteral("dance.gif"));
}

} // namespace
} // namespace lumivex::browser

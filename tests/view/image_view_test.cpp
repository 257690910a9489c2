/*
 * Checks how ImageView sizes and places its picture for each zoom command, and which zoom check
 * marks it leaves in the MenuState it shares. Each test starts from the ZoomTest fixture: a view
 * bound to its own MenuState, a window set through the W, H and T fields, and an opened picture.
 * Tests then drive runZoom, zoomIn, zoomOut, bestFit or the lock toggles and compare the picture's
 * width, height and position with values worked out from the window. Parameterised suites give
 * each case as a named row, and FullScreenTest repeats the fitting for the full-screen copy. Sizes
 * are in view units, 15 per picture pixel.
 */
#include "view/image_view.h"

#include "menus/menu_table.h"

#include <QImage>
#include <QList>
#include <gtest/gtest.h>

#include <optional>

using lumivex::menus::MenuItem;
using lumivex::menus::MenuState;
using lumivex::view::ImageView;
using lumivex::view::Zoom;

namespace lumivex::view {
// A zoom as the Zoom menu names it.
void PrintTo(Zoom zoom, std::ostream *out)
{
    *out << menus::menuEntry(zoomPreset(zoom).item).caption;
}
} // namespace lumivex::view

namespace {

// The picture opened before each test: 40 x 30 pixels.
constexpr double ownW = 40 * 15, ownH = 30 * 15;

// Names each parameterised case after its row's name field, so a failing run names the case; every
// row name here is a plain identifier, as test names need.
template <typename Row> std::string rowName(const ::testing::TestParamInfo<Row> &info)
{
    return info.param.name;
}

// A 10455 by 7245 window with T at 330, showing a freshly opened 40 by 30 picture at 100%, with
// only the 100% item checked.
class ZoomTest : public ::testing::Test {
protected:
    MenuState menus;
    // Declared after menus because members are built in declaration order, and the view is made
    // from that MenuState.
    ImageView view{menus};

    void SetUp() override
    {
        // With Return To Edit Dialog hidden, zoom commands are obeyed;
        // ManualSelectionRefusesPresetsAndBestFit shows them refused while it is shown.
        menus.setVisible(MenuItem::ReturnToEditDialog, false);
        // Gives a usable width of 10455 - 2170 = 8285 and a usable height of 7245 - 685 - 330 =
        // 6230, the numbers the Best Fit rows are built on.
        setWindow(10455, 7245, 330);
        open(40, 30);
    }

    // Only stores the sizes; nothing is refitted until a zoom command runs.
    void setWindow(double W, double H, double T)
    {
        view.W = W;
        view.H = H;
        view.T = T;
    }

    // A newly opened file with Zoom Lock off: own size, 100% checked.
    void open(int widthPixels, int heightPixels)
    {
        view.image.setStretch(false);
        view.image.setPicture(QImage(widthPixels, heightPixels, QImage::Format_RGB32));
        // Clears every zoom mark before checking 100%, so exactly one item is checked, as
        // expectOnlyChecked needs.
        view.uncheckZoomItems();
        menus.setChecked(MenuItem::Zoom100, true);
    }

    // The user moves the picture away from where placeImage put it.
    void drag()
    {
        // Moves the picture right by 450 and up by 300 and flags it as moved. A later check can
        // then tell a refit, which centres the picture and clears imageMoved, from a command that
        // left it alone.
        view.image.left += 450;
        view.image.top -= 300;
        view.imageMoved = true;
    }

    // Lists the checked items in zoomPresets order; a list of one entry means exactly one mark is
    // set.
    QList<Zoom> checkedZoomItems() const
    {
        QList<Zoom> checked;
        for (const lumivex::view::ZoomPreset &preset : lumivex::view::zoomPresets)
            if (menus.checked(preset.item))
                checked << preset.zoom;
        return checked;
    }

    void expectOnlyChecked(Zoom zoom) const
    {
        EXPECT_EQ(checkedZoomItems(), QList<Zoom>{zoom});
    }

    void expectSize(double width, double height) const
    {
        EXPECT_DOUBLE_EQ(view.image.width, width);
        EXPECT_DOUBLE_EQ(view.image.height, height);
    }

    // Centred between the view top and the usable bottom, and in the area
    // right of the open bar (or the whole width when the bar is hidden).
    void expectCentred() const
    {
        const ImageView &v = view;
        const double w = v.image.width, h = v.image.height;
        // The picture is centred in the band from T down to H - 685. In the fixture's window a 600
        // by 450 picture gets (7245 - 685 + 330) / 2 - 225 = 3220.
        EXPECT_DOUBLE_EQ(v.image.top, (v.H - 685 + v.T) / 2 - h / 2);
        // An openBarLeft of 0 means the bar is shown, and the area is the W - 2170 wide strip
        // starting at 2055. A 600-wide picture gets (10455 - 2170) / 2 - 300 + 2055 = 5897.5.
        // Otherwise the area is W - 115 wide from the left edge.
        if (v.openBarLeft == 0)
            EXPECT_DOUBLE_EQ(v.image.left, (v.W - 2170) / 2 - w / 2 + 2055);
        else
            EXPECT_DOUBLE_EQ(v.image.left, (v.W - 115) / 2 - w / 2);
        // Centring also shows the picture and clears imageMoved, so any earlier drag is undone.
        EXPECT_TRUE(v.image.visible);
        EXPECT_FALSE(v.imageMoved);
    }
};

// --- Zoom In and Zoom Out, every step of the ladder ---------------------------

enum class Step { In, Out };

// One Zoom In or Zoom Out case: the starting preset, the step, the preset checked afterwards, and
// the resulting size as a multiple of the own size.
struct LadderRow {
    const char *name;
    Zoom start;
    Step step;
    Zoom expected; // the item checked afterwards
    double factor;        // of the own size afterwards
};

class ZoomLadder : public ZoomTest, public ::testing::WithParamInterface<LadderRow> {};

TEST_P(ZoomLadder, StepsToTheNextItem)
{
    const LadderRow &row = GetParam();
    view.runZoom(row.start);
    // Where the drag will leave the picture, worked out from where runZoom placed it; this
    // position is expected when the step does nothing.
    const double startLeft = view.image.left + 450, startTop = view.image.top - 300;
    drag();

    row.step == Step::In ? view.zoomIn() : view.zoomOut();

    expectOnlyChecked(row.expected);
    expectSize(ownW * row.factor, ownH * row.factor);
    EXPECT_EQ(view.zoom, row.expected);
    // The ladder ends at 500% for In and at 25% for Out. There the step leaves the size, the drag
    // and imageMoved unchanged; every other step refits and centres.
    if (row.start == row.expected) { // nothing happens: the drag stays
        EXPECT_DOUBLE_EQ(view.image.left, startLeft);
        EXPECT_DOUBLE_EQ(view.image.top, startTop);
        EXPECT_TRUE(view.imageMoved);
    } else {
        expectCentred();
    }
}

// The ladder runs 25, 50, 75, 100, 150, 200, 300, 400, 500; from Best Fit, either step lands on
// 100%.
INSTANTIATE_TEST_SUITE_P(
    Ladder, ZoomLadder,
    ::testing::Values(
        LadderRow{"InAt500DoesNothing", Zoom::Percent500, Step::In, Zoom::Percent500, 5},
        LadderRow{"OutAt25DoesNothing", Zoom::Percent25, Step::Out, Zoom::Percent25, 0.25},
        LadderRow{"InFromBestFitGoesTo100", Zoom::BestFit, Step::In, Zoom::Percent100, 1},
        LadderRow{"OutFromBestFitGoesTo100", Zoom::BestFit, Step::Out, Zoom::Percent100, 1},
        LadderRow{"In25To50", Zoom::Percent25, Step::In, Zoom::Percent50, 0.5},
        LadderRow{"In50To75", Zoom::Percent50, Step::In, Zoom::Percent75, 0.75},
        LadderRow{"In75To100", Zoom::Percent75, Step::In, Zoom::Percent100, 1},
        LadderRow{"In100To150", Zoom::Percent100, Step::In, Zoom::Percent150, 1.5},
        LadderRow{"In150To200", Zoom::Percent150, Step::In, Zoom::Percent200, 2},
        LadderRow{"In200To300", Zoom::Percent200, Step::In, Zoom::Percent300, 3},
        LadderRow{"In300To400", Zoom::Percent300, Step::In, Zoom::Percent400, 4},
        LadderRow{"In400To500", Zoom::Percent400, Step::In, Zoom::Percent500, 5},
        LadderRow{"Out50To25", Zoom::Percent50, Step::Out, Zoom::Percent25, 0.25},
        LadderRow{"Out75To50", Zoom::Percent75, Step::Out, Zoom::Percent50, 0.5},
        LadderRow{"Out100To75", Zoom::Percent100, Step::Out, Zoom::Percent75, 0.75},
        LadderRow{"Out150To100", Zoom::Percent150, Step::Out, Zoom::Percent100, 1},
        LadderRow{"Out200To150", Zoom::Percent200, Step::Out, Zoom::Percent150, 1.5},
        LadderRow{"Out300To200", Zoom::Percent300, Step::Out, Zoom::Percent200, 2},
        LadderRow{"Out400To300", Zoom::Percent400, Step::Out, Zoom::Percent300, 3},
        LadderRow{"Out500To400", Zoom::Percent500, Step::Out, Zoom::Percent400, 4}),
    rowName<LadderRow>);

// --- Presets --------------------------------------------------------------------

TEST_F(ZoomTest, ClickingTheCheckedPresetAgainChangesNothing)
{
    view.runZoom(Zoom::Percent200);
    expectOnlyChecked(Zoom::Percent200);
    expectSize(2 * ownW, 2 * ownH);
    drag();
    const double left = view.image.left, top = view.image.top;

    // Running the preset that is already checked keeps the drag: the size is not reapplied and
    // imageMoved stays set.
    view.runZoom(Zoom::Percent200);

    expectOnlyChecked(Zoom::Percent200);
    expectSize(2 * ownW, 2 * ownH);
    EXPECT_DOUBLE_EQ(view.image.left, left);
    EXPECT_DOUBLE_EQ(view.image.top, top);
    EXPECT_TRUE(view.imageMoved);
}

struct RescaleRow {
    const char *name;
    Zoom first;
    Zoom second;
    double factor; // of the own size after the second
};

class ZoomRescale : public ZoomTest, public ::testing::WithParamInterface<RescaleRow> {};

TEST_P(ZoomRescale, ScalesFromTheOwnSize)
{
    const RescaleRow &row = GetParam();
    // The second preset scales the own size, not the size the first one left. So 25% then 500%
    // gives 5 times the own size, not 1.25 times.
    view.runZoom(row.first);
    view.runZoom(row.second);
    expectOnlyChecked(row.second);
    expectSize(ownW * row.factor, ownH * row.factor);
    expectCentred();
}

INSTANTIATE_TEST_SUITE_P(
    Rescale, ZoomRescale,
    ::testing::Values(RescaleRow{"From300To200", Zoom::Percent300, Zoom::Percent200, 2},
                      RescaleRow{"From25To500", Zoom::Percent25, Zoom::Percent500, 5},
                      RescaleRow{"From500To25", Zoom::Percent500, Zoom::Percent25, 0.25},
                      RescaleRow{"FromBestFitTo150", Zoom::BestFit, Zoom::Percent150, 1.5},
                      RescaleRow{"From75To100", Zoom::Percent75, Zoom::Percent100, 1}),
    rowName<RescaleRow>);

// --- Best Fit -------------------------------------------------------------------

struct FitRow {
    const char *name;
    int pictureWidth, pictureHeight; // pixels
    // The window width, height and top offset T, as setWindow takes them.
    double W, H, T;
    // barShown puts openBarLeft at 0, otherwise at ImageView::hiddenOpenBarLeft; autohide is the
    // Autohide Open Bar check mark.
    bool barShown;
    bool autohide;
    double width, height; // expected, twips
};

class BestFit : public ZoomTest, public ::testing::WithParamInterface<FitRow> {};

TEST_P(BestFit, FillsTheUsableHeightOrWidth)
{
    const FitRow &row = GetParam();
    setWindow(row.W, row.H, row.T);
    view.openBarLeft = row.barShown ? 0 : ImageView::hiddenOpenBarLeft;
    menus.setChecked(MenuItem::AutohideOpenBar, row.autohide);
    open(row.pictureWidth, row.pictureHeight);
    // The drag before bestFit shows that it always refits and centres, even from a moved picture.
    drag();

    view.bestFit();

    expectOnlyChecked(Zoom::BestFit);
    EXPECT_EQ(view.zoom, Zoom::BestFit);
    // EXPECT_NEAR leaves room for rounding in the fit's divisions, such as (10455 - 2170) / 2.0.
    EXPECT_NEAR(view.image.width, row.width, 1e-9);
    EXPECT_NEAR(view.image.height, row.height, 1e-9);
    expectCentred();
}

// Usable height availH = H - 685 - T; 6230 in the 10455 x 7245 window.
INSTANTIATE_TEST_SUITE_P(
    Fit, BestFit,
    ::testing::Values(
        FitRow{"WideFillsUsableWidth", 200, 100, 10455, 7245, 330, true, false,
               10455 - 2170, (10455 - 2170) / 2.0},
        FitRow{"WideExactlyTwiceUsableHeightFillsWidth", 200, 100, 2170 + 2 * 6230, 7245, 330, true, false,
               2 * 6230, 6230},
        FitRow{"WideOneTwipPastTwiceUsableHeightFillsHeight", 200, 100, 2171 + 2 * 6230, 7245, 330, true,
               false, 2 * 6230, 6230},
        FitRow{"WideInWiderWindowFillsUsableHeight", 200, 100, 16000, 6000, 330, true, false,
               2 * (6000 - 685 - 330), 6000 - 685 - 330},
        // Here the width fit (W - 2170 = 6130) would fit too: the height comes first.
        FitRow{"SquareFittedToHeightFirst", 100, 100, 8300, 7245, 330, true, false, 6230, 6230},
        FitRow{"SquareWithAutohideFittedToHeightFirst", 100, 100, 8000, 7245, 330, true, true, 6230, 6230},
        FitRow{"SquareTooWideAtFullHeightFillsWidth", 100, 100, 6000, 9000, 330, true, false,
               6000 - 2170, 6000 - 2170},
        FitRow{"UprightFillsUsableHeight", 100, 200, 10455, 7245, 330, true, false, 6230 / 2.0, 6230},
        FitRow{"UprightWiderThanLimitWFillsWidth", 100, 200, 5000, 9000, 330, true, false,
               5000 - 2170, 2 * (5000 - 2170)},
        FitRow{"SmallWideScaledUp", 8, 4, 10455, 7245, 330, true, false,
               10455 - 2170, (10455 - 2170) / 2.0},
        FitRow{"SmallUprightScaledUp", 3, 6, 10455, 7245, 330, true, false, 6230 / 2.0, 6230},
        FitRow{"HiddenBarAutohideWideFillsWidthLess130", 200, 100, 10455, 7245, 330, false, true,
               10455 - 130, (10455 - 130) / 2.0},
        FitRow{"HiddenBarAutohideSquareTooWideFillsWidthLess130", 100, 100, 7000, 9000, 330, false, true,
               7000 - 130, 7000 - 130},
        FitRow{"HiddenBarWithoutAutohideWideOverLimitWFillsHeight", 200, 100, 10455, 7245, 330, false,
               false, 2 * 6230, 6230},
        FitRow{"AutohideRaisesLimitWSoUprightFillsHeight", 100, 200, 5000, 9000, 330, true, true,
               (9000 - 685 - 330) / 2.0, 9000 - 685 - 330}),
    rowName<FitRow>);

// Best Fit keeps no size from the last run. After W drops to 8000, it fits the new usable width,
// 5830 by 2915.
TEST_F(ZoomTest, BestFitRunAgainRefitsToTheCurrentWindow)
{
    open(200, 100);
    view.bestFit();
    expectSize(10455 - 2170, (10455 - 2170) / 2.0);

    view.W = 8000;
    view.bestFit();

    expectOnlyChecked(Zoom::BestFit);
    expectSize(8000 - 2170, (8000 - 2170) / 2.0);
    expectCentred();
}

// --- Zoom Lock and the start-up check marks -------------------------------------

struct LockRow {
    const char *name;
    // Empty means no zoom item is checked when the lock is switched on.
    std::optional<Zoom> checked; // zoom item checked when the lock is switched on
    Zoom before;                 // zoom before
    Zoom after;                  // zoom after
};

class ZoomLock : public ZoomTest, public ::testing::WithParamInterface<LockRow> {};

TEST_P(ZoomLock, TakesTheZoomOfTheCheckedItem)
{
    const LockRow &row = GetParam();
    view.uncheckZoomItems();
    if (row.checked)
        menus.setChecked(lumivex::view::zoomPreset(*row.checked).item, true);
    view.zoom = row.before;

    // Switching the lock on takes the zoom of the checked item; with none checked, the zoom stays
    // as it was. Switching it off again keeps whatever zoom the lock took.
    view.toggleZoomLock();
    EXPECT_TRUE(menus.checked(MenuItem::ZoomLock));
    EXPECT_EQ(view.zoom, row.after);

    view.toggleZoomLock();
    EXPECT_FALSE(menus.checked(MenuItem::ZoomLock));
    EXPECT_EQ(view.zoom, row.after);
}

INSTANTIATE_TEST_SUITE_P(Lock, ZoomLock,
                         ::testing::Values(LockRow{"At300", Zoom::Percent300, Zoom::Percent100, Zoom::Percent300},
                                           LockRow{"AtBestFit", Zoom::BestFit, Zoom::Percent200, Zoom::BestFit},
                                           LockRow{"At100", Zoom::Percent100, Zoom::Percent200, Zoom::Percent100},
                                           LockRow{"NoneCheckedKeepsTheZoom", std::nullopt, Zoom::Percent50, Zoom::Percent50}),
                         rowName<LockRow>);

TEST_F(ZoomTest, LockedAt300TheNextPictureShowsAt300)
{
    view.runZoom(Zoom::Percent300);
    view.toggleZoomLock();

    // Opening with Zoom Lock on: no item checked, then the named zoom runs.
    view.image.setStretch(false);
    view.image.setPicture(QImage(20, 50, QImage::Format_RGB32));
    view.uncheckZoomItems();
    // view.zoom still holds the locked 300%, so the new 20 by 50 picture becomes 3 times its own
    // size, 900 by 2250.
    view.runZoom(view.zoom);

    expectOnlyChecked(Zoom::Percent300);
    expectSize(3 * 20 * 15, 3 * 50 * 15);
    expectCentred();
}

enum class Toggle { ZoomLockOnStart, BestFitOnStart };

struct StartRow {
    const char *name;
    bool zoomLockBefore, bestFitBefore;
    Toggle toggle;
    bool zoomLockAfter, bestFitAfter;
};

class StartMarks : public ZoomTest, public ::testing::WithParamInterface<StartRow> {};

TEST_P(StartMarks, AreLinked)
{
    const StartRow &row = GetParam();
    menus.setChecked(MenuItem::ZoomLockOnStart, row.zoomLockBefore);
    menus.setChecked(MenuItem::BestFitOnStart, row.bestFitBefore);

    // Checking Best Fit On Start also checks Zoom Lock On Start, and unchecking Zoom Lock On Start
    // also unchecks Best Fit On Start. The other two changes affect only their own mark.
    row.toggle == Toggle::ZoomLockOnStart ? view.toggleZoomLockOnStart() : view.toggleBestFitOnStart();

    EXPECT_EQ(menus.checked(MenuItem::ZoomLockOnStart), row.zoomLockAfter);
    EXPECT_EQ(menus.checked(MenuItem::BestFitOnStart), row.bestFitAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Start, StartMarks,
    ::testing::Values(
        StartRow{"CheckingBestFitChecksZoomLock", false, false, Toggle::BestFitOnStart, true, true},
        StartRow{"UncheckingBestFitKeepsZoomLock", true, true, Toggle::BestFitOnStart, true, false},
        StartRow{"UncheckingZoomLockUnchecksBestFit", true, true, Toggle::ZoomLockOnStart, false, false},
        StartRow{"CheckingZoomLockAlone", false, false, Toggle::ZoomLockOnStart, true, false}),
    rowName<StartRow>);

// --- Manual selection -----------------------------------------------------------

TEST_F(ZoomTest, ManualSelectionRefusesPresetsAndBestFit)
{
    // Showing Return To Edit Dialog puts the view in manual selection, where every command below
    // is refused.
    menus.setVisible(MenuItem::ReturnToEditDialog, true);
    drag();
    const double left = view.image.left, top = view.image.top;

    for (const Zoom zoom : {Zoom::Percent25, Zoom::Percent50, Zoom::Percent75, Zoom::Percent150, Zoom::Percent200,
                            Zoom::Percent300, Zoom::Percent400, Zoom::Percent500, Zoom::BestFit}) {
        SCOPED_TRACE(int(zoom));
        // Each refused command leaves 100% checked, the own size and the dragged position, with
        // imageMoved still set.
        view.runZoom(zoom);
        expectOnlyChecked(Zoom::Percent100);
        expectSize(ownW, ownH);
        EXPECT_DOUBLE_EQ(view.image.left, left);
        EXPECT_DOUBLE_EQ(view.image.top, top);
        EXPECT_TRUE(view.imageMoved);
    }
}

TEST_F(ZoomTest, ManualSelectionStillShows100)
{
    view.runZoom(Zoom::Percent200);
    menus.setVisible(MenuItem::ReturnToEditDialog, true);
    drag();

    // 100% is the one command still obeyed. From 200% it returns to the own size and centres the
    // picture, clearing the drag.
    view.runZoom(Zoom::Percent100);

    expectOnlyChecked(Zoom::Percent100);
    EXPECT_EQ(view.zoom, Zoom::Percent100);
    expectSize(ownW, ownH);
    expectCentred();
}

// --- The full-screen copy -------------------------------------------------------

class FullScreenTest : public ZoomTest {
protected:
    // Opens the same picture both in the window and as the full-screen copy on an FW by FH screen.
    // fullScreenOpen is set so that zoom commands size the copy as well.
    void openFullScreen(int widthPixels, int heightPixels, double FW, double FH)
    {
        open(widthPixels, heightPixels);
        view.fullScreenOpen = true;
        view.FW = FW;
        view.FH = FH;
        view.fullScreenImage.setStretch(false);
        view.fullScreenImage.setPicture(QImage(widthPixels, heightPixels, QImage::Format_RGB32));
    }

    void expectCopy(double width, double height) const
    {
        const auto &copy = view.fullScreenImage;
        EXPECT_NEAR(copy.width, width, 1e-9);
        EXPECT_NEAR(copy.height, height, 1e-9);
        // The copy is centred on the whole screen, with no bar or margin taken off, unlike the
        // window.
        EXPECT_DOUBLE_EQ(copy.top, view.FH / 2 - copy.height / 2);
        EXPECT_DOUBLE_EQ(copy.left, view.FW / 2 - copy.width / 2);
        EXPECT_TRUE(copy.visible);
    }
};

struct CopyFitRow {
    const char *name;
    int pictureWidth, pictureHeight; // pixels
    double FW, FH;
    double width, height; // expected, twips
};

class FullScreenFit : public FullScreenTest, public ::testing::WithParamInterface<CopyFitRow> {};

TEST_P(FullScreenFit, FillsTheScreenHeightOrWidth)
{
    const CopyFitRow &row = GetParam();
    openFullScreen(row.pictureWidth, row.pictureHeight, row.FW, row.FH);
    view.bestFit();
    // A wide 200 by 100 picture on a 24000 by 10800 screen would fill the width at 24000 by 12000.
    // That is taller than the screen, so it fills the height instead: 21600 by 10800.
    expectCopy(row.width, row.height);
}

INSTANTIATE_TEST_SUITE_P(
    CopyFit, FullScreenFit,
    ::testing::Values(CopyFitRow{"WideFillsWidth", 200, 100, 19200, 10800, 19200, 19200 / 2.0},
                      CopyFitRow{"WideTooTallFillsHeight", 200, 100, 24000, 10800, 2 * 10800, 10800},
                      CopyFitRow{"UprightFillsHeight", 100, 200, 19200, 10800, 10800 / 2.0, 10800},
                      CopyFitRow{"UprightTooWideFillsWidth", 100, 200, 4000, 10800, 4000, 2 * 4000},
                      CopyFitRow{"SquareFillsHeight", 100, 100, 19200, 10800, 10800, 10800},
                      CopyFitRow{"SmallSquareScaledUpToHeight", 4, 4, 19200, 10800, 10800, 10800}),
    rowName<CopyFitRow>);

TEST_F(FullScreenTest, CopyTakesThePresetSizeAndOwnSize)
{
    openFullScreen(40, 30, 19200, 10800);

    view.runZoom(Zoom::Percent200);
    // Presets size the copy from the own size too: 200% doubles 600 by 450, and 100% returns to
    // it.
    expectCopy(2 * ownW, 2 * ownH);

    view.runZoom(Zoom::Percent100);
    expectCopy(ownW, ownH);
}

} // namespace

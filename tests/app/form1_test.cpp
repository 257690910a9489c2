// The main window's start-up, titles and picture placement, driven through
// Form1 with the real picture codec, pictures written by Qt into temporary
// folders and the program folder in a temporary folder of its own.
#include "app/builtin_pictures.h"
#include "form1_harness.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <map>

using namespace lumivex;
using menus::MenuItem;
using app::Form1;

namespace {

// The main window's built-in outer size and the view top with the shortcut
// bar shown, in twips.
constexpr double builtInW = 10455, builtInH = 7245, shortcutBarTop = 330;

// The separator placed between parts of the window title: a middle dot with one space on each
// side.
const QString titleDot = QStringLiteral(" \u00b7 ");

// Adds one query to the fixture that the tests share. Each test below works on `form` and the
// fixture's helpers, and replaces `form` through makeForm() whenever it needs a start-up from
// freshly written files.
class Form1Test : public lumivex::testing::Form1Fixture {
protected:
    // The zoom menu items that are currently checked. The tests compare the result with a one-item
    // list, so it also proves that no second zoom level is ticked.
    QList<MenuItem> checkedZoomItems() const { return checkedOf(zoomItems); }
};

// ------------------------------------------------------------ settings

TEST_F(Form1Test, FirstStartWithoutFilesLocksTheZoomOnStartAndWritesDefaults)
{
    // An empty command line with no settings files yet, so every value comes from the built-in
    // defaults.
    form->startUp(QString());

    // The defaults check three items: zoom lock on start, zoom lock and user-defined files. Among
    // the zoom levels only 100% is checked.
    EXPECT_TRUE(checked(MenuItem::ZoomLockOnStart));
    EXPECT_TRUE(checked(MenuItem::ZoomLock));
    EXPECT_TRUE(checked(MenuItem::UserDefinedFiles));
    EXPECT_EQ(checkedZoomItems(), QList<MenuItem>{MenuItem::Zoom100});
    // When no options name a folder, the folder view starts at the home folder.
    EXPECT_EQ(form->Dir1, platform::homeFolder());
    EXPECT_EQ(form->title, bareTitle);
    EXPECT_EQ(form->windowState, Form1::WindowState::Normal);

    // The thirty option items, in file order, that a first start produces. Some numeric items
    // carry a leading and a trailing space, and the written file must keep them byte for byte.
    const QStringList expected = {
        "0", " 1000 ", "", "000000", " 0 ", " 0 ", " 0 ", "0", "todo", "", "none", "0", "0", "none", "0",
        "0", "0",      " 0 ", "0", "",  "",  "1500", " 0 ", "0", "0", "0", "0", "0", "0", "0"};
    // settingsRecord() is the record held in memory. Checking it before anything is written
    // separates the defaults from the writer.
    EXPECT_EQ(form->settingsRecord().toItems(), expected);

    // One call writes both the options file and the position file. itemBytes gives the exact bytes
    // the options file must hold for these items.
    ASSERT_TRUE(form->writeSettingsFiles());
    EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), itemBytes(expected));
    // State 0 (normal), then width 10455, height 7245 and the two place values 60 and 630. Every
    // line is padded and ends in CR LF.
    EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)),
              QByteArray(" 0 \r\n 10455 \r\n 7245 \r\n 60 \r\n 630 \r\n"));
}

// Each case edits a few lines of a full record and starts a fresh form from it. It then checks the
// menu ticks, the open bar controls and the view top, and requires the record written back to
// match the bytes that were read.
TEST_F(Form1Test, OptionsAreAppliedAndWrittenBackUnchanged)
{
    // A record as a quit writes it; "{pics}" stands for an existing folder
    // whose name holds a comma.
    const QString favourite = pictures.filePath(QStringLiteral("pics, 2024"));
    // The folder must exist, because Dir1 is expected to become it. The comma in its name checks
    // that such a path is kept whole.
    ASSERT_TRUE(QDir().mkpath(favourite));
    const QStringList base = {
        "3",       " 2500 ", "jpg",     "8388608", " 1 ", " 0 ",    " 3 ",   "1",   "dobro", "{pics}/", // 1-10
        "/usr/bin/editor",   "0",       "1",       "default", "0",  "1",     "0",   " 1 ", "3",     // 11-19
        "default", "16777215", "/4",    " 9000 ", "1",    "5",    "0",     "1",   "0",   "1",   "0",     // 20-30
    };

    // `changed` maps a 1-based options line to its new text. `on` and `off` list items that must
    // be checked or unchecked. The last two fields give the expected open bar placement and view
    // top.
    struct Case {
        const char *name;
        std::map<int, QString> changed; // line -> item, over the base record
        QList<MenuItem> on;
        QList<MenuItem> off;
        bool openBarHidden;
        double viewTop;
    };
    const Case cases[] = {
        {"BothOfEachPairAndTopLeftLock",
         {},
         {MenuItem::AutohideOpenBar, MenuItem::ColoursToAllWindows, MenuItem::SlideshowLoop, MenuItem::SlideshowRandom, MenuItem::LockTop, MenuItem::LockLeft, MenuItem::JpgFiles, MenuItem::ZoomLockOnStart,
          MenuItem::ZoomLock, MenuItem::Zoom200, MenuItem::VisibleFrame, MenuItem::FullScreenTitleAlwaysVisible, MenuItem::CornerPreview, MenuItem::AlwaysShowMouse, MenuItem::MiddleButtonForAction, MenuItem::LoopInFolder},
         {MenuItem::LockBottom, MenuItem::LockRight, MenuItem::BestFitOnStart, MenuItem::FullScreenOnOpenedFile, MenuItem::OneClickFolderChange, MenuItem::NormalOpenDialog, MenuItem::AutoOpenGifViewer,
          MenuItem::HideShortcutBar, MenuItem::UserDefinedFiles, MenuItem::Zoom100},
         true,
         shortcutBarTop},
        {"SecondOfEachPairBottomRightLockAndBestFitOnStart",
         {{1, "2"}, {3, "*.emf;*.wmf"}, {9, "bestfit"}, {10, "{pics}"}, {17, "1"}, {18, " 0 "}, {19, "2"},
          {25, "8"}, {30, "1"}, {12, "1"}, {14, "none"}, {22, "-1500"}},
         {MenuItem::ColoursToAllWindows, MenuItem::SlideshowRandom, MenuItem::LockBottom, MenuItem::LockRight, MenuItem::UserDefinedFiles, MenuItem::ZoomLockOnStart, MenuItem::BestFitOnStart,
          MenuItem::ZoomLock, MenuItem::BestFit, MenuItem::FullScreenOnOpenedFile, MenuItem::HideShortcutBar},
         {MenuItem::AutohideOpenBar, MenuItem::SlideshowLoop, MenuItem::LockTop, MenuItem::LockLeft, MenuItem::JpgFiles, MenuItem::Zoom200},
         false,
         0},
        {"FirstOfEachPairBottomLeftLock",
         {{1, "1"}, {19, "1"}, {25, "7"}, {9, "0"}},
         {MenuItem::AutohideOpenBar, MenuItem::SlideshowLoop, MenuItem::LockBottom, MenuItem::LockLeft},
         {MenuItem::ColoursToAllWindows, MenuItem::SlideshowRandom, MenuItem::LockTop, MenuItem::LockRight, MenuItem::ZoomLockOnStart, MenuItem::ZoomLock},
         true,
         shortcutBarTop},
        {"TopRightLock",
         {{1, "0"}, {19, "0"}, {25, "6"}},
         {MenuItem::LockTop, MenuItem::LockRight},
         {MenuItem::AutohideOpenBar, MenuItem::ColoursToAllWindows, MenuItem::SlideshowLoop, MenuItem::SlideshowRandom, MenuItem::LockBottom, MenuItem::LockLeft},
         false,
         shortcutBarTop},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts again from `base`, so edits from one case never reach the next.
        QStringList items = base;
        // Options lines are numbered from 1, the list from 0.
        for (const auto &[line, text] : c.changed)
            items[line - 1] = text;
        items.replaceInStrings(QStringLiteral("{pics}"), favourite);
        const QByteArray options = itemBytes(items);
        writeProgramFile(app::optionsFileName, options);

        // A new form reads the options file just written, not state left by the previous case.
        form = makeForm();
        form->startUp(QString());

        for (const MenuItem item : c.on)
            EXPECT_TRUE(form->menus.checked(item)) << ::testing::PrintToString(item);
        for (const MenuItem item : c.off)
            EXPECT_FALSE(form->menus.checked(item)) << ::testing::PrintToString(item);
        // A hidden open bar moves its four controls to left -2100, out of view. A shown bar keeps
        // them at 0.
        const double barLeft = c.openBarHidden ? -2100 : 0;
        for (const app::ControlBox *box : {&form->Drive1Box, &form->Dir1Box, &form->Command1Box, &form->File1Box})
            EXPECT_EQ(box->left, barLeft);
        // The picture view and the drive box share a top: 330 twips while the shortcut bar shows,
        // 0 when it is hidden.
        EXPECT_EQ(form->view.T, c.viewTop);
        EXPECT_EQ(form->Drive1Box.top, c.viewTop);
        EXPECT_EQ(form->Dir1, favourite);

        ASSERT_TRUE(form->writeSettingsFiles());
        // The round trip must give back the bytes that were read, padding included.
        EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), options);
    }
}

// Reads the window state and size from the position file, then checks what a quit writes back.
TEST_F(Form1Test, WindowPlacementIsRestoredAndWrittenBack)
{
    const QString picture = writePicture(QStringLiteral("b.bmp"), {100, 50});
    struct Case {
        const char *name;
        QByteArray positionIni; // empty: no file
        bool withCommandLineImage;
        Form1::WindowState state;
        double W, H;
        QByteArray written;
    };
    // Only the normal state writes all five lines. Maximized and minimized keep the built-in size
    // and write the state line alone. A bare "2\n" still reads as maximized and is written back
    // padded with CR LF. A saved minimized state becomes maximized when a picture is given on the
    // command line.
    const Case cases[] = {
        {"MaximizedWritesOneLine", " 2 \r\n", false, Form1::WindowState::Maximized, builtInW, builtInH,
         " 2 \r\n"},
        {"MaximizedWithLfOnly", "2\n", false, Form1::WindowState::Maximized, builtInW, builtInH, " 2 \r\n"},
        {"MinimizedStaysMinimized", " 1 \r\n", false, Form1::WindowState::Minimized, builtInW, builtInH,
         " 1 \r\n"},
        {"MinimizedWithCommandLineImageStartsMaximized", " 1 \r\n", true, Form1::WindowState::Maximized,
         builtInW, builtInH, " 2 \r\n"},
        {"NormalKeepsSizeAndPlace", " 0 \r\n 12000 \r\n 8000 \r\n-300 \r\n 450 \r\n", false,
         Form1::WindowState::Normal, 12000, 8000, " 0 \r\n 12000 \r\n 8000 \r\n-300 \r\n 450 \r\n"},
        {"MissingFileKeepsTheBuiltInPlace", "", false, Form1::WindowState::Normal, builtInW, builtInH,
         " 0 \r\n 10455 \r\n 7245 \r\n 60 \r\n 630 \r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removed first, so the missing-file case sees no file left by an earlier case.
        QFile::remove(platform::programFile(app::positionFileName));
        if (!c.positionIni.isEmpty())
            writeProgramFile(app::positionFileName, c.positionIni);

        form = makeForm();
        form->startUp(c.withCommandLineImage ? picture : QString());

        EXPECT_EQ(form->windowState, c.state);
        // view.W and view.H carry the window's outer size in twips.
        EXPECT_EQ(form->view.W, c.W);
        EXPECT_EQ(form->view.H, c.H);
        ASSERT_TRUE(form->writeSettingsFiles());
        EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)), c.written);
    }
}

TEST_F(Form1Test, BackgroundIsAColourNumberOrAPicturePath)
{
    const QString tile = writePicture(QStringLiteral("tile.bmp"), {8, 6});
    const QString missing = pictures.filePath(QStringLiteral("gone.bmp"));
    struct Case {
        const char *name;
        QString item;
        std::optional<MenuItem> command; // run after start-up
        QString written;
        QColor colour;
        QSize tileSize; // 0 x 0: no tile
    };
    // The colour number has red in its low byte. So 4210752 (0x404040) gives grey 64,64,64 and
    // 8388608 (0x800000) gives blue 0,0,128. A picture path sets the colour to black and loads the
    // tile. An empty item is written back as "000000". An unreadable path keeps its text but gets
    // no tile. A preset colour command drops the tile.
    const Case cases[] = {
        {"ColourNumber", "4210752", std::nullopt, "4210752", QColor(64, 64, 64), {0, 0}},
        {"PicturePathWinsOverTheColour", tile, std::nullopt, tile, QColor(0, 0, 0), {8, 6}},
        {"UnreadablePictureKeepsItsPath", missing, std::nullopt, missing, QColor(0, 0, 0), {0, 0}},
        {"EmptyIsBlackWithoutPicture", "", std::nullopt, "000000", QColor(0, 0, 0), {0, 0}},
        {"PresetColourReplacesThePicture", tile, MenuItem::BackgroundBlue, "8388608", QColor(0, 0, 128), {0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOptions({{4, c.item}});
        form = makeForm();
        form->startUp(QString());
        if (c.command) {
            // The checks after this are meaningless unless the command ran.
            ASSERT_TRUE(form->runCommand(*c.command));
        }

        EXPECT_EQ(form->backgroundColour(), c.colour);
        EXPECT_EQ(form->backgroundTile.size(), c.tileSize);
        EXPECT_EQ(form->settingsRecord().background, c.written);
    }
}

TEST_F(Form1Test, LogoIsNoneTheBuiltInPictureOrAPath)
{
    const QString logo = writePicture(QStringLiteral("logo.bmp"), {40, 20});
    const QString missing = pictures.filePath(QStringLiteral("gone.bmp"));
    const QSize builtIn = app::builtinLogo().size();
    // The built-in case proves nothing unless the built-in logo has a size.
    ASSERT_FALSE(builtIn.isEmpty());
    struct Case {
        const char *name;
        QString item;
        QString written;
        bool shown;
        QSize pixels;
    };
    const Case cases[] = {
        {"None", "none", "none", false, {}},
        {"EmptyCountsAsNone", "", "none", false, {}},
        {"BuiltInPicture", "default", "default", true, builtIn},
        {"PicturePath", logo, logo, true, {40, 20}},
        {"UnreadablePathIsKept", missing, missing, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOptions({{14, c.item}});
        form = makeForm();
        form->startUp(QString());

        EXPECT_EQ(form->settingsRecord().logoImage, c.written);
        EXPECT_EQ(form->zorvan.visible, c.shown);
        if (c.shown) {
            // The logo is 15 twips per pixel and sits near the bottom right. For 40x20 pixels:
            // width 600, left 10455 - 730 = 9725, height 300, top 7245 - 1050 = 6195.
            const double width = c.pixels.width() * 15.0, height = c.pixels.height() * 15.0;
            EXPECT_EQ(form->zorvan.width, width);
            EXPECT_EQ(form->zorvan.height, height);
            EXPECT_EQ(form->zorvan.left, builtInW - (width + 130));
            EXPECT_EQ(form->zorvan.top, builtInH - (height + 750));
        }
    }
}

// ------------------------------------------------------------- titles

TEST_F(Form1Test, CommandLineFileIsSelectedAndNamedInTheTitle)
{
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    writePicture(QStringLiteral("b.bmp"), {100, 50});
    writePicture(QStringLiteral("c.jpg"), {30, 60}, "JPG");
    struct Case {
        const char *name;
        QString typedName;
    };
    const Case cases[] = {
        {"ExactName", "b.bmp"},
        {"NameInOtherCase", "B.BMP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The typed name may differ in case from the file on disk. The file is still found, and
        // the title shows the path exactly as typed.
        const QString typed = folder() + QLatin1Char('/') + c.typedName;
        form = makeForm();
        form->startUp(typed);

        // The title is the bare title, the separator, the bracketed path, then the file's place in
        // the listing. Here b.bmp is second of the three files, at list index 1.
        EXPECT_EQ(form->title, bareTitle + titleDot + QLatin1Char('[') + typed + QStringLiteral("] 2 of 3"));
        EXPECT_EQ(form->Dir1, folder());
        EXPECT_EQ(form->File1.listIndex(), 1);
        EXPECT_TRUE(form->view.Image1.visible);
        // The image is 15 twips per pixel: 100x50 pixels gives 1500x750.
        EXPECT_EQ(form->view.Image1.width, 100 * 15.0);
        EXPECT_EQ(form->view.Image1.height, 50 * 15.0);
    }
}

TEST_F(Form1Test, DamagedFileGivesTheFailureTitleAndAHiddenTinyImage)
{
    // Padding to two digits makes the names sort 01 to 10 in number order, so "03" is entry 3.
    for (int number = 1; number <= 10; ++number)
        writePicture(QStringLiteral("%1.bmp").arg(number, 2, 10, QLatin1Char('0')), {20, 10});
    // Entry 3 stops inside its header.
    const QString damaged = pictures.filePath(QStringLiteral("03.bmp"));
    const QByteArray whole = fileBytes(damaged);
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Only the first 30 bytes are kept, cutting the file inside its header.
    cut.write(whole.left(30));
    cut.close();

    form->startUp(QString());
    ASSERT_TRUE(form->openFolder(folder()));
    // A good file is selected first, so the failure is seen hiding an image that was visible.
    form->selectFile(0);
    ASSERT_TRUE(form->view.Image1.visible);

    form->selectFile(2);
    // The failure title puts "Not a valid Image" (followed by two spaces) before the bracketed
    // path. The image is left hidden and empty at 15x15 twips.
    EXPECT_EQ(form->title, bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + damaged +
                               QStringLiteral("] 3 of 10"));
    EXPECT_FALSE(form->view.Image1.visible);
    EXPECT_TRUE(form->view.Image1.picture.isNull());
    EXPECT_EQ(form->view.Image1.width, 15);
    EXPECT_EQ(form->view.Image1.height, 15);

    // The next good file shows normally again.
    form->selectFile(3);
    // Title and visibility return to normal for the next good file.
    EXPECT_EQ(form->title, bareTitle + titleDot + QLatin1Char('[') + folder() + QStringLiteral("/04.bmp] 4 of 10"));
    EXPECT_TRUE(form->view.Image1.visible);
}

TEST_F(Form1Test, CommandLineFileHiddenByTheFileTypeIsNotListedButShown)
{
    writePicture(QStringLiteral("a.jpg"), {10, 10}, "JPG");
    const QString picture = writePicture(QStringLiteral("b.bmp"), {100, 50});
    writeOptions({{3, "jpg"}});

    form->startUp(picture);

    // "Not listed" replaces the "n of m" count, and the list has no selection (-1).
    EXPECT_EQ(form->title, bareTitle + titleDot + QLatin1Char('[') + picture + QStringLiteral("] Not listed"));
    EXPECT_TRUE(checked(MenuItem::JpgFiles));
    EXPECT_EQ(form->File1.entries(), QStringList{"a.jpg"});
    EXPECT_EQ(form->File1.listIndex(), -1);
    EXPECT_TRUE(form->view.Image1.visible);
    EXPECT_EQ(form->view.Image1.ownWidth, 100 * 15.0);
    EXPECT_EQ(form->view.Image1.width, 100 * 15.0);
    // Placed as any shown picture: (10455 - 2170) / 2 - 750 + 2055 = 5447.5.
    EXPECT_EQ(form->view.Image1.left, (builtInW - 2170) / 2 - 1500.0 / 2 + 2055);
}

// ----------------------------------------------------------- placement

enum class Across { Centre, Left, Right };
enum class Down { Centre, Top, Bottom };

// Where the picture belongs in the main window of built-in size.
double expectedLeft(Across rule, bool openBarShown, double w)
{
    // With a left lock the picture starts at 2055 beside a shown open bar, or at 15 without it.
    // With a right lock it ends 115 short of the window width.
    switch (rule) {
    case Across::Left: return openBarShown ? 2055 : 15;
    case Across::Right: return builtInW - 115 - w;
    case Across::Centre: break;
    }
    // Centring uses the width beside the open bar when it shows. For w = 1500 that gives 5447.5
    // with the bar and (10455 - 115) / 2 - 750 = 4420 without it.
    return openBarShown ? (builtInW - 2170) / 2 - w / 2 + 2055 : (builtInW - 115) / 2 - w / 2;
}

double expectedTop(Down rule, double T, double h)
{
    switch (rule) {
    case Down::Top: return T;
    case Down::Bottom: return builtInH - 685 - h;
    case Down::Centre: break;
    }
    // Centring runs between the view top T and 7245 - 685 = 6560. For T = 330 and h = 750 the top
    // is 3445 - 375 = 3070.
    return (builtInH - 685 + T) / 2 - h / 2;
}

TEST_F(Form1Test, PicturesArePlacedCentredOrByThePositionLocks)
{
    const QString picture = writePicture(QStringLiteral("b.bmp"), {100, 50});
    writePicture(QStringLiteral("c.jpg"), {40, 30}, "JPG");
    struct Case {
        const char *name;
        const char *openBarCode; // options line 1
        const char *lockCode;    // options line 25
        bool shortcutBarHidden;  // options line 30
        Across across;
        Down down;
    };
    const Case cases[] = {
        {"CentredWithOpenBar", "0", "0", false, Across::Centre, Down::Centre},
        {"CentredWithOpenBarHidden", "1", "0", false, Across::Centre, Down::Centre},
        {"CentredWithoutShortcutBar", "0", "0", true, Across::Centre, Down::Centre},
        {"LeftLockWithOpenBar", "0", "3", false, Across::Left, Down::Centre},
        {"LeftLockWithOpenBarHidden", "1", "3", false, Across::Left, Down::Centre},
        {"RightLock", "0", "4", false, Across::Right, Down::Centre},
        {"TopLock", "0", "1", false, Across::Centre, Down::Top},
        {"TopLockWithoutShortcutBar", "0", "1", true, Across::Centre, Down::Top},
        {"BottomLock", "0", "2", false, Across::Centre, Down::Bottom},
        {"TopAndLeftLocks", "0", "5", false, Across::Left, Down::Top},
        {"BottomAndRightLocksWithOpenBarHidden", "1", "8", false, Across::Right, Down::Bottom},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOptions({{1, c.openBarCode}, {25, c.lockCode}, {30, c.shortcutBarHidden ? "1" : "0"}});
        form = makeForm();
        form->startUp(picture);

        const bool barShown = QLatin1String(c.openBarCode) == QLatin1String("0");
        const double T = c.shortcutBarHidden ? 0 : shortcutBarTop;
        const view::ImageControl &image = form->view.Image1;
        EXPECT_EQ(image.left, expectedLeft(c.across, barShown, 1500));
        EXPECT_EQ(image.top, expectedTop(c.down, T, 750));
        EXPECT_TRUE(image.visible);

        // Every newly opened picture is placed by the same rule.
        form->selectFile(1);
        // c.jpg is 40x30 pixels, so 600x450 twips. This is checked so the placement checks use the
        // right size.
        ASSERT_EQ(image.width, 600);
        EXPECT_EQ(image.left, expectedLeft(c.across, barShown, 600));
        EXPECT_EQ(image.top, expectedTop(c.down, T, 450));
    }
}

// ---------------------------------------------------------------- zoom

TEST_F(Form1Test, ZoomLockDecidesTheSizeOfEachNewFile)
{
    const QString picture = writePicture(QStringLiteral("b.bmp"), {100, 50});
    writePicture(QStringLiteral("c.jpg"), {30, 60}, "JPG");
    constexpr double ownW = 30 * 15.0, ownH = 60 * 15.0;
    // An upright picture fitted to the usable height of the built-in window.
    constexpr double availH = builtInH - 685 - shortcutBarTop;
    struct Case {
        const char *name;
        const char *startZoom; // options line 9
        QList<MenuItem> commands; // after start-up
        MenuItem zoomChecked;
        double width, height;
        bool locked;
    };
    const Case cases[] = {
        {"LockedBestFitOnStart", "bestfit", {}, MenuItem::BestFit, ownW * availH / ownH, availH, true},
        {"LockedBestFitFromTheMenu", "0", {MenuItem::BestFit, MenuItem::ZoomLock}, MenuItem::BestFit, ownW * availH / ownH, availH, true},
        {"Locked300Percent", "0", {MenuItem::Zoom300, MenuItem::ZoomLock}, MenuItem::Zoom300, ownW * 3, ownH * 3, true},
        {"Unlocked300PercentShowsOwnSize", "0", {MenuItem::Zoom300}, MenuItem::Zoom100, ownW, ownH, false},
        {"LockSwitchedOffShowsOwnSize", "bestfit", {MenuItem::ZoomLock}, MenuItem::Zoom100, ownW, ownH, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOptions({{9, c.startZoom}});
        form = makeForm();
        form->startUp(picture);
        for (const MenuItem command : c.commands)
            ASSERT_TRUE(form->runCommand(command)) << ::testing::PrintToString(command);

        // Opens c.jpg, the second listed file. Its size shows what the lock leaves for a newly
        // opened picture.
        form->selectFile(1);
        EXPECT_EQ(checked(MenuItem::ZoomLock), c.locked);
        EXPECT_EQ(checkedZoomItems(), QList<MenuItem>{c.zoomChecked});
        const view::ImageControl &image = form->view.Image1;
        EXPECT_TRUE(image.visible);
        // The best-fit width is a computed ratio, so it is compared as a double.
        EXPECT_DOUBLE_EQ(image.width, c.width);
        EXPECT_DOUBLE_EQ(image.height, c.height);
        EXPECT_DOUBLE_EQ(image.left, expectedLeft(Across::Centre, true, c.width));
        EXPECT_DOUBLE_EQ(image.top, expectedTop(Down::Centre, shortcutBarTop, c.height));
    }
}

} // namespace

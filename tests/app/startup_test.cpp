// The main window's start-up, titles and picture placement, driven through
// MainWindowLogic with the real picture codec, pictures written by Qt into temporary
// folders and the program folder in a temporary folder of its own.
#include "appearance/builtin_logo.h"
#include "main_window_fixture.h"

#include <QDir>
#include <QFile>
#include <sys/stat.h>
#include <gtest/gtest.h>

#include <map>

using namespace lumivex;
using menus::MenuItem;
using app::MainWindowLogic;

namespace {

// The main window's built-in outer size and the view top with the shortcut
// bar shown, in twips.
constexpr double builtInW = 10455, builtInH = 7245, shortcutBarTop = 330;

// Each test writes settings files and pictures, builds a fresh MainWindowLogic with makeLogic,
// runs startUp, and then checks menu ticks, layout boxes, the title and the image control's size
// and place, often followed by the bytes writeSettingsFiles puts back. Settings are read only at
// start-up, so every case writes its files before makeLogic and startUp. Cases reuse the fixture's
// program folder, which is why some loops first remove files a previous case wrote back. titleDot
// is the separator that joins the title's parts.
const QString titleDot = QStringLiteral(" \u00b7 ");

// Adds one helper to the shared fixture; the tests use the fixture's logic, pictures folder and
// file helpers as they stand.
class StartupTest : public lumivex::testing::MainWindowFixture {
protected:
    // Lists every zoom menu item that is checked; tests compare it with a one-item list, so
    // exactly one zoom level must be ticked.
    QList<MenuItem> checkedZoomItems() const { return checkedOf(zoomItems); }
};

// ------------------------------------------------------------ settings

TEST_F(StartupTest, FirstStartWithoutFilesLocksTheZoomOnStartAndWritesDefaults)
{
    // An empty path means no command-line picture, so only the settings decide the start state.
    logic->startUp(QString());

    EXPECT_TRUE(checked(MenuItem::ZoomLockOnStart));
    EXPECT_TRUE(checked(MenuItem::ZoomLock));
    EXPECT_TRUE(checked(MenuItem::UserDefinedFiles));
    EXPECT_EQ(checkedZoomItems(), QList<MenuItem>{MenuItem::Zoom100});
    // With no stored favourite folder, start-up falls back to the home folder.
    EXPECT_EQ(logic->folder, platform::homeFolder());
    EXPECT_EQ(logic->title, bareTitle);
    EXPECT_EQ(logic->windowState, MainWindowLogic::WindowState::Normal);

    // The full 30-item record start-up builds from built-in values; numeric items are padded with
    // spaces as they are written to disk.
    const QStringList expected = {
        "0", " 1000 ", "", "000000", " 0 ", " 0 ", " 0 ", "0", "todo", "", "none", "0", "0", "none", "0",
        "0", "0",      " 0 ", "0", "",  "",  "1500", " 0 ", "0", "0", "0", "0", "0", "0", "0"};
    // Checking the record before writing separates what start-up chose from how the writer formats
    // it.
    EXPECT_EQ(logic->settingsRecord().toItems(), expected);

    // Writing must succeed before the file bytes can be compared.
    ASSERT_TRUE(logic->writeSettingsFiles());
    EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), itemBytes(expected));
    // The position file holds five lines: window state, the built-in width and height in twips,
    // then the two numbers of the window's place.
    EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)),
              QByteArray(" 0 \r\n 10455 \r\n 7245 \r\n 60 \r\n 630 \r\n"));
}

TEST_F(StartupTest, OptionsAreAppliedAndWrittenBackUnchanged)
{
    // A record as a quit writes it; "{pics}" stands for an existing folder
    // whose name holds a comma.
    const QString favourite = pictures.filePath(QStringLiteral("pics, 2024"));
    // The favourite folder must exist on disk, or start-up would not restore it and the folder
    // check would fail.
    ASSERT_TRUE(QDir().mkpath(favourite));
    // Thirty items as a quit writes them; the trailing comments count options lines from 1, which
    // is how Case::changed addresses them.
    const QStringList base = {
        "3",       " 2500 ", "jpg",     "8388608", " 1 ", " 0 ",    " 3 ",   "1",   "dobro", "{pics}/", // 1-10
        "/usr/bin/editor",   "0",       "1",       "default", "0",  "1",     "0",   " 1 ", "3",     // 11-19
        "default", "16777215", "/4",    " 9000 ", "1",    "5",    "0",     "1",   "0",   "1",   "0",     // 20-30
    };

    // One options file variant with the menu items it must tick or untick, whether the open bar
    // ends up hidden, and the expected view top.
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
        // Each case starts from a fresh copy of the base record, so one case's changes never leak
        // into the next.
        QStringList items = base;
        // std::map visits lines in ascending order; the order does not matter because each line is
        // set only once.
        for (const auto &[line, text] : c.changed)
            items[line - 1] = text;
        // The placeholder is swapped for the real path after the per-case changes, so case two's
        // "{pics}" without the slash is expanded too, and both forms must give the same folder.
        items.replaceInStrings(QStringLiteral("{pics}"), favourite);
        const QByteArray options = itemBytes(items);
        writeProgramFile(app::optionsFileName, options);

        // Options are read during start-up, so the logic is rebuilt after the file is written.
        logic = makeLogic();
        logic->startUp(QString());

        for (const MenuItem item : c.on)
            EXPECT_TRUE(logic->menus.checked(item)) << ::testing::PrintToString(item);
        for (const MenuItem item : c.off)
            EXPECT_FALSE(logic->menus.checked(item)) << ::testing::PrintToString(item);
        // A hidden open bar parks its four controls at left -2100; a shown bar keeps them at 0.
        const double barLeft = c.openBarHidden ? -2100 : 0;
        for (const view::ControlBox *box : {&logic->layout.driveListBox, &logic->layout.folderListBox, &logic->layout.seePictureBox, &logic->layout.fileListBox})
            EXPECT_EQ(box->left, barLeft);
        EXPECT_EQ(logic->view.T, c.viewTop);
        EXPECT_EQ(logic->layout.driveListBox.top, c.viewTop);
        EXPECT_EQ(logic->folder, favourite);

        ASSERT_TRUE(logic->writeSettingsFiles());
        // The written file must match the input byte for byte, which proves every item survives a
        // read and write unchanged.
        EXPECT_EQ(fileBytes(platform::programFile(app::optionsFileName)), options);
    }
}

TEST_F(StartupTest, WindowPlacementIsRestoredAndWrittenBack)
{
    // Only the command-line cases use this picture; the others start with no file.
    const QString picture = writePicture(QStringLiteral("b.bmp"), {100, 50});
    struct Case {
        const char *name;
        QByteArray positionIni; // empty: no file
        bool withCommandLineImage;
        MainWindowLogic::WindowState state;
        double W, H;
        QByteArray written;
    };
    // Minimized plus a command-line picture starts maximized and writes back state 2. Each
    // rejected number leaves its built-in value, and the rejection is per field: in the zero-size
    // case W and H fall back to 10455 x 7245, but the place values 491505 and -491505 are kept.
    // The case above shows that one step further, 491506, is rejected.
    const Case cases[] = {
        {"MaximizedWritesOneLine", " 2 \r\n", false, MainWindowLogic::WindowState::Maximized, builtInW, builtInH,
         " 2 \r\n"},
        {"MaximizedWithLfOnly", "2\n", false, MainWindowLogic::WindowState::Maximized, builtInW, builtInH, " 2 \r\n"},
        {"MinimizedStaysMinimized", " 1 \r\n", false, MainWindowLogic::WindowState::Minimized, builtInW, builtInH,
         " 1 \r\n"},
        {"MinimizedWithCommandLineImageStartsMaximized", " 1 \r\n", true, MainWindowLogic::WindowState::Maximized,
         builtInW, builtInH, " 2 \r\n"},
        {"NormalKeepsSizeAndPlace", " 0 \r\n 12000 \r\n 8000 \r\n-300 \r\n 450 \r\n", false,
         MainWindowLogic::WindowState::Normal, 12000, 8000, " 0 \r\n 12000 \r\n 8000 \r\n-300 \r\n 450 \r\n"},
        {"MissingFileKeepsTheBuiltInPlace", "", false, MainWindowLogic::WindowState::Normal, builtInW, builtInH,
         " 0 \r\n 10455 \r\n 7245 \r\n 60 \r\n 630 \r\n"},
        // Out of range reads as not a number: the built-in value stays.
        {"UnknownStateReadsAsNormal", " 7 \r\n 12000 \r\n 8000 \r\n 0 \r\n 0 \r\n", false,
         MainWindowLogic::WindowState::Normal, 12000, 8000, " 0 \r\n 12000 \r\n 8000 \r\n 0 \r\n 0 \r\n"},
        {"SizesAndPlacesBeyondTheScreenSystemKeepTheBuiltInOnes",
         " 0 \r\n 99999999999 \r\n-8000 \r\n 9223372036854775807 \r\n-491506 \r\n", false,
         MainWindowLogic::WindowState::Normal, builtInW, builtInH, " 0 \r\n 10455 \r\n 7245 \r\n 60 \r\n 630 \r\n"},
        {"ZeroSizeKeepsTheBuiltInOne", " 0 \r\n 0 \r\n 0 \r\n 491505 \r\n-491505 \r\n", false,
         MainWindowLogic::WindowState::Normal, builtInW, builtInH,
         " 0 \r\n 10455 \r\n 7245 \r\n 491505 \r\n-491505 \r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's writeSettingsFiles left a position file behind, so it must be
        // removed, or the missing-file case would read stale data.
        QFile::remove(platform::programFile(app::positionFileName));
        if (!c.positionIni.isEmpty())
            writeProgramFile(app::positionFileName, c.positionIni);

        logic = makeLogic();
        // The picture path is passed only where the case asks for one, which is what changes a
        // stored minimized state into a maximized one.
        logic->startUp(c.withCommandLineImage ? picture : QString());

        EXPECT_EQ(logic->windowState, c.state);
        // A maximized or minimized record keeps the built-in size, because only a normal state's
        // record carries W and H.
        EXPECT_EQ(logic->view.W, c.W);
        EXPECT_EQ(logic->view.H, c.H);
        ASSERT_TRUE(logic->writeSettingsFiles());
        EXPECT_EQ(fileBytes(platform::programFile(app::positionFileName)), c.written);
    }
}

TEST_F(StartupTest, TheSizingForeseenFromTheSettingsIsTheOneStartUpGivesTheCommandLinePicture)
{
    // At 4000 x 3000 pixels the picture is larger than any window here, so fitted sizing and
    // own-size sizing give different results.
    const QString picture = writePicture(QStringLiteral("a.bmp"), {4000, 3000});
    const QByteArray placed = " 0 \r\n 20000 \r\n 12000 \r\n 0 \r\n 0 \r\n";
    struct Case {
        const char *name;
        QByteArray positionIni; // empty: no file
        std::map<int, QString> options; // line -> item; none: no file
        bool foreseen;
    };
    // Each Case::options entry maps an options line to its item; an empty map leaves no options
    // file. Unknown state 7 with only three lines, and an unknown zoom name, must still be
    // predicted the same way start-up resolves them.
    const Case cases[] = {
        {"NoSettingsFiles", "", {}, true},
        {"FittedInAPlacedWindow", placed, {{9, QStringLiteral("bestfit")}, {17, QStringLiteral("1")}}, true},
        {"AtOwnSize", placed, {{9, QStringLiteral("0")}}, true},
        {"DoubledHiddenOpenBarLockedNoShortcutBar", " 7 \r\n 15000 \r\n 9000 \r\n",
         {{1, QStringLiteral("3")}, {9, QStringLiteral("dobro")}, {25, QStringLiteral("5")}, {30, QStringLiteral("1")}},
         true},
        {"UnknownZoomName", placed, {{9, QStringLiteral("huge")}}, true},
        // The size of a maximized window is its screen's.
        {"Maximized", " 2 \r\n", {{9, QStringLiteral("bestfit")}}, false},
        {"MinimizedStartsMaximized", " 1 \r\n", {{9, QStringLiteral("bestfit")}}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are removed first, because the earlier cases' files would otherwise stay in
        // the program folder.
        QFile::remove(platform::programFile(app::positionFileName));
        QFile::remove(platform::programFile(app::optionsFileName));
        if (!c.positionIni.isEmpty())
            writeProgramFile(app::positionFileName, c.positionIni);
        if (!c.options.empty())
            writeOptions(c.options);

        // The prediction is taken before any logic exists, so it reads only the files on disk.
        const std::optional<view::OpenSizing> foreseen = MainWindowLogic::foreseenStartSizing();
        logic = makeLogic();
        logic->startUp(picture);

        // No prediction is expected when the window will start maximized, including the minimized
        // case, which a command-line picture turns into maximized.
        ASSERT_EQ(foreseen.has_value(), c.foreseen);
        if (foreseen) {
            EXPECT_TRUE(*foreseen == logic->view.sizingForOpen());
        }
    }
}

// Each case rewrites one options line, and the rest come from writeOptions.
TEST_F(StartupTest, NumbersOutOfTheirRangeGiveTheFieldsDefault)
{
    // Line of options.ini, what it holds, what is written back.
    struct Case {
        int line;
        QString stored;
        QString written;
    };
    const Case cases[] = {
        {2, "4294967297", " 1000 "}, // once a 1 ms slideshow
        {2, "0", " 1000 "},
        {2, "-2000", " 1000 "},
        {2, "65535", " 65535 "},
        {5, "2", " 0 "},
        {6, "-1", " 0 "},
        {6, "1", " 1 "},
        {7, "99999", " 0 "},
        {7, "-3", " 0 "},
        {7, "32767", " 32767 "},
        {18, "9", " 0 "},
        {23, "-15", " 0 "},
        {23, "1e9", " 0 "},
        {23, "983025", " 983025 "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.stored.toStdString());
        writeOptions({{c.line, c.stored}});
        logic = makeLogic();
        logic->startUp(QString());
        // The comparison uses the record rather than the file, so padding such as " 1000 " comes
        // from the record's own formatting.
        EXPECT_EQ(logic->settingsRecord().toItems().at(c.line - 1), c.written);
    }
    // The live slideshow interval is checked too, so the default reaches the running state and not
    // only the written record.
    writeOptions({{2, "4294967297"}});
    logic = makeLogic();
    logic->startUp(QString());
    EXPECT_EQ(logic->slideshow.intervalMs, 1000);
}

TEST_F(StartupTest, BackgroundIsAColourNumberOrAPicturePath)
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
    // Colour numbers put red in the low byte: 4210752 is 0x404040, giving grey 64, and 8388608 is
    // 0x800000, giving blue 128. A tile path sets black behind the tile, and a path that cannot be
    // read is still written back unchanged. The last case runs BackgroundBlue after start-up,
    // which drops the tile and stores the colour number.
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
        logic = makeLogic();
        logic->startUp(QString());
        if (c.command) {
            ASSERT_TRUE(logic->commands.run(*c.command));
        }

        EXPECT_EQ(logic->appearance.backgroundColour(), c.colour);
        EXPECT_EQ(logic->appearance.backgroundTile.size(), c.tileSize);
        // Empty input is written back as "000000", not as an empty item.
        EXPECT_EQ(logic->settingsRecord().background, c.written);
    }
}

TEST_F(StartupTest, LogoIsNoneTheBuiltInPictureOrAPath)
{
    const QString logo = writePicture(QStringLiteral("logo.bmp"), {40, 20});
    const QString missing = pictures.filePath(QStringLiteral("gone.bmp"));
    // The built-in logo must have a size; otherwise the shown cases would compare empty sizes and
    // prove nothing.
    const QSize builtIn = appearance::builtinLogo().size();
    ASSERT_FALSE(builtIn.isEmpty());
    struct Case {
        const char *name;
        QString item;
        QString written;
        bool shown;
        QSize pixels; // logical pixels
        double devicePixelRatio = 1;
        // Unless a case says otherwise, the loaded picture's pixel size equals its logical size.
        // On a doubled screen only the built-in logo doubles its pixels, while a file logo keeps
        // its own 40 x 20.
        QSize devicePixels = pixels; // the logo picture's own
    };
    const Case cases[] = {
        {"None", "none", "none", false, {}},
        {"EmptyCountsAsNone", "", "none", false, {}},
        {"BuiltInPicture", "default", "default", true, builtIn},
        // Sharp on a screen scaled to 200 %: twice the pixels in the same box.
        {"BuiltInPictureOnADoubledScreen", "default", "default", true, builtIn, 2, builtIn * 2},
        {"PicturePath", logo, logo, true, {40, 20}},
        {"PicturePathOnADoubledScreen", logo, logo, true, {40, 20}, 2, {40, 20}},
        {"UnreadablePathIsKept", missing, missing, false, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        writeOptions({{14, c.item}});
        logic = makeLogic();
        // The ratio is set before start-up because that is when the logo is loaded.
        logic->view.setDevicePixelRatio(c.devicePixelRatio);
        logic->startUp(QString());

        EXPECT_EQ(logic->settingsRecord().logoImage, c.written);
        EXPECT_EQ(logic->appearance.logoBox.visible, c.shown);
        if (c.shown) {
            EXPECT_EQ(logic->appearance.logoPicture.size(), c.devicePixels);
            // At 15 twips per logical pixel, the 40 x 20 file logo measures 600 x 300 twips.
            const double width = c.pixels.width() * 15.0, height = c.pixels.height() * 15.0;
            EXPECT_EQ(logic->appearance.logoBox.width, width);
            EXPECT_EQ(logic->appearance.logoBox.height, height);
            // The logo sits 130 twips in from the right edge and 750 up from the bottom. For the
            // 600 x 300 logo that gives left 10455 - 730 = 9725 and top 7245 - 1050 = 6195.
            EXPECT_EQ(logic->appearance.logoBox.left, builtInW - (width + 130));
            EXPECT_EQ(logic->appearance.logoBox.top, builtInH - (height + 750));
        }
    }
}

// ------------------------------------------------------------- titles

TEST_F(StartupTest, CommandLineFileIsSelectedAndNamedInTheTitle)
{
    // The three pictures list as a.bmp, b.bmp, c.jpg, so b.bmp is entry 2 of 3.
    writePicture(QStringLiteral("a.bmp"), {40, 30});
    writePicture(QStringLiteral("b.bmp"), {100, 50});
    writePicture(QStringLiteral("c.jpg"), {30, 60}, "JPG");
    struct Case {
        const char *name;
        QString typedName;
    };
    // The second case shows that a name typed in the other case still finds b.bmp.
    const Case cases[] = {
        {"ExactName", "b.bmp"},
        {"NameInOtherCase", "B.BMP"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString typed = folder() + QLatin1Char('/') + c.typedName;
        logic = makeLogic();
        logic->startUp(typed);

        // The title shows the path as typed, "B.BMP" included, even though the list match ignores
        // case.
        EXPECT_EQ(logic->title, bareTitle + titleDot + QLatin1Char('[') + typed + QStringLiteral("] 2 of 3"));
        EXPECT_EQ(logic->folder, folder());
        // listIndex counts from 0, so "2 of 3" is index 1.
        EXPECT_EQ(logic->fileList.listIndex(), 1);
        EXPECT_TRUE(logic->view.image.visible);
        // Expected sizes use 15 twips per pixel: 100 x 50 pixels become 1500 x 750 twips.
        EXPECT_EQ(logic->view.image.width, 100 * 15.0);
        EXPECT_EQ(logic->view.image.height, 50 * 15.0);
    }
}

TEST_F(StartupTest, DamagedFileGivesTheFailureTitleAndAHiddenTinyImage)
{
    // Zero-padded names 01 to 10 sort in number order, so 03.bmp is the third entry.
    for (int number = 1; number <= 10; ++number)
        writePicture(QStringLiteral("%1.bmp").arg(number, 2, 10, QLatin1Char('0')), {20, 10});
    // Entry 3 stops inside its header.
    const QString damaged = pictures.filePath(QStringLiteral("03.bmp"));
    const QByteArray whole = fileBytes(damaged);
    QFile cut(damaged);
    ASSERT_TRUE(cut.open(QIODevice::WriteOnly | QIODevice::Truncate));
    cut.write(whole.left(30));
    cut.close();

    // Start-up has no file, and the folder is opened through the open bar afterwards.
    logic->startUp(QString());
    ASSERT_TRUE(logic->openBar.openFolder(folder()));
    logic->selectFile(0);
    ASSERT_TRUE(logic->view.image.visible);

    // selectFile counts from 0, so index 2 is 03.bmp, shown as "3 of 10". The failure title
    // carries two spaces before its second separator.
    logic->selectFile(2);
    EXPECT_EQ(logic->title, bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + damaged +
                               QStringLiteral("] 3 of 10"));
    EXPECT_FALSE(logic->view.image.visible);
    EXPECT_TRUE(logic->view.image.picture.isNull());
    // A failed picture leaves a 15 x 15 twip image, one pixel, hidden and with no picture.
    EXPECT_EQ(logic->view.image.width, 15);
    EXPECT_EQ(logic->view.image.height, 15);

    // The next good file shows normally again.
    logic->selectFile(3);
    EXPECT_EQ(logic->title, bareTitle + titleDot + QLatin1Char('[') + folder() + QStringLiteral("/04.bmp] 4 of 10"));
    EXPECT_TRUE(logic->view.image.visible);
}

// Three things named like pictures are not regular files: a fifo, a folder ending in .jpg, and the
// endless character device /dev/zero.
TEST_F(StartupTest, WhatIsNotARegularFileIsNeitherWaitedForNorShown)
{
    // A pipe nobody writes to would keep an open() waiting for ever.
    const QString pipe = pictures.filePath(QStringLiteral("y.jpg"));
    // mkfifo needs a POSIX system; mode 0600 lets only the owner read and write it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = pictures.filePath(QStringLiteral("folder.jpg"));
    ASSERT_TRUE(QDir().mkpath(folder));
    writePicture(QStringLiteral("a.jpg"), {10, 10}, "JPG");

    // Each path is given as the command-line picture and must come back as invalid without
    // blocking.
    for (const QString &path : {pipe, folder, QStringLiteral("/dev/zero")}) {
        SCOPED_TRACE(path.toStdString());
        logic = makeLogic();
        logic->startUp(path);
        // "Not listed" because none of these enter the file list, even the two inside the pictures
        // folder.
        EXPECT_EQ(logic->title, bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + path +
                                    QStringLiteral("] Not listed"));
        EXPECT_TRUE(logic->view.image.picture.isNull());
        // With no listed entry, listIndex is -1.
        EXPECT_EQ(logic->fileList.listIndex(), -1);
    }

    // The program's own small files as pipes: start-up reads them as
    // missing ones, and the bookmarks too.
    for (const QString &name : {app::optionsFileName, app::positionFileName, QStringLiteral("actions.ini"),
                                QStringLiteral("scbar.ini"), QStringLiteral("scbar2.ini"), QStringLiteral("bmark.ini")})
        ASSERT_EQ(::mkfifo(QFile::encodeName(platform::programFile(name)).constData(), 0600), 0);
    // Every settings file is now a fifo, so start-up must take the no-file defaults: the bare
    // title and the home folder.
    logic = makeLogic();
    logic->startUp(QString());
    EXPECT_EQ(logic->title, bareTitle);
    EXPECT_EQ(logic->folder, platform::homeFolder());
    logic->bookmarks.open(bookmarks::BookmarkMode::Call);
    // A fifo bookmark file reads as no bookmarks, giving 25 empty slot texts.
    EXPECT_EQ(logic->bookmarks.slotTexts(), QStringList(25));
}

TEST_F(StartupTest, CommandLineFileHiddenByTheFileTypeIsNotListedButShown)
{
    writePicture(QStringLiteral("a.jpg"), {10, 10}, "JPG");
    const QString picture = writePicture(QStringLiteral("b.bmp"), {100, 50});
    writeOptions({{3, "jpg"}});

    logic->startUp(picture);

    // A shown picture that is not in the list gets "Not listed" instead of "n of m".
    EXPECT_EQ(logic->title, bareTitle + titleDot + QLatin1Char('[') + picture + QStringLiteral("] Not listed"));
    EXPECT_TRUE(checked(MenuItem::JpgFiles));
    EXPECT_EQ(logic->fileList.entries(), QStringList{"a.jpg"});
    EXPECT_EQ(logic->fileList.listIndex(), -1);
    EXPECT_TRUE(logic->view.image.visible);
    EXPECT_EQ(logic->view.image.ownWidth, 100 * 15.0);
    EXPECT_EQ(logic->view.image.width, 100 * 15.0);
    // Centred with the open bar shown, the 1500-twip image has left (10455 - 2170) / 2 - 750 +
    // 2055 = 5447.5.
    EXPECT_EQ(logic->view.image.left, (builtInW - 2170) / 2 - 1500.0 / 2 + 2055);
}

// ----------------------------------------------------------- placement

enum class Across { Centre, Left, Right };
// Vertical placement rule, matching the top and bottom position locks, or centred when neither is
// set.
enum class Down { Centre, Top, Bottom };

// Where the picture belongs in the main window of built-in size.
double expectedLeft(Across rule, bool openBarShown, double w)
{
    // The Left and Right cases return at once; Centre breaks out to the shared formula below.
    switch (rule) {
    case Across::Left: return openBarShown ? 2055 : 15;
    case Across::Right: return builtInW - 115 - w;
    case Across::Centre: break;
    }
    // The usable area runs from 2055 (open bar shown) or 0 to builtInW - 115, and the picture's
    // middle is set on that area's middle. For w = 1500 that gives 5447.5 with the bar and (10340)
    // / 2 - 750 = 4420 without it.
    return openBarShown ? (builtInW - 2170) / 2 - w / 2 + 2055 : (builtInW - 115) / 2 - w / 2;
}

// T is the view top: 330 twips with the shortcut bar, 0 without it.
double expectedTop(Down rule, double T, double h)
{
    switch (rule) {
    case Down::Top: return T;
    case Down::Bottom: return builtInH - 685 - h;
    case Down::Centre: break;
    }
    // The picture is centred between T and builtInH - 685. For T = 330 and h = 750: 6890 / 2 - 375
    // = 3070.
    return (builtInH - 685 + T) / 2 - h / 2;
}

TEST_F(StartupTest, PicturesArePlacedCentredOrByThePositionLocks)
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
        // All three lines are written every time, so no earlier case's lock or bar state carries
        // over.
        writeOptions({{1, c.openBarCode}, {25, c.lockCode}, {30, c.shortcutBarHidden ? "1" : "0"}});
        logic = makeLogic();
        logic->startUp(picture);

        const bool barShown = QLatin1String(c.openBarCode) == QLatin1String("0");
        const double T = c.shortcutBarHidden ? 0 : shortcutBarTop;
        const view::ImageControl &image = logic->view.image;
        // The start picture is 1500 x 750 twips; under the right lock its left is 10455 - 115 -
        // 1500 = 8840.
        EXPECT_EQ(image.left, expectedLeft(c.across, barShown, 1500));
        EXPECT_EQ(image.top, expectedTop(c.down, T, 750));
        EXPECT_TRUE(image.visible);

        // Every newly opened picture is placed by the same rule.
        logic->selectFile(1);
        // c.jpg at 40 x 30 pixels is 600 x 450 twips; this check confirms the own size before its
        // placement is tested.
        ASSERT_EQ(image.width, 600);
        EXPECT_EQ(image.left, expectedLeft(c.across, barShown, 600));
        EXPECT_EQ(image.top, expectedTop(c.down, T, 450));
    }
}

// ---------------------------------------------------------------- zoom

TEST_F(StartupTest, ZoomLockDecidesTheSizeOfEachNewFile)
{
    // b.bmp opens at start-up; the test then checks c.jpg, entry 1, the upright picture that best
    // fit scales to the usable height.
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
    // ZoomLock toggles, so running it after a zoom command locks that zoom, while running it after
    // a locked start unlocks it. An unlocked zoom does not carry to the next file, which opens at
    // own size with Zoom100 ticked.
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
        logic = makeLogic();
        logic->startUp(picture);
        // A command that fails would make the later size checks meaningless, hence ASSERT.
        for (const MenuItem command : c.commands)
            ASSERT_TRUE(logic->commands.run(command)) << ::testing::PrintToString(command);

        // The zoom rule is judged on the next file opened, not on the start picture.
        logic->selectFile(1);
        EXPECT_EQ(checked(MenuItem::ZoomLock), c.locked);
        EXPECT_EQ(checkedZoomItems(), QList<MenuItem>{c.zoomChecked});
        const view::ImageControl &image = logic->view.image;
        EXPECT_TRUE(image.visible);
        // EXPECT_DOUBLE_EQ allows the rounding in the fitted width's division.
        EXPECT_DOUBLE_EQ(image.width, c.width);
        EXPECT_DOUBLE_EQ(image.height, c.height);
        EXPECT_DOUBLE_EQ(image.left, expectedLeft(Across::Centre, true, c.width));
        EXPECT_DOUBLE_EQ(image.top, expectedTop(Down::Centre, shortcutBarTop, c.height));
    }
}

} // namespace

/*
 * Holds the fixed description of the main window's menus and its two popup menus, one row per
 * MenuItem. Each row gives the entry's kind, the menu it sits in ({} for the six top-level menus,
 * the two popups and the two standalone items), its caption with & before the access letter, its
 * shortcut as key text, and a trailing number that nothing in this file reads. The rows are in
 * display order and in MenuItem order at once; that pairing is checked while compiling, so lookups
 * index the array by id. menuTable hands out all rows, menuEntry hands out one row, and
 * isCheckItem says which items carry a check mark.
 */
#include "menu_table.h"

#include <array>

namespace lumivex::menus {

namespace {

using K = MenuEntry::Kind;
using M = MenuItem;

// The menus of the main window, in the order they are shown.
constexpr std::array<MenuEntry, menuItemCount> entries{{
    {M::FileMenu, K::Menu, {}, "&File", "", 0},
    {M::Open, K::Item, M::FileMenu, "&Open...", "Ctrl+O", 1},
    {M::SaveAs, K::Item, M::FileMenu, "&Save as...", "Ctrl+Ins", 2},
    {M::JpgMaker, K::Item, M::FileMenu, "&JPG Maker...", "", 49},
    {M::Thumbs, K::Item, M::FileMenu, "&Thumbs...", "", 51},
    {M::FileSeparator1, K::Separator, M::FileMenu, "", "", 0},
    {M::Print, K::Item, M::FileMenu, "&Print...", "", 3},
    {M::FileSeparator2, K::Separator, M::FileMenu, "", "", 0},
    {M::Quit, K::Item, M::FileMenu, "&Quit", "", 0},
    {M::SlideshowMenu, K::Menu, {}, "&SlideShow", "", 0},
    {M::SlideshowStart, K::Item, M::SlideshowMenu, "&Start", "Ctrl+S", 5},
    {M::SlideshowPause, K::Item, M::SlideshowMenu, "&Pause", "", 6},
    {M::SlideshowStop, K::Item, M::SlideshowMenu, "S&top", "Ctrl+T", 7},
    {M::SlideshowSeparator1, K::Separator, M::SlideshowMenu, "", "", 0},
    {M::SlideshowInterval, K::Item, M::SlideshowMenu, "&Interval...", "", 0},
    {M::SlideshowSeparator2, K::Separator, M::SlideshowMenu, "", "", 0},
    {M::SlideshowLoop, K::Item, M::SlideshowMenu, "&Loop", "", 0},
    {M::SlideshowRandom, K::Item, M::SlideshowMenu, "&Random", "", 0},
    {M::ToolsMenu, K::Menu, {}, "&Tools", "", 0},
    {M::Properties, K::Item, M::ToolsMenu, "&Properties", "Ctrl+P", 8},
    {M::FileInfo, K::Item, M::ToolsMenu, "&File Info", "Ctrl+F", 22},
    // Every letter of its caption is another item's access letter.
    {M::PictureDetails, K::Item, M::ToolsMenu, "Picture Details", "Ctrl+Shift+I", 22},
    {M::SendPathToClipboard, K::Item, M::ToolsMenu, "&Send Path to Clipboard", "Ctrl+I", 50},
    {M::Rename, K::Item, M::ToolsMenu, "Ren&ame...", "Ctrl+A", 32},
    {M::CopyTo, K::Item, M::ToolsMenu, "Cop&y to...", "Ctrl+Q", 48},
    {M::DeleteMenu, K::Menu, M::ToolsMenu, "D&elete", "", 0},
    {M::DeleteFile, K::Item, M::DeleteMenu, "&Delete File", "Del", 10},
    {M::EraseFile, K::Item, M::DeleteMenu, "&Erase File", "Shift+Del", 4},
    {M::ToolsSeparator1, K::Separator, M::ToolsMenu, "", "", 0},
    {M::RunOpenFile, K::Item, M::ToolsMenu, "R&un/Open File", "Ctrl+U", 9},
    {M::CallEditingProgram, K::Item, M::ToolsMenu, "Ca&ll Editing Program", "Ctrl+L", 20},
    {M::OpenFolderInFileManager, K::Item, M::ToolsMenu, "Open &Directory", "Ctrl+D", 11},
    {M::ToolsSeparator2, K::Separator, M::ToolsMenu, "", "", 0},
    {M::Refresh, K::Item, M::ToolsMenu, "&Refresh", "Ctrl+R", 12},
    {M::ToolsSeparator3, K::Separator, M::ToolsMenu, "", "", 0},
    {M::JumpMenu, K::Menu, M::ToolsMenu, "&Jump", "", 0},
    {M::JumpToName, K::Item, M::JumpMenu, "&Jump to Image name...", "Ctrl+J", 33},
    {M::JumpToNumber, K::Item, M::JumpMenu, "Jump to Image &nº...", "Ctrl+N", 34},
    {M::JumpToFolder, K::Item, M::JumpMenu, "Jump to &Directory...", "Ctrl+H", 35},
    {M::GoToMenu, K::Menu, M::ToolsMenu, "G&o to", "", 0},
    {M::GoToBeginning, K::Item, M::GoToMenu, "&Beginning", "Ctrl+F1", 36},
    {M::GoToMiddle, K::Item, M::GoToMenu, "&Middle", "Ctrl+F2", 37},
    {M::GoToEnd, K::Item, M::GoToMenu, "&End", "Ctrl+F3", 38},
    {M::ToolsSeparator4, K::Separator, M::ToolsMenu, "", "", 0},
    {M::CopyToClipboard, K::Item, M::ToolsMenu, "&Copy", "Ctrl+C", 13},
    {M::PasteFromClipboard, K::Item, M::ToolsMenu, "Pas&te", "Ctrl+V", 14},
    {M::ClearClipboard, K::Item, M::ToolsMenu, "Clear Clip&board", "Ctrl+E", 18},
    {M::ToolsSeparator5, K::Separator, M::ToolsMenu, "", "", 0},
    {M::CaptureActiveWindow, K::Item, M::ToolsMenu, "Capture Active &Window...", "Ctrl+W", 15},
    {M::SeeAnimatedGif, K::Item, M::ToolsMenu, "See Animated &Gif", "Ctrl+G", 19},
    {M::FloatingImage, K::Item, M::ToolsMenu, "Floating I&mage", "Ctrl+M", 21},
    {M::ToolsSeparator6, K::Separator, M::ToolsMenu, "", "", 0},
    {M::EditingMenu, K::Menu, M::ToolsMenu, "Ed&iting", "", 0},
    {M::EditResize, K::Item, M::EditingMenu, "&Resize...", "", 53},
    {M::EditCrop, K::Item, M::EditingMenu, "&Crop...", "", 52},
    {M::EditClone, K::Item, M::EditingMenu, "C&lone...", "", 56},
    {M::EditInvertColours, K::Item, M::EditingMenu, "&Invert Colors...", "", 54},
    {M::EditFlip, K::Item, M::EditingMenu, "&Flip Image...", "", 55},
    // The quarter turns, with keys and access letters no other item takes.
    {M::EditingSeparator1, K::Separator, M::EditingMenu, "", "", 0},
    {M::EditRotateLeft, K::Item, M::EditingMenu, "Rotate Lef&t", "Ctrl+Shift+L", 64},
    {M::EditRotateRight, K::Item, M::EditingMenu, "Rotate Ri&ght", "Ctrl+Shift+R", 65},
    {M::EditRotateFile, K::Item, M::EditingMenu, "R&otate the File", "", 0},
    {M::HtmlMenu, K::Menu, M::ToolsMenu, "&HTML Tools", "", 0},
    {M::HtmlImageOnBackground, K::Item, M::HtmlMenu, "&Open Image and Background as Html", "Ctrl+F4", 39},
    {M::HtmlFolderGallery, K::Item, M::HtmlMenu, "Generate Html with &folder Images...", "Ctrl+F5", 40},
    {M::HtmlChosenImagesGallery, K::Item, M::HtmlMenu, "Generate Html with &defined Images...", "Ctrl+F6", 41},
    {M::ActionsMenu, K::Menu, M::ToolsMenu, "Actio&ns", "", 0},
    {M::NextAction, K::Item, M::ActionsMenu, "&Next action    (Dot \".\")", "", 42},
    {M::ResetActions, K::Item, M::ActionsMenu, "&Reset", "Ctrl+F7", 43},
    {M::ActionsSeparator1, K::Separator, M::ActionsMenu, "", "", 0},
    {M::EditActions, K::Item, M::ActionsMenu, "&Edit...", "Ctrl+F8", 44},
    {M::OpenActionList, K::Item, M::ActionsMenu, "&Open...", "Ctrl+F9", 45},
    {M::ActionsSeparator2, K::Separator, M::ActionsMenu, "", "", 0},
    {M::MiddleButtonForAction, K::Item, M::ActionsMenu, "&Mouse Middle Button for action", "", 0},
    {M::BookmarksMenu, K::Menu, M::ToolsMenu, "Boo&kmarks", "", 0},
    {M::CallBookmark, K::Item, M::BookmarksMenu, "&Call Bookmark...", "Ctrl+F11", 46},
    {M::AddBookmark, K::Item, M::BookmarksMenu, "&Bookmark...", "Ctrl+F12", 47},
    {M::ZoomMenu, K::Menu, {}, "&Zoom", "", 0},
    {M::Zoom25, K::Item, M::ZoomMenu, "25%", "F1", 0},
    {M::Zoom50, K::Item, M::ZoomMenu, "&50%", "F2", 0},
    {M::Zoom75, K::Item, M::ZoomMenu, "&75%", "F3", 0},
    {M::Zoom100, K::Item, M::ZoomMenu, "&100%", "F4", 0},
    {M::Zoom150, K::Item, M::ZoomMenu, "150%", "F5", 0},
    {M::Zoom200, K::Item, M::ZoomMenu, "&200%", "F6", 0},
    {M::Zoom300, K::Item, M::ZoomMenu, "&300%", "F7", 0},
    {M::Zoom400, K::Item, M::ZoomMenu, "&400%", "F8", 0},
    {M::Zoom500, K::Item, M::ZoomMenu, "500%", "F9", 0},
    {M::ZoomSeparator1, K::Separator, M::ZoomMenu, "", "", 0},
    {M::BestFit, K::Item, M::ZoomMenu, "&Best Fit", "Ctrl+B", 16},
    {M::ZoomSeparator2, K::Separator, M::ZoomMenu, "", "", 0},
    {M::ZoomIn, K::Item, M::ZoomMenu, "Zoom &In", "F11", 24},
    {M::ZoomOut, K::Item, M::ZoomMenu, "Zoom &Out", "F12", 25},
    {M::ZoomSeparator3, K::Separator, M::ZoomMenu, "", "", 0},
    {M::ZoomLock, K::Item, M::ZoomMenu, "&Zoom Lock", "Ctrl+Z", 0},
    {M::OptionsMenu, K::Menu, {}, "&Options", "", 0},
    {M::FullScreen, K::Item, M::OptionsMenu, "&Full Screen", "Ctrl+X", 0},
    {M::FullScreenOnOpenedFile, K::Item, M::OptionsMenu, "Full Scree&n on Opened file", "", 0},
    {M::FullScreenTitleAlwaysVisible, K::Item, M::OptionsMenu, "&Title in Full Screen always visible", "", 0},
    {M::OptionsSeparator1, K::Separator, M::OptionsMenu, "", "", 0},
    {M::FileTypesMenu, K::Menu, M::OptionsMenu, "File t&ypes", "", 0},
    {M::AllFiles, K::Item, M::FileTypesMenu, "&All files", "Shift+F1", 0},
    {M::ImageFiles, K::Item, M::FileTypesMenu, "&Image Files", "Shift+F2", 0},
    {M::BmpFiles, K::Item, M::FileTypesMenu, "&Bmp Files", "", 0},
    {M::GifFiles, K::Item, M::FileTypesMenu, "&Gif Files", "", 0},
    {M::JpgFiles, K::Item, M::FileTypesMenu, "&Jpg Files", "", 0},
    {M::WmfFiles, K::Item, M::FileTypesMenu, "&Wmf Files", "", 0},
    {M::FileTypesSeparator1, K::Separator, M::FileTypesMenu, "", "", 0},
    {M::UserDefinedFiles, K::Item, M::FileTypesMenu, "&User defined files...", "Shift+F3", 0},
    {M::FileAssociation, K::Item, M::OptionsMenu, "Fil&e Association...", "", 0},
    {M::OptionsSeparator2, K::Separator, M::OptionsMenu, "", "", 0},
    {M::AlwaysShowMouse, K::Item, M::OptionsMenu, "Always show &Mouse", "", 0},
    {M::AutoOpenGifViewer, K::Item, M::OptionsMenu, "Auto open Animated &Gif viewer", "", 0},
    {M::AutohideOpenBar, K::Item, M::OptionsMenu, "&Autohide Openbar", "", 0},
    {M::HideShortcutBar, K::Item, M::OptionsMenu, "&Hide Shortcut Bar", "Ctrl+K", 0},
    {M::LoopInFolder, K::Item, M::OptionsMenu, "L&oop in directory", "", 0},
    {M::OneClickFolderChange, K::Item, M::OptionsMenu, "One &click to change Directory", "", 0},
    {M::NormalOpenDialog, K::Item, M::OptionsMenu, "&Use normal Open Dialog", "", 0},
    {M::VisibleFrame, K::Item, M::OptionsMenu, "&Visible Frame", "", 0},
    {M::ZoomLockOnStart, K::Item, M::OptionsMenu, "&Zoom Lock on Start", "", 0},
    {M::BestFitOnStart, K::Item, M::OptionsMenu, "Best Fit on &Start", "", 0},
    {M::OptionsSeparator3, K::Separator, M::OptionsMenu, "", "", 0},
    {M::SetKeyMoveValue, K::Item, M::OptionsMenu, "Set value for &key image moving...", "", 0},
    {M::PositionLockMenu, K::Menu, M::OptionsMenu, "Position &Lock", "", 0},
    {M::LockTop, K::Item, M::PositionLockMenu, "&Top", "Ctrl+Shift+F1", 0},
    {M::LockBottom, K::Item, M::PositionLockMenu, "&Bottom", "Ctrl+Shift+F2", 0},
    {M::LockLeft, K::Item, M::PositionLockMenu, "&Left", "Ctrl+Shift+F3", 0},
    {M::LockRight, K::Item, M::PositionLockMenu, "&Right", "Ctrl+Shift+F4", 0},
    {M::PositionLockSeparator1, K::Separator, M::PositionLockMenu, "", "", 0},
    {M::LockNone, K::Item, M::PositionLockMenu, "&None", "Ctrl+Shift+F5", 0},
    {M::OptionsSeparator4, K::Separator, M::OptionsMenu, "", "", 0},
    {M::SetFavoriteFolder, K::Item, M::OptionsMenu, "Set Favorite &Directory...", "", 0},
    {M::SetEditingProgram, K::Item, M::OptionsMenu, "Set Editing &Program...", "", 0},
    {M::OptionsSeparator5, K::Separator, M::OptionsMenu, "", "", 0},
    {M::CornerPreview, K::Item, M::OptionsMenu, "Preview &image on corner", "Ctrl+Y", 0},
    {M::ShareThumbnails, K::Item, M::OptionsMenu, "&Write thumbnails to the desktop's cache", "", 0},
    {M::OptionsSeparator6, K::Separator, M::OptionsMenu, "", "", 0},
    {M::BackgroundMenu, K::Menu, M::OptionsMenu, "&Background", "", 0},
    {M::BackgroundBlack, K::Item, M::BackgroundMenu, "&Black", "Shift+F4", 28},
    {M::BackgroundBlue, K::Item, M::BackgroundMenu, "B&lue", "Shift+F5", 29},
    {M::BackgroundGray, K::Item, M::BackgroundMenu, "&Gray", "Shift+F6", 30},
    {M::BackgroundWhite, K::Item, M::BackgroundMenu, "&White", "Shift+F7", 31},
    {M::BackgroundSeparator1, K::Separator, M::BackgroundMenu, "", "", 0},
    {M::ChooseBackgroundColour, K::Item, M::BackgroundMenu, "Choose &Color...", "", 0},
    {M::ChooseBackgroundImage, K::Item, M::BackgroundMenu, "Choose &Image...", "", 0},
    {M::TileCurrentImage, K::Item, M::BackgroundMenu, "&Tile current Image", "Shift+F8", 0},
    {M::BackgroundSeparator2, K::Separator, M::BackgroundMenu, "", "", 0},
    {M::ChangeLogo, K::Item, M::BackgroundMenu, "Change &Lumivex Image...", "", 0},
    {M::DefaultLogo, K::Item, M::BackgroundMenu, "&Default Lumivex Image", "Shift+F9", 0},
    {M::NoLogo, K::Item, M::BackgroundMenu, "&No Lumivex Image", "Shift+F11", 0},
    {M::ColoursMenu, K::Menu, M::OptionsMenu, "Colo&rs", "", 0},
    {M::ListTextColour, K::Item, M::ColoursMenu, "&Text Color...", "", 0},
    {M::ListBackColour, K::Item, M::ColoursMenu, "&Folder back Color...", "", 0},
    {M::ColoursSeparator1, K::Separator, M::ColoursMenu, "", "", 0},
    {M::ColoursToAllWindows, K::Item, M::ColoursMenu, "&Set this colors to all windows", "", 0},
    {M::HelpMenu, K::Menu, {}, "&Help", "", 0},
    {M::Help, K::Item, M::HelpMenu, "&Help", "", 17},
    {M::About, K::Item, M::HelpMenu, "&About", "", 0},
    {M::HelpSeparator1, K::Separator, M::HelpMenu, "", "", 0},
    {M::WebSite, K::Item, M::HelpMenu, "&Zorvan WebSite", "", 23},
    {M::ShortcutBarToggle, K::Item, {}, "«", "", 0},
    {M::PopupMenu, K::Popup, {}, "", "", 0},
    {M::NextImage, K::Item, M::PopupMenu, "&Next Image", "", 26},
    {M::PreviousImage, K::Item, M::PopupMenu, "&Previous Image", "", 27},
    {M::PopupSeparatorUnderSteps, K::Separator, M::PopupMenu, "", "", 0},
    {M::PopupZoomMenu, K::Menu, M::PopupMenu, "&Zoom", "", 0},
    {M::PopupZoom25, K::Item, M::PopupZoomMenu, "25%", "", 0},
    {M::PopupZoom50, K::Item, M::PopupZoomMenu, "&50%", "", 0},
    {M::PopupZoom75, K::Item, M::PopupZoomMenu, "&75%", "", 0},
    {M::PopupZoom100, K::Item, M::PopupZoomMenu, "&100%", "", 0},
    {M::PopupZoom150, K::Item, M::PopupZoomMenu, "150%", "", 0},
    {M::PopupZoom200, K::Item, M::PopupZoomMenu, "&200%", "", 0},
    {M::PopupZoom300, K::Item, M::PopupZoomMenu, "&300%", "", 0},
    {M::PopupZoom400, K::Item, M::PopupZoomMenu, "&400%", "", 0},
    {M::PopupZoom500, K::Item, M::PopupZoomMenu, "500%", "", 0},
    {M::PopupZoomSeparator1, K::Separator, M::PopupZoomMenu, "", "", 0},
    {M::PopupBestFit, K::Item, M::PopupZoomMenu, "&Best Fit", "", 16},
    {M::PopupZoomSeparator2, K::Separator, M::PopupZoomMenu, "", "", 0},
    {M::PopupZoomIn, K::Item, M::PopupZoomMenu, "Zoom &In", "", 24},
    {M::PopupZoomOut, K::Item, M::PopupZoomMenu, "Zoom &Out", "", 25},
    {M::PopupZoomSeparator3, K::Separator, M::PopupZoomMenu, "", "", 0},
    {M::PopupZoomLock, K::Item, M::PopupZoomMenu, "&Zoom Lock", "", 0},
    {M::PopupJumpMenu, K::Menu, M::PopupMenu, "&Jump", "", 0},
    {M::PopupJumpToName, K::Item, M::PopupJumpMenu, "&Jump to Image name...", "", 33},
    {M::PopupJumpToNumber, K::Item, M::PopupJumpMenu, "Jump to Image &nº...", "", 34},
    {M::PopupJumpToFolder, K::Item, M::PopupJumpMenu, "Jump to &Directory...", "", 35},
    {M::PopupGoToMenu, K::Menu, M::PopupMenu, "&Go to", "", 0},
    {M::PopupGoToBeginning, K::Item, M::PopupGoToMenu, "&Beginning", "", 36},
    {M::PopupGoToMiddle, K::Item, M::PopupGoToMenu, "&Middle", "", 37},
    {M::PopupGoToEnd, K::Item, M::PopupGoToMenu, "&End", "", 38},
    {M::SeePicture, K::Item, M::PopupMenu, "S&ee Picture", "", 0},
    {M::PopupSeeAnimatedGif, K::Item, M::PopupMenu, "See &Animated Gif", "", 19},
    {M::PopupOpen, K::Item, M::PopupMenu, "&Open...", "", 1},
    {M::PopupThumbs, K::Item, M::PopupMenu, "Th&umbs...", "", 51},
    {M::PopupFullScreen, K::Item, M::PopupMenu, "&Full Screen", "", 0},
    {M::PopupMenusMenu, K::Menu, M::PopupMenu, "&Menus", "", 0},
    {M::ShowFileMenu, K::Item, M::PopupMenusMenu, "&File...", "", 0},
    {M::ShowSlideshowMenu, K::Item, M::PopupMenusMenu, "&SlideShow...", "", 0},
    {M::ShowToolsMenu, K::Item, M::PopupMenusMenu, "&Tools...", "", 0},
    {M::ShowOptionsMenu, K::Item, M::PopupMenusMenu, "&Options...", "", 0},
    {M::PopupHelp, K::Item, M::PopupMenu, "&Help", "", 17},
    {M::PopupQuit, K::Item, M::PopupMenu, "&Quit", "", 0},
    {M::ReturnToEditDialog, K::Item, {}, "&Back to Crop...", "", 0},
    {M::ShortcutBarPopup, K::Popup, {}, "", "", 0},
    {M::ShortcutBarPopupHide, K::Item, M::ShortcutBarPopup, "&Hide Shortcut Bar", "", 0},
    {M::CustomizeShortcutBar, K::Item, M::ShortcutBarPopup, "&Customize Shorcut Bar...", "", 0},
}};

// Entry i is the one of MenuItem(i): every id has exactly one row, and a row
// added without its id (or an id without its row) does not compile.
constexpr bool inIdOrder()
{
    // Walks every row, comparing its position with its id's value. Example: were the Open and
    // SaveAs rows swapped, entries[1].id would be SaveAs, value 2, not 1, and the walk would stop
    // with false.
    for (int i = 0; i < menuItemCount; ++i)
        if (int(entries[i].id) != i)
            return false;
    // Reached only when all menuItemCount rows sit at their own id's index.
    return true;
}
// Evaluated while compiling, so a row out of place stops the build. Because of this, menuEntry,
// which indexes by id, always returns the item's own row.
static_assert(inIdOrder(), "the menu table's rows follow the order of MenuItem");

} // namespace

// Every row, in the order the menus show them. A menu's or popup's row comes before the rows of
// its items, so a single pass meets each parent before its children. The span points into a static
// array, so it stays valid for the whole run.
std::span<const MenuEntry> menuTable()
{
    // The array's fixed size, menuItemCount, becomes the span's size.
    return entries;
}

// Looks a row up by id in constant time. The id must be one of MenuItem's values below
// menuItemCount, because the index is not checked.
const MenuEntry &menuEntry(MenuItem id)
{
    // Example: SaveAs has value 2, so this returns row 2, with caption "&Save as..." and shortcut
    // "Ctrl+Ins".
    return entries[std::size_t(id)];
}

// True for the items whose entry shows a check mark and false for every other id, including all
// menus, popups and separators. The list is kept by hand and is not derived from the table.
bool isCheckItem(MenuItem id)
{
    // Grouped by the menu each item sits in; every listed case falls through to the single return
    // true.
    switch (id) {
    // SlideShow
    case M::SlideshowPause:
    // Pause, listed just above, together with Loop and Random are the slideshow's marked items;
    // Start, Stop and Interval... are not.
    case M::SlideshowLoop:
    case M::SlideshowRandom:
    // Tools
    case M::FloatingImage:
    // Floating Image, just above, and the middle-button option of the Actions submenu are the only
    // Tools entries that carry a mark.
    case M::MiddleButtonForAction:
    // Zoom, and its copies in the popup menu
    case M::Zoom25:
    // The nine fixed percentages, Best Fit and Zoom Lock carry marks. Zoom In and Zoom Out are
    // absent, so they never do.
    case M::Zoom50:
    case M::Zoom75:
    case M::Zoom100:
    case M::Zoom150:
    case M::Zoom200:
    case M::Zoom300:
    case M::Zoom400:
    // Nothing here keeps only one percentage marked; each is a separate flag in MenuState.
    case M::Zoom500:
    case M::BestFit:
    // ZoomLock is marked, and ZoomLockOnStart, listed with the options below, is a separate item
    // with its own mark.
    case M::ZoomLock:
    // Each popup copy has its own id, and so its own Item in MenuState, which keeps no link
    // between the two: setting a mark on Zoom50 leaves PopupZoom50 as it was.
    case M::PopupZoom25:
    case M::PopupZoom50:
    case M::PopupZoom75:
    case M::PopupZoom100:
    case M::PopupZoom150:
    case M::PopupZoom200:
    case M::PopupZoom300:
    case M::PopupZoom400:
    case M::PopupZoom500:
    // PopupBestFit and PopupZoomLock mirror BestFit and ZoomLock, while PopupZoomIn and
    // PopupZoomOut, like their main-menu twins, stay unmarked.
    case M::PopupBestFit:
    case M::PopupZoomLock:
    // Options
    case M::FullScreen:
    // PopupFullScreen is the only item placed directly in the popup menu that carries a mark; its
    // own entries, such as Next Image or See Picture, do not.
    case M::PopupFullScreen:
    case M::FullScreenOnOpenedFile:
    case M::FullScreenTitleAlwaysVisible:
    // All seven File types items, from All files to User defined files..., are marked; the
    // separator between them is not.
    case M::AllFiles:
    case M::ImageFiles:
    // Bmp, Gif, Jpg and Wmf sit beside Image Files and All files. Each keeps its own flag, and
    // nothing here makes marking one clear another.
    case M::BmpFiles:
    case M::GifFiles:
    case M::JpgFiles:
    case M::WmfFiles:
    case M::UserDefinedFiles:
    // From Always show Mouse to Best Fit on Start, every option of that group is marked; File
    // Association..., above them, is not.
    case M::AlwaysShowMouse:
    case M::AutoOpenGifViewer:
    case M::AutohideOpenBar:
    // HideShortcutBar is marked, while ShortcutBarPopupHide, with the same caption in the shortcut
    // bar's popup, is not listed and stays unmarked.
    case M::HideShortcutBar:
    case M::LoopInFolder:
    case M::OneClickFolderChange:
    case M::NormalOpenDialog:
    case M::VisibleFrame:
    case M::ZoomLockOnStart:
    case M::BestFitOnStart:
    // The four edges of Position Lock are marked; None is not listed, so it never shows a mark.
    case M::LockTop:
    case M::LockBottom:
    case M::LockLeft:
    case M::LockRight:
    // CornerPreview and ShareThumbnails are marked; Set Favorite Directory... and Set Editing
    // Program..., between their groups, are not.
    case M::CornerPreview:
    case M::ShareThumbnails:
    // Of the Colors submenu only the apply-to-all-windows option is marked. The two colour
    // choosers are not, nor is any Background entry.
    case M::ColoursToAllWindows:
        return true;
    default:
        // Examples: SlideshowStart, ZoomIn, LockNone, BackgroundBlack, NextImage, FileMenu and
        // every separator land here.
        return false;
    }
}

} // namespace lumivex::menus

#pragma once

#include <QIcon>
#include <QImage>
#include <QString>
#include <array>

namespace lumivex::icons {

/// The pictures of the menus and of the shortcut bar, by number. 1 to 56 are
/// the numbers the menu table gives its items; 57 to 63 are the shortcut
/// bar's drop-down buttons and Full Screen, which have no menu picture of
/// their own; 64 and 65 are the turns of the Editing menu.
enum class Icon : int {
    Open = 1,
    SaveAs = 2,
    Print = 3,
    EraseFile = 4,
    SlideshowStart = 5,
    SlideshowPause = 6,
    SlideshowStop = 7,
    Properties = 8,
    RunOpenFile = 9,
    DeleteFile = 10,
    OpenDirectory = 11,
    Refresh = 12,
    Copy = 13,
    Paste = 14,
    CaptureWindow = 15,
    BestFit = 16,
    Help = 17,
    ClearClipboard = 18,
    AnimatedGif = 19,
    EditingProgram = 20,
    FloatingImage = 21,
    FileInfo = 22,
    Website = 23,
    ZoomIn = 24,
    ZoomOut = 25,
    NextImage = 26,
    PreviousImage = 27,
    BackgroundBlack = 28,
    BackgroundBlue = 29,
    BackgroundGray = 30,
    BackgroundWhite = 31,
    Rename = 32,
    JumpToName = 33,
    JumpToNumber = 34,
    JumpToDirectory = 35,
    GoToBeginning = 36,
    GoToMiddle = 37,
    GoToEnd = 38,
    ImageAsHtml = 39,
    HtmlOfFolder = 40,
    HtmlOfChosenImages = 41,
    NextAction = 42,
    ResetActions = 43,
    EditActions = 44,
    OpenActionList = 45,
    CallBookmark = 46,
    AddBookmark = 47,
    CopyTo = 48,
    JpgMaker = 49,
    SendPathToClipboard = 50,
    Thumbs = 51,
    Crop = 52,
    Resize = 53,
    InvertColors = 54,
    FlipImage = 55,
    Clone = 56,
    JumpMenu = 57,
    DeleteMenu = 58,
    EditingMenu = 59,
    ActionsMenu = 60,
    BookmarksMenu = 61,
    ZoomMenu = 62,
    FullScreen = 63,
    RotateLeft = 64,
    RotateRight = 65,
};

/// The highest icon number.
inline constexpr int lastIconNumber = 65;

/// The icon of that number (1 to lastIconNumber); a null icon for any other
/// number. Drawn from vector pictures, so it is sharp at every size.
QIcon lumivexIcon(int number);
QIcon lumivexIcon(Icon icon);

/// The program's own icon, for its windows and the desktop.
QIcon applicationIcon();

/// The resource path of the program's icon as SVG.
QString applicationIconPath();

/// The resource path of the SVG of a file-type icon ("lumivex-gif" and the
/// like: lumivex-bmp, -dib, -gif, -jpg, -emf, -wmf); the path is returned even
/// for a name that has no picture, which then reads as missing.
QString fileTypeIconPath(const QString &iconName);

/// The pixel sizes at which icons go into the desktop's hicolor theme,
/// besides the scalable SVG.
inline constexpr std::array<int, 8> themePixelSizes{16, 22, 24, 32, 48, 64, 128, 256};

/// The SVG at `path` (a resource or a file) drawn at size x size pixels on a
/// transparent ground; a null image when it cannot be read.
QImage renderSvg(const QString &path, int size);

} // namespace lumivex::icons

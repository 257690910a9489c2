#pragma once

namespace lumivex::app {

/// The program's windows besides the main window and its full-screen view:
/// each is opened (one instance, raised when open already) and closed by
/// this id. A feature that brings a window adds its id here and, when a quit
/// must close it, to quitClosingOrder.
enum class SecondaryWindow {
    Thumbnails,
    OpenDialog,
    Help,
    About,
    GifViewer,
    ChosenImagesGallery,
    HoverPreview,
    Progress,
    JumpToName,
    JumpToFolder,
    FileAssociation,
    FloatingImage,
    Actions,
    JpgMaker,
    SaveAs,
    Bookmarks,
    CropDialog,
    ResizeDialog,
    InvertColoursDialog,
    FlipDialog,
    CloneDialog,
    CustomizeShortcutBar,
    PictureDetails,
    MiniBrowser, // stays open when the main window closes
};

/// The other windows in the order both quit paths close them. The
/// full-screen window is not among them: closing the main window closes it
/// after all of them, the popup menu's Quit right after the GIF viewer.
inline constexpr SecondaryWindow quitClosingOrder[] = {
    SecondaryWindow::Thumbnails,
    SecondaryWindow::OpenDialog,
    SecondaryWindow::Help,
    SecondaryWindow::About,
    SecondaryWindow::GifViewer,
    SecondaryWindow::ChosenImagesGallery,
    SecondaryWindow::HoverPreview,
    SecondaryWindow::Progress,
    SecondaryWindow::JumpToName,
    SecondaryWindow::JumpToFolder,
    SecondaryWindow::FileAssociation,
    SecondaryWindow::FloatingImage,
    SecondaryWindow::Actions,
    SecondaryWindow::JpgMaker,
    SecondaryWindow::SaveAs,
    SecondaryWindow::Bookmarks,
    SecondaryWindow::CropDialog,
    SecondaryWindow::ResizeDialog,
    SecondaryWindow::InvertColoursDialog,
    SecondaryWindow::FlipDialog,
    SecondaryWindow::CloneDialog,
    SecondaryWindow::CustomizeShortcutBar,
    SecondaryWindow::PictureDetails,
};

/// The windows that take the open bar's list colours when they open while
/// "&Set this colors to all windows" is checked (appearance::shareListColours).
inline constexpr SecondaryWindow windowsTakingListColours[] = {
    SecondaryWindow::JumpToName, SecondaryWindow::JumpToFolder,        SecondaryWindow::OpenDialog,
    SecondaryWindow::SaveAs,     SecondaryWindow::JpgMaker,            SecondaryWindow::ChosenImagesGallery,
    SecondaryWindow::Actions,    SecondaryWindow::Bookmarks,           SecondaryWindow::MiniBrowser,
};

/// What the other windows ask the main window to do.
enum class OtherWindowCommand {
    BestFit,          // the zoom
    BackgroundClick,  // what a click on the window's background does: pause or resume a slideshow
    NextAction,       // the next action of the action list
    SeeAnimatedGif,   // the GIF viewer's command
    SeePicture,       // put the picture back in its place
    BareTitleAndQuit, // after a save the quit asked for: the bare title, then the popup menu's Quit
};

} // namespace lumivex::app

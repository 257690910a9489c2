/*
 * Builds the main window's logic on top of Viewer. It binds the commands and wires signals, so
 * that the Progress window, the animated-GIF viewer, the corner preview and Picture Details follow
 * the viewer. windowShown catches up on the start-up state, runOtherWindowCommand maps commands
 * sent by other windows onto the viewer, and rotateFile writes the picture's pending quarter turns
 * into its file.
 */
#include "main_window_logic.h"

#include "save/file_turn.h"
#include "thumbs/shared_thumbnail_cache.h"

namespace lumivex::app {

MainWindowLogic::MainWindowLogic(Services services, QObject *parent) : Viewer(services, parent)
{
    bindCommands();
    connect(this, &Viewer::titleChanged, &fullScreen, &view::FullScreen::titleChanged);
    // The Progress window follows each change of isOpen: it is requested when progress opens and
    // closed when it ends.
    connect(&progress, &progress::Progress::openChanged, this, [this] {
        if (progress.isOpen())
            requestWindow(SecondaryWindow::Progress);
        else
            closeWindow(SecondaryWindow::Progress);
    });

    // The animated-GIF viewer follows the file shown, and shows the picture
    // again at a new zoom; whoever closes its window closes the viewer.
    connect(this, &Viewer::pictureShown, this,
            [this] { gifViewer.followShownFile(menus.checked(MenuItem::AutoOpenGifViewer)); });
    connect(&view, &view::ImageView::zoomApplied, &gifViewer, &browser::GifViewer::reopenIfOpen);
    connect(this, &Viewer::closeWindowRequested, this, [this](SecondaryWindow window) {
        if (window == SecondaryWindow::GifViewer)
            gifViewer.close();
    });
    connect(this, &Viewer::fileShown, &cornerPreview, &preview::CornerPreview::refresh);
    // Picture Details follows the picture on show while it is open.
    connect(this, &Viewer::fileShown, this, [this] { pictureDetails.follow(currentFilePath(), shownPixelSize()); });
}

void MainWindowLogic::windowShown()
{
    fullScreen.mainWindowShown();
    // Opened at start-up, before there was a window to show it in.
    if (gifViewer.isOpen())
        requestWindow(SecondaryWindow::GifViewer);
}

void MainWindowLogic::runOtherWindowCommand(OtherWindowCommand command)
{
    switch (command) {
    case OtherWindowCommand::BestFit:
        view.bestFit();
        break;
    case OtherWindowCommand::BackgroundClick:
        layout.backgroundClick();
        break;
    case OtherWindowCommand::NextAction:
        commands.run(MenuItem::NextAction);
        break;
    case OtherWindowCommand::SeeAnimatedGif:
        commands.run(MenuItem::SeeAnimatedGif);
        break;
    case OtherWindowCommand::SeePicture:
        seePicture();
        break;
    case OtherWindowCommand::BareTitleAndQuit:
        setTitle(bareTitle);
        quit.fromMenu();
        break;
    }
}

void MainWindowLogic::rotateFile()
{
    const QString title = QStringLiteral("Rotate the File");
    const edit::EditMode::FileTurn turn = editMode.pendingFileTurn();
    // Each message suspends full screen around the box. It resumes full screen only if this
    // suspend did the suspending, so a view that was already suspended stays suspended.
    const auto tell = [&](const QString &text, platform::MessageIcon icon) {
        const bool suspended = fullScreen.suspend();
        services.dialogs.messageBox(text, title, icon, platform::MessageButtons::Ok);
        if (suspended)
            fullScreen.resume();
    };
    if (turn.file.isEmpty()) {
        tell(QStringLiteral("Turn the picture with Rotate Left or Rotate Right first: Rotate the File writes into "
                            "the file the turns given to the picture opened from it, when it has no other change."),
             platform::MessageIcon::Exclamation);
        return;
    }
    if (turn.quarterTurns == 0) {
        tell(QStringLiteral("The picture on show is turned as its file is: there is no turn to write."),
             platform::MessageIcon::Exclamation);
        return;
    }
    const save::FileTurnResult result = save::turnFile(turn.file, turn.quarterTurns, services.codec);
    // On a failed write, turnFile's message is shown as an error, and neither the thumbnail cache
    // nor the list selection is touched.
    if (!result.ok) {
        tell(result.message, platform::MessageIcon::Critical);
        return;
    }
    thumbs::SharedThumbnailCache(thumbs::SharedThumbnailCache::userFolder()).forget(turn.file);
    // Shown again from the file, which now holds the turn.
    const int index = fileList.listIndex();
    // The file is reselected only when the list's current entry is the turned file. An index of
    // −1, or another file, leaves the view as it is.
    if (index >= 0 && fileList.fullPath(index) == turn.file)
        selectFile(index);
}

} // namespace lumivex::app

#include "main_window_logic.h"

namespace lumivex::app {

MainWindowLogic::MainWindowLogic(Services services, QObject *parent) : Viewer(services, parent)
{
    bindCommands();
    connect(this, &Viewer::titleChanged, &fullScreen, &view::FullScreen::titleChanged);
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

} // namespace lumivex::app

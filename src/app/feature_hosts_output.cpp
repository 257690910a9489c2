#include "feature_hosts.h"

#include "main_window_logic.h"

#include "jpgmaker/jpeg_batch.h"

#include <QCoreApplication>

namespace lumivex::app {

// ---- Save as

QString FeatureHosts::currentFolder() const { return m_logic.fileList.folder(); }
QString FeatureHosts::currentFileName() const { return m_logic.fileList.selectedName(); }

QString FeatureHosts::pictureFilePath() const
{
    // Told by the picture itself, not by the title: a title rewritten after
    // an edit (a Cancel, the pointer during a selection) leaves it edited.
    return m_logic.view.image.loadedFrom;
}

int &FeatureHosts::saveOnQuit() { return m_logic.quit.saveOnQuit; }
void FeatureHosts::quitAfterSave() { m_logic.runOtherWindowCommand(OtherWindowCommand::BareTitleAndQuit); }

// ---- JPG Maker and its image list chooser

QString FeatureHosts::filePattern() const { return m_logic.fileList.pattern(); }
bool FeatureHosts::oneClickFolderChange() const { return m_logic.menus.checked(MenuItem::OneClickFolderChange); }
const QStringList &FeatureHosts::drives() { return m_logic.drives(); }

// The one place where the chooser reaches the hover preview window.
image_list::HoverPreview &FeatureHosts::hoverPreview() { return m_chooserPreview; }

void FeatureHosts::ChooserPreview::show(const QString &path) { emit m_viewer.hoverPreviewRequested(path); }

void FeatureHosts::ChooserPreview::hide() { emit m_viewer.hoverPreviewRequested(QString()); }

image_list::WindowState FeatureHosts::mainWindowState() const
{
    switch (m_logic.windowState) {
    case Viewer::WindowState::Minimized: return image_list::WindowState::Minimized;
    case Viewer::WindowState::Maximized: return image_list::WindowState::Maximized;
    case Viewer::WindowState::Normal: break;
    }
    return image_list::WindowState::Normal;
}

void FeatureHosts::setMainWindowState(image_list::WindowState state)
{
    switch (state) {
    case image_list::WindowState::Minimized: m_logic.requestWindowState(Viewer::WindowState::Minimized); return;
    case image_list::WindowState::Maximized: m_logic.requestWindowState(Viewer::WindowState::Maximized); return;
    case image_list::WindowState::Normal: m_logic.requestWindowState(Viewer::WindowState::Normal); return;
    }
}

progress::Progress &FeatureHosts::progress() { return m_logic.progress; }
void FeatureHosts::showJpgMakerWindow() { m_logic.requestWindow(SecondaryWindow::JpgMaker); }

void FeatureHosts::keepWindowsDrawn()
{
    // Paints and timers run, the user's input waits: the run goes on as one
    // command, as the user started it.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

int FeatureHosts::conversionThreads() const { return jpgmaker::JpegBatch::defaultThreads(); }

} // namespace lumivex::app

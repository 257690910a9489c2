#include "main_window_logic.h"

#include "commands_not_built.h"

#include <QDir>

namespace lumivex::app {

namespace {


QColor colourFromNumber(qint64 number)
{
    return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

} // namespace

MainWindowLogic::MainWindowLogic(Services services, QObject *parent)
    : QObject(parent), deferredActionTimer(services.timers.makeTimer()), pointerHideTimer(services.timers.makeTimer()),
      fullScreenOnOpenTimer(services.timers.makeTimer()), slideTimer(services.timers.makeTimer()), m_services(services)
{
    // The lists open where the process was started until a setting moves them.
    folder = browse::normalFolder(QDir::currentPath());
    drive = browse::driveOf(folder);
    fileList.setPattern(QLatin1String(fileTypeFilters[1].pattern));
    fileList.setFolder(folder);
    deferredActionTimer->setInterval(0);
    pointerHideTimer->setInterval(1000);
    fullScreenOnOpenTimer->setInterval(0);
    slideTimer->setInterval(slideIntervalMs);
    registerCommands();
    for (const MenuItem item : commandsNotBuilt)
        menus.setEnabled(item, false);
    // The return item of a manual selection shows only while one is pending.
    menus.setVisible(MenuItem::ReturnToEditDialog, false);
}

QColor MainWindowLogic::backgroundColour() const
{
    const auto number = numericValue(backgroundColourText);
    return colourFromNumber(number.value_or(0));
}

void MainWindowLogic::setTitle(const QString &text)
{
    if (title == text)
        return;
    title = text;
    emit titleChanged();
}

QString MainWindowLogic::normalTitle(int index) const
{
    return bareTitle + QStringLiteral(" \u00b7 [") + fileList.fullPath(index) + QStringLiteral("] ") +
           QString::number(index + 1) + QStringLiteral(" of ") + QString::number(fileList.count());
}

void MainWindowLogic::registerCommands()
{
    for (const view::ZoomPreset &preset : view::zoomPresets) {
        const view::Zoom zoom = preset.zoom;
        addCommand(preset.item, [this, zoom] { view.runZoom(zoom); });
        // The popup menu's copies run the main item's command.
        addCommand(preset.popupCopy, [this, zoom] { view.runZoom(zoom); });
    }
    addCommand(MenuItem::ZoomIn, [this] { view.zoomIn(); });
    addCommand(MenuItem::ZoomOut, [this] { view.zoomOut(); });
    addCommand(MenuItem::ZoomLock, [this] { view.toggleZoomLock(); });
    addCommand(MenuItem::PopupZoomIn, [this] { view.zoomIn(); });
    addCommand(MenuItem::PopupZoomOut, [this] { view.zoomOut(); });
    addCommand(MenuItem::PopupZoomLock, [this] { view.toggleZoomLock(); });
    addCommand(MenuItem::ZoomLockOnStart, [this] { view.toggleZoomLockOnStart(); });
    addCommand(MenuItem::BestFitOnStart, [this] { view.toggleBestFitOnStart(); });

    addCommand(MenuItem::SeePicture, [this] { recentreImage(); });
    const std::pair<MenuItem, quint32> colours[] = {{MenuItem::BackgroundBlack, 0},
                                                    {MenuItem::BackgroundBlue, 8388608},
                                                    {MenuItem::BackgroundGray, 4210752},
                                                    {MenuItem::BackgroundWhite, 16777215}};
    for (const auto &[item, colour] : colours) {
        const QString text = colour == 0 ? QStringLiteral("000000") : QString::number(colour);
        addCommand(item, [this, text] {
            setBackgroundColour(text.toUInt());
            backgroundColourText = text;
        });
    }
    addCommand(MenuItem::DefaultLogo, [this] { applyLogo(QStringLiteral("default")); });
    addCommand(MenuItem::NoLogo, [this] { applyLogo(QStringLiteral("none")); });

    registerLayoutCommands();
    registerOpenBarCommands();
    registerNavigationCommands();
    registerMovementCommands();
    registerQuitCommands();
    registerFullScreenCommands();
    registerSlideshowCommands();
}

} // namespace lumivex::app

/*
 * Holds the main window's logic object: its constructor creates the four timers through the
 * supplied services, starts the open bar on the process's working folder with the image filter,
 * and fills the command table that runCommand looks names up in. Each menu command is a named
 * handler in that table; registerCommands adds the zoom, background-colour and logo commands
 * itself and then calls the per-area register functions. The background colour is kept as text and
 * turned into a colour only when asked for.
 */
#include "form1.h"

#include "menu_table.h"

#include <QDir>

namespace lumivex::app {

namespace {


// Reads the number as packed bytes, lowest byte red, then green, then blue; for example 8388608
// (0x800000) gives red 0, green 0, blue 128.
QColor colourFromNumber(qint64 number)
{
    return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

} // namespace

Form1::Form1(Services services, QObject *parent)
    : QObject(parent), tm(services.timers.makeTimer()), timermouseoff(services.timers.makeTimer()),
      timopenedfile(services.timers.makeTimer()), tim(services.timers.makeTimer()), m_services(services)
{
    // The lists open where the process was started until a setting moves them.
    Dir1 = browse::normalFolder(QDir::currentPath());
    // The drive is derived from the folder, so Dir1 must be set first.
    Drive1 = browse::driveOf(Dir1);
    // Entry 1 of the filter table is the image-files filter, so the list starts showing only
    // picture files.
    File1.setPattern(QLatin1String(fileTypeFilters[1].pattern));
    File1.setFolder(Dir1);
    tm->setInterval(0);
    timermouseoff->setInterval(1000);
    timopenedfile->setInterval(0);
    tim->setInterval(slideIntervalMs);
    // Commands are registered before the captions are set, and registerLayoutCommands also hooks
    // tm's timeout, so the timers must already exist here.
    registerCommands();
    for (const MenuEntry &entry : menuTable())
        menus.setCaption(QLatin1String(entry.name), QString::fromUtf8(entry.caption));
    // The return item of a manual selection shows only while one is pending.
    menus.setVisible(QStringLiteral("endcrop"), false);
}

QColor Form1::backgroundColour() const
{
    const auto number = numericValue(backgroundColourText);
    // Text that does not parse as a number falls back to 0, which is black.
    return colourFromNumber(number.value_or(0));
}

void Form1::setTitle(const QString &text)
{
    // titleChanged is emitted only when the text really changes, so repeated calls with the same
    // title cause no redraw.
    if (title == text)
        return;
    title = text;
    emit titleChanged();
}

QString Form1::normalTitle(int index) const
{
    // For index 4 in a list of 12 the tail reads "[path] 5 of 12": the shown position is 1-based.
    return bareTitle + QStringLiteral(" \u00b7 [") + File1.fullPath(index) + QStringLiteral("] ") +
           QString::number(index + 1) + QStringLiteral(" of ") + QString::number(File1.count());
}

bool Form1::runCommand(const QString &name)
{
    const auto handler = m_commands.constFind(name);
    if (handler == m_commands.constEnd())
        return false;
    (*handler)();
    return true;
}


void Form1::addCommand(const QString &name, std::function<void()> handler)
{
    // QHash::insert replaces an existing handler, so a later registration under the same name
    // wins.
    m_commands.insert(name, std::move(handler));
}

void Form1::registerCommands()
{
    for (const view::ZoomPreset &preset : view::zoomPresets) {
        const QString name = QLatin1String(preset.item);
        addCommand(name, [this, name] { view.runZoom(name); });
        // The popup menu's copies run the main item's command.
        addCommand(name + QLatin1Char('2'), [this, name] { view.runZoom(name); });
    }
    addCommand(QStringLiteral("zoomin"), [this] { view.zoomIn(); });
    addCommand(QStringLiteral("zoomout"), [this] { view.zoomOut(); });
    addCommand(QStringLiteral("zlock"), [this] { view.toggleZoomLock(); });
    addCommand(QStringLiteral("zoomin2"), [this] { view.zoomIn(); });
    addCommand(QStringLiteral("zoomout2"), [this] { view.zoomOut(); });
    addCommand(QStringLiteral("zlock2"), [this] { view.toggleZoomLock(); });
    addCommand(QStringLiteral("setzls"), [this] { view.toggleZoomLockOnStart(); });
    addCommand(QStringLiteral("beststart"), [this] { view.toggleBestFitOnStart(); });

    addCommand(QStringLiteral("seepicture"), [this] { RecentreImage(); });
    const std::pair<const char *, quint32> colours[] = {
        {"black", 0}, {"blue", 8388608}, {"gray", 4210752}, {"White", 16777215}};
    for (const auto &[item, colour] : colours) {
        // Black is kept as "000000" rather than "0", the same text the field starts with.
        const QString text = colour == 0 ? QStringLiteral("000000") : QString::number(colour);
        addCommand(QLatin1String(item), [this, text] {
            SetBackgroundColour(text.toUInt());
            // Set after SetBackgroundColour, which writes the plain number, so the stored text
            // ends up as the command's own text ("000000" for black).
            backgroundColourText = text;
        });
    }
    addCommand(QStringLiteral("deflumivex"), [this] { applyLogo(QStringLiteral("default")); });
    addCommand(QStringLiteral("nopeslumiveximg"), [this] { applyLogo(QStringLiteral("none")); });

    registerLayoutCommands();
    registerOpenBarCommands();
    registerNavigationCommands();
    registerMovementCommands();
    registerQuitCommands();
    registerFullScreenCommands();
    registerSlideshowCommands();
}

} // namespace lumivex::app

/*
 * Keeps the main window's background, corner logo and file-list colours. A colour number or a
 * picture tiled behind the image makes up the background; the logo is a file, the built-in picture
 * or none. Changes come through the host's dialogs and codec, with full screen hidden while a
 * dialog is up. Drawers are told through changed and listColoursChanged. The logo box is placed
 * from the view's size in the same units the view's W and H use.
 */
#include "appearance.h"

#include "builtin_logo.h"
#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QFileInfo>

namespace lumivex::appearance {

using menus::MenuItem;
using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

using platform::crlf;
const QString changeLogoTitle = QStringLiteral("Change ''Lumivex'' Image...");

// A file dialog for a picture that is already chosen starts at it.
void startAt(platform::FileDialogRequest &request, const QString &path)
{
    request.initDir = QFileInfo(path).absolutePath();
    request.fileName = path;
}

bool isPath(const QString &logoValue)
{
    return logoValue != QLatin1String("none") && logoValue != QLatin1String("default");
}

} // namespace

QColor colourOfNumber(qint64 number)
{
    // The low byte is red, the next green, the third blue: 255 gives pure red, 0xFF0000 pure blue;
    // higher bits are ignored.
    return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

Appearance::Appearance(AppearanceHost &host, QObject *parent) : QObject(parent), m_host(host) {}

// ------------------------------------------------------------------ background

QColor Appearance::backgroundColour() const
{
    return colourOfNumber(backgroundColourNumber);
}

void Appearance::applyBackground(const QString &value, std::optional<qint64> colourNumber)
{
    // A colour drops the tiled image. A path keeps the colour fields, and an empty path gives no
    // tile.
    if (colourNumber) {
        backgroundColourText = value;
        backgroundColourNumber = *colourNumber;
        backgroundImagePath.clear();
        backgroundTile = QImage();
    } else {
        backgroundImagePath = value;
        backgroundTile = value.isEmpty() ? QImage() : m_host.codec().load(value).image;
    }
    emit changed();
}

void Appearance::setBackgroundColour(quint32 colour)
{
    // Stored as decimal text.
    backgroundColourText = QString::number(colour);
    backgroundColourNumber = colour;
    backgroundImagePath.clear();
    backgroundTile = QImage();
    emit changed();
}

void Appearance::usePresetColour(const QString &colourText)
{
    setBackgroundColour(colourText.toUInt());
    // The preset's own text is kept after the number is taken from it; a text that is no number
    // gives 0.
    backgroundColourText = colourText;
}

void Appearance::chooseColour()
{
    // Full screen is resumed only if this call hid it.
    const bool hidden = m_host.suspendFullScreen();
    // Every colour the dialog gives can be shown: no colour is refused.
    if (const std::optional<quint32> colour = m_host.dialogs().pickColour(0))
        setBackgroundColour(*colour);
    else
        emit changed();
    if (hidden)
        m_host.resumeFullScreen();
    m_host.recentreImage();
}

bool Appearance::chooseImage()
{
    const bool hidden = m_host.suspendFullScreen();
    platform::FileDialogRequest request;
    request.filter = pictureFilesFilter;
    // Starts at the current background, else in the favourite folder.
    if (!backgroundImagePath.isEmpty()) {
        request.title = QStringLiteral("Current background Image is ") + backgroundImagePath;
        startAt(request, backgroundImagePath);
    } else {
        request.title = QStringLiteral("Select background Image...");
        request.initDir = platform::expandHome(m_host.favoriteDirectory());
    }
    const std::optional<QString> chosen = m_host.dialogs().openFile(request);
    if (chosen) {
        // A file that is not a picture changes nothing.
        const platform::DecodedPicture picture = m_host.codec().load(*chosen);
        // A chosen file that is no picture still emits changed and still makes this return true.
        if (picture.ok()) {
            backgroundTile = picture.image;
            backgroundImagePath = *chosen;
        }
        emit changed();
    }
    // Shown again on Cancel too: a hidden full-screen window is one the
    // user cannot reach any more.
    if (hidden)
        m_host.resumeFullScreen();
    return chosen.has_value();
}

bool Appearance::tileCurrentImage()
{
    const QString path = m_host.currentFilePath();
    if (path.isEmpty())
        return false;
    // The picture at its own size: the whole of it, whatever the zoom and
    // however little of it was decoded for showing.
    view::ImageView &view = m_host.view();
    // If the view still holds a reduced picture afterwards, the file is loaded whole instead.
    view.ensureFullPicture();
    backgroundTile = view.image.reduced() ? m_host.codec().load(path).image : view.image.picture;
    backgroundImagePath = path;
    emit changed();
    return true;
}

// ------------------------------------------------------------------ logo

void Appearance::applyLogo(const QString &value)
{
    // An empty value is stored as "none". The box hidden here stays hidden, since placeLogo shows
    // it only with a picture.
    if (value.isEmpty() || value == QLatin1String("none")) {
        logoValue = QStringLiteral("none");
        logoPicture = QImage();
        logoBox.visible = false;
    } else if (value == QLatin1String("default")) {
        logoValue = value;
        logoPicture = builtinLogo(m_host.view().devicePixelRatio());
    } else {
        logoValue = value;
        logoPicture = m_host.codec().load(value).image;
    }
    // In logical pixels: the built-in logo has the screen's device pixels.
    logoBox.width = logoPicture.deviceIndependentSize().width() * 15.0;
    logoBox.height = logoPicture.deviceIndependentSize().height() * 15.0;
    placeLogo();
    m_host.placeFullScreenLogo();
    emit changed();
}

void Appearance::changeLogo()
{
    // Full screen is closed, not suspended, and stays closed when this returns.
    m_host.closeFullScreen();
    for (;;) {
        platform::FileDialogRequest request;
        request.filter = pictureFilesFilter;
        if (isPath(logoValue))
            startAt(request, logoValue);
        if (logoValue != QLatin1String("none")) {
            request.title = QStringLiteral("Current ''Lumivex'' Image is ") + logoValue;
        } else {
            request.title = QStringLiteral("Select ''Lumivex'' Image...");
            request.initDir = platform::expandHome(m_host.favoriteDirectory());
        }
        const std::optional<QString> chosen = m_host.dialogs().openFile(request);
        // Cancel returns at once, keeping whatever logo is set, one previewed before a No
        // included.
        if (!chosen)
            return;
        const platform::DecodedPicture picture = m_host.codec().load(*chosen);
        if (!picture.ok()) {
            m_host.dialogs().messageBox(QStringLiteral("Not a valid Image."), changeLogoTitle, MessageIcon::Critical,
                                        MessageButtons::Ok);
            // An invalid file reopens the dialog.
            continue;
        }
        // Shown in its corner while the user decides.
        logoPicture = picture.image;
        logoValue = *chosen;
        logoBox.width = logoPicture.width() * 15.0;
        logoBox.height = logoPicture.height() * 15.0;
        placeLogo();
        logoBox.visible = true;
        emit changed();
        const MessageAnswer answer = m_host.dialogs().messageBox(
            QStringLiteral("Image is now ") + *chosen + QStringLiteral(" , do you want to keep it?") + crlf + crlf +
                QStringLiteral("Cancel to NO Image."),
            changeLogoTitle, MessageIcon::Question, MessageButtons::YesNoCancel);
        // No keeps the previewed picture as logoValue, so the next dialog starts at it.
        if (answer == MessageAnswer::No)
            continue;
        // Cancel, or any answer but Yes and No, leaves no logo.
        if (answer != MessageAnswer::Yes) {
            logoValue = QStringLiteral("none");
            logoPicture = QImage();
        }
        break;
    }
    // Placed again so a cleared logo is hidden.
    placeLogo();
    emit changed();
}

void Appearance::placeLogo()
{
    const view::ImageView &view = m_host.view();
    // Example: H 9000 and a logo 1500 high give top 6750; W 12000 and width 1500 give left 10370.
    logoBox.top = view.H - (logoBox.height + 750);
    logoBox.left = view.W - (logoBox.width + 130);
    // Hidden while the corner preview is checked.
    logoBox.visible = !logoPicture.isNull() && !m_host.menus().checked(MenuItem::CornerPreview);
}

void Appearance::hideLogo()
{
    if (!logoBox.visible)
        return;
    logoBox.visible = false;
    emit changed();
}

// ------------------------------------------------------------------ list colours

void Appearance::askListColour(ListColour which)
{
    const bool hidden = m_host.suspendFullScreen();
    QString &value = which == ListColour::Text ? listTextColour : listBackColour;
    // Cancel asks about default colours; No keeps the value and emits nothing.
    if (const std::optional<quint32> colour = m_host.dialogs().pickColour(0)) {
        value = QString::number(*colour);
        emit listColoursChanged();
    } else {
        const QString title = which == ListColour::Text ? QStringLiteral("Text Color...")
                                                        : QStringLiteral("Folder back Color...");
        if (m_host.dialogs().messageBox(QStringLiteral("Do you want default colors?"), title, MessageIcon::Question,
                                        MessageButtons::YesNo) == MessageAnswer::Yes) {
            value = QStringLiteral("default");
            emit listColoursChanged();
        }
    }
    if (hidden)
        m_host.resumeFullScreen();
}

ListColours Appearance::listColours() const
{
    // "" (never chosen) and "default" both leave the application's colour.
    const auto colourOf = [](const QString &value) -> std::optional<QColor> {
        bool number = false;
        const qint64 colour = value.toLongLong(&number);
        if (!number)
            return std::nullopt;
        return colourOfNumber(colour);
    };
    return {colourOf(listTextColour), colourOf(listBackColour)};
}

std::optional<ListColours> Appearance::coloursForOtherWindows() const
{
    // Other windows get the colours only while ColoursToAllWindows is checked.
    if (!m_host.menus().checked(MenuItem::ColoursToAllWindows))
        return std::nullopt;
    return listColours();
}

// ------------------------------------------------------------------ the frame

void Appearance::toggleVisibleFrame()
{
    view::ImageView &view = m_host.view();
    m_host.menus().toggle(MenuItem::VisibleFrame);
    // The last zoom, run again, places the picture anew.
    if (const std::optional<view::Zoom> zoom = view.checkedZoom()) {
        m_host.menus().setChecked(view::zoomPreset(*zoom).item, false);
        view.runZoom(*zoom);
    }
    view.changed();
}

} // namespace lumivex::appearance

#pragma once

#include "menus/menu_state.h"
#include "platform/dialogs.h"
#include "platform/picture_codec.h"
#include "view/control_box.h"
#include "view/image_view.h"
#include "view/picture_host.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

namespace lumivex::appearance {

/// What the background, the logo and the list colours need from the rest
/// of the program.
class AppearanceHost : public view::PictureHost {
public:
    using view::PictureHost::menus;
    using view::PictureHost::view;
    virtual const menus::MenuState &menus() const = 0;
    /// The picture's view: the main window's size places the logo.
    virtual const view::ImageView &view() const = 0;
    virtual platform::PictureCodec &codec() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// The full path of the file on show ("" when none is selected).
    virtual QString currentFilePath() const = 0;
    /// Where the file dialogs start when nothing else says.
    virtual QString favoriteDirectory() const = 0;
    /// The full-screen view: hidden while a question is asked, shown again
    /// after it (with the keys in the file list), or closed.
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    virtual void closeFullScreen() = 0;
    /// Its copy of the logo follows the logo (its corner, shown unless the
    /// corner preview is on), when it is open.
    virtual void placeFullScreenLogo() = 0;
    /// See Picture: the picture drawn again in its place.
    virtual void recentreImage() = 0;
};

/// A colour number as the program keeps colours: red + 256 x green +
/// 65536 x blue.
QColor colourOfNumber(qint64 number);

/// The colours of the open bar's lists: text and back. Nothing stands for
/// the application palette's colour (the "default" of the menu).
struct ListColours {
    std::optional<QColor> text;
    std::optional<QColor> back;
};

/// The filter of the file dialogs that choose a background or a logo.
inline const QString pictureFilesFilter = QStringLiteral(
    "Image files (*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf)|"
    "*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf");

/// The main window's background (a colour, or a picture tiled over it), the
/// logo in its bottom-right corner, the colours of the open bar's lists and
/// of the windows that copy them, and the picture's frame: the Background
/// and Colors submenus of Options and "&Visible Frame".
class Appearance : public QObject {
    Q_OBJECT
public:
    explicit Appearance(AppearanceHost &host, QObject *parent = nullptr);

    /// The background colour as options.ini keeps it, and its colour number.
    QString backgroundColourText = QStringLiteral("000000");
    qint64 backgroundColourNumber = 0;
    /// A background picture, when one is chosen, and the picture tiled.
    QString backgroundImagePath;
    QImage backgroundTile;
    /// The logo: "none", "default" (the built-in one) or a picture's path.
    QString logoValue = QStringLiteral("none");
    QImage logoPicture;
    view::ControlBox logoBox{0, 0, 0, 0, false};
    /// The lists' text and back colours: "", "default" or a colour number.
    QString listTextColour, listBackColour;

    QColor backgroundColour() const;
    /// Start-up: the background item of options.ini, with its colour number
    /// when it is one (else it is a picture's path).
    void applyBackground(const QString &value, std::optional<qint64> colourNumber);
    /// A colour of the Background menu, kept in options.ini as `colourText`.
    void usePresetColour(const QString &colourText);
    /// The background takes the colour (a colour number); tiling stops.
    void setBackgroundColour(quint32 colour);
    /// "Choose &Color...": the colour dialog.
    void chooseColour();
    /// "Choose &Image...": a picture file to tile over the background.
    /// False when no file was chosen (nothing was drawn again).
    bool chooseImage();
    /// "&Tile current Image": the picture on show, at its own size whatever
    /// the zoom, tiled over the background. False when no file is selected.
    bool tileCurrentImage();

    /// Shows the logo of that value (see logoValue), in the full-screen
    /// view too.
    void applyLogo(const QString &value);
    /// "Change &Lumivex Image...": a picture file as the logo, kept once the
    /// user says so.
    void changeLogo();
    /// Puts the logo in the bottom-right corner of the main window, shown
    /// unless the corner preview takes its place.
    void placeLogo();
    /// The corner preview takes the logo's place.
    void hideLogo();

    /// Which list colour a command asks for.
    enum class ListColour { Text, Back };
    /// "&Text Color..." and "&Folder back Color...": the colour dialog, or
    /// on Cancel the application's default colours.
    void askListColour(ListColour which);
    /// The lists' colours now.
    ListColours listColours() const;
    /// The colours the windows that copy the main lists' colours take when
    /// they open: nothing while "&Set this colors to all windows" is off.
    std::optional<ListColours> coloursForOtherWindows() const;

    /// "&Visible Frame": the frame on or off, and the picture placed anew by
    /// its zoom.
    void toggleVisibleFrame();

signals:
    /// The background or the logo changed: the windows draw them again.
    void changed();
    /// The lists' colours changed.
    void listColoursChanged();

private:
    AppearanceHost &m_host;
};

} // namespace lumivex::appearance

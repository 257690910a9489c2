#pragma once

#include "menus/menu_state.h"
#include "platform/picture_codec.h"
#include "view/control_box.h"
#include "view/image_view.h"

#include <QColor>
#include <QImage>
#include <QObject>
#include <QString>
#include <optional>

namespace lumivex::appearance {

/// What the background and the logo need from the rest of the program.
class AppearanceHost {
public:
    virtual ~AppearanceHost() = default;
    virtual const menus::MenuState &menus() const = 0;
    /// The picture's view: the main window's size places the logo.
    virtual const view::ImageView &view() const = 0;
    virtual platform::PictureCodec &codec() = 0;
};

/// The main window's background (a colour, or a picture tiled over it), the
/// logo in its bottom-right corner and the colours of the open bar's lists.
class Appearance : public QObject {
    Q_OBJECT
public:
    explicit Appearance(AppearanceHost &host, QObject *parent = nullptr);

    /// The background colour as options.ini keeps it, and its colour number
    /// (red + 256 x green + 65536 x blue).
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
    void setBackgroundColour(quint32 colour);
    /// Shows the logo of that value (see logoValue).
    void applyLogo(const QString &value);
    /// Puts the logo in the bottom-right corner of the main window, shown
    /// unless the corner preview takes its place.
    void placeLogo();

signals:
    /// The background or the logo changed: the windows draw them again.
    void changed();

private:
    AppearanceHost &m_host;
};

} // namespace lumivex::appearance

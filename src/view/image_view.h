#pragma once

#include "platform/menu_state.h"

#include <QImage>
#include <QObject>
#include <QString>
#include <array>

namespace lumivex::view {

/// An image control: a picture shown at its own size, or stretched into the
/// size it is given. Geometry in twips.
struct ImageControl {
    QImage picture;
    double ownWidth = 15, ownHeight = 15; // the picture's natural size
    double left = 0, top = 0, width = 15, height = 15;
    bool visible = false;
    bool stretch = false;
    bool enabled = true;

    /// Stretching off gives the control the picture's own size again.
    void setStretch(bool on);
    /// Stretching off, then on: own size, ready to be scaled to any size.
    void resetToOwnSize();
    /// Takes a picture whose natural size is `ownSizePixels` (the picture
    /// itself may be a reduced decode of it).
    void setPicture(const QImage &image, QSize ownSizePixels);
    void setPicture(const QImage &image) { setPicture(image, image.size()); }
    /// No picture, 15 x 15 twips.
    void clear();
};

/// One entry of the zoom table.
struct ZoomPreset {
    const char *item;    // menu item and zoom name
    const char *caption;
    const char *shortcut;
    double factor;       // 0 for own size, -1 for fitted
};

inline constexpr std::array<ZoomPreset, 10> zoomPresets{{
    {"quarto", "25%", "F1", 0.25},
    {"metade", "&50%", "F2", 0.5},
    {"tresmeios", "&75%", "F3", 0.75},
    {"todo", "&100%", "F4", 0},
    {"cento50", "150%", "F5", 1.5},
    {"dobro", "&200%", "F6", 2},
    {"tyzentos", "&300%", "F7", 3},
    {"qcentos", "&400%", "F8", 4},
    {"quinehntos", "500%", "F9", 5},
    {"bestfit", "&Best Fit", "Ctrl+B", -1},
}};

/// True for the ten zoom names.
bool isZoomName(const QString &name);

/// The picture of the main window and of its full-screen copy: their
/// placement in the image area and the zoom commands. Check marks (zoom items,
/// Zoom Lock, position locks, Autohide Openbar) live in the menu state.
class ImageView : public QObject {
    Q_OBJECT
public:
    explicit ImageView(platform::MenuState &menus, QObject *parent = nullptr);

    // The main window's geometry (twips): outer size W, H, view top T and
    // the open bar's left edge (0 shown, -2100 hidden).
    double W = 10455, H = 7245, T = 330;
    double openBarLeft = 0;
    bool openBarShown() const { return openBarLeft != hiddenOpenBarLeft; }
    static constexpr double hiddenOpenBarLeft = -2100;

    ImageControl Image1;

    // The full-screen copy while the full-screen window is open.
    bool fullScreenOpen = false;
    ImageControl fullScreenImage;
    double FW = 0, FH = 0;

    QString zoomName = QStringLiteral("todo");
    bool imageMoved = false;

    void PlaceImage();
    void PlaceFullScreenImage();

    // Zoom commands.
    void runZoom(const QString &name); // one of the ten zoom names
    void zoomPreset(const ZoomPreset &preset);
    void zoom100();
    void bestFit();
    void zoomIn();
    void zoomOut();
    void toggleZoomLock();
    void toggleZoomLockOnStart();
    void toggleBestFitOnStart();
    /// Entry of the full-screen window's mouse commands: 1 Zoom In, 2 Zoom
    /// Out, 3 100%, 4 Best Fit.
    void zoomlinear(int code);
    /// The checked zoom item, "" when none.
    QString checkedZoom() const;
    /// Unchecks the ten zoom items.
    void uncheckZoomItems();

    bool manualSelection() const;

    /// Asks the windows to draw the new state.
    void changed() { emit viewChanged(); }

signals:
    void viewChanged();
    /// The GIF viewer, when open, shows the picture again after a zoom.
    void zoomApplied();

private:
    void checkOnly(const char *item);
    void fitFullScreenCopy();

    platform::MenuState &m_menus;
};

} // namespace lumivex::view

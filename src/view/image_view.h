#pragma once

#include "menus/menu_state.h"

#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSize>
#include <QSizeF>
#include <QString>
#include <array>
#include <optional>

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
    /// The part of `picture` whose pixels are still being decoded (the part a
    /// window shows came first); empty when all of them are there.
    QRegion pendingPart;
    /// The file `picture` was loaded from, as it was loaded (reduced or
    /// whole); empty for a picture edited, pasted or captured, and for none.
    QString loadedFrom;

    /// Stretching off gives the control the picture's own size again.
    void setStretch(bool on);
    /// Stretching off, then on: own size, ready to be scaled to any size.
    void resetToOwnSize();
    /// Takes a picture whose natural size is `ownSizePixels` (the picture
    /// itself may be a reduced decode of it), loaded from the file `file`
    /// or, without one, made by the program (edited, pasted, captured).
    void setPicture(const QImage &image, QSize ownSizePixels, const QString &file = QString());
    void setPicture(const QImage &image) { setPicture(image, image.size()); }
    /// Takes the picture of another control with its own size: the way to
    /// show the same picture twice, reduced or not.
    void takePictureOf(const ImageControl &other)
    {
        setPicture(other.picture, other.ownPixelSize(), other.loadedFrom);
        pendingPart = other.pendingPart;
    }
    /// No picture, 15 x 15 twips.
    void clear();

    /// The own size in pixels.
    QSize ownPixelSize() const;
    /// True when the picture held has fewer pixels than its own size: it was
    /// decoded for a smaller view, and its pixels are good for drawing it
    /// that small only (see ImageView::fullPictureNeeded).
    bool reduced() const;
};

/// The size in whole pixels the windows draw an image control at: logical
/// pixels (twips / 15), or device pixels of a screen with that many device
/// pixels to a logical one (2 on a screen scaled to 200 %).
QSize drawnPixelSize(const ImageControl &image, double devicePixelRatio = 1);

/// The picture as the windows draw it at `size` (device pixels): a filtered
/// reduction when `size` is smaller than the picture, the picture itself
/// otherwise (an enlargement is scaled while drawing, only where it is
/// visible).
QImage pictureForDrawing(const QImage &picture, QSize size);

/// The zooms of the Zoom menu.
enum class Zoom { Percent25, Percent50, Percent75, Percent100, Percent150, Percent200, Percent300, Percent400, Percent500, BestFit };

/// One entry of the zoom table.
struct ZoomPreset {
    Zoom zoom;
    const char *storedName;  // the zoom's name in options.ini (the start zoom)
    menus::MenuItem item;      // its item in the Zoom menu
    menus::MenuItem popupCopy; // and its copy in the popup menu
    double factor;             // 0 for own size, -1 for fitted
};

inline constexpr std::array<ZoomPreset, 10> zoomPresets{{
    {Zoom::Percent25, "quarto", menus::MenuItem::Zoom25, menus::MenuItem::PopupZoom25, 0.25},
    {Zoom::Percent50, "metade", menus::MenuItem::Zoom50, menus::MenuItem::PopupZoom50, 0.5},
    {Zoom::Percent75, "tresmeios", menus::MenuItem::Zoom75, menus::MenuItem::PopupZoom75, 0.75},
    {Zoom::Percent100, "todo", menus::MenuItem::Zoom100, menus::MenuItem::PopupZoom100, 0},
    {Zoom::Percent150, "cento50", menus::MenuItem::Zoom150, menus::MenuItem::PopupZoom150, 1.5},
    {Zoom::Percent200, "dobro", menus::MenuItem::Zoom200, menus::MenuItem::PopupZoom200, 2},
    {Zoom::Percent300, "tyzentos", menus::MenuItem::Zoom300, menus::MenuItem::PopupZoom300, 3},
    {Zoom::Percent400, "qcentos", menus::MenuItem::Zoom400, menus::MenuItem::PopupZoom400, 4},
    {Zoom::Percent500, "quinehntos", menus::MenuItem::Zoom500, menus::MenuItem::PopupZoom500, 5},
    {Zoom::BestFit, "bestfit", menus::MenuItem::BestFit, menus::MenuItem::PopupBestFit, -1},
}};

/// The table's entry of a zoom.
const ZoomPreset &zoomPreset(Zoom zoom);
/// The zoom options.ini names `storedName`; none for a name it does not know.
std::optional<Zoom> zoomNamed(const QString &storedName);
/// The name options.ini keeps for a zoom.
QString storedName(Zoom zoom);

/// Best Fit's arithmetic (twips): the size a picture of own size `own` takes
/// when fitted into an area of `height` and of `width`, falling back to the
/// other side when the first fit exceeds `limitHeight` or `limitWidth`.
QSizeF fittedSize(QSizeF own, double width, double height, double limitWidth, double limitHeight);

/// How the windows will show the next picture opened: the zoom the open
/// applies and the geometry it is fitted into. A plain value, compared to
/// tell whether a picture decoded earlier still serves, and safe to hand to
/// a worker thread.
struct OpenSizing {
    Zoom zoom = Zoom::Percent100; // the zoom applied after opening
    bool manualSelection = false;          // zooms other than 100% are refused
    double W = 0, H = 0, T = 0;
    bool openBarShown = true;
    bool autohide = false;
    bool positionLocked = false; // a position lock pins the picture
    bool fullScreenOpen = false;
    double FW = 0, FH = 0;
    double devicePixelRatio = 1; // device pixels to a logical one on the windows' screen

    bool operator==(const OpenSizing &) const = default;

    /// The pixel size worth decoding for a picture of own size `ownPixels`:
    /// the largest size in device pixels a window will draw it at, or its own
    /// size when a window shows it at or above that.
    QSize heldSize(QSize ownPixels) const;
    /// The part of a picture of own size `ownPixels` (its pixels) that the
    /// windows show when it opens centred: all of it unless they show it
    /// larger than they are.
    QRect shownPart(QSize ownPixels) const;
};
/// The picture of the main window and of its full-screen copy: their
/// placement in the image area and the zoom commands. Check marks (zoom items,
/// Zoom Lock, position locks, Autohide Openbar) live in the menu state.
class ImageView : public QObject {
    Q_OBJECT
public:
    explicit ImageView(menus::MenuState &menus, QObject *parent = nullptr);

    // The main window's geometry (twips): outer size W, H, view top T and
    // the open bar's left edge (0 shown, -2100 hidden).
    double W = 10455, H = 7245, T = 330;
    double openBarLeft = 0;
    bool openBarShown() const { return openBarLeft != hiddenOpenBarLeft; }
    static constexpr double hiddenOpenBarLeft = -2100;

    ImageControl image;

    // The full-screen copy while the full-screen window is open.
    bool fullScreenOpen = false;
    ImageControl fullScreenImage;
    double FW = 0, FH = 0;

    /// Device pixels to a logical pixel on the screen the windows are on (2
    /// on a screen scaled to 200 %): pictures shown smaller than their own
    /// size are held with as many pixels as the screen shows of them.
    double devicePixelRatio() const { return m_devicePixelRatio; }
    /// The windows moved to a screen of another ratio: a reduced picture that
    /// no longer has pixels enough is replaced by the whole picture.
    void setDevicePixelRatio(double ratio);

    /// The zoom last chosen, which Zoom Lock applies to every new picture.
    Zoom zoom = Zoom::Percent100;
    bool imageMoved = false;

    void placeImage();
    void placeFullScreenImage();

    // Zoom commands.
    void runZoom(Zoom zoom);
    void zoomByFactor(const ZoomPreset &preset);
    void zoom100();
    void bestFit();
    void zoomIn();
    void zoomOut();
    void toggleZoomLock();
    void toggleZoomLockOnStart();
    void toggleBestFitOnStart();
    /// Ctrl with a mouse button on the picture: the left one zooms in, the
    /// right one out, the middle one fits.
    void zoomByButton(Qt::MouseButton button);
    /// The zoom whose item is checked, none when no zoom item is.
    std::optional<Zoom> checkedZoom() const;
    /// Unchecks the ten zoom items.
    void uncheckZoomItems();

    bool manualSelection() const;

    /// How the next picture opened will be shown, as things stand now.
    OpenSizing sizingForOpen() const;

    /// Asks the windows to draw the new state; first asks for the whole
    /// picture when a reduced one would be drawn larger than it is.
    void changed();

    /// Makes sure both controls hold their whole picture with all its pixels:
    /// to be called before the pixels are used for anything but drawing (an
    /// edit, Save as, the clipboard, printing).
    void ensureFullPicture();

    /// Holds back the requests for the whole picture while an operation
    /// sizes and places the picture in several steps; the last release
    /// checks once.
    class FullPictureChecksHeld {
    public:
        explicit FullPictureChecksHeld(ImageView &view) : m_view(view) { ++m_view.m_checksHeld; }
        ~FullPictureChecksHeld();
        FullPictureChecksHeld(const FullPictureChecksHeld &) = delete;
        FullPictureChecksHeld &operator=(const FullPictureChecksHeld &) = delete;

    private:
        ImageView &m_view;
    };

signals:
    void viewChanged();
    /// The GIF viewer, when open, shows the picture again after a zoom.
    void zoomApplied();
    /// A control holds a reduced picture whose pixels no longer suffice, or
    /// one whose pixels are still coming: the owner of the picture gives
    /// `image` (and the full-screen copy) the whole picture with all its
    /// pixels now, before returning. Connect it directly.
    void fullPictureNeeded();

private:
    void checkOnly(Zoom zoom);
    void fitFullScreenCopy();
    bool needsMorePixels() const;

    menus::MenuState &m_menus;
    int m_checksHeld = 0;
    double m_devicePixelRatio = 1;
};

} // namespace lumivex::view

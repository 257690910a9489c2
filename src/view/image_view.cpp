/*
 * Implements the image control's size state, the zoom table lookups, Best Fit's arithmetic, the
 * forecast of how large a newly opened picture will be drawn, and ImageView's placement and zoom
 * commands. A zoom command sets the zoom items' checks, rescales `image` from its own size (and
 * the full-screen copy when that is open), places it, then calls changed(). changed() first asks
 * for the whole picture when a reduced or still-decoding picture would be drawn beyond its pixels,
 * then asks for a redraw. While any FullPictureChecksHeld is alive, that request waits until the
 * last one is destroyed. OpenSizing repeats the placement arithmetic on plain values, so a decoder
 * can size its pixels before the picture reaches the controls.
 */
#include "image_view.h"

#include "twips.h"

#include <algorithm>
#include <cmath>

namespace lumivex::view {

using menus::MenuItem;

// Turning stretching on keeps the current width and height; only turning it off restores the own
// size.
void ImageControl::setStretch(bool on)
{
    stretch = on;
    if (!on) {
        width = ownWidth;
        height = ownHeight;
    }
}

// Afterwards width and height equal the own size with stretching on, so callers can multiply or
// overwrite them.
void ImageControl::resetToOwnSize()
{
    setStretch(false);
    setStretch(true);
}

// The previous picture's pending region is dropped before anything else, so it is never carried
// over to the new picture.
void ImageControl::setPicture(const QImage &image, QSize ownSizePixels, const QString &file)
{
    picture = image;
    pendingPart = QRegion();
    // A null picture, or an own size with no area, empties the control, whatever file was given.
    if (image.isNull() || ownSizePixels.isEmpty()) {
        clear();
        return;
    }
    loadedFrom = file;
    ownWidth = toTwips(ownSizePixels.width());
    ownHeight = toTwips(ownSizePixels.height());
    // While stretching, the control keeps the size it was given, and the new picture is drawn into
    // that box.
    if (!stretch) {
        width = ownWidth;
        height = ownHeight;
    }
}

void ImageControl::clear()
{
    picture = QImage();
    pendingPart = QRegion();
    loadedFrom.clear();
    // 15 twips is one logical pixel, so an empty control measures 1 x 1 pixel.
    ownWidth = ownHeight = 15;
    width = height = 15;
}

// Rounds the twips back to pixels: an own width of 9600 twips gives 640.
QSize ImageControl::ownPixelSize() const
{
    return QSize(qRound(toPixels(ownWidth)), qRound(toPixels(ownHeight)));
}

// Compares the pixels held with the own size; with no picture, this is false. For example, a 4000
// x 3000 own size held as 1000 x 750 counts as reduced.
bool ImageControl::reduced() const
{
    return !picture.isNull() && picture.size() != ownPixelSize();
}

namespace {

// For example, 1500 twips at a ratio of 2 gives 100 logical pixels, which makes 200 device pixels.
QSize toPixelSize(QSizeF twips, double devicePixelRatio = 1)
{
    return QSize(qRound(toPixels(twips.width()) * devicePixelRatio), qRound(toPixels(twips.height()) * devicePixelRatio));
}

// Whether a control would be drawn larger than the reduced picture it holds,
// or smaller than a picture whose pixels are still coming (a reduction
// reads them all).
bool drawnBeyondItsPixels(const ImageControl &image, double devicePixelRatio)
{
    // A control whose pixels are all present and unreduced never needs more.
    if (!image.reduced() && image.pendingPart.isEmpty())
        return false;
    const QSize drawn = drawnPixelSize(image, devicePixelRatio);
    // The picture still decoding is not reduced: it only lacks pixels if a reduction will be
    // drawn, because a reduction reads every pixel.
    if (!image.reduced())
        return drawn.width() < image.picture.width() || drawn.height() < image.picture.height();
    return drawn.width() > image.picture.width() || drawn.height() > image.picture.height();
}

} // namespace

// Lets zoomPreset index the table by the enum's value; reordering either the table or Zoom fails
// the static_assert at compile time.
constexpr bool presetsInZoomOrder()
{
    for (std::size_t i = 0; i < zoomPresets.size(); ++i)
        if (std::size_t(zoomPresets[i].zoom) != i)
            return false;
    return true;
}
static_assert(presetsInZoomOrder(), "the zoom table follows the order of Zoom");

const ZoomPreset &zoomPreset(Zoom zoom)
{
    return zoomPresets[std::size_t(zoom)];
}

// The comparison is exact and case-sensitive; the first entry that matches wins.
std::optional<Zoom> zoomNamed(const QString &storedName)
{
    for (const ZoomPreset &preset : zoomPresets)
        if (storedName == QLatin1String(preset.storedName))
            return preset.zoom;
    return std::nullopt;
}

QString storedName(Zoom zoom)
{
    return QLatin1String(zoomPreset(zoom).storedName);
}

QSize drawnPixelSize(const ImageControl &image, double devicePixelRatio)
{
    return toPixelSize(QSizeF(image.width, image.height), devicePixelRatio);
}

namespace {

// A reduction of the picture's pixels: only the formats Qt's area-averaging
// scaler works in directly are scaled as they are; any other is converted to
// the nearest of them first. Qt reduces the others with a painter, and a
// painter reads the application's font: a decode begun on a worker before
// the window toolkit starts would run it while the toolkit is half made.
QImage reducedPicture(const QImage &picture, QSize size)
{
    QImage source = picture;
    switch (picture.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32_Premultiplied:
    case QImage::Format_RGBX8888:
    case QImage::Format_RGBA8888_Premultiplied:
    case QImage::Format_RGBX64:
    case QImage::Format_RGBA64_Premultiplied:
        break;
    case QImage::Format_Grayscale16:
    case QImage::Format_RGBA64:
    case QImage::Format_BGR30:
    case QImage::Format_A2BGR30_Premultiplied:
    case QImage::Format_RGB30:
    case QImage::Format_A2RGB30_Premultiplied:
    case QImage::Format_RGBX16FPx4:
    case QImage::Format_RGBA16FPx4:
    case QImage::Format_RGBA16FPx4_Premultiplied:
    case QImage::Format_RGBX32FPx4:
    case QImage::Format_RGBA32FPx4:
    case QImage::Format_RGBA32FPx4_Premultiplied:
        // Deeper than 8 bits a channel: kept so.
        source = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_RGBA64_Premultiplied
                                                                   : QImage::Format_RGBX64);
        break;
    // Any other format is converted to a 32-bit format, with premultiplied alpha when the picture
    // has alpha.
    default:
        source = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                   : QImage::Format_RGB32);
        break;
    }
    // When the conversion yields nothing, the picture is returned unreduced.
    if (source.isNull())
        return picture;
    // The aspect ratio is ignored because `size` already comes from the control's own proportions.
    return source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

} // namespace

QImage pictureForDrawing(const QImage &picture, QSize size)
{
    // The original is also returned when only one side would shrink and the other would grow.
    if (picture.isNull() || size.isEmpty() || size == picture.size() || size.width() > picture.width()
        || size.height() > picture.height())
        return picture;
    return reducedPicture(picture, size);
}

// Height is fitted first when the picture is as tall as it is wide or taller. Example: own 6000 x
// 4500, area 8000 x 5000, with limits equal to the area. Fitting the width gives 8000 x 6000,
// which is too tall, so fitting the height gives about 6667 x 5000.
QSizeF fittedSize(QSizeF own, double width, double height, double limitWidth, double limitHeight)
{
    double w = own.width();
    double h = own.height();
    const auto reset = [&] {
        w = own.width();
        h = own.height();
    };
    const auto fitHeight = [&] {
        w = w * height / h;
        h = height;
    };
    const auto fitWidth = [&] {
        h = h * width / w;
        w = width;
    };
    const auto tooBig = [&] { return h > limitHeight || w > limitWidth; };
    if (h >= w) {
        fitHeight();
        if (tooBig()) {
            reset();
            fitWidth();
        }
    } else {
        fitWidth();
        if (tooBig()) {
            reset();
            fitHeight();
        }
    }
    return {w, h};
}

// Manual selection keeps the own size. For a factor of 0.25 at ratio 1, an own size of 4000 x 3000
// px yields 1000 x 750, and 2000 x 1500 at ratio 2.
QSize OpenSizing::heldSize(QSize ownPixels) const
{
    if (ownPixels.isEmpty())
        return ownPixels;
    const QSizeF own(toTwips(ownPixels.width()), toTwips(ownPixels.height()));
    QSizeF main = own;
    QSizeF copy = own;
    const double factor = zoomPreset(zoom).factor;
    if (!manualSelection) {
        if (factor < 0) {
            // The same fit that bestFit applies to the main window and to the full-screen copy.
            const double availH = H - 685 - T;
            main = fittedSize(own, W - (openBarShown ? 2170 : 130), availH, autohide ? W - 130 : W - 2055, availH);
            copy = fittedSize(own, FW, FH, FW, FH);
        } else if (factor > 0) {
            main = own * factor;
            copy = main;
        }
    }
    QSize needed = toPixelSize(main, devicePixelRatio);
    // Each side takes the larger of the main window's size and the copy's size.
    if (fullScreenOpen)
        needed = needed.expandedTo(toPixelSize(copy, devicePixelRatio));
    // When either side is drawn at or beyond the own pixels, a reduction gains nothing, so the
    // whole picture is held.
    if (needed.width() >= ownPixels.width() || needed.height() >= ownPixels.height())
        return ownPixels;
    // Keeps a very small drawing from rounding to zero pixels.
    return needed.expandedTo(QSize(1, 1));
}

QRect OpenSizing::shownPart(QSize ownPixels) const
{
    const QRect whole(QPoint(0, 0), ownPixels);
    // Manual selection shows the picture at 100%, like a factor of 0.
    const double factor = manualSelection ? 0 : zoomPreset(zoom).factor;
    if (ownPixels.isEmpty() || positionLocked || factor < 0)
        return whole;
    // Twips of the picture drawn per pixel of its own.
    const double scale = 15 * (factor == 0 ? 1 : factor);
    const double w = ownPixels.width() * scale, h = ownPixels.height() * scale;
    // The part of the picture drawn with its top-left corner at (left, top)
    // that lies in the area from (areaLeft, areaTop) to (areaRight, areaBottom).
    const auto partIn = [&](double left, double top, double areaLeft, double areaTop, double areaRight,
                            double areaBottom) {
        // Starts are floored and ends ceiled, so a pixel that is only partly visible is kept.
        // Example at a scale of 15 with left = -5000 and the area running 0 to 10340: pixels 333
        // to 1022.
        const int x0 = int(std::floor(std::max(0.0, areaLeft - left) / scale));
        const int y0 = int(std::floor(std::max(0.0, areaTop - top) / scale));
        const int x1 = int(std::ceil(std::min(w, areaRight - left) / scale));
        const int y1 = int(std::ceil(std::min(h, areaBottom - top) / scale));
        return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1)) & whole;
    };
    // Centred as ImageView::placeImage places it, beside the open bar and
    // under the shortcut bar.
    const double left = openBarShown ? (W - 2170) / 2 - w / 2 + 2055 : (W - 115) / 2 - w / 2;
    const double top = (H - 685 + T) / 2 - h / 2;
    QRect part = partIn(left, top, openBarShown ? 2055 : 0, T, W - 115, H - 685);
    // The full-screen copy has the same scale and is centred in FW x FH; the result is the union
    // of both visible parts.
    if (fullScreenOpen)
        part |= partIn(FW / 2 - w / 2, FH / 2 - h / 2, 0, 0, FW, FH);
    return part;
}

ImageView::ImageView(menus::MenuState &menus, QObject *parent) : QObject(parent), m_menus(menus) {}

// Manual selection is read from whether the Return to Edit Dialog item is visible.
bool ImageView::manualSelection() const
{
    return m_menus.visible(MenuItem::ReturnToEditDialog);
}

OpenSizing ImageView::sizingForOpen() const
{
    OpenSizing sizing;
    // Without Zoom Lock, the next picture opens at 100%.
    if (m_menus.checked(MenuItem::ZoomLock))
        sizing.zoom = zoom;
    sizing.manualSelection = manualSelection();
    sizing.W = W;
    sizing.H = H;
    sizing.T = T;
    sizing.openBarShown = openBarShown();
    sizing.autohide = m_menus.checked(MenuItem::AutohideOpenBar);
    sizing.positionLocked = m_menus.checked(MenuItem::LockTop) || m_menus.checked(MenuItem::LockBottom)
                            || m_menus.checked(MenuItem::LockLeft) || m_menus.checked(MenuItem::LockRight);
    sizing.fullScreenOpen = fullScreenOpen;
    sizing.FW = FW;
    sizing.FH = FH;
    sizing.devicePixelRatio = m_devicePixelRatio;
    return sizing;
}

// A ratio that is non-positive or unchanged is ignored; otherwise changed() checks again whether a
// reduced picture still has enough pixels.
void ImageView::setDevicePixelRatio(double ratio)
{
    if (ratio <= 0 || ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    changed();
}

bool ImageView::needsMorePixels() const
{
    return drawnBeyondItsPixels(image, m_devicePixelRatio)
           || (fullScreenOpen && drawnBeyondItsPixels(fullScreenImage, m_devicePixelRatio));
}

// fullPictureNeeded comes before viewChanged, so the directly connected owner replaces the pixels
// before the redraw.
void ImageView::changed()
{
    if (m_checksHeld == 0 && needsMorePixels())
        emit fullPictureNeeded();
    emit viewChanged();
}

// Unlike changed(), this asks whenever pixels are reduced or missing, however small the picture is
// drawn.
void ImageView::ensureFullPicture()
{
    const auto lacking = [](const ImageControl &control) { return control.reduced() || !control.pendingPart.isEmpty(); };
    if (lacking(image) || (fullScreenOpen && lacking(fullScreenImage)))
        emit fullPictureNeeded();
}

ImageView::FullPictureChecksHeld::~FullPictureChecksHeld()
{
    // Only the last guard released checks; viewChanged is emitted again only in that case, because
    // every changed() during the hold already emitted it.
    if (--m_view.m_checksHeld == 0 && m_view.needsMorePixels()) {
        emit m_view.fullPictureNeeded();
        emit m_view.viewChanged();
    }
}

void ImageView::placeImage()
{
    const double h = image.height;
    const double w = image.width;
    image.top = (H - 685 + T) / 2 - h / 2;
    image.left = openBarShown() ? (W - 2170) / 2 - w / 2 + 2055 : (W - 115) / 2 - w / 2;
    // The locks are applied in order, so Bottom overrides Top and Right overrides Left when both
    // are checked.
    if (m_menus.checked(MenuItem::LockTop))
        image.top = T;
    if (m_menus.checked(MenuItem::LockBottom))
        image.top = H - 685 - h;
    if (m_menus.checked(MenuItem::LockLeft))
        image.left = openBarShown() ? 2055 : 15;
    if (m_menus.checked(MenuItem::LockRight))
        image.left = W - 115 - w;
    changed();
}

// Same arithmetic as placeImage, but within the full-screen window, from 0 to FW and from 0 to FH.
void ImageView::placeFullScreenImage()
{
    ImageControl &image = fullScreenImage;
    image.visible = false;
    image.top = FH / 2 - image.height / 2;
    image.left = FW / 2 - image.width / 2;
    if (m_menus.checked(MenuItem::LockTop))
        image.top = 0;
    if (m_menus.checked(MenuItem::LockBottom))
        image.top = FH - image.height;
    if (m_menus.checked(MenuItem::LockLeft))
        image.left = 0;
    if (m_menus.checked(MenuItem::LockRight))
        image.left = FW - image.width;
    image.visible = true;
    changed();
}

// The first checked item in table order decides.
std::optional<Zoom> ImageView::checkedZoom() const
{
    for (const ZoomPreset &preset : zoomPresets)
        if (m_menus.checked(preset.item))
            return preset.zoom;
    return std::nullopt;
}

void ImageView::uncheckZoomItems()
{
    for (const ZoomPreset &preset : zoomPresets)
        m_menus.setChecked(preset.item, false);
}

void ImageView::checkOnly(Zoom zoom)
{
    for (const ZoomPreset &preset : zoomPresets)
        m_menus.setChecked(preset.item, preset.zoom == zoom);
}

void ImageView::runZoom(Zoom zoom)
{
    const ZoomPreset &preset = zoomPreset(zoom);
    if (preset.factor == 0)
        zoom100();
    else if (preset.factor < 0)
        bestFit();
    else
        zoomByFactor(preset);
}

// Does nothing when this zoom is already checked or during a manual selection. An own size of 9600
// x 7200 twips at 1.5 becomes 14400 x 10800, and the copy takes the same size.
void ImageView::zoomByFactor(const ZoomPreset &preset)
{
    if (m_menus.checked(preset.item) || manualSelection())
        return;
    checkOnly(preset.zoom);
    image.visible = false;
    zoom = preset.zoom;
    image.resetToOwnSize();
    image.width *= preset.factor;
    image.height *= preset.factor;
    placeImage();
    imageMoved = false;
    if (fullScreenOpen) {
        fullScreenImage.visible = false;
        fullScreenImage.resetToOwnSize();
        fullScreenImage.width = image.width;
        fullScreenImage.height = image.height;
        placeFullScreenImage();
    }
    emit zoomApplied();
    image.visible = true;
    changed();
}

// Unlike zoomByFactor, this runs even when 100% is already checked or during a manual selection.
void ImageView::zoom100()
{
    checkOnly(Zoom::Percent100);
    image.visible = false;
    zoom = Zoom::Percent100;
    image.setStretch(false);
    placeImage();
    imageMoved = false;
    if (fullScreenOpen) {
        fullScreenImage.resetToOwnSize();
        fullScreenImage.width = image.width;
        fullScreenImage.height = image.height;
        placeFullScreenImage();
    }
    image.visible = true;
    emit zoomApplied();
    changed();
}

// The copy is fitted to the full-screen window from its own size, independently of the main
// picture's zoom.
void ImageView::fitFullScreenCopy()
{
    ImageControl &copy = fullScreenImage;
    copy.visible = false;
    copy.resetToOwnSize();
    const QSizeF fitted = fittedSize(QSizeF(copy.width, copy.height), FW, FH, FW, FH);
    copy.width = fitted.width();
    copy.height = fitted.height();
    placeFullScreenImage();
}

void ImageView::bestFit()
{
    if (manualSelection())
        return;
    image.visible = false;
    imageMoved = false;
    zoom = Zoom::BestFit;
    if (fullScreenOpen)
        fitFullScreenCopy();

    image.resetToOwnSize();
    const double availH = H - 685 - T;
    const double A = openBarShown() ? 2170 : 130;
    const double limitW = m_menus.checked(MenuItem::AutohideOpenBar) ? W - 130 : W - 2055;
    // Mirrors OpenSizing::heldSize, so a picture decoded for an open has the pixels this fit
    // draws.
    const QSizeF fitted = fittedSize(QSizeF(image.width, image.height), W - A, availH, limitW, availH);
    image.width = fitted.width();
    image.height = fitted.height();
    placeImage();
    checkOnly(Zoom::BestFit);
    emit zoomApplied();
    image.visible = true;
    changed();
}

void ImageView::zoomIn()
{
    // One step up the ladder of factors; 500% is its top.
    const std::optional<Zoom> current = checkedZoom();
    // From Best Fit, zooming goes to 100%. With no zoom checked, or at 500%, nothing happens.
    // Because BestFit follows Percent500 in the enum, the bound check keeps it out of the +1 step.
    if (current == Zoom::BestFit)
        zoom100();
    else if (current && *current < Zoom::Percent500)
        runZoom(Zoom(int(*current) + 1));
}

void ImageView::zoomOut()
{
    const std::optional<Zoom> current = checkedZoom();
    // From Best Fit, zooming out also goes to 100%. At 25%, or with no zoom checked, nothing
    // happens.
    if (current == Zoom::BestFit)
        zoom100();
    else if (current && *current > Zoom::Percent25)
        runZoom(Zoom(int(*current) - 1));
}

void ImageView::toggleZoomLock()
{
    if (m_menus.checked(MenuItem::ZoomLock)) {
        m_menus.setChecked(MenuItem::ZoomLock, false);
        return;
    }
    m_menus.setChecked(MenuItem::ZoomLock, true);
    // Checking the lock records the checked zoom as the one to apply to new pictures; unchecking
    // leaves `zoom` unchanged.
    if (const std::optional<Zoom> current = checkedZoom())
        zoom = *current;
}

void ImageView::toggleZoomLockOnStart()
{
    // When the toggle returns false, Best Fit on Start is also unchecked; toggleBestFitOnStart
    // does the reverse and checks Zoom Lock on Start.
    if (!m_menus.toggle(MenuItem::ZoomLockOnStart))
        m_menus.setChecked(MenuItem::BestFitOnStart, false);
}

void ImageView::zoomByButton(Qt::MouseButton button)
{
    switch (button) {
    case Qt::LeftButton: zoomIn(); break;
    case Qt::RightButton: zoomOut(); break;
    case Qt::MiddleButton: bestFit(); break;
    // Any other button is ignored.
    default: break;
    }
}

void ImageView::toggleBestFitOnStart()
{
    if (m_menus.toggle(MenuItem::BestFitOnStart))
        m_menus.setChecked(MenuItem::ZoomLockOnStart, true);
}

} // namespace lumivex::view

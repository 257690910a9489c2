#include "image_view.h"

#include "twips.h"

namespace lumivex::view {

void ImageControl::setStretch(bool on)
{
    stretch = on;
    if (!on) {
        width = ownWidth;
        height = ownHeight;
    }
}

void ImageControl::resetToOwnSize()
{
    setStretch(false);
    setStretch(true);
}

void ImageControl::setPicture(const QImage &image, QSize ownSizePixels)
{
    picture = image;
    if (image.isNull() || ownSizePixels.isEmpty()) {
        clear();
        return;
    }
    ownWidth = toTwips(ownSizePixels.width());
    ownHeight = toTwips(ownSizePixels.height());
    if (!stretch) {
        width = ownWidth;
        height = ownHeight;
    }
}

void ImageControl::clear()
{
    picture = QImage();
    ownWidth = ownHeight = 15;
    width = height = 15;
}

QSize ImageControl::ownPixelSize() const
{
    return QSize(qRound(toPixels(ownWidth)), qRound(toPixels(ownHeight)));
}

bool ImageControl::reduced() const
{
    return !picture.isNull() && picture.size() != ownPixelSize();
}

namespace {

QSize toPixelSize(QSizeF twips)
{
    return QSize(qRound(toPixels(twips.width())), qRound(toPixels(twips.height())));
}

const ZoomPreset *presetNamed(const QString &name)
{
    for (const ZoomPreset &preset : zoomPresets)
        if (name == QLatin1String(preset.item))
            return &preset;
    return nullptr;
}

// Whether a control would be drawn larger than the reduced picture it holds.
bool drawnBeyondItsPixels(const ImageControl &image)
{
    if (!image.reduced())
        return false;
    const QSize drawn = drawnPixelSize(image);
    return drawn.width() > image.picture.width() || drawn.height() > image.picture.height();
}

} // namespace

QSize drawnPixelSize(const ImageControl &image)
{
    return toPixelSize(QSizeF(image.width, image.height));
}

QImage pictureForDrawing(const QImage &picture, QSize size)
{
    if (picture.isNull() || size.isEmpty() || size == picture.size() || size.width() > picture.width()
        || size.height() > picture.height())
        return picture;
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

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

QSize OpenSizing::heldSize(QSize ownPixels) const
{
    if (ownPixels.isEmpty())
        return ownPixels;
    const QSizeF own(toTwips(ownPixels.width()), toTwips(ownPixels.height()));
    QSizeF main = own;
    QSizeF copy = own;
    const ZoomPreset *preset = presetNamed(zoom);
    if (preset && !manualSelection) {
        if (preset->factor < 0) {
            const double availH = H - 685 - T;
            main = fittedSize(own, W - (openBarShown ? 2170 : 130), availH, autohide ? W - 130 : W - 2055, availH);
            copy = fittedSize(own, FW, FH, FW, FH);
        } else if (preset->factor > 0) {
            main = own * preset->factor;
            copy = main;
        }
    }
    QSize needed = toPixelSize(main);
    if (fullScreenOpen)
        needed = needed.expandedTo(toPixelSize(copy));
    if (needed.width() >= ownPixels.width() || needed.height() >= ownPixels.height())
        return ownPixels;
    return needed.expandedTo(QSize(1, 1));
}

bool isZoomName(const QString &name)
{
    for (const ZoomPreset &preset : zoomPresets)
        if (name == QLatin1String(preset.item))
            return true;
    return false;
}

ImageView::ImageView(platform::MenuState &menus, QObject *parent) : QObject(parent), m_menus(menus) {}

bool ImageView::manualSelection() const
{
    return m_menus.visible(QStringLiteral("endcrop"));
}

OpenSizing ImageView::sizingForOpen() const
{
    OpenSizing sizing;
    if (m_menus.checked(QStringLiteral("zlock")))
        sizing.zoom = zoomName;
    sizing.manualSelection = manualSelection();
    sizing.W = W;
    sizing.H = H;
    sizing.T = T;
    sizing.openBarShown = openBarShown();
    sizing.autohide = m_menus.checked(QStringLiteral("autohide"));
    sizing.fullScreenOpen = fullScreenOpen;
    sizing.FW = FW;
    sizing.FH = FH;
    return sizing;
}

bool ImageView::needsMorePixels() const
{
    return drawnBeyondItsPixels(Image1) || (fullScreenOpen && drawnBeyondItsPixels(fullScreenImage));
}

void ImageView::changed()
{
    if (m_checksHeld == 0 && needsMorePixels())
        emit fullPictureNeeded();
    emit viewChanged();
}

void ImageView::ensureFullPicture()
{
    if (Image1.reduced() || (fullScreenOpen && fullScreenImage.reduced()))
        emit fullPictureNeeded();
}

ImageView::FullPictureChecksHeld::~FullPictureChecksHeld()
{
    if (--m_view.m_checksHeld == 0 && m_view.needsMorePixels()) {
        emit m_view.fullPictureNeeded();
        emit m_view.viewChanged();
    }
}

void ImageView::PlaceImage()
{
    ImageControl &image = Image1;
    const double h = image.height;
    const double w = image.width;
    image.top = (H - 685 + T) / 2 - h / 2;
    image.left = openBarShown() ? (W - 2170) / 2 - w / 2 + 2055 : (W - 115) / 2 - w / 2;
    if (m_menus.checked(QStringLiteral("poslocktop")))
        image.top = T;
    if (m_menus.checked(QStringLiteral("poslockbottom")))
        image.top = H - 685 - h;
    if (m_menus.checked(QStringLiteral("poslockleft")))
        image.left = openBarShown() ? 2055 : 15;
    if (m_menus.checked(QStringLiteral("poslockright")))
        image.left = W - 115 - w;
    changed();
}

void ImageView::PlaceFullScreenImage()
{
    ImageControl &image = fullScreenImage;
    image.visible = false;
    image.top = FH / 2 - image.height / 2;
    image.left = FW / 2 - image.width / 2;
    if (m_menus.checked(QStringLiteral("poslocktop")))
        image.top = 0;
    if (m_menus.checked(QStringLiteral("poslockbottom")))
        image.top = FH - image.height;
    if (m_menus.checked(QStringLiteral("poslockleft")))
        image.left = 0;
    if (m_menus.checked(QStringLiteral("poslockright")))
        image.left = FW - image.width;
    image.visible = true;
    changed();
}

QString ImageView::checkedZoom() const
{
    for (const ZoomPreset &preset : zoomPresets)
        if (m_menus.checked(QLatin1String(preset.item)))
            return QLatin1String(preset.item);
    return {};
}

void ImageView::uncheckZoomItems()
{
    for (const ZoomPreset &preset : zoomPresets)
        m_menus.setChecked(QLatin1String(preset.item), false);
}

void ImageView::checkOnly(const char *item)
{
    for (const ZoomPreset &preset : zoomPresets)
        m_menus.setChecked(QLatin1String(preset.item), qstrcmp(preset.item, item) == 0);
}

void ImageView::runZoom(const QString &name)
{
    for (const ZoomPreset &preset : zoomPresets) {
        if (name != QLatin1String(preset.item))
            continue;
        if (preset.factor == 0)
            zoom100();
        else if (preset.factor < 0)
            bestFit();
        else
            zoomPreset(preset);
        return;
    }
}

void ImageView::zoomPreset(const ZoomPreset &preset)
{
    if (m_menus.checked(QLatin1String(preset.item)) || manualSelection())
        return;
    checkOnly(preset.item);
    Image1.visible = false;
    zoomName = QLatin1String(preset.item);
    Image1.resetToOwnSize();
    Image1.width *= preset.factor;
    Image1.height *= preset.factor;
    PlaceImage();
    imageMoved = false;
    if (fullScreenOpen) {
        fullScreenImage.visible = false;
        fullScreenImage.resetToOwnSize();
        fullScreenImage.width = Image1.width;
        fullScreenImage.height = Image1.height;
        PlaceFullScreenImage();
    }
    emit zoomApplied();
    Image1.visible = true;
    changed();
}

void ImageView::zoom100()
{
    checkOnly("todo");
    Image1.visible = false;
    zoomName = QStringLiteral("todo");
    Image1.setStretch(false);
    PlaceImage();
    imageMoved = false;
    if (fullScreenOpen) {
        fullScreenImage.resetToOwnSize();
        fullScreenImage.width = Image1.width;
        fullScreenImage.height = Image1.height;
        PlaceFullScreenImage();
    }
    Image1.visible = true;
    emit zoomApplied();
    changed();
}

void ImageView::fitFullScreenCopy()
{
    ImageControl &copy = fullScreenImage;
    copy.visible = false;
    copy.resetToOwnSize();
    const QSizeF fitted = fittedSize(QSizeF(copy.width, copy.height), FW, FH, FW, FH);
    copy.width = fitted.width();
    copy.height = fitted.height();
    PlaceFullScreenImage();
}

void ImageView::bestFit()
{
    if (manualSelection())
        return;
    Image1.visible = false;
    imageMoved = false;
    zoomName = QStringLiteral("bestfit");
    if (fullScreenOpen)
        fitFullScreenCopy();

    ImageControl &image = Image1;
    image.resetToOwnSize();
    const double availH = H - 685 - T;
    const double A = openBarShown() ? 2170 : 130;
    const double limitW = m_menus.checked(QStringLiteral("autohide")) ? W - 130 : W - 2055;
    const QSizeF fitted = fittedSize(QSizeF(image.width, image.height), W - A, availH, limitW, availH);
    image.width = fitted.width();
    image.height = fitted.height();
    PlaceImage();
    checkOnly("bestfit");
    emit zoomApplied();
    Image1.visible = true;
    changed();
}

void ImageView::zoomIn()
{
    const QString current = checkedZoom();
    if (current == QLatin1String("bestfit")) {
        zoom100();
        return;
    }
    for (std::size_t i = 0; i + 1 < zoomPresets.size(); ++i) {
        if (current != QLatin1String(zoomPresets[i].item))
            continue;
        if (i + 1 < zoomPresets.size() - 1) // 500% is the top of the ladder
            runZoom(QLatin1String(zoomPresets[i + 1].item));
        return;
    }
}

void ImageView::zoomOut()
{
    const QString current = checkedZoom();
    if (current == QLatin1String("bestfit")) {
        zoom100();
        return;
    }
    for (std::size_t i = 1; i + 1 < zoomPresets.size(); ++i) {
        if (current == QLatin1String(zoomPresets[i].item)) {
            runZoom(QLatin1String(zoomPresets[i - 1].item));
            return;
        }
    }
}

void ImageView::toggleZoomLock()
{
    if (m_menus.checked(QStringLiteral("zlock"))) {
        m_menus.setChecked(QStringLiteral("zlock"), false);
        return;
    }
    m_menus.setChecked(QStringLiteral("zlock"), true);
    const QString current = checkedZoom();
    if (!current.isEmpty())
        zoomName = current;
}

void ImageView::toggleZoomLockOnStart()
{
    if (!m_menus.toggle(QStringLiteral("setzls")))
        m_menus.setChecked(QStringLiteral("beststart"), false);
}

void ImageView::toggleBestFitOnStart()
{
    if (m_menus.toggle(QStringLiteral("beststart")))
        m_menus.setChecked(QStringLiteral("setzls"), true);
}

void ImageView::zoomlinear(int code)
{
    switch (code) {
    case 1: zoomIn(); break;
    case 2: zoomOut(); break;
    case 3: zoom100(); break;
    case 4: bestFit(); break;
    default: break;
    }
}

} // namespace lumivex::view

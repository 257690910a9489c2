/*
 * Carries out the five edits and the quarter turn on plain images. Each edit first paints the old
 * picture opaque on a 32-bit surface, then either makes a white surface of the new size (crop,
 * resize) or copies the old picture (invert, flip, clone), and writes into that surface while
 * reading from the old one, so it never reads pixels it has already written. A failure at any step
 * returns an empty image with the operation's error message and the reason. Field values become
 * whole pixels by rounding halves to even.
 */
#include "edit_operations.h"

#include "platform/numbers.h"
#include "platform/opaque_picture.h"
#include "platform/picture_codec.h"

#include <QRect>
#include <QColorSpace>
#include <QTransform>

#include <algorithm>
#include <cstring>
#include <optional>
#include <vector>

namespace lumivex::edit {
namespace {

// One row per operation, in the enum's order.
const OperationTexts operations[] = {
    {EditOperation::Crop, "&Crop...", "Crop...", "&Crop", "C&ancel", " · Cropped", "Error Cropping image.", true,
     false, true},
    {EditOperation::InvertColours, "&Invert Colors...", "Invert Colors...", "&Invert", "&Cancel",
     " · Colors Inverted", "Error Inverting image colors.", false, false, true},
    {EditOperation::Flip, "&Flip Image...", "Flip Image...", "&Flip", "&Cancel", " · Flipped",
     "Error Flipping image.", false, false, true},
    {EditOperation::Clone, "C&lone...", "Clone...", "&Clone", "C&ancel", " · Cloned", "Error Cloning image.", false,
     true, true},
    {EditOperation::Resize, "&Resize...", "Resize...", "&Resize", "&Cancel", " · Resized", "Error Resizing image.",
     true, false, false},
};

// Whole pixels of a field value, halves to even as a surface takes them.
int pixels(double value)
{
    // Clamped to ±2^30 before the cast so a huge value cannot overflow an int; 2.5 gives 2 and 3.5
    // gives 4.
    return int(std::clamp<qint64>(platform::roundHalfToEven(value), -(qint64(1) << 30), qint64(1) << 30));
}

QRect pixelRect(const EditRectangle &area)
{
    return {pixels(area.left), pixels(area.top), pixels(area.width), pixels(area.height)};
}

EditResult failed(EditOperation operation, const QString &reason)
{
    // An empty image marks the failure; the message comes from the operation's row.
    return {QImage(), QString::fromUtf8(textsOf(operation).errorMessage), reason};
}

// A white surface of `size`, or the reason there is none. Sizes below one
// pixel make a one-pixel surface.
struct Surface {
    QImage image;
    QString reason;
};

Surface whiteSurface(QSize size)
{
    // A crop or resize to zero or a negative size thus yields one white pixel.
    size = size.expandedTo(QSize(1, 1));
    // The product is taken in 64 bits so large sides cannot overflow before the limit check.
    if (qint64(size.width()) * size.height() > platform::decodedPixelLimit)
        return {{},
                QStringLiteral("A picture of %1 × %2 pixels is larger than the program can make.")
                    .arg(size.width())
                    .arg(size.height())};
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        return {{}, QStringLiteral("There is not enough memory for a picture of %1 × %2 pixels.")
                        .arg(size.width())
                        .arg(size.height())};
    image.fill(Qt::white);
    return {image, {}};
}

// The old picture as painted on a cleared surface: opaque, 32 bits a pixel
// (sharing the caller's pixels when it already is).
QImage painted(const QImage &picture)
{
    const QImage surface = platform::opaqueOnWhite(picture);
    // Converted only when the opaque picture is not already RGB32; a null result passes through
    // and start reports it as lack of memory.
    return surface.isNull() || surface.format() == QImage::Format_RGB32
               ? surface
               : surface.convertToFormat(QImage::Format_RGB32);
}

// The old picture and the surface the edit paints on, a copy of it when
// the edit keeps the picture's size; or why they cannot be made.
struct Work {
    QImage old;
    QImage surface;
    QString reason;
};

Work start(const QImage &picture, std::optional<QSize> newSize)
{
    if (picture.isNull())
        return {{}, {}, QStringLiteral("There is no picture.")};
    Work work{painted(picture), {}, {}};
    if (work.old.isNull())
        return {{}, {}, QStringLiteral("There is not enough memory.")};
    // Crop and resize pass a size and paint onto white; the other edits work on a copy of the old
    // picture.
    if (newSize) {
        Surface surface = whiteSurface(*newSize);
        work.surface = surface.image;
        work.reason = surface.reason;
    } else {
        // A separate copy, so the edit reads unchanged old pixels while it writes the surface.
        work.surface = work.old.copy();
        if (work.surface.isNull())
            work.reason = QStringLiteral("There is not enough memory.");
    }
    return work;
}

// An RGB32 scan line holds one 32-bit QRgb per pixel, so a row can be indexed by x.
QRgb *row(QImage &image, int y) { return reinterpret_cast<QRgb *>(image.scanLine(y)); }
const QRgb *row(const QImage &image, int y) { return reinterpret_cast<const QRgb *>(image.constScanLine(y)); }

// Copies the pixels of `from` at `source` (the rectangle's size) to `to` at
// `target`; pixels whose source or target lies outside its picture are not
// painted.
void copyPixels(const QImage &from, QRect source, QImage &to, QPoint target)
{
    const QPoint shift = target - source.topLeft();
    // Clips the source to `from`, shifts it to the target and clips again to `to`. Example: source
    // (-3, 0, 10, 2) from a picture 100 wide to target (0, 0) clips to (0, 0, 7, 2), shifts by (3,
    // 0) and paints columns 3 to 9, so a crop keeps its first three columns white.
    const QRect painted = source.intersected(from.rect()).translated(shift).intersected(to.rect());
    if (painted.isEmpty())
        return;
    const size_t bytes = size_t(painted.width()) * sizeof(QRgb);
    for (int y = painted.top(); y <= painted.bottom(); ++y)
        std::memmove(row(to, y) + painted.left(), row(from, y - shift.y()) + painted.left() - shift.x(), bytes);
}

} // namespace

const OperationTexts &textsOf(EditOperation operation)
{
    // Indexed by the enum's value, so the rows must follow EditOperation's order.
    return operations[int(operation)];
}

EditResult crop(const QImage &picture, const EditRectangle &area)
{
    const QRect rectangle = pixelRect(area);
    // The white surface has the rectangle's size, so any part of it outside the picture stays
    // white.
    Work work = start(picture, rectangle.size());
    if (!work.reason.isEmpty())
        return failed(EditOperation::Crop, work.reason);
    copyPixels(work.old, rectangle, work.surface, {0, 0});
    return {work.surface, {}, {}};
}

EditResult invertColours(const QImage &picture, const EditRectangle &area)
{
    Work work = start(picture, std::nullopt);
    if (!work.reason.isEmpty())
        return failed(EditOperation::InvertColours, work.reason);
    // Only the part of the rectangle inside the picture is inverted.
    const QRect inside = pixelRect(area).intersected(work.surface.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRgb *line = row(work.surface, y);
        // XOR with 0x00FFFFFF turns each of red, green and blue into 255 minus itself and keeps
        // the top byte: 0xFF102030 becomes 0xFFEFDFCF.
        for (int x = inside.left(); x <= inside.right(); ++x)
            line[x] ^= 0x00FFFFFF;
    }
    return {work.surface, {}, {}};
}

EditResult flip(const QImage &picture, const EditRectangle &area, FlipDirection direction)
{
    Work work = start(picture, std::nullopt);
    if (!work.reason.isEmpty())
        return failed(EditOperation::Flip, work.reason);
    const QImage &old = work.old;
    QImage &surface = work.surface;
    const QRect rectangle = pixelRect(area);
    const bool horizontal = direction == FlipDirection::Horizontal;
    // The band written is the rectangle moved one pixel left for a horizontal flip or up for a
    // vertical one; it is cleared to white first, so band pixels whose source lies outside the
    // picture stay white.
    const QRect band = rectangle.translated(horizontal ? -1 : 0, horizontal ? 0 : -1);
    const QRect inside = band.intersected(surface.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        std::fill(row(surface, y) + inside.left(), row(surface, y) + inside.right() + 1, QRgb(0xFFFFFFFF));
    if (horizontal) {
        // Band column band.left() + i takes source column rectangle.left() +
        // width - i.
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            const QRgb *from = row(old, y);
            QRgb *to = row(surface, y);
            for (int x = inside.left(); x <= inside.right(); ++x) {
                // Example: left 10 and width 4 make band columns 9 to 12, which take source
                // columns 14, 13, 12 and 11.
                const int source = rectangle.left() + rectangle.width() - (x - band.left());
                if (source >= 0 && source < old.width())
                    to[x] = from[source];
            }
        }
    } else {
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            // Rows mirror the same way; copyPixels paints nothing when the source row lies outside
            // the picture, so that row stays white.
            const int source = rectangle.top() + rectangle.height() - (y - band.top());
            copyPixels(old, QRect(inside.left(), source, inside.width(), 1), surface, {inside.left(), y});
        }
    }
    return {surface, {}, {}};
}

EditResult cloneRectangle(const QImage &picture, const EditRectangle &source, QPointF target)
{
    Work work = start(picture, std::nullopt);
    if (!work.reason.isEmpty())
        return failed(EditOperation::Clone, work.reason);
    // Reading from the old picture means a target overlapping the source copies original pixels,
    // not ones just written; the target's corner is rounded like the rectangle.
    copyPixels(work.old, pixelRect(source), work.surface, {pixels(target.x()), pixels(target.y())});
    return {work.surface, {}, {}};
}

EditResult resize(const QImage &picture, QSizeF size)
{
    // Sizes below one pixel give a one-pixel result through whiteSurface.
    Work work = start(picture, QSize(pixels(size.width()), pixels(size.height())));
    if (!work.reason.isEmpty())
        return failed(EditOperation::Resize, work.reason);
    const QImage &old = work.old;
    QImage &result = work.surface;
    // Each new pixel takes the old pixel under its centre.
    const auto sources = [](int newLength, int oldLength) {
        std::vector<int> table(static_cast<size_t>(newLength));
        // Index (2i + 1) × old / (2 × new) in 64 bits, below old since 2i + 1 < 2 × new. Example:
        // old 4, new 2 gives 1 and 3; old 3, new 6 gives 0, 0, 1, 1, 2, 2.
        for (int i = 0; i < newLength; ++i)
            table[size_t(i)] = int((2 * qint64(i) + 1) * oldLength / (2 * qint64(newLength)));
        return table;
    };
    // The tables are built once per axis, so the pixel loop only looks indices up.
    const std::vector<int> columns = sources(result.width(), old.width());
    const std::vector<int> rows = sources(result.height(), old.height());
    for (int y = 0; y < result.height(); ++y) {
        const QRgb *from = row(old, rows[size_t(y)]);
        QRgb *to = row(result, y);
        for (int x = 0; x < result.width(); ++x)
            to[x] = from[columns[size_t(x)]];
    }
    return {result, {}, {}};
}

QImage quarterTurn(const QImage &picture, TurnDirection direction)
{
    // A null picture comes back unchanged.
    if (picture.isNull())
        return picture;
    // Qt moves the pixels of a quarter turn one for one, without filtering.
    QTransform turn;
    turn.rotate(direction == TurnDirection::Right ? 90 : -90);
    QImage turned = picture.transformed(turn, Qt::FastTransformation);
    // The turned image is given the original's colour space.
    turned.setColorSpace(picture.colorSpace());
    return turned;
}

} // namespace lumivex::edit

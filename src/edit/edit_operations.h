#pragma once

#include <QImage>
#include <QPointF>
#include <QSizeF>
#include <QString>

namespace lumivex::edit {

// The five edits of the shown picture, as pure functions from the picture at
// full resolution to the new picture. Each builds its result the way a
// drawing surface would: the surface is cleared to white, the old picture is
// painted onto it, then the operation paints its part. So a transparent
// picture becomes opaque on white, and the result is always an opaque
// Format_RGB32 picture. Field values are pixels; fractions are rounded to
// whole pixels (halves to even), as a surface takes whole pixels.

enum class EditOperation { Crop, InvertColours, Flip, Clone, Resize };

/// What each edit shows and does, declared once.
struct OperationTexts {
    EditOperation operation;
    const char *menuCaption;     // "&Crop..." in the Editing menu
    const char *dialogCaption;   // "Crop...": the dialog's caption and its messages' title
    const char *actionCaption;   // "&Crop": the button that runs it
    const char *cancelCaption;   // "C&ancel"
    const char *titleSuffix;     // " · Cropped": appended to the title after the edit
    const char *errorMessage;    // "Error Cropping image.": a failed edit (critical icon, OK)
    bool sizeChanges;            // the picture is placed again after the edit
    bool hidesTargetFrame;       // the clone target frame is hidden after the edit
    bool hasSelection;           // works on the selection rectangle (all but Resize)
};
const OperationTexts &textsOf(EditOperation operation);

/// The message shown instead of a dialog when no picture is shown
/// (critical icon, OK, the dialog caption as title).
inline constexpr const char *noImageMessage = "No image available.";

/// A rectangle of the picture as the fields hold it, in pixels from the
/// picture's top left; it may reach outside the picture.
struct EditRectangle {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

/// The new picture, or why there is none: `error` is the operation's own
/// message ("Error Cropping image."), `reason` says what went wrong (the
/// picture asked for is too large to make). The picture on show stays as
/// it was when an edit fails.
struct EditResult {
    QImage picture;
    QString error;
    QString reason;

    bool ok() const { return !picture.isNull(); }
};

/// The picture under `area`, `area`'s size: parts outside the old picture
/// are white (Left = -10 gives 10 white columns at the left).
EditResult crop(const QImage &picture, const EditRectangle &area);

/// Every colour channel c inside `area` becomes 255 - c; the rest and the
/// size stay. Running it twice restores the picture.
EditResult invertColours(const QImage &picture, const EditRectangle &area);

enum class FlipDirection { Horizontal, Vertical };

/// Mirrors the band of `area` one pixel to the left (above): destination
/// column left - 1 + i receives source column left + width - i for i = 0 ...
/// width - 1 (rows likewise for Vertical). So the band's last column (row)
/// keeps its pixels, the column left of (row above) it takes the column right
/// of (row below) it, and band pixels whose source lies outside the picture
/// are white.
EditResult flip(const QImage &picture, const EditRectangle &area, FlipDirection direction);

/// Copies `source` of the picture as it was before the edit to `target`
/// (its top left), so overlapping rectangles copy correctly. Only pixels
/// whose source and target both lie inside the picture change.
EditResult cloneRectangle(const QImage &picture, const EditRectangle &source, QPointF target);

/// The whole picture stretched to `size` without smoothing: each new pixel
/// takes the old pixel under its centre.
EditResult resize(const QImage &picture, QSizeF size);

/// A quarter turn of the whole picture: Left turns it counter-clockwise,
/// Right clockwise.
enum class TurnDirection { Left, Right };

/// What the title gets after a turn, as after the other edits.
inline constexpr const char *turnedTitleSuffix = " · Rotated";

/// The picture turned a quarter: its width and height swap and every pixel
/// moves without changing (transparency kept), so four turns the same way
/// give the picture back.
QImage quarterTurn(const QImage &picture, TurnDirection direction);

} // namespace lumivex::edit

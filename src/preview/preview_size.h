#pragma once

#include <QSizeF>

namespace lumivex::preview {

/// The size a preview shows a picture of own size `own` at (twips): its own
/// size when neither side is longer than `longestSide`, else scaled down,
/// its ratio kept, until its longer side is `longestSide` (the other side in
/// whole twips, halves to even).
QSizeF previewSize(QSizeF own, double longestSide);

} // namespace lumivex::preview

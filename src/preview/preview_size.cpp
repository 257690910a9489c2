/*
 * Scales a size down, ratio kept, so its longer side fits a limit; sizes already within it come
 * back unchanged.
 */
#include "preview_size.h"

#include "platform/numbers.h"

namespace lumivex::preview {

QSizeF previewSize(QSizeF own, double longestSide)
{
    const double w = own.width(), h = own.height();
    // Equal sides take this branch: 3000 × 1500 with a limit of 1500 gives 1500 × 750, and 2000 ×
    // 2000 gives 1500 × 1500.
    if (w >= h && w > longestSide)
        return {longestSide, double(platform::roundHalfToEven(h / w * longestSide))};
    if (w < h && h > longestSide)
        return {double(platform::roundHalfToEven(w / h * longestSide)), longestSide};
    return own;
}

} // namespace lumivex::preview

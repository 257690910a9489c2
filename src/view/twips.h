#pragma once

namespace lumivex::view {

/// Geometry is kept in twips, 15 to a pixel, as doubles.
constexpr double twipsPerPixel = 15.0;
inline double toPixels(double twips) { return twips / twipsPerPixel; }
inline double toTwips(double pixels) { return pixels * twipsPerPixel; }

} // namespace lumivex::view

#pragma once

#include <QImage>

namespace lumivex::appearance {

/// The built-in corner logo, 96 x 40 logical pixels, drawn with
/// `devicePixelRatio` device pixels to each of them (so that it is sharp on a
/// screen scaled to 200 %); the image carries that ratio.
QImage builtinLogo(double devicePixelRatio = 1);

} // namespace lumivex::appearance

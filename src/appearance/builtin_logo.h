#pragma once

#include <QImage>

namespace lumivex::appearance {

/// The built-in corner logo.
QImage builtinLogo();

} // namespace lumivex::appearance

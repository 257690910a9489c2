#pragma once

#include <QString>

namespace lumivex::association {

/// Puts an icon into the hicolor theme under `dataFolder` (a user's
/// $XDG_DATA_HOME, or share/ of an installation): the SVG at `svgResource`
/// as scalable/<context>/<name>.svg and drawn at every pixel size of the
/// theme as <n>x<n>/<context>/<name>.png. Files already holding the same
/// bytes are left untouched. Returns the first file that could not be
/// written, or "" when all were.
QString installThemeIcon(const QString &dataFolder, const QString &context, const QString &name,
                         const QString &svgResource);

} // namespace lumivex::association

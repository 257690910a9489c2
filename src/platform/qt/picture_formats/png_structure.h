#pragma once

#include "platform/qt/picture_formats/picture_file.h"

#include <QSize>
#include <QString>

#include <optional>

namespace lumivex::platform::formats {

/// The size a PNG picture stored at `start` declares, from its header.
QSize pngSize(FileBytes &file, qint64 start);

/// Why libpng must not be handed the PNG picture of `length` bytes stored at
/// `start`, if it must not (PNG files, and the PNG pictures inside icons).
std::optional<QString> pngProblem(FileBytes &file, qint64 start, qint64 length);

} // namespace lumivex::platform::formats

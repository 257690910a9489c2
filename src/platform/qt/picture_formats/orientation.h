#pragma once

#include "platform/qt/picture_formats/picture_file.h"

#include <QImage>

namespace lumivex::platform::formats {

/// The EXIF orientation (1 to 8) in the EXIF block of `size` bytes at
/// `segment`; 0 when there is none.
int exifOrientation(FileBytes &file, qint64 segment, qint64 size);

/// Whether an EXIF orientation turns the picture a quarter.
inline bool quarterTurned(int orientation) { return orientation >= 5; }

/// A decoded picture turned as its EXIF orientation says.
QImage oriented(QImage image, int orientation);

} // namespace lumivex::platform::formats

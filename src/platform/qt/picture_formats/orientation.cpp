#include "orientation.h"

#include "platform/picture_orientation.h"

#include <QTransform>

#include <cstring>
#include <utility>

namespace lumivex::platform::formats {

// The EXIF orientation as Qt's JPEG reader finds it in an APP1 segment: the
// first Orientation tag of up to ten chained directories, a single SHORT from
// 1 to 8; 0 when there is none or the structure is broken. Reads past the
// segment's end give zeros, as Qt's data stream does.
int exifOrientation(FileBytes &file, qint64 segment, qint64 size)
{
    const uchar *magic = file.at(segment, 6);
    if (size < 6 || !magic || std::memcmp(magic, "Exif\0\0", 6) != 0)
        return 0;
    qint64 position = 6;
    bool intact = true;
    bool littleEndian = false;
    const auto read = [&](int bytes) -> quint32 {
        const uchar *p = intact && position + bytes <= size ? file.at(segment + position, bytes) : nullptr;
        position += bytes;
        if (!p) {
            intact = false;
            return 0;
        }
        quint32 value = 0;
        for (int i = 0; i < bytes; ++i)
            value = littleEndian ? value | (quint32(p[i]) << (8 * i)) : (value << 8) | p[i];
        return value;
    };
    const quint32 order = read(2);
    if (order == 0x4949)
        littleEndian = true;
    else if (order != 0x4D4D)
        return 0;
    if (read(2) != 0x2A)
        return 0;
    qint64 offset = read(4);
    for (int directory = 0; directory < 10; ++directory) {
        const qint64 skip = offset - (position - 6);
        if (skip < 0 || offset + 6 >= size)
            return 0;
        position = offset + 6;
        for (quint32 entries = read(2); entries > 0 && intact; --entries) {
            const quint32 tag = read(2);
            const quint32 type = read(2);
            const quint32 count = read(4);
            const quint32 value = read(2);
            read(2);
            if (tag == 0x0112)
                return count == 1 && type == 3 && value >= 1 && value <= 8 ? int(value) : 0;
        }
        offset = read(4);
        if (!intact || offset == 0)
            return 0;
    }
    return 0;
}

QImage oriented(QImage image, int orientation)
{
    return platform::orientedAsExifSays(std::move(image), orientation);
}
} // namespace lumivex::platform::formats

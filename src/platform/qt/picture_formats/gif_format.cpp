// GIF, read by Qt's reader (the first frame, on the logical screen).
#include "platform/qt/picture_formats/qt_read_format.h"

#include <algorithm>

namespace lumivex::platform::formats {
namespace {

// Qt decodes a GIF onto its logical screen, whatever its first frame's size,
// while QImageReader::size() may report the frame (or nothing when there is
// no frame to show).
QSize gifScreenSize(const LittleEndian &le)
{
    const QSize screen(le.u16(6), le.u16(8));
    return screen.isEmpty() ? QSize() : screen;
}

// GIF: the logical screen, which Qt's reader decodes onto, once an image
// descriptor shows there is a frame; the frame's own extent when the screen
// is empty, as Qt's reader measures it.
std::optional<QSize> gifHeaderSize(FileBytes &file)
{
    const uchar *h = file.at(0, 13);
    if (!h)
        return {};
    const QSize screen(littleEndian16(h + 6), littleEndian16(h + 8));
    const int flags = h[10];
    qint64 at = 13 + ((flags & 0x80) ? 3 * (2 << (flags & 7)) : 0);
    for (int blocks = 0; blocks < 100000; ++blocks) {
        switch (file.byteAt(at)) {
        case 0x2C: {
            const uchar *d = file.at(at, 10);
            if (!d)
                return {};
            const int left = littleEndian16(d + 1), top = littleEndian16(d + 3);
            const int width = littleEndian16(d + 5), height = littleEndian16(d + 7);
            int measuredWidth = screen.width(), measuredHeight = screen.height();
            if (measuredWidth / 10 > std::max(width, 200))
                measuredWidth = -1;
            if (measuredHeight / 10 > std::max(height, 200))
                measuredHeight = -1;
            if (measuredWidth <= 0)
                measuredWidth = left + width;
            if (measuredHeight <= 0)
                measuredHeight = top + height;
            const QSize measured(measuredWidth, measuredHeight);
            if (!measured.isValid())
                return {};
            return screen.isEmpty() ? measured : screen;
        }
        case 0x21: // extension: label, then data blocks up to an empty one
            at += 2;
            for (int length = file.byteAt(at); length != 0; length = file.byteAt(at)) {
                if (length < 0)
                    return {};
                at += 1 + length;
            }
            ++at;
            break;
        default:
            return {};
        }
    }
    return {};
}

class GifFormat final : public QtReadFormat {
protected:
    std::optional<QSize> sizeFromHeader(const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(file);
        return gifHeaderSize(bytes);
    }

    QSize sizeForQt(QImageReader &reader, const PictureFile &file, FileBytes &bytes) override
    {
        Q_UNUSED(bytes);
        QSize size = reader.size();
        if (size.isValid()) {
            const QSize screen = gifScreenSize(littleEndian(file.head()));
            if (screen.isValid())
                size = screen;
        }
        return size;
    }
};

} // namespace

bool recognisesGif(QByteArrayView head) { return head.startsWith("GIF87a") || head.startsWith("GIF89a"); }

std::unique_ptr<PictureFormat> makeGifFormat(FormatContext &)
{
    return std::make_unique<GifFormat>();
}

} // namespace lumivex::platform::formats

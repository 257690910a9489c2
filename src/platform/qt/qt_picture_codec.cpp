#include "qt_picture_codec.h"

#include "platform/qt/picture_formats/format_table.h"
#include "platform/qt/picture_formats/picture_file.h"
#include "platform/qt/picture_formats/picture_format.h"

#include <QImageReader>

// What a damaged, partial or hostile file gives:
// - Only regular files are read; a pipe, a device or a folder fails at once,
//   without the open waiting for a writer.
// - The content, never the name, says which format's reader reads a file
//   (picture_formats/format_table.cpp); each format's file says what it makes
//   of a damaged one.
// - Files Qt cannot decode at all (a PNG cut short, a JPEG cut inside its
//   tables, an empty or text file) fail with the reader's reason.
// - Sizes are checked against decodedPixelLimit before anything is allocated
//   for the pixels.

namespace lumivex::platform {

using namespace formats;

QtPictureCodec::QtPictureCodec() : QtPictureCodec(DecoderHelperSettings()) {}

QtPictureCodec::QtPictureCodec(DecoderHelperSettings helper) : m_waitingThread(std::this_thread::get_id())
{
    // The limit is Qt's, shared by every reader of the process; set it once.
    static const bool limitSet = [] {
        QImageReader::setAllocationLimit(limits::qtAllocationMiB);
        return true;
    }();
    Q_UNUSED(limitSet);
    FormatContext context{std::move(helper), {}};
    for (const FormatRow &row : formatTable()) {
        const size_t index = size_t(row.format);
        if (m_formats.size() <= index)
            m_formats.resize(index + 1);
        m_formats[index] = row.make(context);
    }
}

QtPictureCodec::~QtPictureCodec() = default;

PictureFormat &QtPictureCodec::formatOf(const PictureFile &file) const
{
    return *m_formats[size_t(file.format())];
}

DecodedPicture QtPictureCodec::load(const QString &path)
{
    return decode(path, QSize());
}

DecodedPicture QtPictureCodec::loadScaled(const QString &path, QSize atLeast)
{
    return decode(path, atLeast);
}

DecodedPicture QtPictureCodec::loadRegion(const QString &path, QRect region)
{
    return decode(path, QSize(), region);
}

bool QtPictureCodec::decodeRest(const QString &path, const DecodedPicture &picture,
                                const std::function<bool(int rows)> &progress)
{
    if (!picture.ok() || picture.partDecoded.isEmpty())
        return picture.ok();
    const PictureFile file(path);
    if (!file.ok())
        return false;
    return formatOf(file).decodeRest(file, picture, progress);
}

DecodedPicture QtPictureCodec::decode(const QString &path, QSize atLeast, QRect region)
{
    const PictureFile file(path);
    if (!file.ok())
        return failed(file.error());
    return formatOf(file).decode(file, {atLeast, region, std::this_thread::get_id() == m_waitingThread});
}

QSize QtPictureCodec::headerSize(const QString &path)
{
    const PictureFile file(path);
    if (!file.ok())
        return {};
    return formatOf(file).headerSize(file);
}

} // namespace lumivex::platform

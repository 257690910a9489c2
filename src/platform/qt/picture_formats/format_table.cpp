#include "format_table.h"

#include "platform/metafile_layout.h"
#include "platform/qt/picture_formats/picture_format.h"

namespace lumivex::platform::formats {

namespace {

constexpr FormatLimits metafileLimits{.fileBytes = metafile::byteLimit};
constexpr FormatLimits jpegLimits{.scans = 256, .passMemoryBase = qint64(256) << 20, .passMemoryPerFileByte = 64};

// Recognised in this order; what none recognises is read by the last row.
constexpr FormatRow rows[] = {
    {Format::PlaceableWmf, "WMF", recognisesPlaceableWmf, makeMetafileFormat, metafileLimits},
    {Format::Wmf, "WMF", recognisesWmf, makeMetafileFormat, metafileLimits},
    {Format::Emf, "EMF", recognisesEmf, makeMetafileFormat, metafileLimits},
    {Format::Jpeg, "JPEG", recognisesJpeg, makeJpegFormat, jpegLimits},
    {Format::Bmp, "BMP", recognisesBmp, makeBmpFormat, {}},
    {Format::Gif, "GIF", recognisesGif, makeGifFormat, {}},
    {Format::Png, "PNG", recognisesPng, makePngFormat, {}},
    {Format::Icon, "ICO", recognisesIcon, makeIconFormat, {}},
    {Format::Other, "other", nullptr, makeOtherFormat, {}},
};

} // namespace

std::span<const FormatRow> formatTable() { return rows; }

const FormatRow &formatRow(Format format)
{
    for (const FormatRow &row : rows)
        if (row.format == format)
            return row;
    return rows[std::size(rows) - 1];
}

Format formatOf(QByteArrayView head)
{
    for (const FormatRow &row : rows)
        if (row.recognises && row.recognises(head))
            return row.format;
    return Format::Other;
}

} // namespace lumivex::platform::formats

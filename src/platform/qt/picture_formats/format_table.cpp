#include "format_table.h"

#include "platform/metafile_layout.h"
#include "platform/photo_kinds.h"
#include "platform/qt/picture_formats/picture_format.h"

namespace lumivex::platform::formats {

namespace {

constexpr FormatLimits metafileLimits{.fileBytes = metafile::byteLimit};
constexpr FormatLimits photoLimits{.fileBytes = photo::byteLimit};
constexpr FormatLimits jpegLimits{.scans = 256, .passMemoryBase = qint64(256) << 20, .passMemoryPerFileByte = 64};

// Recognised in this order; what none recognises falls to the last row. JPEG,
// PNG, GIF, BMP/DIB and ICO are decoded in the viewer's own process (the
// speed path, through well-fuzzed libraries); every other format in the
// decoder helper.
constexpr FormatRow rows[] = {
    {Format::PlaceableWmf, "WMF", recognisesPlaceableWmf, makeMetafileFormat, metafileLimits},
    {Format::Wmf, "WMF", recognisesWmf, makeMetafileFormat, metafileLimits},
    {Format::Emf, "EMF", recognisesEmf, makeMetafileFormat, metafileLimits},
    {Format::Jpeg, "JPEG", recognisesJpeg, makeJpegFormat, jpegLimits},
    {Format::Bmp, "BMP", recognisesBmp, makeBmpFormat, {}},
    {Format::Gif, "GIF", recognisesGif, makeGifFormat, {}},
    {Format::Png, "PNG", recognisesPng, makePngFormat, {}},
    {Format::Icon, "ICO", recognisesIcon, makeIconFormat, {}},
    {Format::WebP, "WebP", recognisesWebP, makePhotoFormat, photoLimits},
    {Format::Tiff, "TIFF", recognisesTiff, makePhotoFormat, photoLimits},
    {Format::Heif, "HEIF", recognisesHeif, makePhotoFormat, photoLimits},
    {Format::JpegXl, "JPEG XL", recognisesJpegXl, makePhotoFormat, photoLimits},
    {Format::Svg, "SVG", recognisesSvg, makePhotoFormat, photoLimits},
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

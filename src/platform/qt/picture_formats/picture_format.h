#pragma once

#include "platform/picture_codec.h"
#include "platform/qt/picture_formats/format_table.h"

#include <QRect>
#include <QSize>

#include <functional>

namespace lumivex::platform::formats {

class PictureFile;

/// What a decode is asked for.
struct DecodeRequest {
    /// The size the picture is shown at: a format that can decode at a
    /// reduced scale decodes at the smallest one covering it; empty: its own
    /// size.
    QSize atLeast;
    /// A region of the picture (its own pixel coordinates) to decode first,
    /// where the format can; invalid: the whole picture.
    QRect region;
    /// The user waits for this decode: it may take a second core.
    bool secondCore = false;
};

/// The reader of one picture format. The file is open and recognised as the
/// format's before any of these is called. Safe to call from several
/// threads at once.
class PictureFormat {
public:
    virtual ~PictureFormat() = default;

    /// The picture's size from its header alone, oriented as decode() gives
    /// it; an invalid size when the file is not a readable picture.
    virtual QSize headerSize(const PictureFile &file) = 0;

    /// The picture at a scale covering `request.atLeast` where the format
    /// can, its region first where it can, oriented, in sRGB; or why not.
    virtual DecodedPicture decode(const PictureFile &file, const DecodeRequest &request) = 0;

    /// The pixels of a picture decode() gave part of (see
    /// PictureCodec::decodeRest); false when the format has no such decode.
    virtual bool decodeRest(const PictureFile &file, const DecodedPicture &picture,
                            const std::function<bool(int rows)> &progress)
    {
        Q_UNUSED(file);
        Q_UNUSED(picture);
        Q_UNUSED(progress);
        return false;
    }
};

/// The makers and recognisers of the formats the table lists, each in its
/// own file.
bool recognisesJpeg(QByteArrayView head);
bool recognisesBmp(QByteArrayView head);
bool recognisesGif(QByteArrayView head);
bool recognisesPng(QByteArrayView head);
bool recognisesIcon(QByteArrayView head);
bool recognisesPlaceableWmf(QByteArrayView head);
bool recognisesWmf(QByteArrayView head);
bool recognisesEmf(QByteArrayView head);
bool recognisesWebP(QByteArrayView head);
bool recognisesTiff(QByteArrayView head);
bool recognisesHeif(QByteArrayView head);
bool recognisesJpegXl(QByteArrayView head);
bool recognisesSvg(QByteArrayView head);
std::unique_ptr<PictureFormat> makeJpegFormat(FormatContext &context);
std::unique_ptr<PictureFormat> makeBmpFormat(FormatContext &context);
std::unique_ptr<PictureFormat> makeGifFormat(FormatContext &context);
std::unique_ptr<PictureFormat> makePngFormat(FormatContext &context);
std::unique_ptr<PictureFormat> makeIconFormat(FormatContext &context);
std::unique_ptr<PictureFormat> makeMetafileFormat(FormatContext &context);
std::unique_ptr<PictureFormat> makePhotoFormat(FormatContext &context);
/// A file no other format recognises: not read at all.
std::unique_ptr<PictureFormat> makeOtherFormat(FormatContext &context);

} // namespace lumivex::platform::formats

#pragma once

#include <QImage>
#include <QRect>
#include <QSize>
#include <QString>

#include <functional>

namespace lumivex::platform {

/// The most pixels a picture may have to be decoded: a 100-megapixel camera
/// picture loads, a small file declaring a giant canvas (a decompression
/// bomb) fails before anything is allocated for it.
inline constexpr qint64 decodedPixelLimit = 120'000'000;

/// Whether a picture of `size` has more pixels than decodedPixelLimit.
inline bool exceedsPixelLimit(QSize size) { return qint64(size.width()) * size.height() > decodedPixelLimit; }

/// Why a picture of `size` beyond decodedPixelLimit is not decoded: "The
/// picture is too large to show (W × H pixels)."
inline QString tooLargePictureText(QSize size)
{
    return QStringLiteral("The picture is too large to show (%1 \u00d7 %2 pixels).").arg(size.width()).arg(size.height());
}

/// A decoded picture or the reason it could not be decoded.
struct DecodedPicture {
    QImage image;
    QString error; // empty on success
    /// The size of the whole picture when `image` is a reduced decode of it;
    /// empty when `image` is the whole picture.
    QSize fullSize = QSize();
    /// When only part of the picture is decoded yet (PictureCodec::loadRegion):
    /// the part of `image` that holds pixels; empty when all of it does.
    QRect partDecoded = QRect();

    bool ok() const { return !image.isNull(); }
    /// The picture's own size: what a full decode gives.
    QSize ownSize() const { return fullSize.isEmpty() ? image.size() : fullSize; }
    /// True when `image` holds fewer pixels than the picture has.
    bool reduced() const { return ok() && ownSize() != image.size(); }
};

/// Reads the picture files the viewer shows: BMP, DIB, GIF, JPEG (all its
/// extensions), ICO, WMF, EMF, PNG, TIFF, WebP, HEIF/AVIF, JPEG XL and SVG.
/// The format is taken from the content, never from the file name; content
/// of no such format is not decoded at all.
class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    /// Decodes the whole picture at its own size, EXIF orientation applied.
    /// A picture whose file embeds a colour profile (JPEG APP2, PNG iCCP and
    /// the like) comes converted to sRGB, the colours the windows draw in; a
    /// picture without one keeps the pixels of its file.
    /// Damaged, truncated, empty, non-picture and oversized files fail.
    virtual DecodedPicture load(const QString &path) = 0;

    /// Decodes the picture at the smallest scale its format can decode at
    /// cheaply (JPEG: 1/8, 1/4, 1/2 of each side) whose size still covers
    /// `atLeast` in both directions, EXIF orientation applied, with `fullSize`
    /// taken from the header, in sRGB as load() gives it. Formats without such
    /// scales, and an empty `atLeast`, give the whole picture as load() does.
    /// Fails as load() does.
    virtual DecodedPicture loadScaled(const QString &path, QSize atLeast)
    {
        Q_UNUSED(atLeast);
        return load(path);
    }

    /// Decodes first the part of the whole picture within `region` (its own
    /// pixel coordinates): `image` has the picture's own size, and
    /// `partDecoded`, which covers `region`, tells which of its pixels are
    /// there; decodeRest() decodes the others. Files without such a decode
    /// (all but everyday JPEG files stored upright) give the whole picture, as
    /// load() does. Fails as load() does.
    virtual DecodedPicture loadRegion(const QString &path, QRect region)
    {
        Q_UNUSED(region);
        return load(path);
    }

    /// Decodes the pixels of a picture loadRegion() gave outside its
    /// `partDecoded`, top row first, into the pixel memory every copy of
    /// `picture.image` shares (until it returns, those pixels are this call's
    /// alone). `progress(rows)` is called whenever every row above `rows` is
    /// complete, and stops the decode when it returns false. False when
    /// stopped, or when the file no longer gives the same picture.
    virtual bool decodeRest(const QString &path, const DecodedPicture &picture,
                            const std::function<bool(int rows)> &progress)
    {
        Q_UNUSED(path);
        Q_UNUSED(progress);
        return picture.ok() && picture.partDecoded.isEmpty();
    }

    /// The picture's pixel size from its header alone (oriented like load()),
    /// or an invalid size when the file is not a readable picture.
    virtual QSize headerSize(const QString &path) = 0;
};

} // namespace lumivex::platform

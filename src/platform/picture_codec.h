#pragma once

#include <QImage>
#include <QSize>
#include <QString>

namespace lumivex::platform {

/// The most pixels a picture may have to be decoded: a 100-megapixel camera
/// picture loads, a small file declaring a giant canvas (a decompression
/// bomb) fails before anything is allocated for it.
inline constexpr qint64 decodedPixelLimit = 120'000'000;

/// A decoded picture or the reason it could not be decoded.
struct DecodedPicture {
    QImage image;
    QString error; // empty on success
    /// The size of the whole picture when `image` is a reduced decode of it;
    /// empty when `image` is the whole picture.
    QSize fullSize = QSize();

    bool ok() const { return !image.isNull(); }
    /// The picture's own size: what a full decode gives.
    QSize ownSize() const { return fullSize.isEmpty() ? image.size() : fullSize; }
    /// True when `image` holds fewer pixels than the picture has.
    bool reduced() const { return ok() && ownSize() != image.size(); }
};

/// Reads the picture files the viewer shows: BMP, DIB, GIF, JPEG (all its
/// extensions), ICO, WMF and EMF, plus whatever else Qt's readers handle.
/// The format is taken from the content, never from the file name.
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

    /// The picture's pixel size from its header alone (oriented like load()),
    /// or an invalid size when the file is not a readable picture.
    virtual QSize headerSize(const QString &path) = 0;
};

} // namespace lumivex::platform

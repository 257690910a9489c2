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

    bool ok() const { return !image.isNull(); }
};

/// Reads the picture files the viewer shows: BMP, DIB, GIF, JPEG (all its
/// extensions), ICO, WMF and EMF, plus whatever else Qt's readers handle.
/// The format is taken from the content, never from the file name.
class PictureCodec {
public:
    virtual ~PictureCodec() = default;

    /// Decodes the whole picture at its own size, EXIF orientation applied.
    /// Damaged, truncated, empty, non-picture and oversized files fail.
    virtual DecodedPicture load(const QString &path) = 0;

    /// The picture's pixel size from its header alone (oriented like load()),
    /// or an invalid size when the file is not a readable picture.
    virtual QSize headerSize(const QString &path) = 0;
};

} // namespace lumivex::platform

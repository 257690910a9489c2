#pragma once

#include <QByteArray>
#include <QImage>
#include <QMap>
#include <QSize>
#include <QString>

#include <optional>

namespace lumivex::thumbs {

/// The two sizes of the desktop's shared thumbnails: "normal" pictures fit in
/// 128 x 128 pixels, "large" ones in 256 x 256, for screens of more than one
/// device pixel a pixel.
enum class SharedSize { Normal, Large };

/// The side of the square a shared thumbnail of `size` fits in.
int sharedSide(SharedSize size);

/// The shared size a screen of `devicePixelRatio` reads and writes.
SharedSize sharedSizeFor(double devicePixelRatio);

/// A thumbnail read from the shared cache: the picture as another program
/// (or this one) stored it, and the original picture's own size when the
/// thumbnail tells it.
struct SharedThumbnail {
    QImage picture;
    QSize originalSize; // empty when the thumbnail does not say
};

/// The desktop's shared thumbnail cache: a folder (`$XDG_CACHE_HOME/
/// thumbnails`) that file managers and viewers read and write alike. Each
/// picture file has its thumbnail under a name made of the MD5 of the file's
/// URI, a PNG that carries the URI and the file's modification time, so that
/// a thumbnail of a file changed since is known as stale. Files that could
/// not be made into thumbnails are noted under `fail/lumivex/`, so that they
/// are not tried again until they change. Every method is safe on worker
/// threads; the cache holds no state of its own beyond its folder.
class SharedThumbnailCache {
public:
    /// The program's name in the cache: its folder of failures, and the
    /// Software key of the thumbnails it writes.
    static inline const QString programName = QStringLiteral("lumivex");

    /// The cache in `folder` (the `thumbnails` folder itself).
    explicit SharedThumbnailCache(QString folder);

    /// The user's cache: `$XDG_CACHE_HOME/thumbnails` when that variable is
    /// an absolute path, else `~/.cache/thumbnails`.
    static QString userFolder();

    /// The canonical URI of the file at the absolute `path`: "file://" and
    /// the path in UTF-8, every byte outside the letters, digits, "-._~" and
    /// "!$&'()*+,;=:@/" written as %XX (upper-case hexadecimal digits).
    static QByteArray uriFor(const QString &path);
    /// The file name of the thumbnail of `uri`: its MD5 in lower-case
    /// hexadecimal digits and ".png".
    static QString fileNameFor(const QByteArray &uri);

    const QString &folder() const { return m_folder; }
    /// Where the thumbnail of `path` of `size` is kept.
    QString thumbnailPath(const QString &path, SharedSize size) const;
    /// Where this program notes that `path` could not be made a thumbnail.
    QString failurePath(const QString &path) const;
    /// True for a file inside the cache's folder: those never get thumbnails.
    bool holds(const QString &path) const;

    /// The thumbnail of the file at `path` of `size` when the cache has one
    /// for the file as it is now (same URI, same modification time, and the
    /// same file size when the thumbnail gives one); nothing otherwise.
    std::optional<SharedThumbnail> read(const QString &path, SharedSize size) const;
    /// True when this program noted a failure for the file as it is now.
    bool failedBefore(const QString &path) const;

    /// Stores `picture` (already fitted in the size's square), made from the
    /// picture of `originalSize` at `path`, as that file's thumbnail: a PNG
    /// with the standard's keys, readable by its owner alone, that appears
    /// whole or not at all. False when it could not be written (nothing is
    /// left behind then).
    bool write(const QString &path, const QImage &picture, QSize originalSize, SharedSize size) const;
    /// Notes that `path` could not be made a thumbnail, as write() writes.
    bool writeFailure(const QString &path) const;
    /// Removes every thumbnail of `path` of every size, and every program's
    /// note of a failure on it: for a file whose pixels changed while its
    /// modification time was kept, which no reader could tell is stale.
    void forget(const QString &path) const;

private:
    QString m_folder;
};

/// `picture` made small enough for a shared thumbnail of `size`: fitted in
/// its square, its ratio kept, never enlarged.
QImage fitForSharing(const QImage &picture, SharedSize size);

/// The text keys of a PNG (tEXt, zTXt and iTXt chunks, compressed or not)
/// found before its pixels, with their values; empty for what is not a PNG.
QMap<QByteArray, QByteArray> pngText(const QByteArray &png);

/// The bytes of a PNG of `image` that carries `keys` (pairs of Latin-1 key
/// and value) as tEXt chunks placed before the pixels, where every reader
/// finds them.
QByteArray pngWithText(const QImage &image, const QList<QPair<QByteArray, QByteArray>> &keys);

} // namespace lumivex::thumbs

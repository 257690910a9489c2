// What the desktop's thumbnail standard asks of a thumbnail file, checked on
// its bytes: its name, the tEXt keys before its pixels, its size, and that
// it and its folders are its owner's alone.
#pragma once

#include "thumbs/shared_thumbnail_cache.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace thumbs_checks {

/// The tEXt chunks of a PNG found before its first IDAT, by key; "" for a
/// file that is not a PNG.
inline QMap<QByteArray, QByteArray> textBeforePixels(const QByteArray &png, bool *isPng = nullptr)
{
    QMap<QByteArray, QByteArray> keys;
    const bool signature = png.startsWith(QByteArray("\x89PNG\r\n\x1a\n", 8));
    if (isPng)
        *isPng = signature;
    for (qsizetype at = 8; signature && at + 12 <= png.size();) {
        const auto length = qsizetype((quint32(quint8(png[at])) << 24) | (quint32(quint8(png[at + 1])) << 16) |
                                      (quint32(quint8(png[at + 2])) << 8) | quint32(quint8(png[at + 3])));
        const QByteArray type = png.mid(at + 4, 4);
        if (type == "IDAT")
            break;
        if (type == "tEXt") {
            const QByteArray data = png.mid(at + 8, length);
            const qsizetype zero = data.indexOf('\0');
            keys.insert(data.left(zero), data.mid(zero + 1));
        }
        at += 12 + length;
    }
    return keys;
}

inline qint64 modificationTime(const QString &path)
{
    struct stat facts {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &facts), 0);
    return qint64(facts.st_mtim.tv_sec);
}

inline int modeOf(const QString &path)
{
    struct stat facts {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &facts), 0);
    return int(facts.st_mode & 07777);
}

/// `file` carries the standard's keys for the picture at `original`.
inline void expectKeys(const QString &file, const QString &original, bool withSize)
{
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly)) << file.toStdString();
    bool isPng = false;
    const QMap<QByteArray, QByteArray> keys = textBeforePixels(read.readAll(), &isPng);
    EXPECT_TRUE(isPng);
    EXPECT_EQ(keys.value("Thumb::URI"), lumivex::thumbs::SharedThumbnailCache::uriFor(original));
    EXPECT_EQ(keys.value("Thumb::MTime"), QByteArray::number(modificationTime(original)));
    if (withSize) {
        EXPECT_EQ(keys.value("Thumb::Size"), QByteArray::number(QFileInfo(original).size()));
    }
    EXPECT_TRUE(keys.value("Software").startsWith("Lumivex ")) << keys.value("Software").toStdString();
}

/// The thumbnail of `original` of `size` is where the standard puts it, as
/// the standard writes it, `pixels` large.
inline void expectStandardThumbnail(const lumivex::thumbs::SharedThumbnailCache &cache, const QString &original,
                                    lumivex::thumbs::SharedSize size, QSize pixels, const QByteArray &mime)
{
    const QByteArray uri = "file://" + QFile::encodeName(original).replace(" ", "%20");
    const QString name =
        QString::fromLatin1(QCryptographicHash::hash(uri, QCryptographicHash::Md5).toHex()) + QStringLiteral(".png");
    const QString folder =
        cache.folder() + (size == lumivex::thumbs::SharedSize::Large ? QStringLiteral("/large") : QStringLiteral("/normal"));
    const QString file = folder + u'/' + name;
    ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
    expectKeys(file, original, /*withSize=*/true);
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(textBeforePixels(read.readAll()).value("Thumb::Mime"), mime);
    EXPECT_EQ(QImage(file).size(), pixels);
    EXPECT_EQ(modeOf(file), 0600);
    EXPECT_EQ(modeOf(folder), 0700);
    EXPECT_EQ(modeOf(cache.folder()), 0700);
    // Written whole: no temporary file is left beside it.
    for (const QString &entry : QDir(folder).entryList(QDir::Files | QDir::Hidden))
        EXPECT_TRUE(entry.endsWith(QLatin1String(".png")) && entry.size() == 36) << entry.toStdString();
}

} // namespace thumbs_checks

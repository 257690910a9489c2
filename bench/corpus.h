#pragma once

#include <QString>
#include <QStringList>

namespace lumivex::bench {

/// The benchmark's pictures, made the same way on every machine:
///   photos/ 200 photo-like 4000 x 3000 JPEG files of 1.5 to 5 MB at
///           qualities 80 to 95, with an EXIF segment as cameras write;
///   bmp/    30 BMP files of 1600 x 1200;
///   gif/    30 GIF files, every third animated;
///   ico/    10 ICO files;
///   huge/   one 10000 x 10000 JPEG file;
///   wmf/    20 clip-art WMF files of 8 x 6 inches (768 x 576 pixels);
///   many/   20,000 small files, most of them pictures.
struct Corpus {
    explicit Corpus(QString root) : root(std::move(root)) {}

    QString root;

    QString photos() const { return root + QStringLiteral("/photos"); }
    QString huge() const { return root + QStringLiteral("/huge"); }
    QString many() const { return root + QStringLiteral("/many"); }
    QString bmp() const { return root + QStringLiteral("/bmp"); }
    QString metafiles() const { return root + QStringLiteral("/wmf"); }

    /// The photos, in the file list's order.
    QStringList photoFiles() const;
    /// The 30 BMP files, in the file list's order.
    QStringList bmpFiles() const;
    /// The clip-art metafiles, in the file list's order.
    QStringList metafileFiles() const;
    /// The pictures whose header sizes are read: every photo, BMP, GIF and
    /// ICO file, then the picture files of many/ up to 1,000 in all.
    QStringList headerFiles() const;

    /// Makes every part that is missing (a part is done once its marker file
    /// is written); false when a part could not be written.
    bool make() const;
};

} // namespace lumivex::bench

#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <optional>

namespace lumivex::save {

// The one writer of picture files, shared by Save as and JPG Maker: JPEG
// through libjpeg-turbo and BMP with the picture's exact pixels. Every write
// replaces its file whole or not at all (a temporary file in the same folder,
// renamed over the target once complete), so a failed save never destroys
// the file the user had; a replaced file keeps its permissions. Safe to call
// from several threads at once.

enum class PictureFileKind { Jpeg, Bmp };

/// "JPG" or "BMP", as the save messages name the kinds.
QString kindName(PictureFileKind kind);

/// ".jpg" or ".bmp".
QString kindExtension(PictureFileKind kind);

/// The JPEG quality for a compression in percent: 100 - compression, so
/// compression 0 (the default) is quality 100.
int jpegQuality(int compression);

struct SaveResult {
    enum class Status {
        Saved,
        NoPicture,   // nothing to save
        OutOfMemory, // the pixels could not be prepared or encoded
        WriteFailed, // the file could not be written; the old one is kept
    };
    Status status = Status::NoPicture;
    QString reason; // what went wrong, in the system's words where it has them
    qint64 bytes = 0; // the size of the written file

    bool ok() const { return status == Status::Saved; }
};

/// Writes `picture` as a baseline JPEG file at `quality` (0 to 100; 0 gives
/// the encoder's lowest, 1). Colour pictures are sampled 4:2:0, grey ones
/// (a grey palette or grey pixels) are written grey; transparent parts are
/// written on white.
SaveResult saveJpeg(const QImage &picture, const QString &path, int quality);

/// A JPEG file's bytes, encoded and not written yet, or why there are none
/// (NoPicture, OutOfMemory).
struct EncodedJpeg {
    QByteArray bytes;
    SaveResult failure;

    bool ok() const { return !bytes.isEmpty(); }
};

/// saveJpeg() in two steps, so that one file can be written while the next
/// is encoded: the picture encoded, then the bytes written whole.
EncodedJpeg encodeJpeg(const QImage &picture, int quality);
SaveResult writeJpeg(const EncodedJpeg &jpeg, const QString &path);

/// JPG Maker's short way for the most common BMP files (uncompressed, 24
/// bits a pixel): their pixels go from the file to the encoder without
/// being read as a picture first, into the bytes encodeJpeg() would make of
/// the picture read from it. Nothing when `source` is no such file or its
/// pixels cannot be read this way: it is then read as any picture is.
std::optional<EncodedJpeg> encodeBmpFileAsJpeg(const QString &source, int quality);

/// Writes `picture` as a Windows BMP file with its exact pixels: a palette
/// picture with 1, 4 or 8 bits a pixel, any other with 24; transparent
/// parts on white.
SaveResult saveBmp(const QImage &picture, const QString &path);

/// saveJpeg() or saveBmp() by `kind`; `quality` counts for JPEG only.
SaveResult savePicture(const QImage &picture, const QString &path, PictureFileKind kind, int quality);

/// The JPEG encoder actually loaded, name and version: "libjpeg-turbo 2.1.5".
QString jpegEncoderName();

/// The Save as dialog's credit line: "(JPG creation code by " + the
/// encoder's name + ")".
QString creditLine();

} // namespace lumivex::save

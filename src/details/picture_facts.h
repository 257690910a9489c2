#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QUrl>

#include <optional>
#include <utility>
#include <vector>

namespace lumivex::details {

// What Picture Details shows of a picture file: what the file and its header
// say, and what its EXIF block says (read with libexif) when it has one.

/// A place on the earth in degrees: north and east positive.
struct GpsPosition {
    double latitude = 0;
    double longitude = 0;
};

struct PictureFacts {
    QString fileName;
    qint64 bytes = -1;   // the file's size; -1 when it cannot be read
    QSize pixelSize;     // as shown, the EXIF orientation applied
    QString format;      // "JPEG", "PNG", ...
    QString colourProfile; // the embedded colour profile's name; empty for none

    // From the EXIF block; empty where it says nothing.
    bool hasExif = false;
    QString dateTaken;
    QString cameraMaker;
    QString cameraModel;
    QString lens;
    QString exposureTime;
    QString aperture;
    QString iso;
    QString focalLength;
    QString orientation;
    std::optional<GpsPosition> gps;
};

/// The most bytes of an EXIF block that are read: a JPEG's APP1 segment holds
/// at most 64 KiB, a PNG's eXIf chunk is read up to this too.
inline constexpr qsizetype exifSizeLimit = 64 * 1024;

/// The EXIF block of a JPEG (its APP1 segment) or PNG (its eXIf chunk) file's
/// bytes, as the TIFF data that follows "Exif\0\0"; empty for other formats,
/// for none and for a block larger than exifSizeLimit.
QByteArray exifBlock(const QByteArray &file);

/// Adds to `facts` what the EXIF block `tiff` says. A damaged block gives
/// what libexif can still read of it, which may be nothing.
void readExif(const QByteArray &tiff, PictureFacts &facts);

/// Everything about the file at `path`, shown at `shownPixels` (its own size
/// as the viewer shows it, orientation applied; empty when it could not be
/// shown). Only the start of the file is read (its metadata, at most a few
/// megabytes), never its pixels, and by no picture decoder: the EXIF block
/// of a JPEG or PNG file, the format told by the file's first bytes.
PictureFacts readPictureFacts(const QString &path, QSize shownPixels);

/// "48° 51′ 29.6″ N, 2° 17′ 40.2″ E" for a position.
QString degreesText(const GpsPosition &position);
/// The position as a geo: URI (RFC 5870), which the desktop's map handler opens.
QUrl geoUri(const GpsPosition &position);

/// The lines the window shows: a label and its value, in order; an EXIF
/// value the file does not give is left out.
std::vector<std::pair<QString, QString>> detailLines(const PictureFacts &facts);

} // namespace lumivex::details

#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace lumivex::platform {
class PictureCodec;
}

namespace lumivex::save {

// Rotate the File: a turn of the picture written into its file without
// loss. A JPEG file with an EXIF orientation tag gets the tag changed in
// place and nothing else; one without gets its compressed blocks turned by
// libjpeg-turbo's lossless transform; PNG, BMP, TIFF and PNM files get their
// pixels turned and written again. The file is replaced whole or not at all
// and keeps its modification time, so that it keeps its place in a folder
// listed by time.

/// The EXIF orientation (1 to 8) of a picture shown with `orientation` and
/// then turned `quarterTurns` quarters clockwise (0 to 3). An orientation
/// out of 1 to 8 counts as 1, the picture as stored.
int turnedOrientation(int orientation, int quarterTurns);

/// The orientation tag of a JPEG file's EXIF block: where its value lies in
/// the file's bytes, in which byte order, and the value.
struct OrientationTag {
    qsizetype offset = 0;
    bool bigEndian = false;
    int value = 1;
};

/// What a JPEG file's segments before its picture data hold.
struct JpegExif {
    bool isJpeg = false;  // begins with a JPEG start-of-image marker
    bool hasExif = false; // an APP1 segment with an EXIF block
    std::optional<OrientationTag> orientation; // the first directory's tag, where it is whole
};

/// Reads the segments of `bytes` up to the picture data, and the first
/// directory of the first EXIF block. A damaged block is read no further
/// than its own bytes: the tag it cannot reach counts as missing.
JpegExif readJpegExif(const QByteArray &bytes);

/// The outcome: the file turned, or why it was left as it was, in words
/// for the user.
struct FileTurnResult {
    bool ok = false;
    QString message;
};

/// Turns the picture of the file at `path` by `quarterTurns` quarters
/// clockwise (1 to 3) as described above; `codec` decodes the lossless
/// formats. A JPEG file without an EXIF orientation whose size is not a
/// whole number of its blocks is refused, since its turn would lose the
/// partial blocks at its edges.
FileTurnResult turnFile(const QString &path, int quarterTurns, platform::PictureCodec &codec);

} // namespace lumivex::save

#pragma once

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QSize>
#include <QString>

#include <utility>

namespace lumivex::platform {

class PictureCodec;

/// What the program's own properties window tells of a file or folder.
struct FileFacts {
    bool exists = false;
    bool isFolder = false;
    QString name;        // the last part of the path ("/" for the root)
    QString folder;      // the folder that holds it
    QString type;        // the content's type as a reader knows it ("JPEG image (image/jpeg)")
    qint64 bytes = 0;
    QSize pixelSize;     // a picture's width and height; invalid for other files
    QDateTime modified;
    QString permissions; // "rw-r--r--", with the owner and the group
};

/// The facts of `path`, the pixel size read from the picture's header by `codec`.
FileFacts fileFacts(const QString &path, PictureCodec &codec);

/// The lines of the properties window, each a label and its value, numbers
/// and dates in the user's format.
QList<std::pair<QString, QString>> factLines(const FileFacts &facts, const QLocale &locale = QLocale::system());

} // namespace lumivex::platform

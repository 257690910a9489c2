#include "file_writing.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivex::platform {

bool replaceFileContents(const QString &path, const QByteArray &bytes)
{
    const QFileInfo target(path);
    if (target.isFile() && readFileContents(path) == bytes)
        return true;
    if (!QDir().mkpath(target.absolutePath()))
        return false;
    // A failed write makes commit() fail, and QSaveFile then drops its
    // temporary file: the old file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(bytes);
    return file.commit();
}

QByteArray readFileContents(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace lumivex::platform

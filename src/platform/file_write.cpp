#include "file_write.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace lumivex::platform {
namespace {

FileWriteResult failure(QString error) { return {false, std::move(error)}; }

// QSaveFile's own words for a folder that is not there are those of a
// missing file; say which folder it is.
QString openError(const QString &path, const QSaveFile &file)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    if (!folder.exists())
        return QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder.").arg(QDir::toNativeSeparators(folder.filePath()));
    if (QFileInfo(path).isDir())
        return QStringLiteral("%1 is a folder.").arg(QDir::toNativeSeparators(path));
    return file.errorString();
}

} // namespace

FileWriteResult writeFileAtomically(const QString &path, const ContentWriter &write)
{
    if (path.isEmpty())
        return failure(QStringLiteral("No file name was given."));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failure(openError(path, file));
    QString contentError;
    if (!write(file, contentError)) {
        const QString error = file.error() != QFileDevice::NoError ? file.errorString()
                              : contentError.isEmpty()             ? QStringLiteral("The content could not be made.")
                                                                   : contentError;
        file.cancelWriting(); // the temporary file goes with `file`
        return failure(error);
    }
    if (!file.commit())
        return failure(file.errorString());
    return {true, {}};
}

FileWriteResult writeFileAtomically(const QString &path, const QByteArray &bytes)
{
    return writeFileAtomically(path, [&bytes](QIODevice &device, QString &) {
        return device.write(bytes) == bytes.size();
    });
}

} // namespace lumivex::platform

#include "text_lines.h"

#include "file_names.h"

#include <QDir>
#include <QFileInfo>

namespace lumivex::platform {

QStringList readTextLines(const QString &path)
{
    // UTF-8 text, where a path's bytes that are not UTF-8 stay as they were
    // written (a file name from an old disk), so that it names its file again.
    const QString text = decodeFileName(readFileContents(path));
    if (text.isEmpty())
        return {};
    QStringList lines = text.split(u'\n');
    if (lines.last().isEmpty())
        lines.removeLast();
    for (QString &line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
    }
    return lines;
}

FileWriteResult writeTextLines(const QString &path, const QStringList &lines, WriteTarget target)
{
    const QString folder = QFileInfo(path).absolutePath();
    if (!QDir().mkpath(folder))
        return {false, QStringLiteral("The folder %1 cannot be made.").arg(QDir::toNativeSeparators(folder))};
    QByteArray bytes;
    for (const QString &line : lines) {
        if (!line.contains(u'\n') && !line.contains(u'\r'))
            bytes += encodeFileName(line);
        bytes += "\r\n";
    }
    return writeFileAtomically(path, bytes, target);
}

} // namespace lumivex::platform

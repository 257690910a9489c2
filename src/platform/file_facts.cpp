/*
 * Gathers what the properties window shows about a path. fileFacts reads existence, name, folder,
 * content type, modification time, permissions and, for anything but a folder, the byte count and
 * the picture size that `codec` reads from the header. factLines then turns those facts into label
 * and value pairs, with numbers and dates in the given locale's format.
 */
#include "file_facts.h"

#include "numbers.h"
#include "picture_codec.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace lumivex::platform {

namespace {

// "rwxr-x---" from the permission bits.
QString permissionText(QFile::Permissions permissions)
{
    // Owner, group, then other, each read, write, execute, so the text always has nine letters;
    // 0640 gives "rw-r-----".
    const std::pair<QFile::Permission, char> bits[] = {
        {QFile::ReadOwner, 'r'}, {QFile::WriteOwner, 'w'}, {QFile::ExeOwner, 'x'},
        {QFile::ReadGroup, 'r'}, {QFile::WriteGroup, 'w'}, {QFile::ExeGroup, 'x'},
        {QFile::ReadOther, 'r'}, {QFile::WriteOther, 'w'}, {QFile::ExeOther, 'x'},
    };
    QString text;
    for (const auto &[bit, letter] : bits)
        text += permissions.testFlag(bit) ? QLatin1Char(letter) : QLatin1Char('-');
    return text;
}

} // namespace

FileFacts fileFacts(const QString &path, PictureCodec &codec)
{
    FileFacts facts;
    const QFileInfo info(path);
    facts.exists = info.exists();
    facts.isFolder = info.isDir();
    const QString clean = info.absoluteFilePath();
    // The root has an empty file name, so it is named "/" and gets no folder.
    facts.name = info.isRoot() ? QStringLiteral("/") : QFileInfo(clean).fileName();
    facts.folder = info.isRoot() ? QString() : info.absolutePath();
    // A missing path stops here, with type, date, permissions, bytes and picture size all left
    // empty, zero or invalid.
    if (!facts.exists)
        return facts;
    const QMimeType type = QMimeDatabase().mimeTypeForFile(info);
    // "JPEG image (image/jpeg)" when the type has a comment, the bare type name when it has none.
    facts.type = type.comment().isEmpty() ? type.name() : type.comment() + QStringLiteral(" (") + type.name() + u')';
    facts.modified = info.lastModified();
    facts.permissions = permissionText(info.permissions()) + QStringLiteral(", owner ") + info.owner() +
                        QStringLiteral(", group ") + info.group();
    if (!facts.isFolder) {
        facts.bytes = info.size();
        // Only files reach the codec; a folder keeps an invalid pixelSize, which makes factLines
        // leave out the Picture line.
        facts.pixelSize = codec.headerSize(path);
    }
    return facts;
}

QList<std::pair<QString, QString>> factLines(const FileFacts &facts, const QLocale &locale)
{
    QList<std::pair<QString, QString>> lines;
    lines.append({QStringLiteral("Name:"), facts.name});
    lines.append({QStringLiteral("Folder:"), facts.folder});
    // A missing path gives exactly three lines: Name, Folder and Type.
    if (!facts.exists) {
        lines.append({QStringLiteral("Type:"), QStringLiteral("does not exist")});
        return lines;
    }
    lines.append({QStringLiteral("Type:"), facts.isFolder ? QStringLiteral("Folder") : facts.type});
    if (!facts.isFolder)
        lines.append({QStringLiteral("Size:"), kilobytesText(facts.bytes, locale) + QStringLiteral(" kB (") +
                                                  locale.toString(facts.bytes) + QStringLiteral(" bytes)")});
    if (facts.pixelSize.isValid())
        lines.append({QStringLiteral("Picture:"), locale.toString(facts.pixelSize.width()) + QStringLiteral(" \u00d7 ") +
                                                     locale.toString(facts.pixelSize.height()) +
                                                     QStringLiteral(" pixels")});
    lines.append({QStringLiteral("Modified:"), locale.toString(facts.modified, QLocale::LongFormat)});
    lines.append({QStringLiteral("Permissions:"), facts.permissions});
    return lines;
}

} // namespace lumivex::platform

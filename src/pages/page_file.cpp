/*
 * Turns pages into their file form and writes them to disk. PageBuilder puts a byte-order mark
 * first, then appends ASCII bytes as they are and text encoded to UTF-8. pageBytes() ends each
 * given line with CR LF, and writePage() hands the finished bytes to the atomic file write.
 */
#include "page_file.h"

#include "platform/file_names.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace lumivex::pages {

QString defaultPagePath()
{
    return platform::programFile(QStringLiteral("prevhtml.htm"));
}

QString gifViewerPagePath()
{
    return platform::programFile(QStringLiteral("gifview.tmp"));
}

platform::FileWriteResult writePage(const QString &path, const QByteArray &bytes)
{
    const QString folder = QFileInfo(path).absolutePath();
    // Only the program folder is created here; any other missing folder is left for the write to
    // fail on.
    if (QDir::cleanPath(folder) == platform::programFolder() && !QDir().mkpath(folder))
        return {false, QStringLiteral("The folder %1 cannot be created.").arg(folder)};
    return platform::writeFileAtomically(path, bytes, platform::WriteTarget::Output, platform::Flush::Lazily);
}

QByteArray fileAddressBytes(const QString &absolutePath)
{
    // An empty path still gives an address, one of just the root.
    if (absolutePath.isEmpty())
        return QByteArrayLiteral("file://localhost/");
    return QByteArrayLiteral("file://localhost") + platform::percentEncodedPath(absolutePath);
}

QString fileAddress(const QString &absolutePath)
{
    return QString::fromLatin1(fileAddressBytes(absolutePath));
}

QString relativeAddress(const QString &fileName)
{
    return QString::fromLatin1(platform::encodeFileName(fileName).toPercentEncoding());
}

QString htmlText(const QString &text)
{
    return platform::shownFileName(text).toHtmlEscaped();
}

PageBuilder::PageBuilder(qsizetype expectedBytes)
{
    // The reserve adds three bytes for the byte-order mark written first.
    bytes_.reserve(expectedBytes + 3);
    bytes_.append("\xEF\xBB\xBF");
}

PageBuilder &PageBuilder::operator<<(QStringView text)
{
    const qsizetype used = bytes_.size();
    bytes_.resize(used + 3 * text.size()); // the most UTF-8 a UTF-16 text takes
    char *const end = utf8_.appendToBuffer(bytes_.data() + used, text);
    // The buffer shrinks back to what the encoder wrote: "é", one UTF-16 unit, takes 3 bytes of
    // room and keeps 2.
    bytes_.resize(end - bytes_.constData());
    return *this;
}

QByteArray pageBytes(const QStringList &lines)
{
    PageBuilder page;
    for (const QString &line : lines)
        (page << line).endLine();
    return page.bytes();
}

} // namespace lumivex::pages

#include "page_file.h"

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
    if (QDir::cleanPath(folder) == platform::programFolder() && !QDir().mkpath(folder))
        return {false, QStringLiteral("The folder %1 cannot be created.").arg(folder)};
    return platform::writeFileAtomically(path, bytes);
}

QString fileAddress(const QString &absolutePath)
{
    if (absolutePath.isEmpty())
        return QStringLiteral("file://localhost/");
    return QStringLiteral("file://localhost") + QString::fromLatin1(QUrl::toPercentEncoding(absolutePath, "/"));
}

QString relativeAddress(const QString &fileName)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(fileName));
}

QString htmlText(const QString &text)
{
    return text.toHtmlEscaped();
}

QByteArray pageBytes(const QStringList &lines)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace lumivex::pages

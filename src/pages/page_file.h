#pragma once

#include "platform/file_write.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringConverter>
#include <QStringList>

namespace lumivex::pages {

/// The page the galleries write by default and the picture-on-background
/// page always writes: "prevhtml.htm" in the program folder.
QString defaultPagePath();

/// The animated-GIF viewer's page: "gifview.tmp" in the program folder. The
/// viewer deletes it when it closes.
QString gifViewerPagePath();

/// Writes a page's bytes whole or not at all (a temporary file renamed over
/// `path`), so a failed write keeps the page that was there; pages can be
/// made again, so the system writes them out to the disk in its own time.
/// The program folder is created when `path` lies in it and it is missing,
/// as for every file of the program's own; any other missing folder is an
/// error. The result says truthfully whether the page was written and why
/// not.
platform::FileWriteResult writePage(const QString &path, const QByteArray &bytes);

/// The address of a local file in a page: "file://localhost" followed by
/// the absolute path percent-encoded as a URL path (letters, digits, "-._~"
/// and "/" stay; a blank becomes %20, "#" %23, "%" %25, "<" %3C, non-ASCII
/// characters their UTF-8 bytes). An empty path gives "file://localhost/".
QString fileAddress(const QString &absolutePath);

/// A file name as an address relative to the page, percent-encoded the same way.
QString relativeAddress(const QString &fileName);

/// Text for a page's text and attribute values: & < > " become entities.
QString htmlText(const QString &text);

/// The file form of every page: UTF-8 with a byte-order mark, each line
/// ended by CR LF.
QByteArray pageBytes(const QStringList &lines);

/// A page made piece by piece straight into its file form (for pages of
/// many lines, without a text of each line on the way).
class PageBuilder {
public:
    explicit PageBuilder(qsizetype expectedBytes = 0);

    /// Appends UTF-8 bytes (ASCII literals, addresses) to the current line.
    PageBuilder &operator<<(QByteArrayView utf8)
    {
        bytes_.append(utf8);
        return *this;
    }
    /// Appends text to the current line.
    PageBuilder &operator<<(QStringView text);
    /// Ends the current line with CR LF.
    PageBuilder &endLine() { return *this << QByteArrayView("\r\n"); }

    const QByteArray &bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    QStringEncoder utf8_{QStringEncoder::Utf8};
};

/// fileAddress() as the ASCII bytes of the page.
QByteArray fileAddressBytes(const QString &absolutePath);

} // namespace lumivex::pages

#pragma once

#include <QByteArray>
#include <QSizeF>
#include <QString>

namespace lumivex::pages {

// Pages that show the current picture on the main window's background: the
// picture-on-background preview (written to defaultPagePath() and opened in
// the program's web browser) and the animated-GIF viewer's page (written to
// gifViewerPagePath()). Both are pure: the caller writes the bytes with
// writePage().

/// The main window's background: a picture tiled over the page when
/// `picture` is set, else the colour, a colour number (red + 256 × green +
/// 65536 × blue).
struct PageBackground {
    QString picture;
    quint32 colour = 0;
};

/// "#" and the colour as six upper-case hexadecimal digits in red, green,
/// blue order: 255 (pure red) gives "#FF0000", 8388608 (navy) "#000080".
QString htmlColour(quint32 colour);

/// The body tag of a page on `background`, links in "#3366FF":
/// <body bgcolor="#000000"link="#3366FF"vlink="#3366FF"alink="#3366FF">.
QString bodyTag(const PageBackground &background);

/// The picture as shown: its full path and its size on screen in pixels
/// (the zoom included, fractions kept: twips / 15).
struct ShownPicture {
    QString path;
    QSizeF size;
};

/// The picture-on-background preview page, titled "Zorvan Lumivex · Html
/// Preview": the picture at its shown size on the background, then links to
/// the picture and to the background picture (an empty link to
/// "file://localhost/" when the background is a colour).
QByteArray previewPage(const ShownPicture &picture, const PageBackground &background);

/// The animated-GIF viewer's page, titled with the file's name: the picture
/// at its shown size, each number preceded by one blank (width=" 213.3333").
QByteArray gifViewerPage(const ShownPicture &picture, const PageBackground &background);

} // namespace lumivex::pages

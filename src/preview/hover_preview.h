#pragma once

#include "platform/picture_codec.h"

#include <QImage>
#include <QPoint>
#include <QPointF>
#include <QSize>
#include <QSizeF>
#include <QString>

namespace lumivex::preview {

/// The picture the hover preview window shows and the window's size,
/// without the window (see HoverPreviewWindow). Geometry in twips.
class HoverPreview {
public:
    /// The longer side of a picture at most: 200 pixels.
    static constexpr double longestSide = 3000;
    /// The window's size while it shows the placeholder.
    static constexpr double placeholderSide = 780;
    /// How far right and below the pointer the window trails it.
    static constexpr double trail = 480;

    explicit HoverPreview(platform::PictureCodec &codec);

    /// Takes the picture of the file at `path`, decoded at its small size;
    /// the window takes its size (see previewSize). A file that is not a
    /// readable picture leaves no picture (the placeholder shows). Returns
    /// the picture's own size in pixels, invalid when it could not be read.
    QSize showFile(const QString &path);
    /// No picture: the placeholder shows.
    void clear();

    /// The picture, empty while the placeholder shows.
    const QImage &picture() const { return m_picture; }
    /// The window's size, the picture's or the placeholder's.
    QSizeF size() const;
    /// Where the window goes for the pointer at `pointer` (pixels on the
    /// screen): its top-left corner trails it.
    static QPointF placeFor(QPoint pointer);

private:
    platform::PictureCodec &m_codec;
    QImage m_picture;
    QSizeF m_size;
};

/// The picture the hover preview shows while it has none of a file.
QImage hoverPlaceholder();

} // namespace lumivex::preview

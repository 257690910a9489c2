#pragma once

#include "main_window_logic.h"

#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

namespace lumivex::app {

/// A control's place and size (twips) in whole pixels: where it is drawn.
QRect pixelRect(const view::ControlBox &box);
/// The picture's place and size (twips) in pixels.
QRectF pixelRect(const view::ImageControl &image);

/// Draws an image control's picture at its place and size (twips), with the
/// one-pixel frame of Visible Frame. The main window and the full-screen
/// window each own one: it keeps the last shrunk copy of the picture while
/// the picture and its size stay the same.
class PictureDrawer {
public:
    void draw(QPainter &painter, const view::ImageControl &image, bool frame);

private:
    qint64 m_scaledKey = 0;
    QSize m_scaledSize;
    QImage m_scaled;
};

/// Paints the main window's background over `area`: its colour, and its
/// background picture tiled at its own size from the top-left corner.
void paintBackground(QPainter &painter, const MainWindowLogic &logic, QRect area);

/// Draws a small picture stretched into `box` (twips) inside a one-pixel
/// frame: the corner preview and its full-screen copy.
void drawFramedPicture(QPainter &painter, const QImage &picture, const view::ControlBox &box);

} // namespace lumivex::app

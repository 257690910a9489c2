#include "edit_frames_drawing.h"

#include "view/twips.h"

namespace lumivex::edit {
namespace {

// The frame's pixels; the outline is drawn on its outermost ones.
QRect pixelRect(const view::ControlBox &frame)
{
    return QRect(qRound(view::toPixels(frame.left)), qRound(view::toPixels(frame.top)),
                 qRound(view::toPixels(frame.width)), qRound(view::toPixels(frame.height)));
}

QRect outline(const QRect &pixels)
{
    return pixels.adjusted(0, 0, pixels.width() > 1 ? -1 : 0, pixels.height() > 1 ? -1 : 0);
}

void drawTarget(QPainter &painter, const QRect &pixels)
{
    // The hatch in black, and again in white one pixel to the right.
    painter.setPen(Qt::NoPen);
    painter.setBrushOrigin(pixels.topLeft());
    painter.setBrush(QBrush(Qt::black, Qt::DiagCrossPattern));
    painter.drawRect(pixels);
    painter.setBrushOrigin(pixels.topLeft() + QPoint(1, 0));
    painter.setBrush(QBrush(Qt::white, Qt::DiagCrossPattern));
    painter.drawRect(pixels);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::black, 0));
    painter.drawRect(outline(pixels));
    if (pixels.width() > 2 && pixels.height() > 2) {
        painter.setPen(QPen(Qt::white, 0));
        painter.drawRect(outline(pixels.adjusted(1, 1, -1, -1)));
    }
}

void drawSelection(QPainter &painter, const QRect &pixels)
{
    // White under black dots: the dots alternate black and white.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 0));
    painter.drawRect(outline(pixels));
    painter.setPen(QPen(Qt::black, 0, Qt::DotLine));
    painter.drawRect(outline(pixels));
}

} // namespace

void drawEditFrames(QPainter &painter, const EditMode &mode)
{
    if (!mode.selectionFrame.visible && !mode.targetFrame.visible)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (mode.targetFrame.visible)
        drawTarget(painter, pixelRect(mode.targetFrame));
    if (mode.selectionFrame.visible)
        drawSelection(painter, pixelRect(mode.selectionFrame));
    painter.restore();
}

} // namespace lumivex::edit

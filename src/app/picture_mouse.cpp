/*
 * Routes the mouse over a picture area to one window's Handlers, in pixel positions turned into
 * twips. A press picks its target, checking the corner preview first, then the picture, then the
 * background. The target is kept in m_pressed, so that while a button is held the moves and the
 * release go to it wherever the pointer is. A drag in progress takes every move and release before
 * any routing. doubleClick sets m_doubleClicked, which the next release reads and clears. wheel
 * adds up turns in m_wheelTurned and hands out whole notches.
 */
#include "picture_mouse.h"

#include "picture_drawing.h"
#include "view/twips.h"

#include <QMouseEvent>
#include <QWheelEvent>

#include <cstdlib>

namespace lumivex::app {

using view::toTwips;

PictureMouse::PictureMouse(const view::ImageControl &picture, preview::CornerPreview &cornerPreview,
                           const view::ControlBox &cornerPreviewBox, Handlers &handlers)
    : m_picture(picture), m_cornerPreview(cornerPreview), m_cornerPreviewBox(cornerPreviewBox), m_handlers(handlers)
{
}

bool PictureMouse::onPicture(QPointF position) const
{
    const view::ImageControl &image = m_picture;
    // A hidden or disabled picture, or one with no image, counts as background, so presses on it
    // go to backgroundMouseDown.
    return image.visible && image.enabled && !image.picture.isNull() && pixelRect(image).contains(position);
}

bool PictureMouse::onCornerPreview(QPointF position) const
{
    // The place where the preview is drawn, frame included.
    const view::ControlBox &box = m_cornerPreviewBox;
    // The preview's box is in whole pixels, so the point is rounded before the test; the picture
    // test keeps fractions.
    return box.visible && m_cornerPreview.answersMouse() && pixelRect(box).contains(position.toPoint());
}

QPointF PictureMouse::inPicture(QPointF position) const
{
    const view::ImageControl &image = m_picture;
    // With a button held, move passes this for the captured picture wherever the pointer is, so
    // the result can be negative or beyond the picture's size.
    return QPointF(toTwips(position.x()) - image.left, toTwips(position.y()) - image.top);
}

void PictureMouse::press(const QMouseEvent &event)
{
    const QPointF position = event.position();
    // Tested before the picture, so a preview lying over the picture takes the press.
    if (onCornerPreview(position)) {
        m_pressed = Target::CornerPreview;
        m_handlers.cornerPreviewMouseDown(event.button());
    } else if (onPicture(position)) {
        m_pressed = Target::Picture;
        const QPointF at = inPicture(position);
        m_handlers.pictureMouseDown(event.button(), event.modifiers(), at.x(), at.y());
    } else {
        m_pressed = Target::Background;
        m_handlers.backgroundMouseDown(event.button(), event.modifiers());
    }
}

void PictureMouse::move(const QMouseEvent &event)
{
    const QPointF position = event.position();
    if (m_handlers.dragging()) {
        // Window twips, not picture twips: dragging() skips all routing.
        m_handlers.dragOver(toTwips(position.x()), toTwips(position.y()));
        return;
    }
    const bool held = event.buttons() != Qt::NoButton;
    // Held: the press's target, even off it. Released: whatever lies under the pointer now.
    const bool preview = held ? m_pressed == Target::CornerPreview : onCornerPreview(position);
    const bool picture = held ? m_pressed == Target::Picture : onPicture(position);
    if (preview) {
        m_handlers.cornerPreviewMouseMove(event.buttons());
    } else if (picture) {
        const QPointF at = inPicture(position);
        m_handlers.pictureMouseMove(event.buttons(), event.modifiers(), at.x(), at.y());
    } else {
        m_handlers.backgroundMouseMove(event.buttons());
    }
}

void PictureMouse::release(const QMouseEvent &event)
{
    const QPointF position = event.position();
    if (m_handlers.dragging()) {
        m_handlers.dragDrop(toTwips(position.x()), toTwips(position.y()));
        m_pressed = Target::None;
        return;
    }
    const Target pressed = m_pressed;
    // Cleared only when no button remains, so letting go of one of two held buttons keeps the
    // capture for the other.
    if (event.buttons() == Qt::NoButton)
        m_pressed = Target::None;
    const bool doubleClicked = m_doubleClicked;
    m_doubleClicked = false;
    // A press on the corner preview, or none recorded, gets no release handler.
    if (pressed == Target::Picture) {
        m_handlers.pictureMouseUp(event.button(), event.modifiers());
        // A click is a release over the control that took the press.
        if (onPicture(position) && !doubleClicked)
            m_handlers.pictureClick();
    } else if (pressed == Target::Background) {
        m_handlers.backgroundMouseUp(event.button());
        // A background click needs the left button and a release off the picture.
        if (!onPicture(position) && !doubleClicked && event.button() == Qt::LeftButton)
            m_handlers.backgroundClick();
    }
}

void PictureMouse::doubleClick(const QMouseEvent &event)
{
    // The second press of a double-click raises the double-click instead of
    // a press, and its release no click.
    m_doubleClicked = true;
    if (onCornerPreview(event.position())) {
        m_pressed = Target::CornerPreview;
        if (event.button() == Qt::LeftButton)
            m_cornerPreview.doubleClick();
    } else if (onPicture(event.position())) {
        m_pressed = Target::Picture;
        m_handlers.pictureDoubleClick();
    } else {
        m_pressed = Target::Background;
        if (event.button() == Qt::LeftButton)
            m_handlers.backgroundDoubleClick();
    }
}

void PictureMouse::wheel(const QWheelEvent &event)
{
    const int turned = event.angleDelta().y();
    if (turned == 0)
        return;
    // A turn the other way starts counting afresh.
    if ((turned > 0) != (m_wheelTurned > 0))
        m_wheelTurned = 0;
    m_wheelTurned += turned;
    constexpr int notch = 120;
    // Division truncates toward zero and the remainder keeps its sign: 200 gives one step and
    // keeps 80; a further 40 makes 120, one more step; −250 gives two downward steps and keeps
    // −10.
    const int steps = m_wheelTurned / notch;
    m_wheelTurned -= steps * notch;
    const QPointF position = event.position();
    for (int step = 0; step < std::abs(steps); ++step)
        m_handlers.wheelStep(steps > 0, event.modifiers(), toTwips(position.x()), toTwips(position.y()));
}

} // namespace lumivex::app

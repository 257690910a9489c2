#pragma once

#include "preview/corner_preview.h"
#include "view/image_view.h"

#include <QPointF>
#include <Qt>

class QMouseEvent;
class QWheelEvent;

namespace lumivex::app {

/// The mouse over an area that shows a picture, the background around it and
/// the corner preview: the image area of the main window and the full-screen
/// window. It finds the control under the pointer and passes each event on
/// to that control's handler, as the controls would take it: the control
/// that took a press receives the moves and the release while a button is
/// held, a click is a release over that control, and the second press of a
/// double-click raises a double-click and its release no click.
class PictureMouse {
public:
    /// The handlers of one window's controls. Picture coordinates are twips
    /// inside the picture, drag coordinates twips inside the window.
    class Handlers {
    public:
        virtual ~Handlers() = default;

        virtual bool dragging() const = 0;
        virtual void dragOver(double x, double y) = 0;
        virtual void dragDrop(double x, double y) = 0;

        virtual void pictureMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y) = 0;
        virtual void pictureMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y) = 0;
        virtual void pictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
        virtual void pictureClick() = 0;
        virtual void pictureDoubleClick() = 0;

        virtual void backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) = 0;
        virtual void backgroundMouseMove(Qt::MouseButtons buttons) = 0;
        virtual void backgroundMouseUp(Qt::MouseButton button) = 0;
        virtual void backgroundClick() = 0;
        virtual void backgroundDoubleClick() = 0;

        /// One notch of the wheel, turned away from the user (`up`) or
        /// towards them, with the pointer at x, y (twips in the window).
        virtual void wheelStep(bool up, Qt::KeyboardModifiers modifiers, double x, double y) = 0;

        virtual void cornerPreviewMouseDown(Qt::MouseButton button) = 0;
        virtual void cornerPreviewMouseMove(Qt::MouseButtons buttons) = 0;
    };

    /// `picture` and `cornerPreviewBox` are the window's own copies of the
    /// picture and of the corner preview's box; they are read at each event.
    PictureMouse(const view::ImageControl &picture, preview::CornerPreview &cornerPreview,
                 const view::ControlBox &cornerPreviewBox, Handlers &handlers);

    void press(const QMouseEvent &event);
    void move(const QMouseEvent &event);
    void release(const QMouseEvent &event);
    void doubleClick(const QMouseEvent &event);
    /// The wheel: its turns are added up (a fine-grained wheel or a touchpad
    /// sends parts of a notch) and each whole notch of 120 eighths of a
    /// degree is one step.
    void wheel(const QWheelEvent &event);

private:
    /// True when the point lies on the shown, enabled picture.
    bool onPicture(QPointF position) const;
    /// True when the point lies on the corner preview while it answers the mouse.
    bool onCornerPreview(QPointF position) const;
    QPointF inPicture(QPointF position) const; // twips inside the picture

    const view::ImageControl &m_picture;
    preview::CornerPreview &m_cornerPreview;
    const view::ControlBox &m_cornerPreviewBox;
    Handlers &m_handlers;

    // Where the last press went while a button is held: the picture or the
    // background receives the moves and the release, as a captured control would.
    enum class Target { None, Picture, Background, CornerPreview };
    Target m_pressed = Target::None;
    bool m_doubleClicked = false;
    int m_wheelTurned = 0; // eighths of a degree not yet taken as a step
};

} // namespace lumivex::app

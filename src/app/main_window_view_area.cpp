#include "main_window.h"

#include "edit/qt/edit_frames_drawing.h"
#include "view/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>
#include <QWindow>

#include <cstdio>
#include <ctime>
#include <utility>

namespace lumivex::app {

// The image area: its drawing, and its mouse passed to the picture's
// movement, the layout and the corner preview.

namespace {

// The image area's controls: the picture answers with the picture's
// movement, the background with the layout's handlers.
class ImageAreaMouseHandlers final : public PictureMouse::Handlers {
public:
    ImageAreaMouseHandlers(MainWindowLogic &logic, QWidget &area) : m_logic(logic), m_area(area) {}

    bool dragging() const override { return m_logic.movement.dragging(); }
    void dragOver(double x, double y) override { m_logic.movement.dragOver(x, y); }
    void dragDrop(double x, double y) override { m_logic.movement.dragDrop(x, y); }

    void pictureMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers, double x, double y) override
    {
        m_logic.movement.imageMouseDown(button, modifiers, x, y);
    }
    void pictureMouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers, double x, double y) override
    {
        m_logic.movement.imageMouseMove(buttons, modifiers, x, y);
    }
    void pictureMouseUp(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override
    {
        m_logic.movement.imageMouseUp(button, modifiers);
    }
    void pictureClick() override { m_logic.movement.imageClick(); }
    void pictureDoubleClick() override { m_logic.movement.imageDoubleClick(); }

    void backgroundMouseDown(Qt::MouseButton button, Qt::KeyboardModifiers modifiers) override
    {
        m_logic.layout.backgroundMouseDown(button, modifiers);
    }
    void backgroundMouseMove(Qt::MouseButtons buttons) override
    {
        m_logic.layout.backgroundMouseMove(buttons);
        // Dragging the background moves the whole window.
        if (buttons & Qt::LeftButton) {
            if (QWindow *handle = m_area.window()->windowHandle())
                handle->startSystemMove();
        }
    }
    void backgroundMouseUp(Qt::MouseButton button) override { m_logic.layout.backgroundMouseUp(button); }
    void backgroundClick() override { m_logic.layout.backgroundClick(); }
    void backgroundDoubleClick() override { m_logic.layout.backgroundDoubleClick(); }

    // The wheel steps through the folder as Down and Up in the file list do;
    // with Ctrl it zooms, keeping the point under the pointer.
    void wheelStep(bool up, Qt::KeyboardModifiers modifiers, double x, double y) override
    {
        if (modifiers & Qt::ControlModifier)
            m_logic.movement.wheelZoom(up, x, y);
        else
            m_logic.navigator.arrowStep(!up);
    }

    void cornerPreviewMouseDown(Qt::MouseButton button) override { m_logic.cornerPreview.mouseDown(button); }
    void cornerPreviewMouseMove(Qt::MouseButtons buttons) override { m_logic.cornerPreview.mouseMove(buttons); }

private:
    MainWindowLogic &m_logic;
    QWidget &m_area;
};

} // namespace

ViewArea::ViewArea(MainWindowLogic &logic, QWidget *parent)
    : QWidget(parent), m_logic(logic), m_mouseHandlers(std::make_unique<ImageAreaMouseHandlers>(logic, *this)),
      m_mouse(logic.view.image, logic.cornerPreview, logic.cornerPreview.box, *m_mouseHandlers)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

void ViewArea::mousePressEvent(QMouseEvent *event)
{
    m_mouse.press(*event);
}

void ViewArea::mouseMoveEvent(QMouseEvent *event)
{
    m_mouse.move(*event);
}

void ViewArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_mouse.release(*event);
}

void ViewArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    m_mouse.doubleClick(*event);
}

void ViewArea::wheelEvent(QWheelEvent *event)
{
    // The open bar's lists scroll with the wheel themselves; a turn they do
    // not take (a list at its end) comes here and goes no further.
    if (childAt(event->position().toPoint())) {
        event->accept();
        return;
    }
    m_mouse.wheel(*event);
    event->accept();
}

void ViewArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit sizeChanged();
}

void ViewArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBackground(painter, m_logic, rect());
    const bool pictureDrawn = m_logic.view.image.visible && !m_logic.view.image.picture.isNull();
    if (m_logic.view.image.visible)
        drawPicture(painter, m_logic.view.image);
    // The open bar's controls touch one another, but a style may leave a
    // control's outer device pixels unpainted: the bar's own colour shows
    // there, not the picture under it.
    const view::ControlBox *openBar[] = {&m_logic.layout.driveListBox, &m_logic.layout.folderListBox,
                                         &m_logic.layout.seePictureBox, &m_logic.layout.fileListBox};
    for (const view::ControlBox *box : openBar)
        painter.fillRect(pixelRect(*box), palette().window());
    if (m_logic.appearance.logoBox.visible && !m_logic.appearance.logoPicture.isNull())
        painter.drawImage(pixelRect(m_logic.appearance.logoBox).topLeft(), m_logic.appearance.logoPicture);
    if (m_logic.cornerPreview.box.visible)
        drawFramedPicture(painter, m_logic.cornerPreview.picture(), m_logic.cornerPreview.box);
    edit::drawEditFrames(painter, m_logic.editMode);
    // Heard once the frame has gone to the screen.
    if (!std::exchange(m_painted, true))
        QMetaObject::invokeMethod(this, [this] { m_logic.firstPaintDone(); }, Qt::QueuedConnection);
    if (pictureDrawn && !std::exchange(m_pictureDrawn, true))
        QMetaObject::invokeMethod(this, &ViewArea::reportFirstPicture, Qt::QueuedConnection);
}

void ViewArea::reportFirstPicture()
{
    // LUMIVEX_REPORT_FIRST_PICTURE=1 prints when the first picture is on
    // screen (CLOCK_MONOTONIC), for the benchmark's start-up figures.
    if (qEnvironmentVariableIntValue("LUMIVEX_REPORT_FIRST_PICTURE") != 1)
        return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::fprintf(stderr, "lumivex: first picture on screen at %lld ns\n",
                 static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec);
    std::fflush(stderr);
}


void ViewArea::drawPicture(QPainter &painter, const view::ImageControl &image)
{
    m_drawer.draw(painter, image, m_logic.menus.checked(MenuItem::VisibleFrame));
}

} // namespace lumivex::app

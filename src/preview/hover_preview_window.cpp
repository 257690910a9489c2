/*
 * A frameless tool window that stays on top, takes neither focus nor input and shows the hover
 * preview beside the pointer. showFile() and showPlaceholder() set the picture in HoverPreview,
 * and showAtPointer() resizes the window to its size and places it. While shown, a 16 ms timer
 * calls follow(), which moves it to the first place in placeFor() that covers none of the controls
 * given to keepClearOf(). Where the pointer's position is not known, as under Wayland, it sits
 * beside the owner window instead.
 */
#include "hover_preview_window.h"

#include "view/twips.h"

#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>

namespace lumivex::preview {

namespace {

// About once a frame of a 60 Hz display.
constexpr int followIntervalMs = 16;

// Wayland tells a program where the pointer is only over its own windows.
bool pointerPositionKnown()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

HoverPreviewWindow::HoverPreviewWindow(QWidget *owner, platform::PictureCodec &codec)
    : QWidget(owner ? owner->window() : nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                                                     Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput),
      m_owner(owner), m_preview(codec), m_placeholder(hoverPlaceholder())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    if (owner)
        setWindowIcon(owner->window()->windowIcon());
    m_followTimer.setInterval(followIntervalMs);
    connect(&m_followTimer, &QTimer::timeout, this, &HoverPreviewWindow::follow);
}

void HoverPreviewWindow::setBackgroundColour(const QColor &colour)
{
    m_background = colour;
    update();
}

QSize HoverPreviewWindow::showFile(const QString &path)
{
    const QSize own = m_preview.showFile(path);
    showAtPointer();
    return own;
}

void HoverPreviewWindow::showPlaceholder()
{
    m_preview.clear();
    showAtPointer();
}

void HoverPreviewWindow::keepClearOf(const QList<QWidget *> &controls)
{
    // Held as QPointers, so a control deleted later is null and placeFor skips it.
    m_keepClear.clear();
    for (QWidget *control : controls)
        m_keepClear.append(control);
}

QPoint HoverPreviewWindow::placeFor(QPoint pointer) const
{
    const QPointF trailing = HoverPreview::placeFor(pointer);
    const QPoint belowRight(qRound(view::toPixels(trailing.x())), qRound(view::toPixels(trailing.y())));
    // The trail in pixels, recovered from the below-right place so the other places mirror it.
    const int trail = belowRight.x() - pointer.x();
    const int left = pointer.x() - trail - width();
    const int above = pointer.y() - trail - height();
    // Below-right, below-left, above-right, above-left of the pointer. Pointer (500, 400), trail
    // 32, window 100 by 80: (532, 432), (368, 432), (532, 288), (368, 288).
    QList<QPoint> places = {belowRight, {left, belowRight.y()}, {belowRight.x(), above}, {left, above}};
    if (m_owner) {
        const QRect owner = m_owner->window()->frameGeometry();
        // Last, 8 pixels right of the owner window's frame, level with its top.
        places.append({owner.right() + 8, owner.top()});
    }
    for (const QPoint &place : places) {
        const QRect covered(place, size());
        const bool coversOne = std::any_of(m_keepClear.begin(), m_keepClear.end(), [&](const QPointer<QWidget> &control) {
            return control && control->isVisible() &&
                   covered.intersects(QRect(control->mapToGlobal(QPoint(0, 0)), control->size()));
        });
        if (!coversOne)
            return place;
    }
    // Every place covers a control: below-right all the same.
    return belowRight;
}

void HoverPreviewWindow::showAtPointer()
{
    const QSizeF size = m_preview.size();
    // At least one pixel each way, so an empty size still gives a window.
    resize(qMax(1, qRound(view::toPixels(size.width()))), qMax(1, qRound(view::toPixels(size.height()))));
    // Placed before show(), so it first appears where it belongs.
    follow();
    show();
    update();
}

void HoverPreviewWindow::follow()
{
    if (pointerPositionKnown()) {
        move(placeFor(QCursor::pos()));
    } else if (m_owner) {
        const QRect owner = m_owner->window()->frameGeometry();
        move(owner.right() + 8, owner.top());
    }
}

void HoverPreviewWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The follow timer runs only while the window is shown.
    m_followTimer.start();
}

void HoverPreviewWindow::hideEvent(QHideEvent *event)
{
    m_followTimer.stop();
    QWidget::hideEvent(event);
}

bool HoverPreviewWindow::event(QEvent *event)
{
    // Should the window system give it the focus all the same, it goes back.
    if (event->type() == QEvent::WindowActivate && m_owner)
        m_owner->activateWindow();
    return QWidget::event(event);
}

void HoverPreviewWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        hide();
    else
        QWidget::keyPressEvent(event);
}

void HoverPreviewWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_background);
    const QImage &picture = m_preview.picture();
    if (picture.isNull()) {
        // The placeholder at its own size.
        painter.drawImage((width() - m_placeholder.width()) / 2, (height() - m_placeholder.height()) / 2,
                          m_placeholder);
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The picture is stretched over the whole window, whose size previewSize derived from the
    // picture's own size.
    painter.drawImage(rect(), picture);
}

} // namespace lumivex::preview

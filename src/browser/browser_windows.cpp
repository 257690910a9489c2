/*
 * Provides the Qt windows for two web views, each a thin shell over a model object (GifViewer,
 * MiniBrowser) that keeps places in twips and emits changed. Each window converts the model's twip
 * rectangles to pixels and applies them again in sync whenever the model changes. User input goes
 * back to the model: mouse actions on the frame bars, keys, address edits and closing. Both
 * windows build their view through makeWebView, which falls back to a label and a null page when
 * the web engine cannot be loaded, and the code here checks that pointer before it uses the page.
 */
#include "browser_windows.h"

#include "web_engine_loader.h"
#include "web_page.h"
#include "platform/file_write.h"
#include "platform/qt/small_windows.h"
#include "view/twips.h"

#include <QCloseEvent>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>

namespace lumivex::browser {
namespace {

using view::toPixels;
using view::twipsPerPixel;

QRect pixelRect(const QRectF &twips)
{
    // Each edge and size is rounded on its own, so adding the rounded left and width may miss the
    // rounded right edge by a pixel.
    return QRect(qRound(toPixels(twips.left())), qRound(toPixels(twips.top())), qRound(toPixels(twips.width())),
                 qRound(toPixels(twips.height())));
}

QPointF twipsOf(QPointF pixels)
{
    return pixels * twipsPerPixel;
}

QColor colourOf(quint32 number)
{
    // Red is the number's low byte, green the next byte and blue the third, so 0x0000FF is pure
    // red; the top byte is ignored.
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

/// A web view from the web engine module, or a label saying why there is none.
QWidget *makeWebView(QWidget *parent, const WebPageEvents &events, const WebPageOptions &options, WebPage *&page)
{
    QString error;
    // The label shows the text that webEngine left in error when it gave no engine.
    if (WebEngine *engine = webEngine(&error)) {
        page = engine->createPage(parent, events, options);
        return page->widget();
    }
    page = nullptr;
    auto *label = new QLabel(QStringLiteral("The web engine could not be loaded: ") + error, parent);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// One bar of the GIF viewer's frame.
class FrameBar final : public QWidget {
public:
    FrameBar(GifViewer &viewer, GifViewer::Bar bar, QWidget *parent) : QWidget(parent), m_viewer(viewer), m_bar(bar)
    {
        // Mouse tracking lets mouseMoveEvent switch the cursor while no button is held.
        setMouseTracking(true);
        setCursor(Qt::SizeAllCursor);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), colourOf(m_viewer.frameColour()));
        if (m_bar == GifViewer::Bar::Right) {
            // The tiny "X" at the top that closes the viewer.
            painter.setPen(QColor(255, 255, 255));
            // The X is at most 5 pixels square and shrinks to a narrower bar: a 3-pixel bar draws
            // from 0 to 2.
            const int size = qMin(width(), 5) - 1;
            painter.drawLine(0, 0, size, size);
            painter.drawLine(0, size, size, 0);
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        const QPointF at = twipsOf(event->position());
        // A left press on the bar's closing spot closes the viewer instead of arming a drag.
        if (event->button() == Qt::LeftButton && m_viewer.closesOnPress(m_bar, at)) {
            m_viewer.close();
            return;
        }
        // Only a left press arms a drag; any other button disarms it.
        m_pressed = event->button() == Qt::LeftButton;
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        const QPointF at = twipsOf(event->position());
        setCursor(m_viewer.arrowPointerAt(m_bar, at) ? Qt::ArrowCursor : Qt::SizeAllCursor);
        if (!(event->buttons() & Qt::LeftButton) || !m_pressed)
            return;
        const QPointF pointer = twipsOf(event->globalPosition());
        // The first held move starts the model's drag at the global pointer. If the window system
        // accepts a system move, it takes over and the model's drag ends at once; otherwise later
        // moves go to dragTo.
        if (!m_viewer.dragging()) {
            m_viewer.beginDrag(pointer);
            // The window manager moves the window where it can.
            if (window()->windowHandle() && window()->windowHandle()->startSystemMove()) {
                m_viewer.endDrag();
                m_pressed = false;
            }
            return;
        }
        m_viewer.dragTo(pointer);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        m_pressed = false;
        // Ending the drag on a left release and closing on a right release both go through the
        // model.
        if (event->button() == Qt::LeftButton)
            m_viewer.endDrag();
        else if (event->button() == Qt::RightButton)
            m_viewer.close();
    }
    void mouseDoubleClickEvent(QMouseEvent *) override { m_viewer.close(); }

private:
    GifViewer &m_viewer;
    GifViewer::Bar m_bar;
    bool m_pressed = false;
};

} // namespace

// ------------------------------------------------------------ GifViewerWindow

GifViewerWindow::GifViewerWindow(GifViewer &viewer, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_viewer(viewer)
{
    // The viewer appears without taking the focus from the window below it.
    setAttribute(Qt::WA_ShowWithoutActivating);
    WebPageEvents events;
    // The handler reads m_page when the load ends, and that pointer is null when no engine could
    // be loaded.
    events.loadFinished = [this] {
        if (m_page)
            m_viewer.pageLoaded(m_page->title());
    };
    QWidget *view = makeWebView(this, events, WebPageOptions{false}, m_page);
    view->setGeometry(pixelRect(m_viewer.webViewRect()));
    const GifViewer::Bar bars[] = {GifViewer::Bar::Top, GifViewer::Bar::Bottom, GifViewer::Bar::Left,
                                   GifViewer::Bar::Right};
    // sync raises each bar afterwards, so the bars lie above the web view.
    for (int i = 0; i < 4; ++i)
        m_bars[i] = new FrameBar(viewer, bars[i], this);
    connect(&viewer, &GifViewer::changed, this, &GifViewerWindow::sync);
    // sync runs once here for the first geometry, then on each changed signal.
    sync();

    if (m_page) {
        // The page's name does not say it is HTML: the view is given its
        // text as the page at that address.
        const QUrl address = QUrl::fromLocalFile(m_viewer.pageAddress());
        QFile page(m_viewer.pageAddress());
        // When the file cannot be opened by openRegularFile, the view loads the address itself.
        if (platform::openRegularFile(page))
            m_page->showHtml(page.readAll(), address);
        else
            m_page->load(address);
    }
}

void GifViewerWindow::sync()
{
    const QRect place = pixelRect(m_viewer.windowRect());
    setGeometry(place);
    const GifViewer::Bar bars[] = {GifViewer::Bar::Top, GifViewer::Bar::Bottom, GifViewer::Bar::Left,
                                   GifViewer::Bar::Right};
    for (int i = 0; i < 4; ++i) {
        // The far bars stay at the window's far edges in whole pixels.
        QRect bar = pixelRect(m_viewer.barRect(bars[i]));
        // For example, a window 300 pixels high puts the bottom bar's last row at 299, whatever
        // its own rounded rectangle said.
        if (bars[i] == GifViewer::Bar::Bottom)
            bar.moveBottom(place.height() - 1);
        if (bars[i] == GifViewer::Bar::Right)
            bar.moveRight(place.width() - 1);
        m_bars[i]->setGeometry(bar);
        m_bars[i]->raise();
    }
    if (m_page)
        m_page->widget()->setToolTip(m_viewer.toolTip());
}

void GifViewerWindow::closeEvent(QCloseEvent *event)
{
    // Closing the window is reported to the model, which owns the viewer's state.
    m_viewer.close();
    QWidget::closeEvent(event);
}

void GifViewerWindow::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
        m_viewer.close();
    else
        QWidget::keyPressEvent(event);
}

// ---------------------------------------------------------- MiniBrowserWindow

MiniBrowserWindow::MiniBrowserWindow(MiniBrowser &browser, QWidget *parent) : QWidget(parent), m_browser(browser)
{
    m_back = new QPushButton(QStringLiteral("< &Back"), this);
    m_next = new QPushButton(QStringLiteral("&Next >"), this);
    m_address = new QComboBox(this);
    m_address->setEditable(true);
    // With NoInsert, typed addresses are not added by the box; its items come only from the
    // model's list in sync.
    m_address->setInsertPolicy(QComboBox::NoInsert);
    // The box passes its keys to its line edit directly, past the line
    // edit's filters: Enter is caught on both.
    m_address->installEventFilter(this);
    m_address->lineEdit()->installEventFilter(this);
    WebPageEvents events;
    events.loadStarted = [this] { m_browser.loadStarted(); };
    events.loadFinished = [this] { m_browser.loadFinished(); };
    events.titleChanged = [this] { m_browser.titleChanged(); };
    m_view = makeWebView(this, events, WebPageOptions{true}, m_page);

    connect(m_back, &QPushButton::clicked, &m_browser, &MiniBrowser::back);
    connect(m_next, &QPushButton::clicked, &m_browser, &MiniBrowser::forward);
    // Choosing an item first stores it as the address, then navigates to it.
    connect(m_address, &QComboBox::textActivated, this, [this](const QString &text) {
        m_browser.setAddress(text);
        m_browser.navigate();
    });
    // Each edit only updates the model's address, without navigating.
    connect(m_address, &QComboBox::editTextChanged, this, [this](const QString &text) { m_browser.setAddress(text); });
    connect(&m_browser, &MiniBrowser::changed, this, &MiniBrowserWindow::sync);

    // Maximised; as large as the screen also where no window manager
    // maximises it.
    if (const QScreen *shownOn = screen())
        setGeometry(shownOn->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    // The model learns of the window before it gets the page, and sync then shows its caption and
    // list.
    m_browser.windowShown();
    m_browser.setPage(m_page);
    sync();
}

MiniBrowserWindow::~MiniBrowserWindow()
{
    // Clearing the page here leaves the model no page of this destroyed window.
    m_browser.setPage(nullptr);
}

void MiniBrowserWindow::sync()
{
    setWindowTitle(m_browser.caption());
    const QStringList list = m_browser.addressList();
    QStringList shown;
    // The items are rebuilt only when they differ from the model's list, so a sync does not clear
    // the box each time.
    for (int i = 0; i < m_address->count(); ++i)
        shown << m_address->itemText(i);
    // Signals are blocked so that clear, addItems and setEditText do not echo back through
    // editTextChanged into setAddress.
    const QSignalBlocker blocker(m_address);
    if (shown != list) {
        m_address->clear();
        m_address->addItems(list);
    }
    if (m_address->currentText() != m_browser.address())
        m_address->setEditText(m_browser.address());
}

void MiniBrowserWindow::layOut()
{
    const MiniBrowser::Layout places =
        MiniBrowser::layoutFor(QSizeF(width() * twipsPerPixel, height() * twipsPerPixel));
    m_back->setGeometry(pixelRect(places.back));
    m_next->setGeometry(pixelRect(places.next));
    m_address->setGeometry(pixelRect(places.address));
    m_view->setGeometry(pixelRect(places.view));
}

void MiniBrowserWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void MiniBrowserWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    keepOnScreen();
}

void MiniBrowserWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        keepOnScreen();
}

void MiniBrowserWindow::keepOnScreen()
{
    // Once the window system has framed it.
    QTimer::singleShot(0, this, [this] { platform::bringOntoScreen(this); });
}

void MiniBrowserWindow::closeEvent(QCloseEvent *event)
{
    m_browser.windowClosed();
    QWidget::closeEvent(event);
}

bool MiniBrowserWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Enter loads the address box's text, whether or not it is in the list
    // (the box would only take texts of its list).
    if ((watched == m_address || watched == m_address->lineEdit()) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_browser.setAddress(m_address->currentText());
            m_browser.navigate();
            // Returning true consumes Enter, so the box does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivex::browser

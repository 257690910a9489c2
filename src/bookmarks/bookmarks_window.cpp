#include "bookmarks_window.h"

#include "platform/qt/small_windows.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>

namespace lumivex::bookmarks {

BookmarksWindow::BookmarksWindow(Bookmarks &bookmarks, QWidget *parent)
    : QWidget(parent, Qt::Dialog), m_bookmarks(bookmarks)
{
    setFixedSize(platform::pixelRect(0, 0, 4980, 5550).size());
    m_list = new platform::ListWidgetWithoutAutoSelection(this);
    m_list->setGeometry(platform::pixelRect(83, 84, 4815, 4935));
    m_list->setContextMenuPolicy(Qt::CustomContextMenu);
    m_list->viewport()->setMouseTracking(true);
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_action = new QPushButton(this);
    m_action->setGeometry(platform::pixelRect(1523, 5091, 1935, 375));
    m_action->setAutoDefault(false);
    m_action->installEventFilter(this);
    for (int row = 0; row < slotCount; ++row)
        m_list->addItem(QString());
    fitAllSlots();

    connect(m_action, &QPushButton::clicked, this, [this] { m_bookmarks.runAction(platform::selectedRow(*m_list)); });
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] { m_bookmarks.runAction(platform::selectedRow(*m_list)); });
    connect(m_list, &QListWidget::customContextMenuRequested, this, [this] { showPopupMenu(); });
    connect(&m_bookmarks, &Bookmarks::changed, this, &BookmarksWindow::sync);
    platform::moveAndCloseByBackground(this);

    // Centred on the screen when it opens.
    if (const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    sync();
    // The keys go to the list from the first moment the window shows.
    m_list->setFocus();
}

void BookmarksWindow::fitAllSlots()
{
    // The list's room holds the 25 slots, one row each, with no scroll bar:
    // a scroll bar for the last row or two has a thumb covering nearly its
    // whole track, and its bare end reads as a small thumb at the opposite
    // end of the list. A long path is cut at the list's right edge and read
    // whole in the tooltip, so there is no horizontal scroll bar either.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setUniformItemSizes(true);
    const int rowRoom = (m_list->height() - 2 * m_list->frameWidth()) / slotCount;
    // Where the text is taller than a row's room, the list's text is made
    // smaller until a row fits, down to a size still readable.
    constexpr qreal smallestPointSize = 6.0;
    QFont font = m_list->font();
    while (m_list->sizeHintForRow(0) > rowRoom) {
        const qreal pointSize = font.pointSizeF() > 0 ? font.pointSizeF() : QFontInfo(font).pointSizeF();
        if (pointSize - 0.25 < smallestPointSize)
            break;
        font.setPointSizeF(pointSize - 0.25);
        m_list->setFont(font);
    }
}

void BookmarksWindow::sync()
{
    setWindowTitle(m_bookmarks.caption());
    m_action->setText(m_bookmarks.actionCaption());
    const QStringList &texts = m_bookmarks.slotTexts();
    // An empty slot is a blank row as high as the others.
    for (int row = 0; row < slotCount; ++row)
        m_list->item(row)->setText(texts.value(row).isEmpty() ? QStringLiteral(" ") : texts.value(row));
}

void BookmarksWindow::showPopupMenu()
{
    const int row = platform::selectedRow(*m_list);
    const PopupItems items = m_bookmarks.popupItems(row);
    QMenu menu(this);
    QAction *action = menu.addAction(m_bookmarks.actionCaption(), this, [this, row] { m_bookmarks.runAction(row); });
    action->setEnabled(items.action);
    menu.setDefaultAction(action);
    menu.addAction(QStringLiteral("&Remove"), this, [this, row] { m_bookmarks.removeSlot(row); })
        ->setEnabled(items.remove);
    menu.addAction(QStringLiteral("Remove &All"), this, [this] { m_bookmarks.removeAll(); })
        ->setEnabled(items.removeAll);
    menu.addAction(QStringLiteral("&Send to Clipboard"), this, [this, row] { m_bookmarks.sendToClipboard(row); })
        ->setEnabled(items.sendToClipboard);
    if (items.getFromClipboardShown) {
        menu.addAction(QStringLiteral("&Get from Clipboard"), this, [this, row] { m_bookmarks.getFromClipboard(row); })
            ->setEnabled(items.getFromClipboard);
    }
    // Centred on the pointer.
    const QPoint at = QCursor::pos();
    menu.exec(QPoint(at.x() - menu.sizeHint().width() / 2, at.y()));
}

bool BookmarksWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && (watched == m_list || watched == m_action)) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (watched == m_list && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            m_bookmarks.runAction(platform::selectedRow(*m_list));
            return true;
        }
    }
    if (event->type() == QEvent::MouseMove && watched == m_list->viewport())
        m_list->setToolTip(m_bookmarks.toolTip(platform::selectedRow(*m_list)));
    return QWidget::eventFilter(watched, event);
}

void BookmarksWindow::closeEvent(QCloseEvent *event)
{
    m_bookmarks.windowClosed();
    QWidget::closeEvent(event);
}

} // namespace lumivex::bookmarks

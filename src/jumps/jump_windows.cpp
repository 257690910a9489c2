/*
 * Sets up two small tool windows, one that jumps to a name from a list and one that jumps to a
 * folder, both laid out in twips by makeSmallDialog. Each forwards typing, clicks and keys to its
 * jump object and then calls sync() to redraw from that object's state. Event filters on the
 * children supply the keys: Escape closes, Enter jumps or applies, a line edit selects all on
 * focus, and a middle click gives the list focus without changing the selection.
 */
#include "jump_windows.h"

#include "platform/qt/small_windows.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScreen>
#include <QStyle>
#include <QTimer>

namespace lumivex::jumps {

void makeSmallDialog(QWidget *window, const QString &title, int widthTwips, int heightTwips)
{
    window->setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowCloseButtonHint);
    window->setWindowTitle(title);
    // Fifteen twips make a pixel, so 4530 twips become 302 pixels.
    window->setFixedSize(qRound(widthTwips / 15.0), qRound(heightTwips / 15.0));
    if (QScreen *screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
    platform::moveAndCloseByBackground(window);
}

namespace {

// A line edit selects all of its text whenever it gets the focus, by the
// mouse too.
void selectAllOnFocus(QLineEdit *edit)
{
    // Deferred, so that the click placing the cursor runs first.
    QTimer::singleShot(0, edit, &QLineEdit::selectAll);
}

bool isKey(QEvent *event, int key)
{
    return event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == key;
}

bool isEnter(QEvent *event)
{
    return isKey(event, Qt::Key_Return) || isKey(event, Qt::Key_Enter);
}

} // namespace

// ------------------------------------------------------------------ jump to a name

JumpToNameWindow::JumpToNameWindow(Jumps &jumps, QWidget *parent)
    : QWidget(parent), m_jump(jumps), m_list(new platform::ListWidgetWithoutAutoSelection(this)),
      m_text(new QLineEdit(this))
{
    makeSmallDialog(this, NameJump::title, 4530, 2865);
    m_list->setGeometry(platform::pixelRect(98, 120, 4335, 2235));
    m_text->setGeometry(platform::pixelRect(98, 2440, 4335, 285));
    // The list is filled once; afterwards only its selection changes.
    m_list->addItems(m_jump.entries());
    // The viewport receives the list's mouse events and the list itself its keys, so both are
    // watched.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this);
    m_text->installEventFilter(this);

    connect(m_text, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_jump.textChanged(text);
        sync();
    });
    // Also reached from setCurrentRow, except in sync(), which blocks the list's signals.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_jump.select(row); });
    sync();
    m_text->setFocus();
    m_text->selectAll();
}

void JumpToNameWindow::sync()
{
    if (m_text->text() != m_jump.text) {
        // Rewritten only when the jump changed the text, with the caret put at the end.
        m_text->setText(m_jump.text);
        m_text->end(false);
    }
    const QSignalBlocker quiet(m_list);
    m_list->setCurrentRow(m_jump.selected());
    // -1 means no selection, so there is nothing to scroll to.
    if (m_jump.selected() >= 0)
        m_list->scrollToItem(m_list->item(m_jump.selected()));
}

bool JumpToNameWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Escape on any watched widget closes the window.
    if (isKey(event, Qt::Key_Escape)) {
        close();
        return true;
    }
    if (watched == m_text) {
        if (event->type() == QEvent::FocusIn) {
            selectAllOnFocus(m_text);
        } else if (isKey(event, Qt::Key_Down) || isKey(event, Qt::Key_Up)) {
            // Up and Down in the text box move the list's selection without leaving the box.
            if (isKey(event, Qt::Key_Down))
                m_jump.down();
            else
                m_jump.up();
            sync();
            return true;
        } else if (isEnter(event)) {
            m_jump.jump();
            return true;
        }
    } else if (watched == m_list && isEnter(event)) {
        m_jump.jump();
        return true;
    } else if (watched == m_list->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        // A middle click gives the list focus without picking a row.
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::MiddleButton) {
            m_list->setFocus(Qt::MouseFocusReason);
            return true;
        }
        // A single click on an entry jumps at once.
        if (event->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton &&
            m_list->itemAt(mouse->position().toPoint())) {
            // The row under the pointer is selected and jumped to at once.
            m_jump.select(m_list->row(m_list->itemAt(mouse->position().toPoint())));
            m_jump.jump();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// ------------------------------------------------------------------ jump to a folder

JumpToFolderWindow::JumpToFolderWindow(Jumps &jumps, QWidget *parent)
    : QWidget(parent), m_jump(jumps), m_drives(new QComboBox(this)), m_up(new QToolButton(this)),
      m_folders(new QListWidget(this)), m_path(new QLineEdit(this)), m_view(m_drives, m_folders, m_path)
{
    makeSmallDialog(this, m_jump.caption, 4530, 3150);
    m_drives->setGeometry(platform::pixelRect(105, 113, 3975, 315));
    m_up->setGeometry(platform::pixelRect(4160, 150, 255, 240));
    m_up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_up->setAutoRaise(true);
    m_up->setToolTip(QStringLiteral("BackSpace"));
    m_folders->setGeometry(platform::pixelRect(105, 533, 4335, 2115));
    m_path->setGeometry(platform::pixelRect(105, 2753, 4335, 285));
    // The window itself is watched for right clicks on its background.
    for (QObject *watched : {static_cast<QObject *>(m_drives), static_cast<QObject *>(m_folders),
                             static_cast<QObject *>(m_folders->viewport()), static_cast<QObject *>(m_path),
                             static_cast<QObject *>(this)})
        watched->installEventFilter(this);

    connect(m_path, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_jump.typed(text);
        sync();
    });
    // activated fires only on the user's choice, not on sync()'s setCurrentIndex.
    connect(m_drives, &QComboBox::activated, this, [this](int index) {
        m_jump.chooseDrive(m_drives->itemText(index));
        sync();
    });
    connect(m_folders, &QListWidget::currentRowChanged, this,
            [this](int row) { m_jump.folderListHighlight(m_view.entryOfRow(row)); });
    // Opened after the view has finished with the double-click: the opening
    // refills the list.
    connect(
        m_folders, &QListWidget::itemDoubleClicked, this,
        [this] {
            m_jump.folderListDoubleClick();
            sync();
        },
        Qt::QueuedConnection);
    connect(m_up, &QToolButton::clicked, this, [this] {
        m_jump.up();
        sync();
    });
    sync();
    m_path->setFocus();
    m_path->selectAll();
}

void JumpToFolderWindow::sync()
{
    // The caption can change with the open folder, so the title is set on every sync.
    setWindowTitle(m_jump.caption);
    m_view.sync(m_jump.browser, m_jump.drives());
    m_folders->setToolTip(m_jump.folderListToolTip);
}

bool JumpToFolderWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (isKey(event, Qt::Key_Escape)) {
        close();
        return true;
    }
    if (watched == m_path) {
        if (type == QEvent::FocusIn) {
            m_jump.pathBoxGotFocus();
            selectAllOnFocus(m_path);
        } else if (type == QEvent::MouseButtonPress) {
            selectAllOnFocus(m_path);
        } else if (isEnter(event)) {
            m_jump.apply();
            return true;
        }
    } else if (watched == m_drives && type == QEvent::FocusIn && m_jump.driveListGotFocus()) {
        QTimer::singleShot(0, m_path, [this] {
            m_path->setFocus();
            m_path->end(false);
        });
    } else if (watched == m_folders && type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (isEnter(event))
            m_jump.folderListEnter();
        else if (key == Qt::Key_Backspace)
            m_jump.folderListBackspace();
        else if (key == Qt::Key_Space)
            m_jump.folderListSpace();
        else
            return false;
        sync();
        return true;
    } else if (watched == m_folders->viewport()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (type == QEvent::MouseButtonPress && mouse->button() == Qt::MiddleButton) {
            m_folders->setFocus(Qt::MouseFocusReason);
            return true;
        }
        if (type == QEvent::MouseButtonRelease) {
            // The release is passed on with its button and not consumed.
            m_jump.folderListMouseUp(mouse->button());
            sync();
        }
    } else if (watched == this && type == QEvent::MouseButtonPress &&
               static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        // A right click on the background applies the path.
        m_jump.apply();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace lumivex::jumps

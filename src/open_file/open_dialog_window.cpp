/*
 * Qt window around OpenDialog: it builds and places the controls, forwards their signals and
 * filtered events to the dialog, and after each change calls sync to copy the dialog's state back
 * into the widgets. It is also the dialog's PreviewWindow, passing those calls to a
 * HoverPreviewWindow. sync rebuilds the file list only when the model's generation has moved, and
 * re-places the information label whenever its text changes. Minimizing the dialog minimizes the
 * main window with it, and restoring the dialog restores the main window to the state it had.
 */
#include "open_dialog_window.h"

#include "platform/qt/small_windows.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QTimer>
#include <QWindowStateChangeEvent>

namespace lumivex::open_file {

using platform::pixelRect;

OpenDialogWindow::OpenDialogWindow(FileOpening &opening, platform::PictureCodec &codec, const QColor &background,
                                   QWidget *mainWindow)
    : QWidget(mainWindow, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      m_preview(new preview::HoverPreviewWindow(this, codec)), m_dialog(opening, *this), m_mainWindow(mainWindow),
      m_path(new QLineEdit(this)), m_drives(new QComboBox(this)), m_up(new QToolButton(this)),
      m_files(new platform::ListWidgetWithoutAutoSelection(this)), m_folders(new QListWidget(this)),
      m_open(new QPushButton(QStringLiteral("&Open"), this)), m_cancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      m_noPreview(new QCheckBox(QStringLiteral("&No Preview"), this)),
      m_allFiles(new QCheckBox(QStringLiteral("&All Files (*.*)"), this)), m_information(new QLabel(this)),
      m_view(m_drives, m_folders, m_path)
{
    setWindowTitle(OpenDialog::title);
    // 15 twips to the pixel: 5880 × 4680 twips gives a fixed 392 × 312 pixels.
    setFixedSize(qRound(5880 / 15.0), qRound(4680 / 15.0));
    // Centred on the main window's frame when there is one; otherwise it stays where Qt puts it.
    if (mainWindow)
        move(mainWindow->frameGeometry().center() - rect().center());
    m_preview->setBackgroundColour(background);
    m_preview->keepClearOf({m_open, m_cancel, m_noPreview, m_allFiles, m_information});
    platform::moveAndCloseByBackground(this);

    m_path->setGeometry(pixelRect(120, 92, 2775, 315));
    m_drives->setGeometry(pixelRect(2985, 92, 2500, 315));
    m_up->setGeometry(pixelRect(5520, 120, 255, 240));
    m_up->setIcon(style()->standardIcon(QStyle::SP_FileDialogToParent));
    m_up->setAutoRaise(true);
    m_up->setToolTip(QStringLiteral("BackSpace"));
    m_files->setGeometry(pixelRect(105, 480, 2805, 3990));
    m_folders->setGeometry(pixelRect(2985, 480, 2775, 2565));
    m_open->setGeometry(pixelRect(3465, 3120, 1815, 495));
    m_cancel->setGeometry(pixelRect(3465, 3600, 1815, 495));
    m_noPreview->setGeometry(pixelRect(3765, 4140, 1130 + 300, 255));
    m_allFiles->setGeometry(pixelRect(3765, 4395, 1130 + 300, 255));
    m_information->setAlignment(Qt::AlignCenter);
    m_information->setObjectName(QStringLiteral("information"));
    m_folders->setObjectName(QStringLiteral("folders"));
    // setChecked does not emit clicked, so these lines do not write the flags back.
    m_noPreview->setChecked(m_dialog.noPreview());
    m_allFiles->setChecked(m_dialog.allFiles());

    setMouseTracking(true);
    // Both the lists and their viewports are filtered, because a list's key presses reach the list
    // while its mouse events reach the viewport; eventFilter tells them apart.
    for (QWidget *watched : {static_cast<QWidget *>(m_path), static_cast<QWidget *>(m_drives),
                             static_cast<QWidget *>(m_files), static_cast<QWidget *>(m_files->viewport()),
                             static_cast<QWidget *>(m_folders), static_cast<QWidget *>(m_folders->viewport()),
                             static_cast<QWidget *>(m_open), static_cast<QWidget *>(m_cancel),
                             static_cast<QWidget *>(m_noPreview), static_cast<QWidget *>(m_allFiles),
                             static_cast<QWidget *>(m_up), static_cast<QWidget *>(this)}) {
        watched->installEventFilter(this);
        watched->setMouseTracking(true);
    }

    // textEdited comes only from the user's typing, not from text set in code, so sync updating
    // the box cannot feed back into typed.
    connect(m_path, &QLineEdit::textEdited, this, [this](const QString &text) {
        m_dialog.typed(text);
        sync();
    });
    connect(m_drives, &QComboBox::activated, this, [this](int index) {
        m_dialog.chooseDrive(m_drives->itemText(index));
        sync();
    });
    // The widget's row goes through m_view to the browser's entry, since the two need not be
    // numbered alike.
    connect(m_folders, &QListWidget::currentRowChanged, this,
            [this](int row) { m_dialog.folderListHighlight(m_view.entryOfRow(row)); });
    // Queued, so the folder list is rebuilt only after the widget has finished handling its own
    // double-click.
    connect(
        m_folders, &QListWidget::itemDoubleClicked, this,
        [this] {
            m_dialog.folderListOpenHighlighted();
            sync();
        },
        Qt::QueuedConnection);
    // A file is chosen however the list's current entry moves: a click, the
    // arrows, Home, End, the page keys, typed letters.
    connect(m_files, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row is -1 when the list is emptied; there is nothing to choose then.
        if (row >= 0)
            chooseFile(row);
    });
    // A click on the entry that is current already chooses it again when
    // the folder changed since.
    connect(m_files, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int row = m_files->row(item);
        // Re-clicking the row already chosen in this folder does nothing, so the preview is not
        // shown anew.
        if (!m_dialog.fileClicked || m_dialog.files.listIndex() != row)
            chooseFile(row);
    });
    connect(m_files, &QListWidget::itemDoubleClicked, this, [this] { open(); });
    connect(m_up, &QToolButton::clicked, this, [this] {
        m_dialog.up();
        sync();
    });
    connect(m_open, &QPushButton::clicked, this, [this] { open(); });
    // Cancel only closes; nothing is opened and the main picture stays.
    connect(m_cancel, &QPushButton::clicked, this, &QWidget::close);
    connect(m_noPreview, &QCheckBox::clicked, this, [this](bool on) {
        m_dialog.setNoPreview(on);
        // Unchecking does not bring the preview back; the next choice of a file shows it.
        if (on)
            m_preview->hide();
    });
    connect(m_allFiles, &QCheckBox::clicked, this, [this](bool on) {
        m_dialog.setAllFiles(on);
        sync();
    });
    placeInformation();
    sync();
    m_files->setFocus();
}

QSize OpenDialogWindow::showPreview(const QString &path)
{
    return m_preview->showFile(path);
}

void OpenDialogWindow::showPreviewAgain()
{
    if (m_preview->isHidden())
        m_preview->show();
}

void OpenDialogWindow::hidePreview()
{
    m_preview->hide();
}

void OpenDialogWindow::sync()
{
    m_view.sync(m_dialog.browser, m_dialog.drives());
    // Signals are blocked while the list is rebuilt, so clearing and refilling it cannot emit
    // currentRowChanged and choose a file by accident.
    if (m_filesShown != m_dialog.files.generation()) {
        m_filesShown = m_dialog.files.generation();
        const QSignalBlocker quiet(m_files);
        m_files->clear();
        m_files->addItems(m_dialog.files.entries());
    }
    // Only a changed text re-places the label, since its width follows its text.
    if (m_information->text() != m_dialog.information) {
        m_information->setText(m_dialog.information);
        placeInformation();
    }
    m_folders->setToolTip(m_dialog.folderListToolTip);
    m_files->setToolTip(m_dialog.fileListToolTip);
}

void OpenDialogWindow::placeInformation()
{
    // Sized to its text, centred under the file list, and all of it inside
    // the dialog whatever the font.
    const QRect area = pixelRect(105, 4485 - 60, 3200, 255);
    const QSize text = m_information->sizeHint();
    // Example: in the 392-pixel dialog a 500-pixel text is cut to 388 and its left edge held at 2;
    // a short text stays centred on the area.
    const int width = qMin(text.width(), this->width() - 4);
    const int left = qBound(2, area.center().x() - width / 2, this->width() - width - 2);
    // The label moves up when a large font would push its bottom below the dialog's lower edge
    // minus 2 pixels.
    const int top = qMin(area.top(), height() - text.height() - 2);
    m_information->setGeometry(left, top, width, text.height());
}

void OpenDialogWindow::chooseFile(int row)
{
    m_dialog.chooseFile(row);
    sync();
    // Focus returns to the file list so arrows and Enter go on working there after a choice.
    m_files->setFocus();
}

void OpenDialogWindow::open()
{
    // The window closes only when openFromDialog says the dialog is done; for a file that is no
    // picture it stays open.
    if (m_dialog.open())
        close();
}

bool OpenDialogWindow::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Escape closes the dialog from any watched control, the lists and the path box included.
        if (key == Qt::Key_Escape) {
            close();
            return true;
        }
        if (watched == m_folders) {
            if (key == Qt::Key_Backspace)
                m_dialog.folderListBackspace();
            else if (enter || key == Qt::Key_Space)
                m_dialog.folderListOpenHighlighted();
            else
                return false;
            sync();
            // Enter opens the folder and moves focus to its files; Backspace and Space leave focus
            // in the folder list.
            if (enter)
                m_files->setFocus();
            return true;
        }
        // Enter anywhere else is not taken here and goes to the control as usual.
        if ((watched == m_files && enter) || (watched == m_path && enter)) {
            open();
            return true;
        }
        // In the path box Backspace stays a text edit; everywhere else it climbs the folders.
        if (key == Qt::Key_Backspace && watched != m_path) {
            m_dialog.otherControlBackspace();
            sync();
            return true;
        }
        return false;
    }
    if (type == QEvent::FocusIn && watched == m_path) {
        // Deferred to the event loop so the selection is made after the focus change, and any
        // click that caused it, has been handled.
        QTimer::singleShot(0, m_path, &QLineEdit::selectAll);
        return false;
    }
    // The cast is made before the type is known, but mouse is read only under the mouse-event
    // types below.
    const auto *mouse = static_cast<QMouseEvent *>(event);
    if (type == QEvent::MouseMove) {
        if (watched == m_folders->viewport()) {
            m_dialog.folderListPointerMoved();
            m_folders->setToolTip(m_dialog.folderListToolTip);
        } else if (watched == m_files->viewport()) {
            m_dialog.fileListPointerMoved();
            m_files->setToolTip(m_dialog.fileListToolTip);
        } else if (watched != m_path && watched != m_drives && watched != m_up) {
            m_dialog.pointerLeftTheLists();
        }
        return false;
    }
    // A middle press on a list only focuses it and is swallowed, so it never changes the current
    // entry.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::MiddleButton) {
        if (watched == m_folders->viewport() || watched == m_files->viewport()) {
            static_cast<QWidget *>(watched)->parentWidget()->setFocus(Qt::MouseFocusReason);
            return true;
        }
    }
    // The release is not swallowed: after the dialog sees it, it still goes on to the folder list.
    if (type == QEvent::MouseButtonRelease && watched == m_folders->viewport()) {
        m_dialog.folderListMouseUp(mouse->button());
        sync();
    }
    return QWidget::eventFilter(watched, event);
}

void OpenDialogWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || !m_mainWindow)
        return;
    const auto *change = static_cast<QWindowStateChangeEvent *>(event);
    // Only the change into minimized counts, so repeated state events do not save the main
    // window's state again.
    if (isMinimized() && !(change->oldState() & Qt::WindowMinimized)) {
        // The main window goes down with the dialog, and comes back with it.
        m_mainWindowState = m_mainWindow->windowState();
        m_mainWindow->setWindowState(m_mainWindowState | Qt::WindowMinimized);
    } else if (!isMinimized() && (change->oldState() & Qt::WindowMinimized) && m_mainWindow->isMinimized()) {
        m_mainWindow->setWindowState(m_mainWindowState & ~Qt::WindowMinimized);
        m_mainWindow->show();
    }
}

} // namespace lumivex::open_file

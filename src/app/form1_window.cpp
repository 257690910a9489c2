/*
 * Builds the main window from a Form1: the menu bar and popups come from the menu table, the open
 * bar's drive, folder and file widgets sit over an image area, and that area paints the
 * background, picture and logo from the form's state. Display runs one way, as Form1 signals that
 * the sync methods answer by copying state into the widgets. Input runs the other way, as calls on
 * Form1 from ViewArea's mouse handlers, the event filter, the list signals and the menu actions.
 * m_syncingLists is set while syncLists writes rows, so rows the window sets itself are not
 * reported back. Form1 keeps sizes in twips, converted with toPixels and toTwips wherever they
 * meet a widget.
 */
#include "form1_window.h"

#include "builtin_pictures.h"
#include "form6_window.h"
#include "help_windows.h"
#include "menus/menu_table.h"
#include "view/twips.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

namespace lumivex::app {

using view::toPixels;

namespace {

// Rounds each edge separately to whole pixels, for placing child widgets.
QRect pixelRect(const ControlBox &box)
{
    return QRect(qRound(toPixels(box.left)), qRound(toPixels(box.top)), qRound(toPixels(box.width)),
                 qRound(toPixels(box.height)));
}

// Kept unrounded so that painting and the hit test on the picture keep fractions of a pixel.
QRectF pixelRect(const view::ImageControl &image)
{
    return QRectF(toPixels(image.left), toPixels(image.top), toPixels(image.width), toPixels(image.height));
}

// The outer size W, H is the image area's client size plus these allowances.
constexpr double widthAllowance = 115;
// applyPlacement subtracts these from W, H and reportSize adds them back, so the two agree apart
// from pixel rounding.
constexpr double heightAllowance = 685;

// The file list never selects an entry by itself: an item view that gets the
// keyboard focus with no current entry makes its first entry current, which
// would open that file. Here the focus leaves the list as it was, and the
// first Down selects the first entry as Next does.
class FileListWidget final : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    void focusInEvent(QFocusEvent *event) override
    {
        // Taken before the base handler, which is what may make the first entry current.
        const bool hadCurrent = currentIndex().isValid();
        // Blocks currentRowChanged, which would otherwise reach selectFile, until the end of the
        // function, so the clearing below is not signalled either.
        const QSignalBlocker quiet(this);
        QListWidget::focusInEvent(event);
        if (!hadCurrent && currentIndex().isValid())
            selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    }
};

} // namespace

// ------------------------------------------------------------------ ViewArea

ViewArea::ViewArea(Form1 &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    // Opaque painting is right here because paintBackground fills the whole rectangle first.
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves with no button held must arrive for the hover test and for backgroundMouseMove.
    setMouseTracking(true);
}

bool ViewArea::onPicture(QPointF position) const
{
    const view::ImageControl &image = m_form.view.Image1;
    // A hidden, disabled or empty picture counts as background, so its presses and clicks go to
    // the background handlers.
    return image.visible && image.enabled && !image.picture.isNull() && pixelRect(image).contains(position);
}

QPointF ViewArea::inPicture(QPointF position) const
{
    const view::ImageControl &image = m_form.view.Image1;
    // Twips from the picture's top-left corner; negative or past its size when a held press moves
    // off the picture.
    return QPointF(view::toTwips(position.x()) - image.left, view::toTwips(position.y()) - image.top);
}

void ViewArea::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    // The target is decided once, at the press, and kept in m_pressed for the moves and the
    // release.
    if (onPicture(position)) {
        m_pressed = Target::Picture;
        const QPointF at = inPicture(position);
        m_form.imageMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    } else {
        m_pressed = Target::Background;
        m_form.backgroundMouseDown(event->button(), event->modifiers());
    }
}

void ViewArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    // During a drag the moves go to dragOver in image-area twips, not relative to the picture, and
    // nothing else happens.
    if (m_form.dragging) {
        m_form.dragOver(view::toTwips(position.x()), view::toTwips(position.y()));
        return;
    }
    const bool held = event->buttons() != Qt::NoButton;
    // With a button held the press's target wins, even off the picture; with none, the hover test
    // decides.
    const bool picture = held ? m_pressed == Target::Picture : onPicture(position);
    if (picture) {
        const QPointF at = inPicture(position);
        m_form.imageMouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    } else {
        m_form.backgroundMouseMove(event->buttons());
        // Dragging the background moves the whole window.
        if (event->buttons() & Qt::LeftButton) {
            // windowHandle can be null before the native window exists; startSystemMove leaves the
            // moving to the window system.
            if (QWindow *handle = window()->windowHandle())
                handle->startSystemMove();
        }
    }
}

void ViewArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_form.dragging) {
        // The drop ends the drag and frees the capture, and no mouse-up or click is raised.
        m_form.dragDrop(view::toTwips(position.x()), view::toTwips(position.y()));
        m_pressed = Target::None;
        return;
    }
    const Target pressed = m_pressed;
    // The capture is freed only when every button is up; with another still held, moves keep going
    // to the same target.
    if (event->buttons() == Qt::NoButton)
        m_pressed = Target::None;
    if (pressed == Target::Picture) {
        m_form.imageMouseUp(event->button(), event->modifiers());
        // A click is a release over the control that took the press.
        if (onPicture(position) && !m_doubleClicked)
            m_form.imageClick();
    } else if (pressed == Target::Background) {
        m_form.backgroundMouseUp(event->button());
        // A background click needs the left button and a release that is off the picture.
        if (!onPicture(position) && !m_doubleClicked && event->button() == Qt::LeftButton)
            m_form.backgroundClick();
    }
    // The flag set by a double-click covers only the release that follows it.
    m_doubleClicked = false;
}

void ViewArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click raises the double-click instead of
    // a press, and its release no click.
    m_doubleClicked = true;
    if (onPicture(event->position())) {
        m_pressed = Target::Picture;
        m_form.imageDoubleClick();
    } else {
        m_pressed = Target::Background;
        if (event->button() == Qt::LeftButton)
            m_form.backgroundDoubleClick();
    }
}

void ViewArea::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // reportSize answers this by recomputing W, H and laying the widgets out again.
    emit sizeChanged();
}

void ViewArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn in order: background, then the picture, then the logo on top at its own size.
    paintBackground(painter, m_form, rect());
    if (m_form.view.Image1.visible)
        drawPicture(painter, m_form.view.Image1);
    if (m_form.zorvan.visible && !m_form.logoPicture.isNull())
        painter.drawImage(pixelRect(m_form.zorvan).topLeft(), m_form.logoPicture);
}

void ViewArea::drawPicture(QPainter &painter, const view::ImageControl &image)
{
    // The frame follows the VisibleFrame menu check, read again on every paint.
    m_drawer.draw(painter, image, m_form.menus.checked(MenuItem::VisibleFrame));
}

void paintBackground(QPainter &painter, const Form1 &form, QRect area)
{
    painter.fillRect(area, form.backgroundColour());
    // The background picture is tiled at its own size from the top-left corner.
    const QImage &tile = form.backgroundTile;
    // An empty path means no tiling even when a tile image is still loaded.
    if (!form.backgroundImagePath.isEmpty() && !tile.isNull() && tile.width() > 0 && tile.height() > 0) {
        // The bounds run one past the right and bottom so that partly visible tiles are drawn:
        // width 100 and a 30-wide tile give x = 0, 30, 60, 90.
        for (int x = area.left(); x <= area.right() + 1; x += tile.width())
            for (int y = area.top(); y <= area.bottom() + 1; y += tile.height())
                painter.drawImage(x, y, tile);
    }
}

void PictureDrawer::draw(QPainter &painter, const view::ImageControl &image, bool frame)
{
    const QRectF target = pixelRect(image);
    const QImage &picture = image.picture;
    // Nothing is drawn for a null picture or a target of zero width or height.
    if (picture.isNull() || target.isEmpty())
        return;
    const QSize size(qRound(target.width()), qRound(target.height()));
    // Both sides must fit inside the picture: an 800x600 picture in 400x300 takes the cached copy,
    // but in 1000x300 it is enlarged while drawing.
    if (size.width() <= picture.width() && size.height() <= picture.height()) {
        // Shrunk (or own size): a filtered copy, made once per size.
        if (size == picture.size()) {
            painter.drawImage(target.topLeft(), picture);
        } else {
            // The cache key changes whenever the image data does, so a new picture rebuilds the
            // copy even at the same size.
            if (m_scaledKey != picture.cacheKey() || m_scaledSize != size) {
                m_scaled = view::pictureForDrawing(picture, size);
                m_scaledKey = picture.cacheKey();
                m_scaledSize = size;
            }
            painter.drawImage(target.topLeft(), m_scaled);
        }
    } else {
        // Enlarged: scaled while drawing, only where it is visible.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, picture);
    }
    if (frame) {
        painter.setPen(QColor(255, 255, 255));
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one pixel so that the one-pixel pen stays inside the target.
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

// --------------------------------------------------------------- Form1Window

Form1Window::Form1Window(Form1 &form) : m_form(form)
{
    setWindowTitle(form.title);
    m_area = new ViewArea(form, this);
    setCentralWidget(m_area);
    setAcceptDrops(true);

    // The shortcut bar, like the open bar's widgets below, is a child of the image area, placed
    // over it by syncLayout.
    m_shortcutBar = new QWidget(m_area);
    m_shortcutBar->setAutoFillBackground(true);

    m_drive = new QComboBox(m_area);
    m_dir = new QListWidget(m_area);
    m_seePicture = new QPushButton(QStringLiteral("See &Picture"), m_area);
    QFont small = m_seePicture->font();
    // The same small font serves the button and the file list.
    small.setPointSizeF(6.75);
    m_seePicture->setFont(small);
    m_file = new FileListWidget(m_area);
    m_file->setFont(small);
    m_file->setUniformItemSizes(true);
    m_hidebar = new QWidget(m_area);
    m_hidebar->setAutoFillBackground(true);
    QPalette strip = m_hidebar->palette();
    strip.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    m_hidebar->setPalette(strip);
    // Lowered beneath its sibling widgets, so the others cover it where they overlap.
    m_hidebar->lower();

    buildMenus();

    connect(&form, &Form1::titleChanged, this, &Form1Window::syncTitle);
    connect(&form, &Form1::layoutChanged, this, &Form1Window::syncLayout);
    connect(&form, &Form1::listsChanged, this, &Form1Window::syncLists);
    // Background and view changes need only a repaint, not a new layout.
    connect(&form, &Form1::backgroundChanged, m_area, qOverload<>(&QWidget::update));
    connect(&form.view, &view::ImageView::viewChanged, m_area, qOverload<>(&QWidget::update));
    connect(&form.menus, &menus::MenuState::itemChanged, this, &Form1Window::syncMenuItem);
    connect(m_area, &ViewArea::sizeChanged, this, &Form1Window::reportSize);
    // Direct, so the popup's exec runs and ends before Form1's emit returns.
    connect(&form, &Form1::popupRequested, this, &Form1Window::showPopup, Qt::DirectConnection);
    connect(&form, &Form1::focusFileList, this, [this] {
        // Over the full-screen window the keys still go to the file list.
        if (m_form6 && !isActiveWindow())
            activateWindow();
        m_file->setFocus();
    });
    connect(&form, &Form1::fullScreenChanged, this, &Form1Window::syncFullScreen);
    connect(&form, &Form1::mainWindowCloseRequested, this, &QWidget::close);
    connect(&form, &Form1::quitRequested, this, [] { QCoreApplication::exit(0); });
    connect(&form, &Form1::pointerChanged, this, &Form1Window::syncPointer);
    connect(&form, &Form1::windowRequested, this, &Form1Window::showWindow);
    connect(&form, &Form1::closeWindowRequested, this, &Form1Window::closeWindow);
    // The file list's own filter sees its focus and keys; the hidebar's sees its mouse moves.
    m_file->installEventFilter(this);
    m_hidebar->setMouseTracking(true);
    m_hidebar->installEventFilter(this);

    connect(m_file, &QListWidget::currentRowChanged, this, [this](int row) {
        // Rows set by syncLists, and the row the model already holds, are not sent back.
        if (!m_syncingLists && row != m_form.File1.listIndex())
            m_form.selectFile(row);
    });
    connect(m_seePicture, &QPushButton::clicked, this, [this] { m_form.RecentreImage(); });
    connectOpenBar();

    // The first sync fills the title, the lists and the layout before the first show.
    syncTitle();
    syncLists();
    syncLayout();
}

void Form1Window::showPopup(MenuItem id)
{
    // Null for any id that is not a popup or a menu, and then nothing is shown.
    QMenu *menu = m_menus[std::size_t(id)];
    if (!menu)
        return;
    // At the pointer, centred on it horizontally.
    const QPoint at = QCursor::pos();
    // Shifted left by half the menu's hinted width; exec blocks until the menu closes.
    menu->exec(QPoint(at.x() - menu->sizeHint().width() / 2, at.y()));
}

void Form1Window::showWindow(SecondaryWindow id)
{
    // operator[] inserts an empty entry; the QPointer turns null once a window deletes itself on
    // close, so the next request builds a new one.
    QPointer<QWidget> &window = m_windows[id];
    if (!window) {
        switch (id) {
        case SecondaryWindow::Help: window = new Form3(this); break;
        case SecondaryWindow::About: window = new Form4(this); break;
        // The empty entry stays in the map, and the next request comes here again.
        default: return; // the window of a feature that is not built yet
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowIcon(windowIcon());
    }
    window->show();
    window->raise();
    window->activateWindow();
}

void Form1Window::closeWindow(SecondaryWindow id)
{
    // take removes the entry, and closing deletes the window through WA_DeleteOnClose.
    if (QPointer<QWidget> window = m_windows.take(id))
        window->close();
}

void Form1Window::syncFullScreen()
{
    // Three cases: opening builds the window, closing removes it, and any other change while it is
    // open syncs it.
    if (m_form.view.fullScreenOpen && !m_form6) {
        // Known before it is shown: its first resize and paint read it.
        m_form6 = new Form6Window(m_form, m_file, screen());
        m_form6->sync();
    } else if (!m_form.view.fullScreenOpen && m_form6) {
        // It may be the window whose event closes it: removed afterwards.
        m_form6->hide();
        // deleteLater defers the deletion until control returns to the event loop; the pointer is
        // cleared at once so no later sync reaches it.
        m_form6->deleteLater();
        m_form6 = nullptr;
    } else if (m_form6) {
        m_form6->sync();
    }
}

void Form1Window::syncPointer()
{
    // Both the image area and the file list get the shape, as the pointer can rest on either.
    const Qt::CursorShape shape = m_form.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor;
    m_area->setCursor(shape);
    m_file->setCursor(shape);
}

bool Form1Window::eventFilter(QObject *watched, QEvent *event)
{
    // The open bar's handling comes first; only the hidebar's mouse moves are checked after it.
    if (openBarEvent(watched, event))
        return true;
    if (watched == m_hidebar && event->type() == QEvent::MouseMove) {
        m_form.hidebarMouseMove();
        // Taken here: passed on, the image area would read it as a move over
        // the background and hide the bar again at once.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void Form1Window::closeEvent(QCloseEvent *event)
{
    // Form1 decides whether the window may close; an ignored event keeps it open.
    if (m_form.QuitFromWindow())
        event->accept();
    else
        event->ignore();
}

void Form1Window::buildMenus()
{
    using menus::MenuEntry;
    // Table order matters: a parent is looked up when its child is reached, and one not built yet
    // gives null, so the child goes onto the menu bar.
    for (const MenuEntry &entry : menus::menuTable()) {
        const std::size_t id = std::size_t(entry.id);
        QMenu *parent = entry.parent ? m_menus[std::size_t(*entry.parent)] : nullptr;
        switch (entry.kind) {
        // A popup menu is not attached anywhere; showPopup opens it by id.
        case MenuEntry::Kind::Popup:
            m_menus[id] = new QMenu(this);
            break;
        case MenuEntry::Kind::Menu: {
            QMenu *menu = new QMenu(QString::fromUtf8(entry.caption), this);
            m_menus[id] = menu;
            if (parent) {
                // The menu's action is kept by id, so the state can hide or disable the submenu
                // too.
                m_actions[id] = parent->addMenu(menu);
            } else {
                m_actions[id] = menuBar()->addMenu(menu);
                // Opening a menu of the menu bar stops the pointer hiding.
                connect(menu, &QMenu::aboutToShow, this, [this] { m_form.timermouseoff->stop(); });
            }
            break;
        }
        case MenuEntry::Kind::Separator:
            // Kept by id so that the state can hide it like an item.
            if (parent)
                m_actions[id] = parent->addSeparator();
            break;
        case MenuEntry::Kind::Item: {
            QAction *action = new QAction(QString::fromUtf8(entry.caption), this);
            // An empty shortcut string, tested by its first character, gives no shortcut.
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            if (entry.icon > 0)
                action->setIcon(QIcon(QPixmap::fromImage(menuIconPicture(entry.icon))));
            // Every item is checkable, so the check state from MenuState can show on any of them.
            action->setCheckable(true);
            const MenuItem command = entry.id;
            connect(action, &QAction::triggered, this, [this, command] { m_form.runCommand(command); });
            m_actions[id] = action;
            if (parent) {
                parent->addAction(action);
            } else {
                menuBar()->addAction(action);
                // Added to the window as well, which keeps the shortcut of a top-level item
                // active.
                addAction(action);
            }
            break;
        }
        }
    }
    // A second pass, once every action exists, copies the current state into each one.
    for (const MenuEntry &entry : menus::menuTable())
        syncMenuItem(entry.id);
}

void Form1Window::syncMenuItem(MenuItem id)
{
    QAction *action = m_actions[std::size_t(id)];
    // Popups, and separators with no parent, have no action and are skipped.
    if (!action)
        return;
    const menus::MenuState &state = m_form.menus;
    action->setChecked(state.checked(id));
    action->setEnabled(state.enabled(id));
    action->setVisible(state.visible(id));
    // An empty caption in the state keeps the table's text.
    if (!state.caption(id).isEmpty())
        action->setText(state.caption(id));
}

void Form1Window::syncTitle()
{
    setWindowTitle(m_form.title);
}

void Form1Window::syncLists()
{
    m_syncingLists = true;
    // Drive list: the drives, and the open folder's own mount root where the
    // drives leave it out (a temporary file system, say).
    QStringList roots = m_form.drives();
    // Appending guarantees that indexOf below finds the open drive.
    if (!roots.contains(m_form.Drive1))
        roots.append(m_form.Drive1);
    QStringList shownRoots;
    for (int i = 0; i < m_drive->count(); ++i)
        shownRoots.append(m_drive->itemData(i).toString());
    // The combo box is refilled only when the list of roots changes, so its popup is not rebuilt
    // on every sync.
    if (shownRoots != roots) {
        m_drive->clear();
        for (const QString &root : roots)
            m_drive->addItem(root, root);
    }
    m_drive->setCurrentIndex(int(roots.indexOf(m_form.Drive1)));

    // Folder list: the open folder's ancestors from the root down, the open
    // folder, its sub-folders; row r is entry r - depth.
    const browse::FolderListModel &folders = m_form.Dir1List;
    // Refilled only when the model's generation changes; otherwise just the current row is
    // checked.
    if (m_dirShown != folders.generation()) {
        m_dirShown = folders.generation();
        m_dir->clear();
        const int depth = folders.depth();
        for (int index = -depth; index < int(folders.subfolders().size()); ++index) {
            // With depth 2, index -2 gets no indent, index -1 two spaces and every index from 0
            // four spaces.
            const int indent = index < 0 ? depth + index : depth;
            m_dir->addItem(QString(indent * 2, QLatin1Char(' ')) + folders.entryName(index));
        }
    }
    // Entry index to row: with depth 2, entry 0 is row 2.
    const int dirRow = folders.listIndex() + folders.depth();
    if (m_dir->currentRow() != dirRow)
        m_dir->setCurrentRow(dirRow);
    m_dir->setToolTip(m_form.Dir1ToolTip);

    // File list.
    if (m_filesShown != m_form.File1.generation()) {
        m_filesShown = m_form.File1.generation();
        m_file->clear();
        m_file->addItems(m_form.File1.entries());
    }
    const int fileRow = m_form.File1.listIndex();
    // Also clears a selection left behind while the model has no row.
    if (m_file->currentRow() != fileRow || (fileRow < 0 && !m_file->selectedItems().isEmpty())) {
        if (fileRow < 0) {
            m_file->setCurrentRow(-1);
            m_file->clearSelection();
        } else {
            m_file->setCurrentRow(fileRow);
        }
    }
    m_file->setToolTip(m_form.File1ToolTip);
    m_syncingLists = false;
}

void Form1Window::connectOpenBar()
{
    // Form1 reads and moves the pointer only through these two functions.
    m_form.cursorPosition = [] { return QCursor::pos(); };
    m_form.setCursorPosition = [](QPoint at) { QCursor::setPos(at); };

    for (QWidget *watched : {static_cast<QWidget *>(m_drive), static_cast<QWidget *>(m_dir),
                             static_cast<QWidget *>(m_seePicture), m_dir->viewport(), m_file->viewport()})
        watched->installEventFilter(this);
    // Tracking lets moves with no button held reach the filter, which refreshes the tooltips.
    m_dir->viewport()->setMouseTracking(true);
    m_file->viewport()->setMouseTracking(true);
    m_seePicture->setMouseTracking(true);

    connect(m_drive, &QComboBox::activated, this, [this](int index) {
        // The item data holds the root's path, the same string as the item's text.
        m_form.driveChange(m_drive->itemData(index).toString());
    });
    connect(m_dir, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1, as a cleared list reports, is not passed on.
        if (!m_syncingLists && row >= 0)
            m_form.folderListHighlight(row - m_form.Dir1List.depth());
    });
    // Opened after the view has finished with the double-click: the opening
    // refills the list.
    connect(m_dir, &QListWidget::itemDoubleClicked, this, [this] { m_form.folderListDoubleClick(); },
            Qt::QueuedConnection);
    connect(m_file, &QListWidget::itemDoubleClicked, this, [this] { m_form.fileListDoubleClick(); });

    // The keyboard starts in the file list.
    m_file->setFocus();
}

bool Form1Window::openBarEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == m_drive)
            m_form.driveListGotFocus();
        else if (watched == m_dir)
            m_form.folderListGotFocus();
        else if (watched == m_file)
            m_form.fileListGotFocus();
        // Focus events are never consumed, so the widgets still take the focus.
        return false;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The first UTF-16 unit of the text, or 0 for keys with no text, which then raise no key
        // press.
        const int character = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
        if (watched == m_file && type == QEvent::KeyPress) {
            const bool listHandles = m_form.fileListKeyDown(key->key(), key->modifiers());
            if (character)
                m_form.fileListKeyPress(character);
            // The key-down comes before the key-press here; the list sees the key only when
            // fileListKeyDown returns true.
            return !listHandles;
        }
        // Held keys repeat their press, not their release.
        if (watched == m_file && !key->isAutoRepeat()) {
            m_form.fileListKeyUp(key->key());
            return false;
        }
        if (watched == m_dir && type == QEvent::KeyPress) {
            if (character)
                m_form.folderListKeyPress(character);
            // For the folder list the key-press comes before the key-down, which alone decides
            // whether the list sees the key.
            return !m_form.folderListKeyDown(key->key(), key->modifiers());
        }
        if (watched == m_seePicture) {
            if (type == QEvent::KeyPress)
                m_form.seePictureKeyDown(key->key());
            else if (key->key() == Qt::Key_Control)
                m_form.seePictureKeyUp(key->modifiers() | Qt::ControlModifier);
            else
                m_form.seePictureKeyUp(key->modifiers());
        }
        return false;
    }
    const bool onDir = watched == m_dir->viewport();
    const bool onFile = watched == m_file->viewport();
    if (type == QEvent::MouseMove) {
        if (onDir) {
            m_form.folderListMouseMove();
            m_dir->setToolTip(m_form.Dir1ToolTip);
        } else if (onFile) {
            m_form.fileListMouseMove();
            m_file->setToolTip(m_form.File1ToolTip);
        } else if (watched == m_seePicture) {
            m_form.seePictureMouseMove();
        }
        return false;
    }
    if ((onDir || onFile) && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        // The left button passes through, so the list selects and double-clicks as usual.
        if (button == Qt::LeftButton)
            return false;
        // The middle button focuses the list, the right one opens the Tools
        // menu; neither moves the list's selection.
        if (button == Qt::MiddleButton)
            (onDir ? static_cast<QWidget *>(m_dir) : m_file)->setFocus(Qt::MouseFocusReason);
        else if (type == QEvent::MouseButtonPress && onDir)
            m_form.folderListMouseDown(button);
        else if (type == QEvent::MouseButtonPress)
            m_form.fileListMouseDown(button);
        // Every other press on a list, and every double-click not made with the left button, is
        // consumed.
        return true;
    }
    if (onDir && type == QEvent::MouseButtonRelease) {
        // A release on the folder list is passed on and also refreshes its tooltip.
        m_form.folderListMouseUp(static_cast<QMouseEvent *>(event)->button());
        m_dir->setToolTip(m_form.Dir1ToolTip);
    }
    return false;
}

void Form1Window::syncLayout()
{
    const double T = m_form.view.T;
    // The shortcut bar shows only while T is above zero; it spans the area's width and 330 twips
    // of height.
    m_shortcutBar->setVisible(T > 0);
    m_shortcutBar->setGeometry(0, 0, m_area->width(), qRound(toPixels(330)));
    m_drive->setGeometry(pixelRect(m_form.Drive1Box));
    m_dir->setGeometry(pixelRect(m_form.Dir1Box));
    m_seePicture->setGeometry(pixelRect(m_form.Command1Box));
    QRect file = pixelRect(m_form.File1Box);
    // The list reaches down to the window's bottom edge at most.
    file.setHeight(qMax(0, qMin(file.height(), m_area->height() - file.top())));
    m_file->setGeometry(file);
    m_hidebar->setGeometry(pixelRect(m_form.hidebar));
    m_area->update();
}

void Form1Window::applyPlacement()
{
    const QSize client(qRound(toPixels(m_form.view.W - widthAllowance)),
                       qRound(toPixels(m_form.view.H - heightAllowance)));
    // The menu bar's height is added, since W and H exclude it.
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    move(qRound(toPixels(m_form.windowLeft)), qRound(toPixels(m_form.windowTop)));
    // A Normal state sets no state and keeps the size and position just given.
    switch (m_form.windowState) {
    case Form1::WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
    case Form1::WindowState::Minimized: setWindowState(Qt::WindowMinimized); break;
    default: break;
    }
}

void Form1Window::reportSize()
{
    if (QScreen *s = screen()) {
        // Form1 gets the screen size in twips with each report.
        m_form.screenWidth = view::toTwips(s->geometry().width());
        m_form.screenHeight = view::toTwips(s->geometry().height());
    }
    const double W = view::toTwips(m_area->width()) + widthAllowance;
    const double H = view::toTwips(m_area->height()) + heightAllowance;
    const bool wasApplied = m_form.placementApplied;
    m_form.resized(W, H);
    // Only on the report before the placement was first applied, and in the normal state, is the
    // stored position applied again.
    if (!wasApplied && m_form.windowState == Form1::WindowState::Normal)
        move(qRound(toPixels(m_form.windowLeft)), qRound(toPixels(m_form.windowTop)));
    syncLayout();
}

void Form1Window::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
}

void Form1Window::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    // Only the normal state stores the position, so maximizing or minimizing keeps the last normal
    // one.
    if (m_form.windowState == Form1::WindowState::Normal) {
        m_form.windowLeft = view::toTwips(frameGeometry().left());
        m_form.windowTop = view::toTwips(frameGeometry().top());
    }
}

void Form1Window::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    // Every state change is folded into one of the three Form1 states, Normal when neither
    // maximized nor minimized.
    if (isMaximized())
        m_form.windowState = Form1::WindowState::Maximized;
    else if (isMinimized())
        m_form.windowState = Form1::WindowState::Minimized;
    else
        m_form.windowState = Form1::WindowState::Normal;
}

} // namespace lumivex::app

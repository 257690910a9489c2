#include "form1_window.h"

#include "builtin_pictures.h"
#include "menu_table.h"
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

QRect pixelRect(const ControlBox &box)
{
    return QRect(qRound(toPixels(box.left)), qRound(toPixels(box.top)), qRound(toPixels(box.width)),
                 qRound(toPixels(box.height)));
}

QRectF pixelRect(const view::ImageControl &image)
{
    return QRectF(toPixels(image.left), toPixels(image.top), toPixels(image.width), toPixels(image.height));
}

// The outer size W, H is the image area's client size plus these allowances.
constexpr double widthAllowance = 115;
constexpr double heightAllowance = 685;

} // namespace

// ------------------------------------------------------------------ ViewArea

ViewArea::ViewArea(Form1 &form, QWidget *parent) : QWidget(parent), m_form(form)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

bool ViewArea::onPicture(QPointF position) const
{
    const view::ImageControl &image = m_form.view.Image1;
    return image.visible && image.enabled && !image.picture.isNull() && pixelRect(image).contains(position);
}

QPointF ViewArea::inPicture(QPointF position) const
{
    const view::ImageControl &image = m_form.view.Image1;
    return QPointF(view::toTwips(position.x()) - image.left, view::toTwips(position.y()) - image.top);
}

void ViewArea::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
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
    if (m_form.dragging) {
        m_form.dragOver(view::toTwips(position.x()), view::toTwips(position.y()));
        return;
    }
    const bool held = event->buttons() != Qt::NoButton;
    const bool picture = held ? m_pressed == Target::Picture : onPicture(position);
    if (picture) {
        const QPointF at = inPicture(position);
        m_form.imageMouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    } else {
        m_form.backgroundMouseMove(event->buttons());
        // Dragging the background moves the whole window.
        if (event->buttons() & Qt::LeftButton) {
            if (QWindow *handle = window()->windowHandle())
                handle->startSystemMove();
        }
    }
}

void ViewArea::mouseReleaseEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_form.dragging) {
        m_form.dragDrop(view::toTwips(position.x()), view::toTwips(position.y()));
        m_pressed = Target::None;
        return;
    }
    const Target pressed = m_pressed;
    if (event->buttons() == Qt::NoButton)
        m_pressed = Target::None;
    if (pressed == Target::Picture) {
        m_form.imageMouseUp(event->button(), event->modifiers());
        // A click is a release over the control that took the press.
        if (onPicture(position) && !m_doubleClicked)
            m_form.imageClick();
    } else if (pressed == Target::Background) {
        m_form.backgroundMouseUp(event->button());
        if (!onPicture(position) && !m_doubleClicked && event->button() == Qt::LeftButton)
            m_form.backgroundClick();
    }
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
    emit sizeChanged();
}

void ViewArea::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_form.backgroundColour());
    // The background picture is tiled at its own size from the top-left corner.
    const QImage &tile = m_form.backgroundTile;
    if (!m_form.backgroundImagePath.isEmpty() && !tile.isNull() && tile.width() > 0 && tile.height() > 0) {
        for (int x = 0; x <= width(); x += tile.width())
            for (int y = 0; y <= height(); y += tile.height())
                painter.drawImage(x, y, tile);
    }
    if (m_form.view.Image1.visible)
        drawPicture(painter, m_form.view.Image1);
    if (m_form.zorvan.visible && !m_form.logoPicture.isNull())
        painter.drawImage(pixelRect(m_form.zorvan).topLeft(), m_form.logoPicture);
}

void ViewArea::drawPicture(QPainter &painter, const view::ImageControl &image)
{
    const QRectF target = pixelRect(image);
    const QImage &picture = image.picture;
    if (picture.isNull() || target.isEmpty())
        return;
    const QSize size(qRound(target.width()), qRound(target.height()));
    if (size.width() <= picture.width() && size.height() <= picture.height()) {
        // Shrunk (or own size): a filtered copy, made once per size.
        if (size == picture.size()) {
            painter.drawImage(target.topLeft(), picture);
        } else {
            if (m_scaledKey != picture.cacheKey() || m_scaledSize != size) {
                m_scaled = picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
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
    if (m_form.menus.checked(QStringLiteral("visframe"))) {
        painter.setPen(QColor(255, 255, 255));
        painter.setBrush(Qt::NoBrush);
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

    m_shortcutBar = new QWidget(m_area);
    m_shortcutBar->setAutoFillBackground(true);

    m_drive = new QComboBox(m_area);
    m_dir = new QListWidget(m_area);
    m_seePicture = new QPushButton(QStringLiteral("See &Picture"), m_area);
    QFont small = m_seePicture->font();
    small.setPointSizeF(6.75);
    m_seePicture->setFont(small);
    m_file = new QListWidget(m_area);
    m_file->setFont(small);
    m_file->setUniformItemSizes(true);
    m_hidebar = new QWidget(m_area);
    m_hidebar->setAutoFillBackground(true);
    QPalette strip = m_hidebar->palette();
    strip.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    m_hidebar->setPalette(strip);
    m_hidebar->lower();

    buildMenus();

    connect(&form, &Form1::titleChanged, this, &Form1Window::syncTitle);
    connect(&form, &Form1::layoutChanged, this, &Form1Window::syncLayout);
    connect(&form, &Form1::listsChanged, this, &Form1Window::syncLists);
    connect(&form, &Form1::backgroundChanged, m_area, qOverload<>(&QWidget::update));
    connect(&form.view, &view::ImageView::viewChanged, m_area, qOverload<>(&QWidget::update));
    connect(&form.menus, &platform::MenuState::itemChanged, this, &Form1Window::syncMenuItem);
    connect(m_area, &ViewArea::sizeChanged, this, &Form1Window::reportSize);
    connect(&form, &Form1::popupRequested, this, &Form1Window::showPopup, Qt::DirectConnection);
    connect(&form, &Form1::focusFileList, this, [this] { m_file->setFocus(); });
    connect(&form, &Form1::quitRequested, this, [] { QCoreApplication::exit(0); });
    connect(&form, &Form1::pointerChanged, this, &Form1Window::syncPointer);
    m_file->installEventFilter(this);
    m_hidebar->setMouseTracking(true);
    m_hidebar->installEventFilter(this);

    connect(m_file, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncingLists && row != m_form.File1.listIndex())
            m_form.selectFile(row);
    });
    connect(m_seePicture, &QPushButton::clicked, this, [this] { m_form.RecentreImage(); });
    connect(m_dir, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        m_form.openFolder(item->data(Qt::UserRole).toString());
    });
    connect(m_drive, &QComboBox::activated, this, [this](int index) {
        m_form.openFolder(m_drive->itemData(index).toString());
    });

    syncTitle();
    syncLists();
    syncLayout();
}

void Form1Window::showPopup(const QString &menuName)
{
    QMenu *menu = m_menus.value(menuName);
    if (!menu)
        return;
    // At the pointer, centred on it horizontally.
    const QPoint at = QCursor::pos();
    menu->exec(QPoint(at.x() - menu->sizeHint().width() / 2, at.y()));
}

void Form1Window::syncPointer()
{
    const Qt::CursorShape shape = m_form.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor;
    m_area->setCursor(shape);
    m_file->setCursor(shape);
}

bool Form1Window::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_file && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (!m_form.fileListKeyDown(key->key(), key->modifiers()))
            return true;
    }
    if (watched == m_hidebar && event->type() == QEvent::MouseMove)
        m_form.hidebarMouseMove();
    return QMainWindow::eventFilter(watched, event);
}

void Form1Window::closeEvent(QCloseEvent *event)
{
    if (m_form.QuitFromWindow())
        event->accept();
    else
        event->ignore();
}

void Form1Window::buildMenus()
{
    for (const MenuEntry &entry : menuTable()) {
        const QString name = QLatin1String(entry.name);
        const QString parentName = QLatin1String(entry.parent);
        QMenu *parent = m_menus.value(parentName);
        const bool popupOnly = name == QLatin1String("m2") || name == QLatin1String("shormenu");
        switch (entry.kind) {
        case MenuEntry::Kind::Menu: {
            QMenu *menu = new QMenu(QString::fromUtf8(entry.caption), this);
            m_menus.insert(name, menu);
            if (parent) {
                m_actions.insert(name, parent->addMenu(menu));
            } else if (!popupOnly) {
                m_actions.insert(name, menuBar()->addMenu(menu));
                // Opening a menu of the menu bar stops the pointer hiding.
                connect(menu, &QMenu::aboutToShow, this, [this] { m_form.timermouseoff->stop(); });
            }
            break;
        }
        case MenuEntry::Kind::Separator:
            if (parent)
                parent->addSeparator();
            break;
        case MenuEntry::Kind::Item: {
            QAction *action = new QAction(QString::fromUtf8(entry.caption), this);
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            if (entry.icon > 0)
                action->setIcon(QIcon(QPixmap::fromImage(menuIconPicture(entry.icon))));
            // Items of commands that are not built yet stay disabled.
            if (!m_form.hasCommand(name))
                m_form.menus.setEnabled(name, false);
            connect(action, &QAction::triggered, this, [this, name] { m_form.runCommand(name); });
            m_actions.insert(name, action);
            if (parent)
                parent->addAction(action);
            else
                menuBar()->addAction(action);
            if (!parent)
                addAction(action);
            break;
        }
        }
    }
    // The check marks: every item that can carry one.
    for (auto it = m_actions.begin(); it != m_actions.end(); ++it) {
        if (!m_menus.contains(it.key()))
            it.value()->setCheckable(true);
        syncMenuItem(it.key());
    }
}

void Form1Window::syncMenuItem(const QString &name)
{
    QAction *action = m_actions.value(name);
    if (!action)
        return;
    const platform::MenuState &state = m_form.menus;
    action->setChecked(state.checked(name));
    action->setEnabled(state.enabled(name));
    action->setVisible(state.visible(name));
    if (!state.caption(name).isEmpty())
        action->setText(state.caption(name));
}

void Form1Window::syncTitle()
{
    setWindowTitle(m_form.title);
}

void Form1Window::syncLists()
{
    m_syncingLists = true;
    // Drive list.
    const QStringList roots = browse::driveRoots();
    m_drive->clear();
    for (const QString &root : roots)
        m_drive->addItem(root, root);
    m_drive->setCurrentIndex(qMax(0, roots.indexOf(m_form.Drive1)));

    // Folder list: the open folder's ancestors, the folder, its sub-folders.
    m_dir->clear();
    QStringList chain;
    for (QString folder = m_form.Dir1;; folder = browse::parentFolder(folder)) {
        chain.prepend(folder);
        if (folder == QLatin1String("/"))
            break;
    }
    int depth = 0;
    for (const QString &folder : chain) {
        const QString name = folder == QLatin1String("/") ? folder : QFileInfo(folder).fileName();
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, m_dir);
        item->setData(Qt::UserRole, folder);
        ++depth;
    }
    m_dir->setCurrentRow(m_dir->count() - 1);
    for (const QString &sub : browse::listSubfolders(m_form.Dir1)) {
        auto *item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub, m_dir);
        item->setData(Qt::UserRole, browse::FolderPrefix(m_form.Dir1) + sub);
    }

    // File list.
    if (m_file->count() != m_form.File1.count() || m_file->property("folder") != m_form.File1.folder() ||
        m_file->property("pattern") != m_form.File1.pattern()) {
        m_file->clear();
        m_file->addItems(m_form.File1.entries());
        m_file->setProperty("folder", m_form.File1.folder());
        m_file->setProperty("pattern", m_form.File1.pattern());
    }
    m_file->setCurrentRow(m_form.File1.listIndex());
    m_file->setToolTip(m_form.File1ToolTip);
    m_syncingLists = false;
}

void Form1Window::syncLayout()
{
    const double T = m_form.view.T;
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
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    move(qRound(toPixels(m_form.windowLeft)), qRound(toPixels(m_form.windowTop)));
    switch (m_form.windowState) {
    case Form1::WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
    case Form1::WindowState::Minimized: setWindowState(Qt::WindowMinimized); break;
    default: break;
    }
}

void Form1Window::reportSize()
{
    if (QScreen *s = screen()) {
        m_form.screenWidth = view::toTwips(s->geometry().width());
        m_form.screenHeight = view::toTwips(s->geometry().height());
    }
    const double W = view::toTwips(m_area->width()) + widthAllowance;
    const double H = view::toTwips(m_area->height()) + heightAllowance;
    const bool wasApplied = m_form.placementApplied;
    m_form.resized(W, H);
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
    if (isMaximized())
        m_form.windowState = Form1::WindowState::Maximized;
    else if (isMinimized())
        m_form.windowState = Form1::WindowState::Minimized;
    else
        m_form.windowState = Form1::WindowState::Normal;
}

} // namespace lumivex::app

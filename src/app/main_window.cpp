#include "main_window.h"

#include "association/qt/association_window.h"
#include "edit/qt/edit_dialog_window.h"
#include "edit/qt/edit_frames_drawing.h"
#include "galleries/qt/chosen_images_window.h"
#include "jpgmaker/qt/jpg_maker_window.h"
#include "progress/qt/progress_window.h"
#include "save/qt/save_as_window.h"
#include "actions/actions_window.h"
#include "appearance/list_colours_widgets.h"
#include "bookmarks/bookmarks_window.h"
#include "browser/browser_windows.h"
#include "floating_image_window.h"
#include "full_screen_window.h"
#include "help_windows.h"
#include "jumps/jump_windows.h"
#include "open_file/open_dialog_window.h"
#include "icons/icons.h"
#include "thumbs/thumbnails_window.h"
#include "menus/menu_table.h"
#include "platform/qt/qt_program_runner.h"
#include "shortcut_bar/qt/button_choice_window.h"
#include "shortcut_bar/qt/shortcut_bar_widget.h"
#include "platform/qt/small_windows.h"
#include "preview/hover_preview_window.h"
#include "view/twips.h"

#include <QApplication>
#include <QGuiApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QFileInfo>
#include <QMenuBar>
#include <QPainter>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <utility>

namespace lumivex::app {

using view::toPixels;

namespace {

QRect pixelRect(const view::ControlBox &box)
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

// What every other window takes from the main window when it opens: its
// icon, and the list colours when it is one of the windows that take them.
void prepareWindow(SecondaryWindow id, QWidget &window, const QIcon &icon, const appearance::Appearance &appearance)
{
    window.setWindowIcon(icon);
    if (std::ranges::find(windowsTakingListColours, id) != std::end(windowsTakingListColours))
        appearance::shareListColours(&window, appearance);
}

} // namespace

// ------------------------------------------------------------------ ViewArea

ViewArea::ViewArea(MainWindowLogic &logic, QWidget *parent) : QWidget(parent), m_logic(logic)
{
    setAutoFillBackground(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
}

bool ViewArea::onPicture(QPointF position) const
{
    const view::ImageControl &image = m_logic.view.image;
    return image.visible && image.enabled && !image.picture.isNull() && pixelRect(image).contains(position);
}

bool ViewArea::onCornerPreview(QPointF position) const
{
    const preview::CornerPreview &preview = m_logic.cornerPreview;
    return preview.box.visible && preview.answersMouse() && pixelRect(preview.box).contains(position.toPoint());
}

QPointF ViewArea::inPicture(QPointF position) const
{
    const view::ImageControl &image = m_logic.view.image;
    return QPointF(view::toTwips(position.x()) - image.left, view::toTwips(position.y()) - image.top);
}

void ViewArea::mousePressEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (onCornerPreview(position)) {
        m_pressed = Target::CornerPreview;
        m_logic.cornerPreview.mouseDown(event->button());
    } else if (onPicture(position)) {
        m_pressed = Target::Picture;
        const QPointF at = inPicture(position);
        m_logic.movement.imageMouseDown(event->button(), event->modifiers(), at.x(), at.y());
    } else {
        m_pressed = Target::Background;
        m_logic.layout.backgroundMouseDown(event->button(), event->modifiers());
    }
}

void ViewArea::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF position = event->position();
    if (m_logic.movement.dragging()) {
        m_logic.movement.dragOver(view::toTwips(position.x()), view::toTwips(position.y()));
        return;
    }
    const bool held = event->buttons() != Qt::NoButton;
    const bool preview = held ? m_pressed == Target::CornerPreview : onCornerPreview(position);
    const bool picture = held ? m_pressed == Target::Picture : onPicture(position);
    if (preview) {
        m_logic.cornerPreview.mouseMove(event->buttons());
    } else if (picture) {
        const QPointF at = inPicture(position);
        m_logic.movement.imageMouseMove(event->buttons(), event->modifiers(), at.x(), at.y());
    } else {
        m_logic.layout.backgroundMouseMove(event->buttons());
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
    if (m_logic.movement.dragging()) {
        m_logic.movement.dragDrop(view::toTwips(position.x()), view::toTwips(position.y()));
        m_pressed = Target::None;
        return;
    }
    const Target pressed = m_pressed;
    if (event->buttons() == Qt::NoButton)
        m_pressed = Target::None;
    if (pressed == Target::Picture) {
        m_logic.movement.imageMouseUp(event->button(), event->modifiers());
        // A click is a release over the control that took the press.
        if (onPicture(position) && !m_doubleClicked)
            m_logic.movement.imageClick();
    } else if (pressed == Target::Background) {
        m_logic.layout.backgroundMouseUp(event->button());
        if (!onPicture(position) && !m_doubleClicked && event->button() == Qt::LeftButton)
            m_logic.layout.backgroundClick();
    }
    m_doubleClicked = false;
}

void ViewArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double-click raises the double-click instead of
    // a press, and its release no click.
    m_doubleClicked = true;
    if (onCornerPreview(event->position())) {
        m_pressed = Target::CornerPreview;
        if (event->button() == Qt::LeftButton)
            m_logic.cornerPreview.doubleClick();
    } else if (onPicture(event->position())) {
        m_pressed = Target::Picture;
        m_logic.movement.imageDoubleClick();
    } else {
        m_pressed = Target::Background;
        if (event->button() == Qt::LeftButton)
            m_logic.layout.backgroundDoubleClick();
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

void drawFramedPicture(QPainter &painter, const QImage &picture, const view::ControlBox &box)
{
    const QRect target = pixelRect(box);
    if (picture.isNull() || target.isEmpty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.adjusted(1, 1, -1, -1), picture);
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(target.adjusted(0, 0, -1, -1));
    painter.restore();
}

void ViewArea::drawPicture(QPainter &painter, const view::ImageControl &image)
{
    m_drawer.draw(painter, image, m_logic.menus.checked(MenuItem::VisibleFrame));
}

void paintBackground(QPainter &painter, const MainWindowLogic &logic, QRect area)
{
    painter.fillRect(area, logic.appearance.backgroundColour());
    // The background picture is tiled at its own size from the top-left corner.
    const QImage &tile = logic.appearance.backgroundTile;
    if (!logic.appearance.backgroundImagePath.isEmpty() && !tile.isNull() && tile.width() > 0 && tile.height() > 0) {
        for (int x = area.left(); x <= area.right() + 1; x += tile.width())
            for (int y = area.top(); y <= area.bottom() + 1; y += tile.height())
                painter.drawImage(x, y, tile);
    }
}

void PictureDrawer::draw(QPainter &painter, const view::ImageControl &image, bool frame)
{
    const QImage &picture = image.picture;
    const qreal ratio = painter.device()->devicePixelRatioF();
    const QSize size = view::drawnPixelSize(image, ratio); // device pixels
    if (picture.isNull() || size.isEmpty())
        return;
    // On whole device pixels, so that a picture drawn with as many pixels as
    // it has is copied pixel for pixel.
    const QPointF origin(std::round(view::toPixels(image.left) * ratio) / ratio,
                         std::round(view::toPixels(image.top) * ratio) / ratio);
    const QRectF target(origin, QSizeF(size) / ratio);
    // Pixels still being decoded are left out: the background shows there
    // until they arrive.
    const bool partial = !image.pendingPart.isEmpty();
    painter.save();
    if (partial) {
        const QTransform toTarget = QTransform::fromTranslate(target.left(), target.top())
                                        .scale(target.width() / picture.width(), target.height() / picture.height());
        painter.setClipRegion(toTarget.map(QRegion(picture.rect()).subtracted(image.pendingPart)), Qt::IntersectClip);
    }
    if (size.width() <= picture.width() && size.height() <= picture.height()) {
        // Shrunk (or own size): a filtered copy with a pixel for each pixel
        // of the screen, made once per size of a complete picture.
        if (size == picture.size()) {
            painter.drawImage(target, picture);
        } else {
            if (partial || m_scaledKey != picture.cacheKey() || m_scaledSize != size) {
                m_scaled = view::pictureForDrawing(picture, size);
                m_scaled.setDevicePixelRatio(ratio);
                m_scaledKey = partial ? 0 : picture.cacheKey();
                m_scaledSize = size;
            }
            painter.drawImage(target.topLeft(), m_scaled);
        }
    } else {
        // Enlarged: scaled from the picture's own pixels while drawing, only
        // where it is visible. At 100 % on a screen of more device pixels
        // than logical ones each pixel becomes a block of them, as it would
        // look on any other screen.
        const bool ownSize = image.width == image.ownWidth && image.height == image.ownHeight && !image.reduced();
        painter.setRenderHint(QPainter::SmoothPixmapTransform, !ownSize);
        painter.drawImage(target, picture);
    }
    painter.restore();
    if (frame) {
        painter.setPen(QColor(255, 255, 255));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(target.adjusted(0, 0, -1, -1));
    }
}

// --------------------------------------------------------------- MainWindow

MainWindow::MainWindow(MainWindowLogic &logic) : m_logic(logic)
{
    setWindowTitle(logic.title);
    m_area = new ViewArea(logic, this);
    setCentralWidget(m_area);
    setAcceptDrops(true);

    m_driveList = new QComboBox(m_area);
    m_folderList = new QListWidget(m_area);
    m_seePicture = new QPushButton(QStringLiteral("See &Picture"), m_area);
    QFont small = m_seePicture->font();
    small.setPointSizeF(6.75);
    m_seePicture->setFont(small);
    // It selects no entry by itself when it gets the focus, which would open
    // that file: the first Down selects the first entry as Next does.
    m_fileList = new platform::ListWidgetWithoutAutoSelection(m_area);
    m_fileList->setFont(small);
    m_fileList->setUniformItemSizes(true);
    m_openBarEdge = new QWidget(m_area);
    // Named for the window tests, which find the open bar's controls by name.
    m_driveList->setObjectName(QStringLiteral("driveList"));
    m_folderList->setObjectName(QStringLiteral("folderList"));
    m_seePicture->setObjectName(QStringLiteral("seePicture"));
    m_fileList->setObjectName(QStringLiteral("fileList"));
    m_openBarEdge->setAutoFillBackground(true);
    QPalette strip = m_openBarEdge->palette();
    strip.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xFF));
    m_openBarEdge->setPalette(strip);
    m_openBarEdge->lower();

    buildMenus();
    m_shortcutBar = new shortcut_bar::ShortcutBarWidget(logic.shortcutBar, logic.menus,
                                                        [this](MenuItem menu) { return m_menus[std::size_t(menu)]; }, m_area);

    connect(&logic, &MainWindowLogic::titleChanged, this, &MainWindow::syncTitle);
    connect(&logic, &MainWindowLogic::layoutChanged, this, &MainWindow::syncLayout);
    connect(&logic, &MainWindowLogic::listsChanged, this, &MainWindow::syncLists);
    connect(&logic.appearance, &appearance::Appearance::changed, m_area, qOverload<>(&QWidget::update));
    connect(&logic.appearance, &appearance::Appearance::listColoursChanged, this, &MainWindow::syncListColours);
    connect(&logic.cornerPreview, &preview::CornerPreview::changed, m_area, qOverload<>(&QWidget::update));
    connect(&logic.view, &view::ImageView::viewChanged, m_area, qOverload<>(&QWidget::update));
    connect(&logic.editMode, &edit::EditMode::framesChanged, m_area, qOverload<>(&QWidget::update));
    logic.editMode.showDialog = [this](edit::EditDialog &dialog) {
        edit::EditDialogWindow window(dialog, this);
        window.exec();
    };
    logic.saveAs.showDialog = [this](save::SaveAsDialog &dialog) {
        save::SaveAsWindow window(dialog, this);
        prepareWindow(SecondaryWindow::SaveAs, window, windowIcon(), m_logic.appearance);
        window.exec();
    };
    connect(&logic.menus, &menus::MenuState::itemChanged, this, &MainWindow::syncMenuItem);
    connect(m_area, &ViewArea::sizeChanged, this, &MainWindow::reportSize);
    connect(&logic, &MainWindowLogic::popupRequested, this, &MainWindow::showPopup, Qt::DirectConnection);
    connect(&logic.pictureExchange, &clipboard::PictureExchange::mainWindowActivationRequested, this, [this] {
        raise();
        activateWindow();
    });
    connect(&logic, &MainWindowLogic::focusFileList, this, [this] {
        // The file list takes the keys also from the full-screen window and
        // from the other windows that hand them back (a thumbnail opened).
        if (!isActiveWindow() && isVisible())
            activateWindow();
        m_fileList->setFocus();
    });
    connect(&logic.fullScreen, &view::FullScreen::changed, this, &MainWindow::syncFullScreen);
    connect(&logic.quit, &Quit::mainWindowCloseRequested, this, &QWidget::close);
    connect(&logic.quit, &Quit::quitRequested, this, [] { QCoreApplication::exit(0); });
    connect(&logic, &MainWindowLogic::pointerChanged, this, &MainWindow::syncPointer);
    connect(&logic, &MainWindowLogic::windowRequested, this, &MainWindow::showWindow);
    connect(&logic, &MainWindowLogic::closeWindowRequested, this, &MainWindow::closeWindow);
    connect(&logic, &MainWindowLogic::windowStateRequested, this, [this](MainWindowLogic::WindowState state) {
        switch (state) {
        case MainWindowLogic::WindowState::Minimized: showMinimized(); break;
        case MainWindowLogic::WindowState::Maximized: showMaximized(); break;
        case MainWindowLogic::WindowState::Normal: showNormal(); break;
        }
    });
    connect(&logic, &MainWindowLogic::hoverPreviewRequested, this, &MainWindow::showChooserPreview);
    m_fileList->installEventFilter(this);
    m_openBarEdge->setMouseTracking(true);
    m_openBarEdge->installEventFilter(this);

    connect(m_fileList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncingLists && row != m_logic.fileList.listIndex())
            m_logic.selectFile(row);
    });
    connect(m_seePicture, &QPushButton::clicked, this, [this] { m_logic.seePicture(); });
    connectOpenBar();

    syncTitle();
    syncLists();
    syncLayout();
    syncListColours();
}

void MainWindow::showPopup(MenuItem id)
{
    QMenu *menu = m_menus[std::size_t(id)];
    if (!menu)
        return;
    // At the pointer, centred on it horizontally.
    const QPoint at = QCursor::pos();
    menu->exec(QPoint(at.x() - menu->sizeHint().width() / 2, at.y()));
}

void MainWindow::showChooserPreview(const QString &path)
{
    if (path.isEmpty()) {
        if (m_chooserPreview)
            m_chooserPreview->hide();
        return;
    }
    QWidget *owner = QApplication::activeWindow();
    if (!owner)
        return;
    if (!m_chooserPreview || m_chooserPreview->parentWidget() != owner) {
        delete m_chooserPreview;
        m_chooserPreview = new preview::HoverPreviewWindow(owner, m_logic.services.codec);
    }
    m_chooserPreview->setBackgroundColour(m_logic.appearance.backgroundColour());
    m_chooserPreview->showFile(path);
}

void MainWindow::showWindow(SecondaryWindow id)
{
    QPointer<QWidget> &window = m_windows[id];
    if (!window) {
        switch (id) {
        case SecondaryWindow::Help: window = new HelpWindow(this); break;
        case SecondaryWindow::About: window = new AboutWindow(this); break;
        case SecondaryWindow::FloatingImage:
            window = new FloatingImageWindow(m_logic, m_fileList, screen());
            break;
        case SecondaryWindow::JumpToName: window = new jumps::JumpToNameWindow(m_logic.jumps, this); break;
        case SecondaryWindow::JumpToFolder: window = new jumps::JumpToFolderWindow(m_logic.jumps, this); break;
        case SecondaryWindow::OpenDialog:
            window = new open_file::OpenDialogWindow(m_logic.fileOpening, m_logic.services.codec,
                                                     m_logic.appearance.backgroundColour(), this);
            break;
        case SecondaryWindow::FileAssociation: window = makeAssociationWindow(); break;
        case SecondaryWindow::CustomizeShortcutBar: window = makeButtonChoiceWindow(); break;
        case SecondaryWindow::Actions:
            window = new actions::ActionsWindow(m_logic.actionList, m_logic.services.dialogs, this);
            break;
        case SecondaryWindow::Bookmarks: window = new bookmarks::BookmarksWindow(m_logic.bookmarks, this); break;
        case SecondaryWindow::Thumbnails: window = new thumbs::ThumbnailsWindow(m_logic.thumbnails, this); break;
        case SecondaryWindow::JpgMaker: window = new jpgmaker::JpgMakerWindow(m_logic.jpgMaker, this); break;
        case SecondaryWindow::ChosenImagesGallery:
            window = new galleries::ChosenImagesWindow(m_logic.galleries.chosenImages, this);
            break;
        // A window of its own: it stays while the other windows are minimised.
        case SecondaryWindow::Progress: window = new progress::ProgressWindow(m_logic.progress); break;
        case SecondaryWindow::GifViewer: window = new browser::GifViewerWindow(m_logic.gifViewer, this); break;
        case SecondaryWindow::MiniBrowser:
            // A window of its own, not the main window's: it stays open
            // when the main window closes.
            window = new browser::MiniBrowserWindow(m_logic.miniBrowser);
            // A gallery leaves the main window minimised behind its page;
            // the page's window closed, the main window comes back.
            connect(window, &QObject::destroyed, this, [this] {
                if (isMinimized())
                    setWindowState(windowState() & ~Qt::WindowMinimized);
            });
            break;
        default: return; // the window of a feature that is not built yet
        }
        window->setAttribute(Qt::WA_DeleteOnClose);
        prepareWindow(id, *window, windowIcon(), m_logic.appearance);
    }
    window->show();
    platform::bringOntoScreen(window);
    window->raise();
    // The animated-GIF viewer leaves the keys with the file list.
    if (!window->testAttribute(Qt::WA_ShowWithoutActivating))
        window->activateWindow();
}

MainWindow::~MainWindow()
{
    // The Mini Web Browser has no parent to take it along.
    if (QPointer<QWidget> miniBrowser = m_windows.value(SecondaryWindow::MiniBrowser)) {
        disconnect(miniBrowser, nullptr, this, nullptr);
        delete miniBrowser;
    }
}

namespace {

// The logic behind a dialog's window, made before the window that works it
// and gone after it.
struct AssociationParts {
    AssociationParts(platform::Dialogs &dialogs, const QString &editingProgram)
        : choice(dialogs, writer, association::userDesktopRequest(QCoreApplication::applicationFilePath()),
                 editingProgram)
    {
    }
    platform::QtProgramRunner runner;
    association::AssociationWriter writer{runner};
    association::AssociationChoice choice;
};

struct AssociationDialog final : AssociationParts, association::AssociationWindow {
    AssociationDialog(platform::Dialogs &dialogs, const QString &editingProgram, QWidget *owner)
        : AssociationParts(dialogs, editingProgram), association::AssociationWindow(choice, owner)
    {
    }
};

struct ButtonChoiceParts {
    explicit ButtonChoiceParts(shortcut_bar::ShortcutBar &bar) : choice(bar) {}
    shortcut_bar::ButtonChoice choice;
};

struct ButtonChoiceDialog final : ButtonChoiceParts, shortcut_bar::ButtonChoiceWindow {
    ButtonChoiceDialog(shortcut_bar::ShortcutBar &bar, QWidget *owner)
        : ButtonChoiceParts(bar), shortcut_bar::ButtonChoiceWindow(choice, owner)
    {
    }
};

} // namespace

// Each opening starts anew: a dialog that has finished is gone.
QWidget *MainWindow::makeAssociationWindow()
{
    auto *dialog = new AssociationDialog(m_logic.services.dialogs, m_logic.editingProgram.program, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    return dialog;
}

QWidget *MainWindow::makeButtonChoiceWindow()
{
    auto *dialog = new ButtonChoiceDialog(m_logic.shortcutBar, this);
    connect(dialog, &QDialog::finished, dialog, &QObject::deleteLater);
    return dialog;
}

void MainWindow::closeWindow(SecondaryWindow id)
{
    if (QPointer<QWidget> window = m_windows.take(id))
        window->close();
}

void MainWindow::syncFullScreen()
{
    if (m_logic.view.fullScreenOpen && !m_fullScreenWindow) {
        // Known before it is shown: its first resize and paint read it.
        m_fullScreenWindow = new FullScreenWindow(m_logic, m_fileList, screen());
        m_fullScreenWindow->sync();
    } else if (!m_logic.view.fullScreenOpen && m_fullScreenWindow) {
        // It may be the window whose event closes it: removed afterwards.
        m_fullScreenWindow->hide();
        m_fullScreenWindow->deleteLater();
        m_fullScreenWindow = nullptr;
    } else if (m_fullScreenWindow) {
        m_fullScreenWindow->sync();
    }
}

void MainWindow::syncListColours()
{
    const appearance::ListColours colours = m_logic.appearance.listColours();
    for (QWidget *list : {static_cast<QWidget *>(m_driveList), static_cast<QWidget *>(m_folderList),
                          static_cast<QWidget *>(m_fileList)})
        appearance::colourList(list, colours);
}

void MainWindow::syncPointer()
{
    const Qt::CursorShape shape = m_logic.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor;
    m_area->setCursor(shape);
    m_fileList->setCursor(shape);
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (openBarEvent(watched, event))
        return true;
    if (watched == m_openBarEdge && event->type() == QEvent::MouseMove) {
        m_logic.layout.openBarEdgeMouseMove();
        // Taken here: passed on, the image area would read it as a move over
        // the background and hide the bar again at once.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    dragMoveEvent(event);
}

void MainWindow::dragMoveEvent(QDragMoveEvent *event)
{
    // Only a drag that brings a local file is taken; the window and every
    // control of the open bar and the image area take it.
    if (event->mimeData()->hasUrls() && !open_file::droppedPath(event->mimeData()->urls()).isEmpty())
        event->acceptProposedAction();
    else
        event->ignore();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    const QString path = open_file::droppedPath(event->mimeData()->urls());
    if (path.isEmpty()) {
        event->ignore();
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over: the message about a file that is no
    // picture would otherwise hold the dragging program waiting.
    QTimer::singleShot(0, this, [this, path] { m_logic.fileOpening.openDropped(path); });
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_logic.quit.fromWindow())
        event->accept();
    else
        event->ignore();
}

void MainWindow::buildMenus()
{
    using menus::MenuEntry;
    for (const MenuEntry &entry : menus::menuTable()) {
        const std::size_t id = std::size_t(entry.id);
        QMenu *parent = entry.parent ? m_menus[std::size_t(*entry.parent)] : nullptr;
        switch (entry.kind) {
        case MenuEntry::Kind::Popup:
            m_menus[id] = new QMenu(this);
            break;
        case MenuEntry::Kind::Menu: {
            QMenu *menu = new QMenu(QString::fromUtf8(entry.caption), this);
            m_menus[id] = menu;
            if (parent) {
                m_actions[id] = parent->addMenu(menu);
            } else {
                m_actions[id] = menuBar()->addMenu(menu);
                // Opening a menu of the menu bar stops the pointer hiding.
                connect(menu, &QMenu::aboutToShow, this, [this] { m_logic.movement.stopPointerTimer(); });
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
            if (*entry.shortcut)
                action->setShortcut(QKeySequence(QLatin1String(entry.shortcut)));
            // Drawn when its menu first opens: most menus of a session never do.
            if (entry.icon > 0 && parent) {
                const int icon = entry.icon;
                connect(parent, &QMenu::aboutToShow, action, [action, icon] { action->setIcon(icons::lumivexIcon(icon)); },
                        Qt::SingleShotConnection);
            } else if (entry.icon > 0) {
                action->setIcon(icons::lumivexIcon(entry.icon));
            }
            // Only a check item carries a tick, and the tick is the menu
            // state's: Qt flips it on every trigger, so it is set back from
            // the state once the command has run, whether the command
            // changed the state or not.
            action->setCheckable(menus::isCheckItem(entry.id));
            const MenuItem command = entry.id;
            connect(action, &QAction::triggered, this, [this, command] {
                const QPointer<MainWindow> window(this);
                m_logic.commands.run(command);
                if (window)
                    syncMenuItem(command);
            });
            m_actions[id] = action;
            if (parent) {
                parent->addAction(action);
            } else {
                menuBar()->addAction(action);
                addAction(action);
            }
            break;
        }
        }
    }
    for (const MenuEntry &entry : menus::menuTable())
        syncMenuItem(entry.id);
}

void MainWindow::syncMenuItem(MenuItem id)
{
    QAction *action = m_actions[std::size_t(id)];
    if (!action)
        return;
    const menus::MenuState &state = m_logic.menus;
    action->setChecked(state.checked(id));
    action->setEnabled(state.enabled(id));
    action->setVisible(state.visible(id));
    if (!state.caption(id).isEmpty())
        action->setText(state.caption(id));
}

void MainWindow::syncTitle()
{
    setWindowTitle(m_logic.title);
}

void MainWindow::syncLists()
{
    m_syncingLists = true;
    // Drive list: the drives, and the open folder's own mount root where the
    // drives leave it out (a temporary file system, say).
    QStringList roots = m_logic.drives();
    if (!roots.contains(m_logic.drive))
        roots.append(m_logic.drive);
    QStringList shownRoots;
    for (int i = 0; i < m_driveList->count(); ++i)
        shownRoots.append(m_driveList->itemData(i).toString());
    if (shownRoots != roots) {
        m_driveList->clear();
        for (const QString &root : roots)
            m_driveList->addItem(root, root);
    }
    m_driveList->setCurrentIndex(int(roots.indexOf(m_logic.drive)));

    // Folder list: the open folder's ancestors from the root down, the open
    // folder, its sub-folders; row r is entry r - depth.
    const browse::FolderListModel &folders = m_logic.folderList;
    if (m_folderListShown != folders.generation()) {
        m_folderListShown = folders.generation();
        m_folderList->clear();
        m_folderList->addItems(folders.rowTexts());
    }
    const int dirRow = folders.listIndex() + folders.depth();
    if (m_folderList->currentRow() != dirRow)
        m_folderList->setCurrentRow(dirRow);
    m_folderList->setToolTip(m_logic.folderListToolTip);

    // File list.
    if (m_fileListShown != m_logic.fileList.generation()) {
        m_fileListShown = m_logic.fileList.generation();
        m_fileList->clear();
        m_fileList->addItems(m_logic.fileList.entries());
    }
    const int fileRow = m_logic.fileList.listIndex();
    if (m_fileList->currentRow() != fileRow || (fileRow < 0 && !m_fileList->selectedItems().isEmpty())) {
        if (fileRow < 0) {
            m_fileList->setCurrentRow(-1);
            m_fileList->clearSelection();
        } else {
            m_fileList->setCurrentRow(fileRow);
        }
    }
    m_fileList->setToolTip(m_logic.fileListToolTip);
    m_syncingLists = false;
}

void MainWindow::connectOpenBar()
{
    m_logic.navigator.pointerPosition = [] { return QCursor::pos(); };
    m_logic.navigator.movePointer = [](QPoint at) { QCursor::setPos(at); };

    for (QWidget *watched : {static_cast<QWidget *>(m_driveList), static_cast<QWidget *>(m_folderList),
                             static_cast<QWidget *>(m_seePicture), m_folderList->viewport(), m_fileList->viewport()})
        watched->installEventFilter(this);
    m_folderList->viewport()->setMouseTracking(true);
    m_fileList->viewport()->setMouseTracking(true);
    m_seePicture->setMouseTracking(true);

    connect(m_driveList, &QComboBox::activated, this, [this](int index) {
        m_logic.openBar.driveChange(m_driveList->itemData(index).toString());
    });
    connect(m_folderList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_syncingLists && row >= 0)
            m_logic.openBar.folderListHighlight(row - m_logic.folderList.depth());
    });
    // Opened after the view has finished with the double-click: the opening
    // refills the list.
    connect(m_folderList, &QListWidget::itemDoubleClicked, this, [this] { m_logic.openBar.folderListDoubleClick(); },
            Qt::QueuedConnection);
    connect(m_fileList, &QListWidget::itemDoubleClicked, this, [this] { m_logic.openBar.fileListDoubleClick(); });

    // The keyboard starts in the file list.
    m_fileList->setFocus();
}

bool MainWindow::openBarEvent(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn) {
        if (watched == m_driveList)
            m_logic.openBar.driveListGotFocus();
        else if (watched == m_folderList)
            m_logic.openBar.folderListGotFocus();
        else if (watched == m_fileList)
            m_logic.openBar.fileListGotFocus();
        else if (watched == m_seePicture)
            m_logic.movement.seePictureGotFocus();
        return false;
    }
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        auto *key = static_cast<QKeyEvent *>(event);
        const int character = key->text().isEmpty() ? 0 : key->text().at(0).unicode();
        if (watched == m_fileList && type == QEvent::KeyPress) {
            const bool listHandles = m_logic.navigator.fileListKeyDown(key->key(), key->modifiers());
            if (character)
                m_logic.navigator.fileListKeyPress(character);
            return !listHandles;
        }
        // Held keys repeat their press, not their release.
        if (watched == m_fileList && !key->isAutoRepeat()) {
            m_logic.navigator.fileListKeyUp(key->key());
            return false;
        }
        if (watched == m_folderList && type == QEvent::KeyPress) {
            if (character)
                m_logic.openBar.folderListKeyPress(character);
            return !m_logic.openBar.folderListKeyDown(key->key(), key->modifiers());
        }
        if (watched == m_seePicture) {
            if (type == QEvent::KeyPress)
                m_logic.movement.seePictureKeyDown(key->key());
            else if (key->key() == Qt::Key_Control)
                m_logic.movement.seePictureKeyUp(key->modifiers() | Qt::ControlModifier);
            else
                m_logic.movement.seePictureKeyUp(key->modifiers());
        }
        return false;
    }
    const bool onDir = watched == m_folderList->viewport();
    const bool onFile = watched == m_fileList->viewport();
    if (type == QEvent::MouseMove) {
        if (onDir) {
            m_logic.openBar.folderListMouseMove();
            m_folderList->setToolTip(m_logic.folderListToolTip);
        } else if (onFile) {
            m_logic.openBar.fileListMouseMove();
            m_fileList->setToolTip(m_logic.fileListToolTip);
        } else if (watched == m_seePicture) {
            m_logic.movement.seePictureMouseMove();
        }
        return false;
    }
    if ((onDir || onFile) && (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)) {
        const Qt::MouseButton button = static_cast<QMouseEvent *>(event)->button();
        if (button == Qt::LeftButton)
            return false;
        // The middle button focuses the list, the right one opens the Tools
        // menu; neither moves the list's selection.
        if (button == Qt::MiddleButton)
            (onDir ? static_cast<QWidget *>(m_folderList) : m_fileList)->setFocus(Qt::MouseFocusReason);
        else if (type == QEvent::MouseButtonPress && onDir)
            m_logic.openBar.folderListMouseDown(button);
        else if (type == QEvent::MouseButtonPress)
            m_logic.openBar.fileListMouseDown(button);
        return true;
    }
    if (onDir && type == QEvent::MouseButtonRelease) {
        m_logic.openBar.folderListMouseUp(static_cast<QMouseEvent *>(event)->button());
        m_folderList->setToolTip(m_logic.folderListToolTip);
    }
    return false;
}

void MainWindow::syncLayout()
{
    m_shortcutBar->setVisible(!m_logic.shortcutBar.hidden());
    m_shortcutBar->setGeometry(0, 0, m_area->width(), shortcut_bar::ShortcutBarWidget::barHeight());
    m_driveList->setGeometry(pixelRect(m_logic.layout.driveListBox));
    m_folderList->setGeometry(pixelRect(m_logic.layout.folderListBox));
    m_seePicture->setGeometry(pixelRect(m_logic.layout.seePictureBox));
    QRect file = pixelRect(m_logic.layout.fileListBox);
    // The list reaches down to the window's bottom edge at most.
    file.setHeight(qMax(0, qMin(file.height(), m_area->height() - file.top())));
    m_fileList->setGeometry(file);
    m_openBarEdge->setGeometry(pixelRect(m_logic.layout.openBarEdge));
    m_area->update();
}

namespace {

// The desktop's screens, the primary one first.
QList<ScreenArea> screenAreas()
{
    QList<QScreen *> screens = QGuiApplication::screens();
    std::stable_partition(screens.begin(), screens.end(),
                          [](QScreen *screen) { return screen == QGuiApplication::primaryScreen(); });
    QList<ScreenArea> areas;
    for (QScreen *screen : screens)
        areas.append({screen->name(), screen->geometry(), screen->availableGeometry()});
    return areas;
}

} // namespace

void MainWindow::applyPlacement()
{
    const QSize client(qRound(toPixels(m_logic.view.W - widthAllowance)),
                       qRound(toPixels(m_logic.view.H - heightAllowance)));
    resize(client.width(), client.height() + menuBar()->sizeHint().height());
    // On the screen it was on when the program quit, when that is still there.
    const QRect frame(QPoint(qRound(toPixels(m_logic.windowLeft)), qRound(toPixels(m_logic.windowTop))), size());
    const QPoint at = startPosition(frame, m_logic.placementApplied, m_logic.windowScreen, screenAreas());
    if (QScreen *onScreen = QGuiApplication::screenAt(QRect(at, size()).center()))
        setScreen(onScreen);
    move(at);
    switch (m_logic.windowState) {
    case MainWindowLogic::WindowState::Maximized: setWindowState(Qt::WindowMaximized); break;
    case MainWindowLogic::WindowState::Minimized: setWindowState(Qt::WindowMinimized); break;
    default:
        // A first size larger than a small or scaled screen, or a place
        // that leaves the window partly off it: the whole window, its frame
        // too, is brought onto the screen once it shows.
        QTimer::singleShot(0, this, [this] { platform::bringOntoScreen(this); });
        break;
    }
}

void MainWindow::reportSize()
{
    if (QScreen *s = screen()) {
        m_logic.screenWidth = view::toTwips(s->geometry().width());
        m_logic.screenHeight = view::toTwips(s->geometry().height());
    }
    const double W = view::toTwips(m_area->width()) + widthAllowance;
    const double H = view::toTwips(m_area->height()) + heightAllowance;
    const bool wasApplied = m_logic.placementApplied;
    m_logic.layout.resized(W, H);
    if (!wasApplied && m_logic.windowState == MainWindowLogic::WindowState::Normal) {
        // Centred on the screen it is on, wherever that lies on the desktop.
        const QPoint screenCorner = screen() ? screen()->geometry().topLeft() : QPoint();
        move(screenCorner + QPoint(qRound(toPixels(m_logic.windowLeft)), qRound(toPixels(m_logic.windowTop))));
    }
    syncLayout();
}

void MainWindow::syncScreen()
{
    QScreen *onScreen = screen();
    if (!onScreen)
        return;
    m_logic.view.setDevicePixelRatio(devicePixelRatioF());
    const QRect free = onScreen->availableGeometry();
    m_logic.screenArea = QRectF(view::toTwips(free.left()), view::toTwips(free.top()), view::toTwips(free.width()),
                                view::toTwips(free.height()));
    if (isVisible())
        m_logic.windowScreen = {onScreen->name(), view::toTwips(onScreen->geometry().left()),
                                view::toTwips(onScreen->geometry().top())};
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    syncScreen();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    syncScreen();
    if (m_logic.windowState == MainWindowLogic::WindowState::Normal) {
        m_logic.windowLeft = view::toTwips(frameGeometry().left());
        m_logic.windowTop = view::toTwips(frameGeometry().top());
    }
}

void MainWindow::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange)
        return;
    if (isMaximized())
        m_logic.windowState = MainWindowLogic::WindowState::Maximized;
    else if (isMinimized())
        m_logic.windowState = MainWindowLogic::WindowState::Minimized;
    else
        m_logic.windowState = MainWindowLogic::WindowState::Normal;
}

} // namespace lumivex::app

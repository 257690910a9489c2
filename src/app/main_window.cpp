#include "main_window.h"

#include "edit/qt/edit_dialog_window.h"
#include "save/qt/save_as_window.h"
#include "full_screen_window.h"
#include "platform/qt/small_windows.h"
#include "preview/hover_preview_window.h"
#include "shortcut_bar/qt/shortcut_bar_widget.h"

#include <QCloseEvent>
#include <QCoreApplication>

namespace lumivex::app {

// The main window itself: its widgets and what they follow in the logic's
// state, its title, pointer and layout, and its closing. The other
// main_window_*.cpp files hold its menus, open bar, secondary windows, drops,
// placement on the screen and image area.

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
        prepareWindow(SecondaryWindow::SaveAs, window);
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

MainWindow::~MainWindow()
{
    // The Mini Web Browser has no parent to take it along.
    if (QPointer<QWidget> miniBrowser = m_windows.value(SecondaryWindow::MiniBrowser)) {
        disconnect(miniBrowser, nullptr, this, nullptr);
        delete miniBrowser;
    }
}

void MainWindow::syncTitle()
{
    setWindowTitle(m_logic.title);
}

void MainWindow::syncPointer()
{
    const Qt::CursorShape shape = m_logic.pointerHidden ? Qt::BlankCursor : Qt::ArrowCursor;
    m_area->setCursor(shape);
    m_fileList->setCursor(shape);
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

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (m_logic.quit.fromWindow())
        event->accept();
    else
        event->ignore();
}

} // namespace lumivex::app

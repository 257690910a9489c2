#include "main_window.h"

#include "appearance/list_colours_widgets.h"
#include "platform/file_names.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>

namespace lumivex::app {

// The open bar: the drive box, the folder list, See Picture and the file
// list, filled from the logic's lists, and their keys, mouse and focus
// forwarded to it.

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
        QStringList shownNames;
        shownNames.reserve(m_logic.fileList.count());
        for (const QString &name : m_logic.fileList.entries())
            shownNames.append(platform::shownFileName(name));
        m_fileList->addItems(shownNames);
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

void MainWindow::syncListColours()
{
    const appearance::ListColours colours = m_logic.appearance.listColours();
    for (QWidget *list : {static_cast<QWidget *>(m_driveList), static_cast<QWidget *>(m_folderList),
                          static_cast<QWidget *>(m_fileList)})
        appearance::colourList(list, colours);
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

} // namespace lumivex::app

#include "main_window.h"

#include "open_file/file_opening.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTimer>

namespace lumivex::app {

// Files dropped on the main window from other programs.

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

} // namespace lumivex::app

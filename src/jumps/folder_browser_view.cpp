/*
 * Copies a FolderBrowser into up to three widgets with their signals blocked, so filling them
 * never comes back as a user change. The folder list is refilled only when the model's generation
 * differs from the one last shown. The depth recorded at that fill maps rows to entries for
 * entryOfRow.
 */
#include "folder_browser_view.h"

#include <QSignalBlocker>

namespace lumivex::jumps {

void FolderBrowserView::sync(const FolderBrowser &browser, QStringList driveRoots)
{
    if (m_drives) {
        const QSignalBlocker quiet(m_drives);
        // An open folder on a root that is not listed is added at the end.
        if (!browser.drive().isEmpty() && !driveRoots.contains(browser.drive()))
            driveRoots.append(browser.drive());
        QStringList shown;
        for (int i = 0; i < m_drives->count(); ++i)
            shown.append(m_drives->itemText(i));
        // The combo is rebuilt only when its items differ.
        if (shown != driveRoots) {
            m_drives->clear();
            m_drives->addItems(driveRoots);
        }
        // An empty drive gives index -1, meaning no selection.
        m_drives->setCurrentIndex(int(driveRoots.indexOf(browser.drive())));
    }
    if (m_folders) {
        const QSignalBlocker quiet(m_folders);
        const browse::FolderListModel &folders = browser.folders();
        if (m_shownGeneration != folders.generation()) {
            // The open folder's ancestors from the root down, the open
            // folder, its sub-folders; each level indented.
            m_shownGeneration = folders.generation();
            m_depth = folders.depth();
            m_folders->clear();
            for (int index = -m_depth; index < int(folders.subfolders().size()); ++index) {
                // With depth 2 and 3 subfolders, entries -2 to 2 fill rows 0 to 4 with indents 0,
                // 1, 2, 2, 2, each level two spaces.
                const int indent = index < 0 ? m_depth + index : m_depth;
                m_folders->addItem(QString(indent * 2, QLatin1Char(' ')) + folders.entryName(index));
            }
        }
        // Entry -1, the open folder, maps to row depth - 1.
        m_folders->setCurrentRow(folders.listIndex() + m_depth);
    }
    if (m_path && m_path->text() != browser.pathText) {
        const QSignalBlocker quiet(m_path);
        m_path->setText(browser.pathText);
        m_path->end(false);
    }
}

} // namespace lumivex::jumps

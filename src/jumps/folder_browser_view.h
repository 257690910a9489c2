#pragma once

#include "folder_browser.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QStringList>

namespace lumivex::jumps {

/// Shows a FolderBrowser in a dialog's drive list, folder list and path box
/// (any of them may be absent), without raising their change signals.
class FolderBrowserView {
public:
    FolderBrowserView(QComboBox *drives, QListWidget *folders, QLineEdit *path)
        : m_drives(drives), m_folders(folders), m_path(path)
    {
    }

    /// The drives (the mount roots, the open folder's own root added where
    /// they leave it out), the folders with the highlight, the path box's
    /// text with the caret at its end when it changed.
    void sync(const FolderBrowser &browser, QStringList driveRoots);
    /// The folder-list entry of a row (-1 the open folder).
    int entryOfRow(int row) const { return row - m_depth; }

private:
    QComboBox *m_drives;
    QListWidget *m_folders;
    QLineEdit *m_path;
    int m_shownGeneration = -1;
    int m_depth = 0;
};

} // namespace lumivex::jumps

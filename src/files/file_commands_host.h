#pragma once

#include "browse/file_list_host.h"
#include "platform/clipboard.h"
#include "platform/shell.h"

#include <QString>

namespace lumivex::files {

/// What the file commands and the editing program need from the rest of the
/// program.
class FileCommandsHost : public browse::FileListHost {
public:
    virtual void setTitle(const QString &title) = 0;
    /// "Zorvan Lumivex · [path] index+1 of count" for a file-list entry.
    virtual QString normalTitle(int index) const = 0;
    /// Reads the drive, folder and file lists again from disk; the file list
    /// then has nothing selected and the picture on show stays.
    virtual void readListsAgain() = 0;
    /// Shows the selected entry again (with nothing selected: hides the picture).
    virtual void openSelectedFile() = 0;
    /// See Picture: puts a moved picture back in its place.
    virtual void recentreImage() = 0;
    /// The folder the program's file dialogs start in, as the user set it
    /// ("" for none).
    virtual QString favoriteDirectory() const = 0;

    /// The full-screen view around questions: hide it and remember it
    /// (returns whether it was hidden), show it again, or close it for good.
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    virtual bool fullScreenSuspended() const = 0;
    virtual void closeFullScreen() = 0;

    virtual platform::Shell &shell() = 0;
    virtual platform::Clipboard &clipboard() = 0;
};

/// The path the file commands act on: the selected entry's full path, or
/// the open folder followed by "/" when nothing is selected.
QString selectedPath(const browse::FileListModel &fileList);

} // namespace lumivex::files

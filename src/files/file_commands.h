#pragma once

#include "file_commands_host.h"

#include <QLocale>
#include <QString>

namespace lumivex::files {

/// The entry to select after the file at `removedIndex` left the list, which
/// now holds `count` entries: the one that took its place, else the new last
/// one; -1 when the list is empty.
int selectionAfterRemoval(int removedIndex, int count);

/// File Info's text of a file: name + " @ " + folder + "/ · " + position +
/// " · Dimension: " + width × height (pixels on screen, fractions kept) +
/// " · Size: " + whole kilobytes + " KB", a blank line and the question
/// whether to see the folder's.
QString fileInfoText(const QString &name, const QString &folder, int index, int count, double widthPixels,
                     double heightPixels, qint64 bytes, const QLocale &locale = QLocale::system());

/// File Info's text of the folder: folder + "/ · " + count + " files · " +
/// whole kilobytes of all the listed files + " KB in selected file type
/// images size.".
QString folderInfoText(const QString &folder, int count, qint64 totalBytes, const QLocale &locale = QLocale::system());

/// Why a name typed for Rename is refused before anything is tried ("" when
/// it may be tried): a name must stay in the file's folder and must not be
/// blank.
QString renameRefusal(const QString &answer);

/// Copies the file `source` to `target`, replacing a file there (a
/// read-only one included) only once the copy is whole, and giving the copy
/// the source's modification time. "" on success, else why not.
QString copyFile(const QString &source, const QString &target);

/// The commands of the Tools menu that act on the selected file or the open
/// folder: Rename, Copy to, Delete (to the Trash), Erase, Run/Open, Open
/// Directory, Properties, File Info and Send Path to Clipboard. The
/// full-screen view is hidden while a command asks something and comes back
/// afterwards; the commands that hand the file to another program close it.
class FileCommands {
public:
    explicit FileCommands(FileCommandsHost &host);

    void rename();
    void copyTo();
    void deleteToTrash();
    void erase();
    void runOrOpen();
    void openFolder();
    void showProperties();
    void showFileInfo();
    void sendPathToClipboard();

private:
    /// "No file selected." under the command's title.
    void sayNoFileSelected(const QString &title);
    /// After the file at `removedIndex` has gone: reads the lists again and
    /// shows the entry that took its place, or nothing in an empty list.
    void showAfterRemoval(int removedIndex);

    FileCommandsHost &m_host;
};

} // namespace lumivex::files

/*
 * Carries out the file-list commands: rename, copy to another folder, move to the Trash, erase,
 * open, properties, info boxes and copying the path to the clipboard. Commands that show their own
 * message boxes suspend full screen and resume it on each return path. Commands that hand the file
 * to the shell close full screen instead. After a removal the lists are read again and the
 * selection moves to the file now at the removed index, or to the last one. copyFile writes
 * through an atomic write helper and gives the copy the source's modification time.
 */
#include "file_commands.h"

#include "browse/folder_picker.h"
#include "platform/dialogs.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/numbers.h"
#include "save/save_rules.h"
#include "view/twips.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumivex::files {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

using platform::crlf;
const QString renameTitle = QStringLiteral("Rename...");
const QString copyTitle = QStringLiteral("Copy to...");
const QString deleteTitle = QStringLiteral("Delete File...");
const QString eraseTitle = QStringLiteral("Erase File...");
// Differs from eraseTitle in case only; it titles the erase question and its failure message.
const QString eraseQuestionTitle = QStringLiteral("Erase file...");

/// The folder followed by "/ · ", or by " · " for the root, whose name ends
/// in "/" already.
QString folderPart(const QString &folder)
{
    // "/home/a" gives "/home/a/ · ", and "/" gives "/ · ".
    return folder + (folder.endsWith(u'/') ? QStringLiteral(" \u00b7 ") : QStringLiteral("/ \u00b7 "));
}

/// The entry named `name`: the exact name first, else one that differs only
/// in case; -1 when there is none.
int entryNamed(const QStringList &entries, const QString &name)
{
    // The exact name is searched first, so it wins over names that differ from it only in case.
    const qsizetype exact = entries.indexOf(name);
    if (exact >= 0)
        return int(exact);
    for (qsizetype i = 0; i < entries.size(); ++i)
        if (entries[i].compare(name, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

qint64 fileBytes(const QString &path)
{
    const std::optional<platform::FileStatus> status = platform::fileStatus(path);
    // A file that cannot be examined counts as 0 bytes, both in the file box and in the folder
    // total.
    return status ? status->bytes : 0;
}

} // namespace

QString selectedPath(const browse::FileListModel &fileList)
{
    // With no selection the name is empty, and the path is the folder prefix alone.
    return browse::FolderPrefix(fileList.folder()) + fileList.selectedName();
}

// The index is that of the removed file, and count is the size of the list read again. Removing
// index 3 with 5 files left gives 3, the file that moved up. Removing index 4 with 4 left gives 3,
// and with none left gives -1.
int selectionAfterRemoval(int removedIndex, int count)
{
    if (removedIndex < count)
        return removedIndex;
    return count > 0 ? count - 1 : -1;
}

QString fileInfoText(const QString &name, const QString &folder, int index, int count, double widthPixels,
                     double heightPixels, qint64 bytes, const QLocale &locale)
{
    const auto pixels = [&locale](double value) {
        return platform::userNumberText(value, platform::singlePrecisionDigits, locale);
    };
    // index is counted from 0, so the first file of 12 shows "1 of 12".
    return name + QStringLiteral(" @ ") + folderPart(folder) + QString::number(index + 1) + QStringLiteral(" of ") +
           QString::number(count) + QStringLiteral(" \u00b7 Dimension: ") + pixels(widthPixels) + QStringLiteral("\u00d7") +
           pixels(heightPixels) + QStringLiteral(" \u00b7 Size: ") + platform::wholeKilobytesText(bytes, locale) +
           QStringLiteral(" KB") + crlf + crlf + QStringLiteral("Do you want to see Directory Info?");
}

QString folderInfoText(const QString &folder, int count, qint64 totalBytes, const QLocale &locale)
{
    // A total of 0 bytes shows "0" without going through the kilobyte formatting.
    const QString kilobytes = totalBytes == 0 ? QStringLiteral("0") : platform::wholeKilobytesText(totalBytes, locale);
    return folderPart(folder) + QString::number(count) + QStringLiteral(" files \u00b7 ") + kilobytes +
           QStringLiteral(" KB in selected file type images size.");
}

QString renameRefusal(const QString &answer)
{
    // A slash is checked first; an empty string means the answer may be used.
    if (answer.contains(u'/'))
        return QStringLiteral("A new name cannot contain \"/\": Rename keeps the file in its folder. "
                              "Use Copy to for another folder.");
    if (answer.trimmed().isEmpty())
        return QStringLiteral("A new name cannot be made of blanks only.");
    return {};
}

QString copyFile(const QString &source, const QString &target)
{
    QFile in(source);
    // Read before the write, so the time copied afterwards is the source's own.
    const std::optional<platform::FileStatus> original = platform::fileStatus(source);
    const QString shownSource = platform::shownFileName(source);
    // A read-only copy there is made writable to be replaced, as asked, and
    // gets its permissions back when the copy fails.
    const QByteArray encodedTarget = platform::encodeFileName(target);
    const std::optional<platform::FileStatus> old = platform::fileStatus(target);
    // Only an existing regular file, not a link, that the user cannot write is changed, by adding
    // the owner's write bit. If chmod fails, madeWritable stays false and nothing is restored
    // later.
    const bool madeWritable = !platform::linkRefusal(target) && old && old->isFile
                              && ::access(encodedTarget.constData(), W_OK) != 0
                              && ::chmod(encodedTarget.constData(), mode_t(old->permissions | S_IWUSR)) == 0;

    // The callback copies the source into the helper's output in chunks; returning false makes the
    // helper fail and report an error.
    const platform::FileWriteResult written = platform::writeFileAtomically(target, [&](QIODevice &out, QString &error) {
        QString why;
        if (!platform::openRegularFile(in, &why)) {
            error = QStringLiteral("%1 cannot be read (%2).").arg(shownSource, why);
            return false;
        }
        // A 1 MiB buffer (1 << 20 = 1,048,576 bytes), reused for every read.
        QByteArray buffer(1 << 20, Qt::Uninitialized);
        for (;;) {
            const qint64 got = in.read(buffer.data(), buffer.size());
            if (got < 0) {
                error = QStringLiteral("%1 cannot be read (%2).").arg(shownSource, in.errorString());
                return false;
            }
            // A read of 0 bytes marks the end of the source and the copy succeeds.
            if (got == 0)
                return true;
            if (out.write(buffer.constData(), got) != got)
                return false;
        }
    }, platform::WriteTarget::Output);
    if (!written) {
        // The permissions recorded before chmod come back only when this function changed them.
        if (madeWritable)
            ::chmod(encodedTarget.constData(), mode_t(old->permissions));
        return written.error;
    }
    if (original) {
        // The copy keeps the time the picture was last changed.
        const timespec times[2] = {{0, UTIME_OMIT},
                                   {time_t(original->modifiedSeconds), long(original->modifiedNanoseconds)}};
        ::utimensat(AT_FDCWD, encodedTarget.constData(), times, 0);
    }
    return {};
}

FileCommands::FileCommands(FileCommandsHost &host) : m_host(host) {}

void FileCommands::sayNoFileSelected(const QString &title)
{
    m_host.dialogs().messageBox(QStringLiteral("No file selected."), title, MessageIcon::Critical,
                                MessageButtons::Ok);
}

// Loops until a rename succeeds, the answer is empty (Cancel), or nothing is selected. Refused
// names and failed renames ask again.
void FileCommands::rename()
{
    // Asked again after a failed rename, with the full-screen view still hidden.
    if (!m_host.fullScreenSuspended())
        m_host.suspendFullScreen();
    for (;;) {
        const QString name = m_host.fileList().selectedName();
        if (name.isEmpty()) {
            sayNoFileSelected(renameTitle);
            break;
        }
        const QString answer =
            m_host.dialogs().inputBox(QStringLiteral("Current file name is ") + name, renameTitle, name);
        // An empty answer ends the command without renaming.
        if (answer.isEmpty())
            break;
        const QString refusal = renameRefusal(answer);
        if (!refusal.isEmpty()) {
            m_host.dialogs().messageBox(refusal, renameTitle, MessageIcon::Exclamation, MessageButtons::Ok);
            continue;
        }
        // The answer is the name as typed. A name that is taken, or one the
        // file system refuses, asks again; nothing is ever replaced.
        const QString prefix = browse::FolderPrefix(m_host.fileList().folder());
        if (!platform::renameFile(prefix + name, prefix + answer))
            continue;
        // The lists are read again before searching, so the new name is looked up in the fresh
        // entries, ignoring case when needed.
        m_host.readListsAgain();
        const int renamed = entryNamed(m_host.fileList().entries(), answer);
        if (renamed >= 0) {
            m_host.selectFile(renamed);
        } else {
            // The file-type filter hides the new name: nothing is selected,
            // and the title no longer names a file of the list.
            m_host.setTitle(platform::bareTitle);
        }
        break;
    }
    m_host.resumeFullScreen();
}

void FileCommands::copyTo()
{
    m_host.suspendFullScreen();
    const QString name = m_host.fileList().selectedName();
    if (name.isEmpty()) {
        sayNoFileSelected(copyTitle);
        m_host.resumeFullScreen();
        return;
    }
    // An empty result means the user cancelled the folder choice.
    const QString folder = browse::PickFolder(m_host.dialogs(), copyTitle, m_host.favoriteDirectory());
    if (folder.isEmpty()) {
        m_host.resumeFullScreen();
        return;
    }
    const QString target = platform::withFinalSlash(folder) + name;
    // A link there is never written through: asked about the link, the
    // user would replace whatever it points at.
    if (const std::optional<QString> refusal = platform::linkRefusal(target)) {
        m_host.dialogs().messageBox(*refusal, copyTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        m_host.resumeFullScreen();
        return;
    }
    const std::optional<platform::FileStatus> existing = platform::fileStatus(target);
    // Only an existing regular file prompts the replace question; Cancel leaves the target
    // untouched.
    if (existing && existing->isFile &&
        m_host.dialogs().messageBox(save::replaceQuestion(target, existing->bytes, m_host.numberLocale()), copyTitle,
                                    MessageIcon::Exclamation, MessageButtons::OkCancel) != MessageAnswer::Ok) {
        m_host.resumeFullScreen();
        return;
    }
    // The source is the selected file's full path, and the copy keeps its name in the chosen
    // folder.
    const QString error = copyFile(selectedPath(m_host.fileList()), target);
    if (error.isEmpty())
        m_host.dialogs().messageBox(QStringLiteral("File copied successfully."), copyTitle, MessageIcon::Information,
                                    MessageButtons::Ok);
    else
        m_host.dialogs().messageBox(QStringLiteral("The file could not be copied to ") + target + u'.' + crlf + crlf +
                                        error,
                                    copyTitle, MessageIcon::Critical, MessageButtons::Ok);
    m_host.resumeFullScreen();
}

void FileCommands::deleteToTrash()
{
    m_host.suspendFullScreen();
    const browse::FileListModel &list = m_host.fileList();
    const QString name = list.selectedName();
    if (name.isEmpty()) {
        sayNoFileSelected(deleteTitle);
        m_host.resumeFullScreen();
        return;
    }
    // Index and path are taken before the question, so they describe the file the user is asked
    // about.
    const int removed = list.listIndex();
    const QString path = list.fullPath(removed);
    // The title shows the file about to be removed while the question is open.
    m_host.setTitle(m_host.normalTitle(removed));
    if (m_host.dialogs().messageBox(QStringLiteral("Move ") + name + QStringLiteral(" to the Trash?"), deleteTitle,
                                    MessageIcon::Question, MessageButtons::YesNo) == MessageAnswer::Yes) {
        QString error;
        if (m_host.shell().moveToTrash(path, error)) {
            showAfterRemoval(removed);
            m_host.resumeFullScreen();
            return;
        }
        m_host.dialogs().messageBox(QStringLiteral("Could not move ") + name + QStringLiteral(" to the Trash.") +
                                        crlf + crlf + error,
                                    deleteTitle, MessageIcon::Critical, MessageButtons::Ok);
    }
    // Reached on No and on a failed move; the picture stays and is centred again.
    m_host.recentreImage();
    m_host.resumeFullScreen();
}

void FileCommands::erase()
{
    m_host.suspendFullScreen();
    const browse::FileListModel &list = m_host.fileList();
    if (list.selectedName().isEmpty()) {
        sayNoFileSelected(eraseTitle);
        m_host.resumeFullScreen();
        return;
    }
    // Asked before the index is read; Cancel only re-centres the picture.
    if (m_host.dialogs().messageBox(
            QStringLiteral("This will ERASE the file (not sending it to the Recycle Bin), do you wish to continue?"),
            eraseQuestionTitle, MessageIcon::Exclamation, MessageButtons::OkCancel) != MessageAnswer::Ok) {
        m_host.recentreImage();
        m_host.resumeFullScreen();
        return;
    }
    const int removed = list.listIndex();
    m_host.setTitle(m_host.normalTitle(removed));
    // On failure the list is not read again and the title keeps the file's name.
    if (!platform::removeFile(list.fullPath(removed))) {
        m_host.dialogs().messageBox(QStringLiteral("Error Erasing file, be sure it still exists."),
                                    eraseQuestionTitle, MessageIcon::Critical, MessageButtons::Ok);
        m_host.resumeFullScreen();
        return;
    }
    showAfterRemoval(removed);
    m_host.resumeFullScreen();
}

void FileCommands::showAfterRemoval(int removedIndex)
{
    // The index passed in is that of the removed file in the list as it was before it was read
    // again.
    m_host.readListsAgain();
    const int next = selectionAfterRemoval(removedIndex, m_host.fileList().count());
    if (next >= 0) {
        m_host.selectFile(next);
        m_host.recentreImage();
        return;
    }
    // The last file of the list is gone, and its picture with it.
    view::ImageView &view = m_host.view();
    // openSelectedFile() runs with nothing left to select; the images are cleared after it, so
    // none stays on show.
    m_host.openSelectedFile();
    view.image.clear();
    // The full-screen image is cleared only while full screen is open.
    if (view.fullScreenOpen)
        view.fullScreenImage.clear();
    m_host.setTitle(platform::bareTitle);
    view.changed();
}

void FileCommands::runOrOpen()
{
    // Full screen is closed before the shell opens anything over it.
    m_host.closeFullScreen();
    m_host.shell().openPath(selectedPath(m_host.fileList()));
}

void FileCommands::openFolder()
{
    m_host.closeFullScreen();
    m_host.shell().openPath(m_host.fileList().folder());
}

void FileCommands::showProperties()
{
    m_host.closeFullScreen();
    m_host.shell().showProperties(selectedPath(m_host.fileList()));
}

void FileCommands::showFileInfo()
{
    m_host.suspendFullScreen();
    const browse::FileListModel &list = m_host.fileList();
    const QString folder = list.folder();
    bool folderWanted = true;
    // With a file selected its box comes first, and Cancel there skips the folder box. With none
    // selected the folder box shows at once.
    if (!list.selectedName().isEmpty()) {
        const view::ImageControl &image = m_host.view().image;
        const QString text =
            fileInfoText(list.selectedName(), folder, list.listIndex(), list.count(), view::toPixels(image.width),
                         view::toPixels(image.height), fileBytes(list.fullPath(list.listIndex())),
                         m_host.numberLocale());
        folderWanted = m_host.dialogs().messageBox(text, QStringLiteral("File info..."), MessageIcon::Information,
                                                   MessageButtons::OkCancel) == MessageAnswer::Ok;
    }
    if (folderWanted) {
        qint64 total = 0;
        // The total examines every listed file, counting 0 for any that cannot be examined.
        for (int i = 0; i < list.count(); ++i)
            total += fileBytes(list.fullPath(i));
        m_host.dialogs().messageBox(folderInfoText(folder, list.count(), total, m_host.numberLocale()),
                                    QStringLiteral("Directory info..."), MessageIcon::Information, MessageButtons::Ok);
    }
    m_host.resumeFullScreen();
}

void FileCommands::sendPathToClipboard()
{
    // With no selection this copies the folder prefix alone.
    m_host.clipboard().setText(selectedPath(m_host.fileList()));
}

} // namespace lumivex::files

/*
 * Runs the two jump commands and keeps track of which jump dialog is open. NameJump and FolderJump
 * report to Jumps from their constructor and destructor, so its flags follow their lifetimes, and
 * the last one to close gives the full-screen view its input back. NameJump searches a copy of the
 * file list and selects the result in the host. FolderJump moves a FolderBrowser and opens its
 * folder in the host.
 */
#include "jumps.h"

namespace lumivex::jumps {

// ------------------------------------------------------------------ the commands

void Jumps::disableFullScreen()
{
    // Input is taken away only while the full-screen view is showing; otherwise it is left as it
    // is.
    if (m_host.fullScreenShows())
        m_host.setFullScreenEnabled(false);
}

void Jumps::jumpToName()
{
    m_host.refreshLists();
    disableFullScreen();
    if (m_host.fileList().count() > 0) {
        m_host.showJumpDialog(JumpDialog::ToName);
        return;
    }
    // No dialog opens here to call dialogClosed later, so input is given back now, unless Jump to
    // Directory is still open and will give it back when it closes.
    if (!m_folderOpen)
        m_host.setFullScreenEnabled(true);
    // The message would lie under the full-screen view: hidden meanwhile.
    const bool suspended = m_host.suspendFullScreen();
    m_host.dialogs().messageBox(QStringLiteral("No images in folder."), NameJump::title,
                                platform::MessageIcon::Critical, platform::MessageButtons::Ok);
    if (suspended)
        m_host.resumeFullScreen();
}

void Jumps::jumpToFolder()
{
    m_host.refreshLists();
    disableFullScreen();
    m_host.showJumpDialog(JumpDialog::ToFolder);
}

void Jumps::dialogOpened(JumpDialog dialog)
{
    isOpen(dialog) = true;
}

void Jumps::dialogClosed(JumpDialog dialog)
{
    isOpen(dialog) = false;
    // Example: with both dialogs open, closing the name dialog leaves m_folderOpen true and
    // changes nothing. Closing the folder dialog then gives input back, unless it is already on.
    if (!m_nameOpen && !m_folderOpen && !m_host.fullScreenEnabled())
        m_host.setFullScreenEnabled(true);
}

// ------------------------------------------------------------------ jump to a name

NameJump::NameJump(Jumps &jumps) : m_jumps(jumps)
{
    const browse::FileListModel &main = jumps.host().fileList();
    m_entries = main.entries();
    m_selected = main.listIndex();
    text = main.selectedName();
    jumps.dialogOpened(JumpDialog::ToName);
}

NameJump::~NameJump()
{
    m_jumps.dialogClosed(JumpDialog::ToName);
}

void NameJump::textChanged(const QString &changed)
{
    text = changed;
    // Example: entries "a.jpg" and "A.jpg", with 1 selected and text "A.jpg": this exact,
    // case-sensitive match keeps 1, where the case-blind search below would pick 0.
    if (m_selected >= 0 && m_entries.at(m_selected) == text)
        return;
    if (text.isEmpty()) {
        select(0);
        return;
    }
    const QString wanted = text.toLower();
    for (int i = 0; i < m_entries.size(); ++i) {
        // left() returns the whole entry when it is shorter than the text, so the text "ab" never
        // matches an entry "a".
        if (m_entries.at(i).left(wanted.size()).toLower() == wanted) {
            m_selected = i;
            return;
        }
    }
}

void NameJump::step(int by)
{
    const int to = m_selected + by;
    if (to >= 0 && to < m_entries.size())
        m_selected = to;
    // Feeding the entry's own name back puts it in the text box; textChanged then stops at its
    // exact-match check and keeps the new selection.
    if (m_selected >= 0)
        textChanged(m_entries.at(m_selected));
}

void NameJump::down()
{
    step(1);
}

void NameJump::up()
{
    step(-1);
}

void NameJump::select(int index)
{
    if (index >= 0 && index < m_entries.size())
        m_selected = index;
}

void NameJump::jump()
{
    JumpsHost &host = m_jumps.host();
    if (m_selected >= 0) {
        // Should the main list have changed since the dialog opened, the
        // file of that name is the one meant, not whatever took its place.
        const QString name = m_entries.at(m_selected);
        const QStringList &now = host.fileList().entries();
        // Example: the copy was a, b, c with c selected (2), and the main list is now b, c. Index
        // 2 is out of range, so indexOf finds c at 1. A name no longer listed gives -1, nothing is
        // selected, and the dialog still closes.
        const int index = m_selected < now.size() && now.at(m_selected) == name ? m_selected : int(now.indexOf(name));
        if (index >= 0)
            host.selectFile(index);
    }
    host.closeJumpDialog(JumpDialog::ToName);
}

// ------------------------------------------------------------------ jump to a folder

FolderJump::FolderJump(Jumps &jumps) : m_jumps(jumps)
{
    // Bound before open, so any change the first open reports already sets the caption.
    browser.onFolderChange = [this] { folderChange(); };
    browser.open(jumps.host().currentFolder());
    jumps.dialogOpened(JumpDialog::ToFolder);
}

FolderJump::~FolderJump()
{
    m_jumps.dialogClosed(JumpDialog::ToFolder);
}

void FolderJump::folderChange()
{
    bool readable = false;
    const int count = browse::countFiles(browser.folder(), QLatin1String(countedPicturesPattern), &readable);
    caption = count > 0 ? QStringLiteral("Jump to Directory... (%1 images)").arg(count)
                        : QStringLiteral("Jump to Directory... (No images)");
    folderListToolTip = browser.highlightedPath();
    folderChangedSinceTyping = true;
}

void FolderJump::folderListEnter()
{
    browser.openHighlighted();
    apply();
}

void FolderJump::folderListHighlight(int index)
{
    browser.highlight(index);
}

void FolderJump::folderListMouseUp(Qt::MouseButton button)
{
    browser.mouseUp(button, m_jumps.host().oneClickFolderChange());
    folderListToolTip = browser.highlightedPath();
    if (button == Qt::RightButton)
        apply();
}

void FolderJump::apply()
{
    // An empty folder is not opened; the dialog closes either way.
    if (!browser.folder().isEmpty())
        m_jumps.host().openFolder(browser.folder());
    m_jumps.host().closeJumpDialog(JumpDialog::ToFolder);
}

} // namespace lumivex::jumps

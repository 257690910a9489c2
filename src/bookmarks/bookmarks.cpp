/*
 * Runs the bookmark window's logic over 25 slot strings mirrored in bmark.ini. open() loads the
 * file only when the window is not already open, so the slots in memory stay current while it
 * shows. Every change goes through store() or removeAll(), which rewrite the whole file and emit
 * changed() so the window redraws. markSlot and getFromClipboard fill a slot after checking the
 * row and asking before an overwrite. callSlot splits a slot at its last '/' and drives the host
 * to that folder and file.
 */
#include "bookmarks.h"

#include "platform/program_folder.h"
#include "platform/text_lines.h"

namespace lumivex::bookmarks {

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

const QString markTitle = QStringLiteral("Bookmark...");
const QString callTitle = QStringLiteral("Call Bookmark...");

// A slot counts as occupied from two characters on.
bool occupied(const QString &slot)
{
    // A one-character slot is overwritten without asking, even though slotText still treats it as
    // filled.
    return slot.size() >= 2;
}

// A line break would split bmark.ini and move every later slot.
bool holdsLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

// The entry a slot's file name selects: the exact name, else the first
// whose name begins with it, letter case aside (a file renamed from a.jpg
// to a.jpg.bak is still found).
int entryFor(const QString &name, const QStringList &entries)
{
    // Example: for a.jpg among b.png and A.JPG.bak, the exact search fails and the lowered prefix
    // match returns 1.
    const qsizetype exact = entries.indexOf(name);
    if (exact >= 0)
        return int(exact);
    const QString lower = name.toLower();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        if (entries[i].toLower().startsWith(lower))
            return int(i);
    }
    return -1;
}

} // namespace

QStringList readSlotFile(const QString &path)
{
    // Lines past slotCount are cut off and missing lines are padded, so every row from 0 to 24 has
    // a slot.
    QStringList slotList = platform::readTextLines(path).mid(0, slotCount);
    while (slotList.size() < slotCount)
        slotList.append(QString());
    return slotList;
}

Bookmarks::Bookmarks(BookmarkHost &host, QObject *parent) : QObject(parent), m_host(host)
{
    // The slots are filled before any file read, so slotText and popupItems work even before
    // open().
    for (int i = 0; i < slotCount; ++i)
        m_slots.append(QString());
}

void Bookmarks::open(BookmarkMode mode)
{
    m_host.closeFullScreen();
    // Reopening while the window is open keeps the slots in memory instead of reading the file
    // again. Only the mode changes.
    if (!m_open)
        m_slots = readSlotFile(platform::programFile(bookmarksFileName));
    m_open = true;
    m_mode = mode;
    // This is emitted even when only the mode changed, so the window updates its caption and its
    // action button.
    emit changed();
    m_host.showBookmarkWindow();
}

void Bookmarks::windowClosed()
{
    m_open = false;
}

QString Bookmarks::caption() const
{
    return m_mode == BookmarkMode::Mark ? markTitle : callTitle;
}

QString Bookmarks::actionCaption() const
{
    return m_mode == BookmarkMode::Mark ? QStringLiteral("&Bookmark!") : QStringLiteral("&Call Bookmark");
}

void Bookmarks::runAction(int row)
{
    if (m_mode == BookmarkMode::Mark)
        markSlot(row);
    else
        callSlot(row);
}

void Bookmarks::markSlot(int row)
{
    if (!rowSelected(row, markTitle))
        return;
    QString text = m_host.currentFolder();
    // With no file selected the name is "", which leaves a folder bookmark ending in '/'.
    if (!text.endsWith(u'/'))
        text += u'/';
    text += m_host.selectedFileName();
    if (holdsLineBreak(text)) {
        m_host.dialogs().messageBox(QStringLiteral("A path with a line break cannot be bookmarked."), markTitle,
                                    MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    // The line-break check runs first, so an invalid path never brings up the overwrite question.
    if (mayOverwrite(row))
        store(row, text);
}

void Bookmarks::callSlot(int row)
{
    const QString text = slotText(row);
    if (text.isEmpty()) {
        m_host.dialogs().messageBox(QStringLiteral("No Bookmark selected."), callTitle, MessageIcon::Critical,
                                    MessageButtons::Ok);
        return;
    }
    // A folder that is gone leaves the main window where it was.
    const qsizetype slash = text.lastIndexOf(u'/');
    // The folder part keeps its trailing slash. A text with no '/' opens nothing.
    if (slash >= 0 && m_host.openFolder(text.left(slash + 1))) {
        const QString name = text.mid(slash + 1);
        if (!name.isEmpty()) {
            const int entry = entryFor(name, m_host.fileNames());
            // When no entry matches, the folder stays open with no file selected.
            if (entry >= 0)
                m_host.selectFile(entry);
        }
    }
    // The window closes whether or not the folder opened.
    m_open = false;
    m_host.closeBookmarkWindow();
}

void Bookmarks::removeSlot(int row)
{
    // A slot that is already empty is not written to the file again.
    if (!slotText(row).isEmpty())
        store(row, QString());
}

void Bookmarks::removeAll()
{
    // This title follows the window's mode, while the other questions use the Bookmark title.
    const MessageAnswer answer = m_host.dialogs().messageBox(QStringLiteral("Really remove ALL Bookmarks?"), caption(),
                                                             MessageIcon::Question, MessageButtons::OkCancel);
    if (answer != MessageAnswer::Ok)
        return;
    for (QString &slot : m_slots)
        slot.clear();
    write();
}

void Bookmarks::sendToClipboard(int row)
{
    const QString text = slotText(row);
    if (!text.isEmpty())
        m_host.clipboard().setText(text);
}

void Bookmarks::getFromClipboard(int row)
{
    // The row and overwrite checks come before the clipboard is read, so a refused overwrite never
    // reads it.
    if (!rowSelected(row, markTitle) || !mayOverwrite(row))
        return;
    QString text = m_host.clipboard().text();
    // A path copied as a line of text brings its line end along.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    else if (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    text = platform::expandHome(text);
    // Only absolute paths are taken. A line break would split the file, which holds one slot per
    // line.
    if (!text.startsWith(u'/') || holdsLineBreak(text)) {
        m_host.dialogs().messageBox(QStringLiteral("Text in Clipboard is not valid."), markTitle,
                                    MessageIcon::Critical, MessageButtons::Ok);
        return;
    }
    store(row, text);
}

PopupItems Bookmarks::popupItems(int row) const
{
    PopupItems items;
    const bool selected = validRow(row);
    const bool filled = !slotText(row).isEmpty();
    // Mark can act on any selected row, but Call needs a filled one. Get from clipboard is enabled
    // by clipboard text in either mode, though it is only shown in Mark.
    items.action = selected && (m_mode == BookmarkMode::Mark || filled);
    items.remove = filled;
    items.sendToClipboard = filled;
    items.getFromClipboardShown = m_mode == BookmarkMode::Mark;
    items.getFromClipboard = selected && !m_host.clipboard().text().isEmpty();
    return items;
}

QString Bookmarks::toolTip(int row) const
{
    return slotText(row);
}

QString Bookmarks::slotText(int row) const
{
    return validRow(row) ? m_slots.at(row) : QString();
}

bool Bookmarks::rowSelected(int row, const QString &title)
{
    if (validRow(row))
        return true;
    m_host.dialogs().messageBox(QStringLiteral("No Bookmark selected."), title, MessageIcon::Critical,
                                MessageButtons::Ok);
    return false;
}

bool Bookmarks::mayOverwrite(int row)
{
    // A slot counts as occupied only from two characters on, as defined by occupied().
    if (!occupied(m_slots.at(row)))
        return true;
    return m_host.dialogs().messageBox(QStringLiteral("Do you want to overwrite selected Bookmark?"), markTitle,
                                       MessageIcon::Question, MessageButtons::OkCancel) == MessageAnswer::Ok;
}

void Bookmarks::store(int row, const QString &text)
{
    m_slots[row] = text;
    write();
}

void Bookmarks::write()
{
    // As with the other settings files, a failed write is not reported: the
    // window still lists the slots until it closes.
    platform::writeTextLines(platform::programFile(bookmarksFileName), m_slots);
    emit changed();
}

} // namespace lumivex::bookmarks

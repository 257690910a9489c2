#pragma once

#include "platform/clipboard.h"
#include "platform/dialogs.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace lumivex::bookmarks {

/// What the bookmarks need from the main window.
class BookmarkHost {
public:
    virtual ~BookmarkHost() = default;
    /// The open folder and the name of the selected file ("" for none).
    virtual QString currentFolder() const = 0;
    virtual QString selectedFileName() const = 0;
    /// Opens a folder in the open bar, as choosing it there does; false, with
    /// nothing changed, when it cannot be opened.
    virtual bool openFolder(const QString &folder) = 0;
    /// The file list's entries, in their order.
    virtual QStringList fileNames() const = 0;
    /// Selects a file-list entry, which shows it.
    virtual void selectFile(int index) = 0;
    virtual void closeFullScreen() = 0;
    /// Shows the bookmark window (one instance, raised when open) and closes it.
    virtual void showBookmarkWindow() = 0;
    virtual void closeBookmarkWindow() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// The system clipboard; the bookmarks use its text only.
    virtual platform::Clipboard &clipboard() = 0;
};

/// The number of bookmarks, numbered from 0.
inline constexpr int slotCount = 25;
/// The file of the program folder that keeps them.
inline const QString bookmarksFileName = QStringLiteral("bmark.ini");

/// The slots a bookmark file holds, one a line: always slotCount texts;
/// lines the file lacks are empty slots, lines after the last are ignored.
QStringList readSlotFile(const QString &path);

/// What the bookmark window does with a slot: store the picture on show in
/// it, or go back to what it holds.
enum class BookmarkMode { Mark, Call };

/// The enabled state of the items of the list's popup menu for a row.
struct PopupItems {
    bool action = false;        // the mode's action, captioned as its button
    bool remove = false;        // "&Remove"
    bool removeAll = true;      // "Remove &All"
    bool sendToClipboard = false;
    bool getFromClipboardShown = false;
    bool getFromClipboard = false;

    bool operator==(const PopupItems &) const = default;
};

/// The 25 bookmarks of pictures or folders and the bookmark window's logic.
/// A slot is empty, a picture's full path, or a folder's path ending in
/// "/" (stored when no file was selected). The slots are read from
/// bmark.ini when the window opens and written back whole after every
/// change, so they outlive the window and the program.
class Bookmarks : public QObject {
    Q_OBJECT
public:
    explicit Bookmarks(BookmarkHost &host, QObject *parent = nullptr);

    /// "&Bookmark..." and "&Call Bookmark...": leave full screen and show
    /// the window in that mode; an open window only changes its mode.
    void open(BookmarkMode mode);
    /// The window closed.
    void windowClosed();
    bool windowOpen() const { return m_open; }

    BookmarkMode mode() const { return m_mode; }
    /// The window's caption and the caption of its action button.
    QString caption() const;
    QString actionCaption() const;
    /// The slots as the window lists them.
    const QStringList &slotTexts() const { return m_slots; }

    /// The mode's action on `row` (-1 when none is selected): the action
    /// button, Enter, a double-click and the popup's first item.
    void runAction(int row);
    /// Stores the open folder and the selected file's name in the slot.
    void markSlot(int row);
    /// Opens the slot's folder and selects its file; closes the window.
    void callSlot(int row);
    void removeSlot(int row);
    /// Asks, then empties every slot.
    void removeAll();
    void sendToClipboard(int row);
    /// Takes a path from the clipboard into the slot.
    void getFromClipboard(int row);

    /// The popup menu's items for a row, with the clipboard as it is now.
    PopupItems popupItems(int row) const;
    /// The list's tool tip: the text of the row, whole.
    QString toolTip(int row) const;

signals:
    /// The slots or the mode changed: the window shows them again.
    void changed();

private:
    /// The slot's text, "" for a row that is not one.
    QString slotText(int row) const;
    bool validRow(int row) const { return row >= 0 && row < slotCount; }
    /// Says that no row is selected when `row` is none; false then.
    bool rowSelected(int row, const QString &title);
    /// Whether an occupied slot may be overwritten (asks); true for an empty one.
    bool mayOverwrite(int row);
    void store(int row, const QString &text);
    void write();

    BookmarkHost &m_host;
    QStringList m_slots;
    BookmarkMode m_mode = BookmarkMode::Mark;
    bool m_open = false;
};

} // namespace lumivex::bookmarks

#pragma once

#include "platform/picture_patterns.h"
#include "browse/folder_listing.h"
#include "file_opening.h"
#include "jumps/folder_browser.h"

#include <QLocale>
#include <QSize>
#include <QString>

namespace lumivex::open_file {

/// The hover preview as the Open dialog drives it.
class PreviewWindow {
public:
    virtual ~PreviewWindow() = default;
    /// Shows the preview window at the pointer with the picture of the file
    /// (no longer than 3000 twips on its longer side, the placeholder for a
    /// file that is no picture); the picture's own size in pixels, invalid
    /// when it is no picture.
    virtual QSize showPreview(const QString &path) = 0;
    /// Shows it again with what it showed last.
    virtual void showPreviewAgain() = 0;
    virtual void hidePreview() = 0;
};

/// The program's Open dialog without its widgets: its own drive, folder and
/// file lists, a path box, "&No Preview" and "&All Files (*.*)", and the
/// information line about the file chosen, whose picture the hover preview
/// shows. "&Open" opens the file in the main window (FileOpening).
class OpenDialog {
public:
    static inline const QString title = QStringLiteral("Open...");
    static inline const QString allFilesPattern = QStringLiteral("*.*");
    static inline const QString picturesPattern =
        QStringLiteral("*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;" LUMIVEX_MORE_PICTURE_PATTERNS);

    /// Opens at the favorite folder (the home folder when that cannot be
    /// read), with the flags the settings keep.
    OpenDialog(FileOpening &opening, PreviewWindow &preview, const QLocale &locale = QLocale::system());

    jumps::FolderBrowser browser;
    browse::FileListModel files;
    /// The file chosen in the list: its full path, "" before one is chosen
    /// and after each folder change, "error" when it is no picture.
    QString chosenPath;
    /// A file was chosen since the last folder change.
    bool fileClicked = false;
    /// The information line: "width×height · size KB", or
    /// "Not a valid image · size KB".
    QString information;
    QString folderListToolTip, fileListToolTip;

    bool allFiles() const { return m_opening.allFiles == 1; }
    bool noPreview() const { return m_opening.noPreview == 1; }
    /// The two check boxes.
    void setAllFiles(bool on);
    void setNoPreview(bool on);

    QStringList drives() { return m_opening.host().drives(); }
    /// Path typing as in Jump to Directory: true when the box shows
    /// browser.pathText anew. What the box says is what Open opens from
    /// now on, not a file chosen in the list before.
    bool typed(const QString &text);
    void chooseDrive(const QString &root) { browser.chooseDrive(root, m_opening.host().favoriteDirectory()); }

    /// Keys and mouse of the folder list.
    void folderListBackspace() { browser.openParent(); }
    void folderListOpenHighlighted() { browser.openHighlighted(); }
    void folderListHighlight(int index);
    void folderListMouseUp(Qt::MouseButton button);
    void folderListPointerMoved();
    /// Backspace in the file list, the drive list, the buttons and check
    /// boxes: the folder just above the folder list's highlighted one.
    void otherControlBackspace() { browser.openNextToHighlighted(-1); }
    void up() { browser.openParent(); }

    /// A click on a file of the list: the chosen path, and unless "&No
    /// Preview" is checked its picture in the hover preview and the line
    /// about it.
    void chooseFile(int index);
    void fileListPointerMoved();
    /// The pointer over a button, a check box or the background.
    void pointerLeftTheLists() { m_preview.hidePreview(); }

    /// "&Open", Enter in the path box, a double-click on a file: false when
    /// the dialog stays open.
    bool open() { return m_opening.openFromDialog(chosenPath, browser.pathText); }

    /// A file length in kilobytes, whole and grouped in thousands, nothing
    /// for less than half a kilobyte.
    static QString kilobytes(qint64 bytes, const QLocale &locale);

private:
    void folderChange();

    FileOpening &m_opening;
    PreviewWindow &m_preview;
    QLocale m_locale;
};

} // namespace lumivex::open_file

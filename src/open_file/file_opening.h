#pragma once

#include "platform/picture_patterns.h"
#include "browse/folder_listing.h"
#include "jumps/jumps.h"
#include "platform/dialogs.h"
#include "platform/picture_codec.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace lumivex::open_file {

/// What opening a file from outside the open bar needs from the main window
/// besides the open bar: the picture, the zoom and the full-screen view.
class OpenFileHost : public jumps::OpenBarAccess {
public:
    /// "&Use normal Open Dialog" is checked.
    virtual bool normalOpenDialogChosen() const = 0;
    /// "&Zoom Lock" is checked.
    virtual bool zoomLocked() const = 0;
    virtual void closeFullScreen() = 0;

    /// Marks 100% as the zoom: its item checked, every other zoom item not,
    /// and 100% the zoom Zoom Lock applies.
    virtual void markZoom100() = 0;
    virtual void hidePicture() = 0;
    virtual void showPicture() = 0;
    /// Loads the file as the main picture, at its own size, and keeps it
    /// hidden; false, with the previous picture kept, when it is no picture.
    virtual bool loadPicture(const QString &path) = 0;
    virtual void setTitle(const QString &title) = 0;
    /// See Picture: the picture placed anew as a new one is, and shown.
    virtual void seePicture() = 0;
    /// The 100% zoom command.
    virtual void zoom100() = 0;
    virtual void giveFileListFocus() = 0;

    virtual platform::PictureCodec &codec() = 0;
    /// The program's own Open dialog: shown (one instance), closed.
    virtual void showOpenDialog() = 0;
    virtual void closeOpenDialog() = 0;
};

/// The filter and title of the system's Open dialog.
inline const QString openImageTitle = QStringLiteral("Open image...");
inline const QString imageFilesFilter = QStringLiteral(
    "Image files (*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;" LUMIVEX_MORE_PICTURE_PATTERNS ")|"
    "*.bmp;*.dib;*.emf;*.gif;*.ico;*.jfif;*.jif;*.jpg;*.jpe;*.jpeg;*.wmf;" LUMIVEX_MORE_PICTURE_PATTERNS);

/// The index in `entries` of the file named `name`: the exact name, else the
/// first that differs from it only in case; -1 for none.
int entryNamed(const QStringList &entries, const QString &name);

/// The path a drop brings: the first local file among `urls` (file: with no
/// host or "localhost"), percent-decoded; "" when there is none.
QString droppedPath(const QList<QUrl> &urls);

/// File > "&Open..." through the program's Open dialog or the system's, and
/// files dropped on the main window. However a file comes, its folder opens
/// in the open bar and its entry is selected there, so that it is the
/// current picture from then on.
class FileOpening {
public:
    explicit FileOpening(OpenFileHost &host) : m_host(host) {}

    /// The Open dialog's "&All Files (*.*)" and "&No Preview", kept in
    /// options.ini (0 or 1).
    qint64 allFiles = 0, noPreview = 0;
    /// The first file of the last drop.
    QString lastDroppedPath;

    OpenFileHost &host() { return m_host; }

    /// The command: the program's Open dialog, or the system's with
    /// "&Use normal Open Dialog".
    void open();
    /// A file dropped on the main window: shown, or a message saying it is
    /// no picture (the picture on show stays).
    void openDropped(const QString &path);

    /// The Open dialog's Open: `chosenPath` is the file chosen in its list
    /// ("" for none, "error" for one that is no picture); `pathText` the
    /// path box's text, whose folder opens and whose name is selected.
    /// False when the dialog stays open.
    bool openFromDialog(const QString &chosenPath, const QString &pathText);

    /// Opens `folder` in the open bar and selects the entry named `name`
    /// there (see entryNamed()), which shows it. False when the folder
    /// cannot be read.
    bool showInOpenBar(const QString &folder, const QString &name);

private:
    /// Opens an absolute folder in the open bar; false for any other.
    bool openFolder(const QString &folder);
    /// Selects the entry named `name` when there is one (see entryNamed()).
    void selectNamed(const QString &name);
    /// Loads a file as the picture with the title naming it; false when it
    /// is no picture.
    bool loadWithTitle(const QString &path);
    void openChosen(const QString &path);

    OpenFileHost &m_host;
};

} // namespace lumivex::open_file

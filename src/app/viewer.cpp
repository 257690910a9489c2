/*
 * Keeps the state the main window's features share: the title, the open folder and file lists, the
 * menus and the picture on show. openSelectedFile gets the selected file through pictureToOpen,
 * puts it into the view's image controls, sets the title and asks the decode-ahead for its
 * neighbours. At start-up, deferPictureDecodes makes pictures sized from their headers only. Then
 * startDeferredPicture begins the real decode, decodeDeferredPicture takes its pixels, and
 * firstPaintDone runs the look-ahead that was held back. The decode-ahead is made on first use or
 * adopted, and adopting wires the view's full-picture request and arriving pixels to
 * supplyFullPicture and notePendingPixels.
 */
#include "viewer.h"

#include "platform/file_names.h"

#include <QDir>

namespace lumivex::app {

Viewer::Viewer(Services services, QObject *parent) : QObject(parent), services(services)
{
    // The lists open where the process was started until a setting moves them.
    folder = browse::normalFolder(QDir::currentPath());
    // The drive is derived from the folder just normalised, so it has to be set after it.
    drive = browse::driveOf(folder);
    fileList.setFolder(folder);
    prepareMenus(menus);
}

void Viewer::prepareMenus(menus::MenuState &menus)
{
    // The return item of a manual selection shows only while one is pending.
    menus.setVisible(MenuItem::ReturnToEditDialog, false);
}

void Viewer::setTitle(const QString &text)
{
    // Every title that names a path shows its bytes that are no UTF-8 as
    // the lists show them.
    const QString shown = platform::shownFileName(text);
    // Compared after conversion, so a text that shows the same as the current title emits no
    // titleChanged.
    if (title == shown)
        return;
    title = shown;
    emit titleChanged();
}

QString Viewer::normalTitle(int index) const
{
    // The index is zero-based and shown one-based: entry 4 in a list of 12 ends the title with
    // "[path] 5 of 12".
    return bareTitle + QStringLiteral(" \u00b7 [") + platform::shownFileName(fileList.fullPath(index)) + QStringLiteral("] ") +
           QString::number(index + 1) + QStringLiteral(" of ") + QString::number(fileList.count());
}

const QStringList &Viewer::drives()
{
    // While the list is empty, every call reads it again.
    if (driveRoots.isEmpty())
        readDrivesAgain();
    return driveRoots;
}

void Viewer::readDrivesAgain()
{
    driveRoots = browse::driveRoots();
    // Holders of an earlier list can compare this count to tell that the list was read again.
    ++driveRootsGeneration;
}

void Viewer::setPointerHidden(bool hidden)
{
    if (pointerHidden == hidden)
        return;
    pointerHidden = hidden;
    emit pointerChanged();
}

void Viewer::selectFile(int index)
{
    // With an index that selects nothing, openSelectedFile finds no name and only hides the
    // picture.
    fileList.setListIndex(index);
    emit listsChanged();
    openSelectedFile();
}

void Viewer::openSelectedFile()
{
    view::ImageControl &image = view.image;
    // The tooltip and slide position follow the selection even when nothing is selected.
    fileListToolTip = fileList.selectedName();
    slidePosition = fileList.listIndex();
    // The old picture is hidden and its stretch reset first, so an empty or failed selection
    // leaves nothing of it showing.
    image.visible = false;
    if (view.fullScreenOpen) {
        view.fullScreenImage.visible = false;
        view.fullScreenImage.setStretch(false);
    }
    view.imageMoved = false;
    image.setStretch(false);
    // With no selection, the title stays as it was and neither fileShown nor pictureShown is
    // emitted.
    if (fileList.selectedName().isEmpty()) {
        view.changed();
        return;
    }
    view.uncheckZoomItems();
    // Unless ZoomLock is checked, every newly opened picture starts at Zoom100; with the lock, its
    // zoom is run again further down.
    const bool locked = menus.checked(MenuItem::ZoomLock);
    if (!locked)
        menus.setChecked(MenuItem::Zoom100, true);

    const int index = fileList.listIndex();
    const QString path = fileList.fullPath(index);
    // Decoded for the size the zoom applied below gives it; the picture is
    // sized and placed in steps, so its pixels are judged once at the end.
    const view::OpenSizing sizing = view.sizingForOpen();
    const platform::DecodedPicture picture = pictureToOpen(path, sizing);
    const view::ImageView::FullPictureChecksHeld checksHeld(view);
    // On a failed decode the title reads e.g. "· Not a valid Image · [path] 1 of 3", both images
    // are cleared and placed, the neighbours are still decoded ahead, and only fileShown is
    // emitted.
    if (!picture.ok()) {
        setTitle(bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + path + QStringLiteral("] ") +
                 QString::number(index + 1) + QStringLiteral(" of ") + QString::number(fileList.count()));
        image.clear();
        if (view.fullScreenOpen) {
            view.fullScreenImage.visible = false;
            view.fullScreenImage.clear();
            view.placeFullScreenImage();
        }
        view.placeImage();
        lookAhead(path, index, sizing);
        emit fileShown();
        return;
    }
    // Set only on success; supplyFullPicture reloads this path when the view asks for the whole
    // picture.
    m_shownPath = path;
    image.setPicture(picture.image, picture.ownSize(), path);
    setTitle(normalTitle(index));
    if (view.fullScreenOpen)
        view.fullScreenImage.setPicture(picture.image, picture.ownSize(), path);
    // The regions still being decoded are taken before the picture is placed and drawn.
    notePendingPixels();
    if (!locked)
        menus.setChecked(MenuItem::Zoom100, true);
    else
        view.runZoom(view.zoom);
    if (view.fullScreenOpen)
        view.placeFullScreenImage();
    // Placed while hidden and shown afterwards, in the same order recentreImage uses.
    image.visible = false;
    view.placeImage();
    image.visible = true;
    view.changed();
    lookAhead(path, index, sizing);
    emit fileShown();
    emit pictureShown();
}

view::DecodeAhead &Viewer::decodeAhead()
{
    // Made through adoptDecodeAhead so its connections are made in one place only.
    if (!m_decodeAhead)
        adoptDecodeAhead(std::make_unique<view::DecodeAhead>(services.codec));
    return *m_decodeAhead;
}

void Viewer::adoptDecodeAhead(std::unique_ptr<view::DecodeAhead> decodeAhead)
{
    // Only the first decode-ahead is taken; a null one, or any that comes after the viewer has its
    // own, is ignored.
    if (m_decodeAhead || !decodeAhead)
        return;
    m_decodeAhead = std::move(decodeAhead);
    // A direct connection, so the whole picture is supplied inside the view's own call, before it
    // goes on.
    connect(&view, &view::ImageView::fullPictureNeeded, this, [this] { supplyFullPicture(); }, Qt::DirectConnection);
    connect(m_decodeAhead.get(), &view::DecodeAhead::pixelsArrived, this, [this] {
        // The view is repainted only when the regions still coming have changed.
        if (notePendingPixels())
            view.changed();
    });
}

QStringList Viewer::filesAhead(int index) const
{
    // Example: at index 5, browsing forward gives 6, 7, 4 and browsing backward gives 4, 3, 6. At
    // index 0 of three files forward, −1 falls out and 1, 2 stay.
    const int step = browseDirection == 1 ? -1 : 1;
    QStringList paths;
    for (const int at : {index + step, index + 2 * step, index - step}) {
        if (at >= 0 && at < fileList.count())
            paths << fileList.fullPath(at);
    }
    return paths;
}

platform::DecodedPicture Viewer::pictureToOpen(const QString &path, const view::OpenSizing &sizing)
{
    if (!m_decodesDeferred)
        return decodeAhead().obtain(path, sizing);
    const QSize own = services.codec.headerSize(path);
    // A header that gives no size leaves nothing to place the picture by, so the file is decoded
    // at once.
    if (own.isEmpty())
        return decodeAhead().obtain(path, sizing); // nothing to size it by: decoded now
    m_deferredPath = path;
    // A stand-in until decodeDeferredPicture(); no window draws it.
    QImage standIn(1, 1, QImage::Format_RGB32);
    standIn.fill(Qt::black);
    // The 1×1 pixels carry the header's size as the picture's own size, so the view sizes and
    // places it as if decoded; decodeDeferredPicture compares the real size with it.
    return {standIn, {}, own};
}

void Viewer::lookAhead(const QString &shown, int index, const view::OpenSizing &sizing)
{
    // The first picture's neighbours wait for the window's first paint.
    m_lookAheadWaits = m_decodesDeferred;
    // While decodes are deferred, m_lookAheadWaits is set, so firstPaintDone does the look-ahead;
    // otherwise it is cleared and a later first paint adds nothing.
    if (!m_decodesDeferred)
        decodeAhead().lookAhead(shown, filesAhead(index), sizing);
}

void Viewer::startDeferredPicture()
{
    // m_deferredPath is kept, so supplyFullPicture still stays out and decodeDeferredPicture still
    // collects the pixels.
    m_decodesDeferred = false;
    if (!m_deferredPath.isEmpty())
        decodeAhead().begin(m_deferredPath, view.sizingForOpen());
}

void Viewer::decodeDeferredPicture()
{
    m_decodesDeferred = false;
    // Clearing the path makes a second call return at once.
    const QString path = std::exchange(m_deferredPath, QString());
    if (path.isEmpty())
        return;
    // The neighbours of this first picture wait for firstPaintDone.
    m_lookAheadWaits = true;
    view::ImageControl &image = view.image;
    const platform::DecodedPicture picture = decodeAhead().obtain(path, view.sizingForOpen());
    // The file may have changed since its header was read.
    if (picture.ok() && picture.ownSize() == image.ownPixelSize()) {
        m_shownPath = path;
        image.picture = picture.image;
        if (view.fullScreenOpen)
            view.fullScreenImage.picture = picture.image;
        notePendingPixels();
    } else {
        image.clear();
        if (view.fullScreenOpen)
            view.fullScreenImage.clear();
        view.placeImage();
    }
    view.changed();
}

void Viewer::firstPaintDone()
{
    // The flag is cleared by the test itself, so only the first paint after a wait acts.
    if (!std::exchange(m_lookAheadWaits, false) || m_decodesDeferred)
        return;
    // Falls back to the selected file when openSelectedFile has shown no picture.
    const QString shown = m_shownPath.isEmpty() ? currentFilePath() : m_shownPath;
    const int index = fileList.listIndex();
    // Neighbours are asked for only while the selection is still the file shown; otherwise only
    // the shown file is passed.
    decodeAhead().lookAhead(shown, index >= 0 && fileList.fullPath(index) == shown ? filesAhead(index) : QStringList(),
                            view.sizingForOpen());
}

bool Viewer::notePendingPixels()
{
    bool changed = false;
    for (view::ImageControl *control : {&view.image, &view.fullScreenImage}) {
        // Without a decode-ahead, nothing is pending.
        const QRegion pending = m_decodeAhead ? m_decodeAhead->pendingPart(control->picture) : QRegion();
        // Both controls are updated even after a change is found; the result is true if either one
        // changed.
        changed = changed || pending != control->pendingPart;
        control->pendingPart = pending;
    }
    return changed;
}

void Viewer::supplyFullPicture()
{
    // The pixels of a deferred picture come with decodeDeferredPicture().
    if (!m_deferredPath.isEmpty())
        return;
    view::ImageControl &image = view.image;
    view::ImageControl &copy = view.fullScreenImage;
    // A picture decoded region first: its rest is under way.
    for (view::ImageControl *control : {&image, &copy})
        if (!control->pendingPart.isEmpty() && decodeAhead().waitForAllPixels(control->picture))
            control->pendingPart = QRegion();
    const bool imageReduced = image.reduced() || !image.pendingPart.isEmpty();
    // The full-screen copy counts only while that window is open.
    const bool copyReduced = view.fullScreenOpen && (copy.reduced() || !copy.pendingPart.isEmpty());
    if ((!imageReduced && !copyReduced) || m_shownPath.isEmpty())
        return;
    // The whole file is loaded at once, on the calling thread.
    const platform::DecodedPicture whole = services.codec.load(m_shownPath);
    // A file that has changed since it was shown may no longer fit the
    // geometry: its reduced picture stays, and is not asked for again.
    bool taken = false;
    if (whole.ok() && imageReduced && whole.image.size() == image.ownPixelSize()) {
        image.picture = whole.image;
        image.pendingPart = QRegion();
        taken = true;
    }
    if (whole.ok() && copyReduced && whole.image.size() == copy.ownPixelSize()) {
        copy.picture = whole.image;
        copy.pendingPart = QRegion();
        taken = true;
    }
    if (!taken)
        m_shownPath.clear();
}

void Viewer::recentreImage()
{
    view.imageMoved = false;
    view.image.visible = false;
    if (view.fullScreenOpen)
        view.placeFullScreenImage();
    view.placeImage();
    view.image.visible = true;
    view.changed();
}

QString Viewer::currentFilePath() const
{
    const int index = fileList.listIndex();
    // A negative index means no selection.
    return index < 0 ? QString() : fileList.fullPath(index);
}

} // namespace lumivex::app

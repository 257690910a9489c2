/*
 * Loads and shows the file selected in the open bar's file list, and keeps the decode-ahead cache
 * and the full-resolution picture in step with it. OpenSelectedFile resets the picture, applies
 * Zoom 100 or the locked zoom, takes the decoded picture from the lazily created DecodeAhead,
 * places the main and full-screen copies, and then asks the cache to decode the likely next files.
 * The path of the picture on show is remembered so that supplyFullPicture can later replace a
 * reduced decode with the whole file. Placing and recentring hide the picture while it moves and
 * show it again before view.changed().
 */
#include "form1.h"


namespace lumivex::app {

void Form1::selectFile(int index)
{
    File1.setListIndex(index);
    emit listsChanged();
    OpenSelectedFile();
}

void Form1::OpenSelectedFile()
{
    view::ImageControl &image = view.Image1;
    File1ToolTip = File1.selectedName();
    slidePosition = File1.listIndex();
    image.visible = false;
    if (view.fullScreenOpen) {
        view.fullScreenImage.visible = false;
        view.fullScreenImage.setStretch(false);
    }
    view.imageMoved = false;
    image.setStretch(false);
    // With nothing selected the picture stays hidden and only a redraw is asked for.
    if (File1.selectedName().isEmpty()) {
        view.changed();
        return;
    }
    view.uncheckZoomItems();
    const bool locked = menus.checked(MenuItem::ZoomLock);
    // Without Zoom Lock every new file opens at 100%; with it the current zoom is reapplied
    // further down once the picture is set.
    if (!locked)
        menus.setChecked(MenuItem::Zoom100, true);

    const int index = File1.listIndex();
    const QString path = File1.fullPath(index);
    // Decoded for the size the zoom applied below gives it; the picture is
    // sized and placed in steps, so its pixels are judged once at the end.
    const view::OpenSizing sizing = view.sizingForOpen();
    const platform::DecodedPicture picture = decodeAhead().obtain(path, sizing);
    // The guard lives until the function returns, covering both the failure and the success path.
    const view::ImageView::FullPictureChecksHeld checksHeld(view);
    if (!picture.ok()) {
        setTitle(bareTitle + QStringLiteral(" \u00b7 Not a valid Image  \u00b7 [") + path + QStringLiteral("] ") +
                 QString::number(index + 1) + QStringLiteral(" of ") + QString::number(File1.count()));
        image.clear();
        if (view.fullScreenOpen) {
            view.fullScreenImage.visible = false;
            view.fullScreenImage.clear();
            view.PlaceFullScreenImage();
        }
        view.PlaceImage();
        // Look-ahead still runs for a file that failed, so moving on to its neighbours is not
        // slowed.
        decodeAhead().lookAhead(path, filesAhead(index), sizing);
        return;
    }
    // Remembered only for a picture that decoded, so supplyFullPicture never reloads a file that
    // could not be read.
    m_shownPath = path;
    image.setPicture(picture.image, picture.ownSize());
    setTitle(normalTitle(index));
    if (view.fullScreenOpen)
        view.fullScreenImage.setPicture(picture.image, picture.ownSize());
    if (!locked)
        menus.setChecked(MenuItem::Zoom100, true);
    else
        view.runZoom(view.zoom);
    if (view.fullScreenOpen)
        view.PlaceFullScreenImage();
    image.visible = false;
    view.PlaceImage();
    image.visible = true;
    view.changed();
    decodeAhead().lookAhead(path, filesAhead(index), sizing);
}

view::DecodeAhead &Form1::decodeAhead()
{
    if (!m_decodeAhead) {
        // Created on first use; the connection is made once alongside it and is direct, so the
        // full picture is supplied before the emitting call returns.
        m_decodeAhead = std::make_unique<view::DecodeAhead>(m_services.codec);
        connect(&view, &view::ImageView::fullPictureNeeded, this, [this] { supplyFullPicture(); },
                Qt::DirectConnection);
    }
    return *m_decodeAhead;
}

QStringList Form1::filesAhead(int index) const
{
    // For index 5 of 10 moving forward this yields 6, 7 and 4; moving backward, 4, 3 and 6.
    // Positions outside the list are dropped, so a one-file list yields none.
    const int step = browseDirection == 1 ? -1 : 1;
    QStringList paths;
    for (const int at : {index + step, index + 2 * step, index - step}) {
        if (at >= 0 && at < File1.count())
            paths << File1.fullPath(at);
    }
    return paths;
}

void Form1::supplyFullPicture()
{
    view::ImageControl &image = view.Image1;
    view::ImageControl &copy = view.fullScreenImage;
    const bool imageReduced = image.reduced();
    // The full-screen copy counts only while full screen is open.
    const bool copyReduced = view.fullScreenOpen && copy.reduced();
    if ((!imageReduced && !copyReduced) || m_shownPath.isEmpty())
        return;
    // The whole file is read synchronously here.
    const platform::DecodedPicture whole = m_services.codec.load(m_shownPath);
    // A file that has changed since it was shown may no longer fit the
    // geometry: its reduced picture stays, and is not asked for again.
    bool taken = false;
    if (whole.ok() && imageReduced && whole.image.size() == image.ownPixelSize()) {
        image.picture = whole.image;
        taken = true;
    }
    if (whole.ok() && copyReduced && whole.image.size() == copy.ownPixelSize()) {
        copy.picture = whole.image;
        taken = true;
    }
    if (!taken)
        m_shownPath.clear();
}

void Form1::RecentreImage()
{
    // Clearing the moved flag lets PlaceImage put the picture back at its computed place instead
    // of where it was dragged.
    view.imageMoved = false;
    view.Image1.visible = false;
    if (view.fullScreenOpen)
        view.PlaceFullScreenImage();
    view.PlaceImage();
    view.Image1.visible = true;
    view.changed();
}

QString Form1::currentFilePath() const
{
    const int index = File1.listIndex();
    // A list index of -1 (no selection) gives an empty path.
    return index < 0 ? QString() : File1.fullPath(index);
}

void Form1::PlaceLogo()
{
    // Keeps the logo 750 twips above the bottom edge and 130 from the right; with H 9000 and a
    // height of 600 the top is 7650.
    zorvan.top = view.H - (zorvan.height + 750);
    zorvan.left = view.W - (zorvan.width + 130);
    zorvan.visible = !logoPicture.isNull() && !menus.checked(MenuItem::CornerPreview);
    emit layoutChanged();
}

void Form1::SetBackgroundColour(quint32 colour)
{
    backgroundColourText = QString::number(colour);
    // A colour replaces any background picture, so the path and tile are dropped before
    // backgroundChanged is emitted.
    backgroundImagePath.clear();
    backgroundTile = QImage();
    emit backgroundChanged();
}

} // namespace lumivex::app

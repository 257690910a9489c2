/*
 * Chooses, decodes, sizes and places the small corner preview of the file the user will reach
 * next, and turns the mouse on it into steps through the file list. show() and
 * showFolderFirstFile() pick an entry, takeEntry() takes its picture from m_pictures and sizes it,
 * and placeBox() and placeInFullScreen() put it in the corners of both windows; changed() then has
 * the windows draw it again. Each step that takes a picture arms the timer, whose tick in
 * afterShowing() prepares the pictures of the next three steps. The browse direction the host
 * keeps is read to choose the entry and written by the mouse's steps.
 */
#include "corner_preview.h"

#include "preview_size.h"
#include "view/twips.h"

namespace lumivex::preview {

using menus::MenuItem;

namespace {

// The previews made ahead at once: those of the next steps the same way.
constexpr int previewsAhead = 3;

} // namespace

// Entry 0 always gives 1, even in a list of one. With count 5: index 2 forward gives 3, index 2
// backward gives 1, and index 4 (the last) gives 3 either way.
int previewedEntry(int index, int count, int browseDirection)
{
    if (index == 0)
        return index + 1;
    if (browseDirection == 1 || index + 1 == count)
        return index - 1;
    return index + 1;
}

CornerPreview::CornerPreview(CornerPreviewHost &host, QObject *parent)
    : QObject(parent), m_host(host),
      m_pictures(host.codec(), QSize(int(view::toPixels(longestSide)), int(view::toPixels(longestSide)))),
      m_afterShowing(host.makeTimer())
{
    // The timer is armed with a zero interval, so its tick comes as soon as it can once the step
    // that showed the preview is over.
    m_afterShowing->setInterval(0);
    m_afterShowing->onTimeout = [this] { afterShowing(); };
}

// Both boxes are hidden first: placeBox() shows the main one again, and the full-screen copy shows
// again only when that view shows, so it never keeps a stale picture.
void CornerPreview::show()
{
    m_host.hideLogos();
    box.visible = false;
    fullScreenBox.visible = false;
    const browse::FileListModel &files = m_host.fileList();
    const int index = files.listIndex();
    const int direction = m_host.browseDirection();
    showEntry(previewedEntry(index, files.count(), direction));
}

// The list index moved `steps` steps the way the user last went, then previewed from there. With
// 10 entries, index 4 forward: steps 1 gives 6 and steps 3 gives 8; backward, steps 2 gives 1.
QString CornerPreview::previewedAhead(int steps) const
{
    const browse::FileListModel &files = m_host.fileList();
    const int direction = m_host.browseDirection();
    const int step = files.listIndex() + (direction == 1 ? -steps : steps);
    if (step < 0 || step >= files.count())
        return {};
    const int wanted = previewedEntry(step, files.count(), direction);
    return wanted >= 0 && wanted < files.count() ? files.fullPath(wanted) : QString();
}

void CornerPreview::afterShowing()
{
    // Stopped first, so that each arming in takeEntry gives one round of preparing.
    m_afterShowing->stop();
    for (int steps = 1; steps <= previewsAhead; ++steps)
        m_pictures.prepare(previewedAhead(steps));
}

void CornerPreview::refresh()
{
    if (m_host.menus().checked(MenuItem::CornerPreview))
        show();
}

void CornerPreview::showFolderFirstFile()
{
    if (!m_host.menus().checked(MenuItem::CornerPreview))
        return;
    m_host.hideLogos();
    // On success takeEntry has placed both boxes and emitted changed.
    if (takeEntry(0))
        return;
    // An empty folder, or a first file that is no picture: the preview
    // keeps the picture it had, in its corner.
    placeBox();
    if (m_host.fullScreenShows()) {
        placeInFullScreen();
        fullScreenBox.visible = box.visible;
    }
    emit changed();
}

void CornerPreview::showEntry(int index)
{
    if (!takeEntry(index))
        hideBoth();
}

// Unlike showFolderFirstFile, showEntry hides both boxes when this returns false.
bool CornerPreview::takeEntry(int index)
{
    const browse::FileListModel &files = m_host.fileList();
    if (index < 0 || index >= files.count())
        return false;
    const QString path = files.fullPath(index);
    const platform::DecodedPicture picture = m_pictures.take(path);
    // The step that shows it ends first: then the previews the next steps
    // will want are made ahead, unless the next one is on its way already.
    if (!m_afterShowing->isActive() && !m_pictures.holds(previewedAhead(1)))
        m_afterShowing->start(0);
    if (!picture.ok())
        return false;
    m_picture = picture.image;
    m_path = path;
    const QSize own = picture.ownSize();
    // The file's own size in pixels, turned into twips and fitted by previewSize into longestSide.
    const QSizeF size = previewSize(QSizeF(view::toTwips(own.width()), view::toTwips(own.height())), longestSide);
    box.width = size.width();
    box.height = size.height();
    placeBox();
    if (m_host.fullScreenShows())
        placeInFullScreen();
    emit changed();
    return true;
}

void CornerPreview::hideBoth()
{
    // What it held is not the picture of the file it stands for any more:
    // nothing brings it back but a new show().
    m_picture = QImage();
    m_path.clear();
    box.visible = false;
    fullScreenBox.visible = false;
    emit changed();
}

void CornerPreview::placeBox()
{
    const view::ImageView &view = m_host.view();
    // 700 twips above the bottom and 130 from the right of the main window. With W 12000, H 9000
    // and a 1500 by 1000 box: top 7300, left 10370.
    box.top = view.H - (box.height + 700);
    box.left = view.W - (box.width + 130);
    box.visible = m_host.menus().checked(MenuItem::CornerPreview) && !m_picture.isNull();
}

void CornerPreview::place()
{
    placeBox();
    emit changed();
}

void CornerPreview::placeInFullScreen()
{
    const view::ImageView &view = m_host.view();
    fullScreenBox.width = box.width;
    fullScreenBox.height = box.height;
    fullScreenBox.top = view.FH - (fullScreenBox.height + 30);
    fullScreenBox.left = view.FW - (fullScreenBox.width + 30);
    // Shown unconditionally here; placeFullScreenCopy sets the visibility itself afterwards.
    fullScreenBox.visible = true;
}

void CornerPreview::placeFullScreenCopy()
{
    // Tests fullScreenOpen, not fullScreenShows, so the copy is placed even while that view is
    // hidden for a question.
    if (!m_host.view().fullScreenOpen)
        return;
    placeInFullScreen();
    fullScreenBox.visible = m_host.menus().checked(MenuItem::CornerPreview) && !m_picture.isNull();
    emit changed();
}

void CornerPreview::toggle()
{
    // When the toggle leaves the option on, show() chooses and places the preview; otherwise the
    // logos take the corners back.
    if (m_host.menus().toggle(MenuItem::CornerPreview)) {
        show();
        return;
    }
    box.visible = false;
    fullScreenBox.visible = false;
    m_host.placeLogo();
    m_host.placeFullScreenLogo();
    emit changed();
}

// ------------------------------------------------------------------ the mouse

void CornerPreview::stepToPreviewedFile()
{
    const browse::FileListModel &files = m_host.fileList();
    const int index = files.listIndex();
    int &direction = m_host.browseDirection();
    // The direction is written through the host's reference, so the next previewedEntry agrees
    // with this step. In a list of one both tests hold, the direction ends backward and the target
    // -1 selects nothing.
    if (index == 0)
        direction = 0;
    if (index == files.count() - 1)
        direction = 1;
    const int target = direction == 1 ? index - 1 : index + 1;
    if (target >= 0 && target < files.count())
        m_host.selectFile(target);
}

void CornerPreview::stepBack()
{
    // The direction becomes backward even at the first entry, where nothing is selected.
    m_host.browseDirection() = 1;
    const int target = m_host.fileList().listIndex() - 1;
    if (target >= 0 && target < m_host.fileList().count())
        m_host.selectFile(target);
}

void CornerPreview::mouseDown(Qt::MouseButton button, bool inFullScreen)
{
    switch (button) {
    case Qt::LeftButton:
        stepToPreviewedFile();
        break;
    case Qt::MiddleButton:
        stepBack();
        break;
    case Qt::RightButton:
        // As a right click on the picture of that window.
        m_host.stopPointerTimer();
        if (inFullScreen)
            m_host.setFullScreenSuspended(true);
        m_host.openPopupMenu(inFullScreen);
        break;
    default:
        break;
    }
}

void CornerPreview::doubleClick()
{
    stepToPreviewedFile();
}

void CornerPreview::mouseMove(Qt::MouseButtons buttons)
{
    // Ends a drag of the picture that is still pending.
    view::ImageView &view = m_host.view();
    if (buttons == Qt::NoButton && !view.image.enabled) {
        view.image.enabled = true;
        view.changed();
    }
}

void CornerPreview::fullScreenMouseMove(Qt::MouseButtons buttons)
{
    // Every move shows the pointer again and restarts its hiding timer; only a move with no button
    // held goes on to re-enable the picture and focus the file list.
    m_host.restartPointerTimer();
    m_host.setPointerHidden(false);
    if (buttons != Qt::NoButton)
        return;
    view::ImageView &view = m_host.view();
    if (!view.fullScreenImage.enabled) {
        view.fullScreenImage.enabled = true;
        view.changed();
    }
    m_host.giveFileListFocus();
}

} // namespace lumivex::preview

/*
 * Turns navigation commands and file-list key events into selections made through the host, which
 * holds the file list, browse direction, slide position and full-screen state. Each selection
 * passes through selectExisting, so -1 from the index helpers and any out-of-range index leave the
 * selection alone. Jump to number loops over an input box and brings a suspended full screen back
 * before it leaves. Esc can toggle the open bar, which moves the pointer through the optional
 * pointer callbacks.
 */
#include "navigator.h"

#include "navigation.h"

namespace lumivex::browse {

using menus::MenuItem;

namespace {

const QString jumpTitle = QStringLiteral("Jump to Image number...");

bool isMoveKey(int key)
{
    return key == Qt::Key_BracketRight || key == Qt::Key_Apostrophe || key == Qt::Key_Equal ||
           key == Qt::Key_Semicolon;
}

} // namespace

Navigator::Navigator(NavigatorHost &host) : m_host(host), m_menus(host.menus()), m_view(host.view()) {}

void Navigator::selectExisting(int index)
{
    if (index >= 0 && index < m_host.fileList().count())
        m_host.selectFile(index);
}

void Navigator::next()
{
    // Browse direction 0 marks a forward step and 1 a backward one, as previous, arrowStep and the
    // folder list's arrows also set it.
    m_host.browseDirection() = 0;
    // The slide position moves even when the step selects nothing, for example at the last entry
    // without wrap-around.
    ++m_host.slidePosition();
    selectExisting(nextIndex(m_host.fileList().listIndex(), m_host.fileList().count(), m_menus.checked(MenuItem::LoopInFolder)));
}

void Navigator::previous()
{
    m_host.browseDirection() = 1;
    --m_host.slidePosition();
    selectExisting(previousIndex(m_host.fileList().listIndex(), m_host.fileList().count(), m_menus.checked(MenuItem::LoopInFolder)));
}

void Navigator::goToBeginning()
{
    selectExisting(0);
}

void Navigator::goToMiddle()
{
    // With 10 entries this selects index 4; with 1 entry middleIndex gives -1 and nothing changes.
    selectExisting(middleIndex(m_host.fileList().count()));
}

void Navigator::goToEnd()
{
    // An empty list gives -1, which selectExisting ignores.
    selectExisting(m_host.fileList().count() - 1);
}

void Navigator::jumpToNumber()
{
    // The full-screen window is hidden once, on the first round: a round
    // asked again after a bad answer finds it hidden already, and it must
    // still come back at the end.
    bool suspended = false;
    // Each round reads the lists again before counting, so a file added while the prompt was open
    // is counted on the next try.
    for (bool firstRound = true;; firstRound = false) {
        m_host.refreshLists();
        if (firstRound)
            suspended = m_host.suspendFullScreen();
        const int count = m_host.fileList().count();
        if (count == 0) {
            m_host.dialogs().messageBox(QStringLiteral("No images in folder."), jumpTitle,
                                          platform::MessageIcon::Critical, platform::MessageButtons::Ok);
            if (suspended)
                m_host.resumeFullScreen();
            return;
        }
        const QString answer =
            m_host.dialogs().inputBox(QStringLiteral("Image between 1 and ") + QString::number(count), jumpTitle, QString());
        // With 12 entries, "3" selects index 2, an empty answer cancels, and "0" or "13" asks
        // again.
        const JumpChoice choice = jumpChoice(answer, count, m_host.numberLocale());
        if (choice.kind == JumpChoice::Kind::AskAgain)
            continue; // the command starts over, Refresh included
        if (suspended)
            m_host.resumeFullScreen();
        if (choice.kind == JumpChoice::Kind::Select)
            selectExisting(choice.index);
        return;
    }
}

void Navigator::arrowStep(bool forward)
{
    const int count = m_host.fileList().count();
    const int selected = m_host.fileList().listIndex();
    const bool wrap = m_menus.checked(MenuItem::LoopInFolder);
    m_host.browseDirection() = forward ? 0 : 1;
    if (m_host.slideshowRunning())
        m_host.pauseOrResumeSlideshow();
    selectExisting(forward ? nextIndex(selected, count, wrap) : previousIndex(selected, count, wrap));
}

bool Navigator::fileListKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const bool backward = key == Qt::Key_Left || key == Qt::Key_Up;
    // This is read once, before Esc can close full screen, so every branch below sees the state
    // the key found.
    const bool fullScreenShows = m_host.fullScreenShows();
    bool listHandlesKey = true;

    // 1 and 4. The arrows: Right and Down step forward, Left and Up back, as
    // the list's own arrows do, wrapping around when Loop in directory is
    // checked. The list's own handling is replaced, so that it never moves a
    // second time and never selects an entry by itself.
    if (forward || backward) {
        arrowStep(forward);
        listHandlesKey = false;
    }

    // 2. Pause.
    if (key == Qt::Key_Pause && m_menus.enabled(MenuItem::SlideshowPause))
        m_host.pauseOrResumeSlideshow();

    // 3. The context-menu key.
    if (key == Qt::Key_Menu) {
        m_host.openPopupMenu(false);
        listHandlesKey = false;
    }

    // 5. Typing hides the pointer.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    // The keypad flag is masked off first, so a keypad key with no other modifier still hides the
    // pointer; Shift alone leaves the pointer shown.
    if (held != Qt::ShiftModifier && !m_menus.checked(MenuItem::AlwaysShowMouse) && !m_host.pointerHidden())
        m_host.setPointerHidden(true);

    // 6. Space shows the full-screen title while it is held.
    if (key == Qt::Key_Space && fullScreenShows && !m_menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        m_host.showFullScreenTitleWhileHeld(true);

    // 7. The move keys.
    if (isMoveKey(key)) {
        switch (key) {
        case Qt::Key_BracketRight: m_host.moveImageByKey(MoveDirection::Down); break;
        case Qt::Key_Apostrophe: m_host.moveImageByKey(MoveDirection::Up); break;
        case Qt::Key_Equal: m_host.moveImageByKey(MoveDirection::Right); break;
        case Qt::Key_Semicolon: m_host.moveImageByKey(MoveDirection::Left); break;
        default: break;
        }
        listHandlesKey = false;
    }

    // 8. Esc: the first case that applies.
    if (key == Qt::Key_Escape) {
        listHandlesKey = false;
        // When a manual selection and full screen are both active, Esc only drops the selection; a
        // second Esc closes full screen.
        if (m_view.manualSelection()) {
            m_host.leaveManualSelection();
        } else if (m_host.gifViewerOpen()) {
            m_host.closeGifViewer();
        } else if (fullScreenShows && m_host.fullScreenOnCommandLineFile()) {
            m_host.closeFullScreen();
            m_host.closeMainWindow();
        } else if (fullScreenShows) {
            m_host.closeFullScreen();
        } else if (m_menus.checked(MenuItem::AutohideOpenBar)) {
            toggleOpenBar();
        }
    }

    // 9. Enter: See Picture.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        m_host.recentreImage();

    // Enter, Pause and Space leave this true, so the list handles them too; the arrows, Menu, the
    // move keys and Esc return false.
    return listHandlesKey;
}

void Navigator::toggleOpenBar()
{
    // Hiding moves the bar to the view's hidden position and returns the pointer to the point
    // saved when the bar was shown, if both that point and movePointer exist.
    if (m_view.openBarShown()) {
        m_host.setOpenBarLeft(view::ImageView::hiddenOpenBarLeft);
        if (m_savedPointer && movePointer)
            movePointer(*m_savedPointer);
    } else {
        m_host.setOpenBarLeft(0);
        // Showing the bar saves the pointer and moves it to the bar's middle; with no callbacks
        // installed the bar still moves but the pointer stays put.
        if (pointerPosition)
            m_savedPointer = pointerPosition();
        if (movePointer)
            movePointer(m_host.openBarMiddleOnScreen());
    }
    m_view.image.visible = false;
    if (m_menus.checked(MenuItem::BestFit)) {
        m_menus.setChecked(MenuItem::BestFit, false);
        m_view.bestFit();
        m_view.image.visible = false;
    }
    // An image the user moved keeps its place; otherwise placeImage positions it again after the
    // bar has moved.
    if (!m_view.imageMoved)
        m_view.placeImage();
    m_view.image.visible = true;
    m_view.changed();
}

void Navigator::fileListKeyPress(int characterCode)
{
    if (characterCode == '.')
        m_host.commands().run(MenuItem::NextAction);
}

void Navigator::fileListKeyUp(int key)
{
    // This mirrors the Space branch of fileListKeyDown, so the title shown while Space is held is
    // hidden again when Space is released.
    if (key == Qt::Key_Space && m_host.fullScreenShows() && !m_menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        m_host.showFullScreenTitleWhileHeld(false);
}

} // namespace lumivex::browse

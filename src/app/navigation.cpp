#include "main_window_logic.h"

#include "browse/navigation.h"

namespace lumivex::app {

namespace {

const QString jumpTitle = QStringLiteral("Jump to Image number...");

bool isMoveKey(int key)
{
    return key == Qt::Key_BracketRight || key == Qt::Key_Apostrophe || key == Qt::Key_Equal ||
           key == Qt::Key_Semicolon;
}

// Selecting an index that does not exist does nothing: the selection and the
// picture on show stay as they are.
void selectExisting(MainWindowLogic &logic, int index)
{
    if (index >= 0 && index < logic.fileList.count())
        logic.selectFile(index);
}

} // namespace

void MainWindowLogic::nextImage()
{
    browseDirection = 0;
    ++slidePosition;
    selectExisting(*this, browse::nextIndex(fileList.listIndex(), fileList.count(), menus.checked(MenuItem::LoopInFolder)));
}

void MainWindowLogic::previousImage()
{
    browseDirection = 1;
    --slidePosition;
    selectExisting(*this,
                   browse::previousIndex(fileList.listIndex(), fileList.count(), menus.checked(MenuItem::LoopInFolder)));
}

void MainWindowLogic::goToBeginning()
{
    selectExisting(*this, 0);
}

void MainWindowLogic::goToMiddle()
{
    selectExisting(*this, browse::middleIndex(fileList.count()));
}

void MainWindowLogic::goToEnd()
{
    selectExisting(*this, fileList.count() - 1);
}

void MainWindowLogic::jumpToImageNumber()
{
    // The full-screen window is hidden once, on the first round: a round
    // asked again after a bad answer finds it hidden already, and it must
    // still come back at the end.
    bool suspended = false;
    for (bool firstRound = true;; firstRound = false) {
        refresh();
        if (firstRound)
            suspended = suspendFullScreen();
        const int count = fileList.count();
        if (count == 0) {
            m_services.dialogs.messageBox(QStringLiteral("No images in folder."), jumpTitle,
                                          platform::MessageIcon::Critical, platform::MessageButtons::Ok);
            if (suspended)
                resumeFullScreen();
            return;
        }
        const QString answer =
            m_services.dialogs.inputBox(QStringLiteral("Image between 1 and ") + QString::number(count), jumpTitle, QString());
        const browse::JumpChoice choice = browse::jumpChoice(answer, count, numberLocale);
        if (choice.kind == browse::JumpChoice::Kind::AskAgain)
            continue; // the command starts over, Refresh included
        if (suspended)
            resumeFullScreen();
        if (choice.kind == browse::JumpChoice::Kind::Select)
            selectExisting(*this, choice.index);
        return;
    }
}

bool MainWindowLogic::fileListKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    const int count = fileList.count();
    const int selected = fileList.listIndex();
    const bool wrap = menus.checked(MenuItem::LoopInFolder);
    const bool forward = key == Qt::Key_Right || key == Qt::Key_Down;
    const bool backward = key == Qt::Key_Left || key == Qt::Key_Up;
    const bool fullScreenShows = view.fullScreenOpen && fullScreen.shown;
    bool listHandlesKey = true;

    // 1 and 4. The arrows: Right and Down step forward, Left and Up back, as
    // the list's own arrows do, wrapping around when Loop in directory is
    // checked. The list's own handling is replaced, so that it never moves a
    // second time and never selects an entry by itself.
    if (forward || backward) {
        browseDirection = forward ? 0 : 1;
        if (slideshowRunning())
            slideshowPause();
        const int target = forward ? browse::nextIndex(selected, count, wrap) : browse::previousIndex(selected, count, wrap);
        selectExisting(*this, target);
        listHandlesKey = false;
    }

    // 2. Pause.
    if (key == Qt::Key_Pause && menus.enabled(MenuItem::SlideshowPause))
        slideshowPause();

    // 3. The context-menu key.
    if (key == Qt::Key_Menu) {
        openPopupMenu(false);
        listHandlesKey = false;
    }

    // 5. Typing hides the pointer.
    const Qt::KeyboardModifiers held = modifiers & ~Qt::KeypadModifier;
    if (held != Qt::ShiftModifier && !menus.checked(MenuItem::AlwaysShowMouse) && !pointerHidden) {
        pointerHidden = true;
        emit pointerChanged();
    }

    // 6. Space shows the full-screen title while it is held.
    if (key == Qt::Key_Space && fullScreenShows && !menus.checked(MenuItem::FullScreenTitleAlwaysVisible))
        showFullScreenTitle(true);

    // 7. The move keys.
    if (isMoveKey(key)) {
        switch (key) {
        case Qt::Key_BracketRight: moveImageByKey(2); break;
        case Qt::Key_Apostrophe: moveImageByKey(1); break;
        case Qt::Key_Equal: moveImageByKey(4); break;
        case Qt::Key_Semicolon: moveImageByKey(3); break;
        default: break;
        }
        listHandlesKey = false;
    }

    // 8. Esc: the first case that applies.
    if (key == Qt::Key_Escape) {
        listHandlesKey = false;
        if (view.manualSelection()) {
            menus.setVisible(MenuItem::ReturnToEditDialog, false);
        } else if (openedFromCommandLine && fullScreenShows && fullScreenOnOpenedFileAtStart) {
            closeFullScreen();
            quitFromMenu();
        } else if (fullScreenShows) {
            closeFullScreen();
        } else if (menus.checked(MenuItem::AutohideOpenBar)) {
            if (view.openBarShown()) {
                setOpenBarLeft(view::ImageView::hiddenOpenBarLeft);
                if (savedPointer && movePointer)
                    movePointer(*savedPointer);
            } else {
                setOpenBarLeft(0);
                if (pointerPosition)
                    savedPointer = pointerPosition();
                if (movePointer)
                    movePointer(QPoint(qRound((windowLeft + seePictureBox.width / 2) / 15),
                                             qRound((windowTop + view.H / 2) / 15)));
            }
            view.image.visible = false;
            if (menus.checked(MenuItem::BestFit)) {
                menus.setChecked(MenuItem::BestFit, false);
                view.bestFit();
                view.image.visible = false;
            }
            if (!view.imageMoved)
                view.placeImage();
            view.image.visible = true;
            view.changed();
        }
    }

    // 9. Enter: See Picture.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        recentreImage();

    return listHandlesKey;
}

void MainWindowLogic::registerNavigationCommands()
{
    addCommand(MenuItem::NextImage, [this] { nextImage(); });
    addCommand(MenuItem::PreviousImage, [this] { previousImage(); });
    for (const MenuItem item : {MenuItem::GoToBeginning, MenuItem::PopupGoToBeginning})
        addCommand(item, [this] { goToBeginning(); });
    for (const MenuItem item : {MenuItem::GoToMiddle, MenuItem::PopupGoToMiddle})
        addCommand(item, [this] { goToMiddle(); });
    for (const MenuItem item : {MenuItem::GoToEnd, MenuItem::PopupGoToEnd})
        addCommand(item, [this] { goToEnd(); });
    for (const MenuItem item : {MenuItem::JumpToNumber, MenuItem::PopupJumpToNumber})
        addCommand(item, [this] { jumpToImageNumber(); });
    addCommand(MenuItem::LoopInFolder, [this] { menus.toggle(MenuItem::LoopInFolder); });
}

} // namespace lumivex::app

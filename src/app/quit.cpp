#include "main_window_logic.h"

namespace lumivex::app {

namespace {

enum class QuitAnswer { Save, DoNotSave, Cancel };

// The quit prompt, asked only for a picture that exists only in memory.
QuitAnswer askToSave(platform::Dialogs &dialogs)
{
    const auto answer = dialogs.messageBox(
        QStringLiteral("Current Image has not been saved!\r\n\r\nDo you want to save it?"),
        QStringLiteral("Save?"), platform::MessageIcon::Exclamation, platform::MessageButtons::YesNoCancel);
    switch (answer) {
    case platform::MessageAnswer::Yes: return QuitAnswer::Save;
    case platform::MessageAnswer::No: return QuitAnswer::DoNotSave;
    default: return QuitAnswer::Cancel;
    }
}

} // namespace

bool MainWindowLogic::imageUnsaved() const
{
    // Titles of files (ending in their number), "Not listed", the bare title
    // and the slideshow's pause title count as saved; the suffixes of edits,
    // pastes and captures do not. The letters are compared as they are: an
    // upper-case "E" is not an "e".
    if (title.isEmpty())
        return true;
    const QChar last = title.back();
    const bool saved = (last >= u'0' && last <= u'9') || last == u'e' || last == bareTitle.back() ||
                       title.endsWith(QLatin1String("listed"));
    return !saved;
}

void MainWindowLogic::closeOtherWindows(bool fullScreenAfterGifViewer)
{
    for (const SecondaryWindow window : quitClosingOrder) {
        emit closeWindowRequested(window);
        if (fullScreenAfterGifViewer && window == SecondaryWindow::GifViewer)
            closeFullScreen();
    }
    closeFullScreen();
}

bool MainWindowLogic::quitFromWindow()
{
    if (quitting)
        return true;
    bool cancelled = false;
    if (imageUnsaved()) {
        switch (askToSave(m_services.dialogs)) {
        case QuitAnswer::Cancel:
            // The window stays; the next tick re-applies the checked zoom.
            pendingAction = DeferredAction::ReapplyZoom;
            deferredActionTimer->start(deferredActionTimer->interval());
            cancelled = true;
            break;
        case QuitAnswer::Save:
            saveOnQuit = 1;
            runCommand(MenuItem::SaveAs);
            // A save ends the program from inside Save as (BareTitleAndQuit).
            if (quitting)
                return true;
            saveOnQuit = 0;
            cancelled = true;
            break;
        case QuitAnswer::DoNotSave:
            break;
        }
    }
    closeOtherWindows(false);
    writeSettingsFiles();
    return !cancelled;
}

void MainWindowLogic::quitFromMenu()
{
    if (quitting)
        return;
    if (imageUnsaved()) {
        switch (askToSave(m_services.dialogs)) {
        case QuitAnswer::Cancel:
            return;
        case QuitAnswer::Save:
            saveOnQuit = 1;
            runCommand(MenuItem::SaveAs);
            if (!quitting)
                saveOnQuit = 0;
            return;
        case QuitAnswer::DoNotSave:
            break;
        }
    }
    closeOtherWindows(true);
    writeSettingsFiles();
    quitting = true;
    emit quitRequested();
}

void MainWindowLogic::registerQuitCommands()
{
    addCommand(MenuItem::Quit, [this] { emit mainWindowCloseRequested(); });
    addCommand(MenuItem::PopupQuit, [this] { quitFromMenu(); });
}

} // namespace lumivex::app

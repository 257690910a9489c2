#include "form1.h"

namespace lumivex::app {

namespace {

// The other windows, in the order both quit paths close them. The
// full-screen window is not among them: QuitFromWindow closes it after all of
// them, QuitFromMenu right after the GIF viewer. The Mini Web Browser and the
// credits window stay open.
constexpr const char *otherWindowsInQuitOrder[] = {
    "frmThumbs", // thumbnail browser
    "Form2",     // Open dialog
    "Form3",     // help
    "Form4",     // About
    "Form5",     // GIF viewer
    "Form7",     // chosen-images gallery
    "Form8",     // hover preview
    "Form9",     // progress window
    "Form10",    // Jump to Image name
    "Form11",    // Jump to Directory
    "Form12",    // File Association
    "Form13",    // floating image
    "Form14",    // Actions
    "Form15",    // JPG Maker
    "Form16",    // Save as
    "Form17",    // bookmarks
    "Form18",    // the editing dialogs, Form18 to Form22
    "Form19",
    "Form20",
    "Form21",
    "Form22",
    "Form23", // shortcut bar customizing
};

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

bool Form1::imageUnsaved() const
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

void Form1::closeOtherWindows(bool fullScreenAfterGifViewer)
{
    for (const char *name : otherWindowsInQuitOrder) {
        emit closeWindowRequested(QLatin1String(name));
        if (fullScreenAfterGifViewer && qstrcmp(name, "Form5") == 0)
            closeFullScreen();
    }
    closeFullScreen();
}

bool Form1::QuitFromWindow()
{
    if (quitting)
        return true;
    bool cancelled = false;
    if (imageUnsaved()) {
        switch (askToSave(m_services.dialogs)) {
        case QuitAnswer::Cancel:
            // The window stays; the next tick re-applies the checked zoom.
            pendingAction = QStringLiteral("naoquit");
            tm->start(tm->interval());
            cancelled = true;
            break;
        case QuitAnswer::Save:
            saveOnQuit = 1;
            runCommand(QStringLiteral("savejpg"));
            // A save ends the program from inside Save as (command 6).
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

void Form1::QuitFromMenu()
{
    if (quitting)
        return;
    if (imageUnsaved()) {
        switch (askToSave(m_services.dialogs)) {
        case QuitAnswer::Cancel:
            return;
        case QuitAnswer::Save:
            saveOnQuit = 1;
            runCommand(QStringLiteral("savejpg"));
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

void Form1::registerQuitCommands()
{
    addCommand(QStringLiteral("exit"), [this] { emit mainWindowCloseRequested(); });
    addCommand(QStringLiteral("exit2"), [this] { QuitFromMenu(); });
}

} // namespace lumivex::app

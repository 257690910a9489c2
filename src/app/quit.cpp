#include "quit.h"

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

Quit::Quit(Viewer &viewer, QuitHost &host, QObject *parent) : QObject(parent), m_viewer(viewer), m_host(host) {}

bool Quit::imageUnsaved() const
{
    // Titles of files (ending in their number), "Not listed", the bare title
    // and the slideshow's pause title count as saved; the suffixes of edits,
    // pastes and captures do not. The letters are compared as they are: an
    // upper-case "E" is not an "e".
    const QString &title = m_viewer.title;
    if (title.isEmpty())
        return true;
    const QChar last = title.back();
    const bool saved = (last >= u'0' && last <= u'9') || last == u'e' || last == bareTitle.back() ||
                       title.endsWith(QLatin1String("listed"));
    return !saved;
}

void Quit::closeOtherWindows(bool fullScreenAfterGifViewer)
{
    for (const SecondaryWindow window : quitClosingOrder) {
        m_viewer.closeWindow(window);
        if (fullScreenAfterGifViewer && window == SecondaryWindow::GifViewer)
            m_host.closeFullScreen();
    }
    m_host.closeFullScreen();
}

bool Quit::fromWindow()
{
    if (quitting)
        return true;
    bool cancelled = false;
    if (imageUnsaved()) {
        switch (askToSave(m_viewer.services.dialogs)) {
        case QuitAnswer::Cancel:
            // The window stays; the next tick re-applies the checked zoom.
            m_host.reapplyZoomLater();
            cancelled = true;
            break;
        case QuitAnswer::Save:
            saveOnQuit = 1;
            m_viewer.commands.run(MenuItem::SaveAs);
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
    m_host.writeSettingsFiles();
    return !cancelled;
}

void Quit::fromMenu()
{
    if (quitting)
        return;
    if (imageUnsaved()) {
        switch (askToSave(m_viewer.services.dialogs)) {
        case QuitAnswer::Cancel:
            return;
        case QuitAnswer::Save:
            saveOnQuit = 1;
            m_viewer.commands.run(MenuItem::SaveAs);
            if (!quitting)
                saveOnQuit = 0;
            return;
        case QuitAnswer::DoNotSave:
            break;
        }
    }
    closeOtherWindows(true);
    m_host.writeSettingsFiles();
    quitting = true;
    emit quitRequested();
}

} // namespace lumivex::app

#pragma once

#include "viewer.h"

#include <QObject>

namespace lumivex::app {

/// What shutting down needs from the features.
class QuitHost {
public:
    virtual ~QuitHost() = default;
    virtual void closeFullScreen() = 0;
    /// Writes position.ini, then options.ini.
    virtual bool writeSettingsFiles() = 0;
    /// A cancelled quit: the next tick of the deferred-action timer applies
    /// the checked zoom again.
    virtual void reapplyZoomLater() = 0;
};

/// Shutting down: the quit prompt for a picture that exists only in memory,
/// the closing of the other windows in their order, and the settings files.
class Quit : public QObject {
    Q_OBJECT
public:
    Quit(Viewer &viewer, QuitHost &host, QObject *parent = nullptr);

    /// 1 while Save as runs because the quit prompt was answered Yes; Save
    /// as clears it when it closes.
    int saveOnQuit = 0;
    /// Set once fromMenu() has written the settings and ended the program.
    bool quitting = false;

    /// True when the picture on show exists only in memory.
    bool imageUnsaved() const;
    /// The main window's close request; false cancels the closing.
    bool fromWindow();
    /// The popup menu's Quit.
    void fromMenu();
    /// File > Quit: the main window closes, which runs fromWindow().
    void closeMainWindow() { emit mainWindowCloseRequested(); }
    /// Closes the other windows in the quit order; the full-screen window
    /// goes last, or right after the GIF viewer when `fullScreenAfterGifViewer`.
    void closeOtherWindows(bool fullScreenAfterGifViewer);

signals:
    void mainWindowCloseRequested();
    /// The program ends now, without asking any window.
    void quitRequested();

private:
    Viewer &m_viewer;
    QuitHost &m_host;
};

} // namespace lumivex::app

#pragma once

#include "action_table.h"
#include "menus/menu_state.h"
#include "platform/dialogs.h"
#include "platform/file_write.h"

#include <QString>
#include <QStringList>

namespace lumivex::actions {

/// What the actions do to the picture and the selection: the executor
/// drives nothing else.
class ActionSteps {
public:
    virtual ~ActionSteps() = default;
    /// A zoom preset, Best Fit included, as its menu item runs it.
    virtual void zoomTo(view::Zoom zoom) = 0;
    virtual void zoomIn() = 0;
    virtual void zoomOut() = 0;
    /// One key-move step of the picture, as the step setting sizes it.
    virtual void moveImageByStep(browse::MoveDirection direction) = 0;
    /// See Picture: the picture goes back to its place.
    virtual void recentreImage() = 0;
    virtual void previousImage() = 0;
    virtual void nextImage() = 0;
};

/// What the action list needs besides the steps.
class ActionsHost : public ActionSteps {
public:
    virtual menus::MenuState &menus() = 0;
    virtual platform::Dialogs &dialogs() = 0;
    /// Hides a showing full-screen view for the time of a question; true
    /// when it did.
    virtual bool suspendFullScreen() = 0;
    virtual void resumeFullScreen() = 0;
    virtual void closeFullScreen() = 0;
    virtual void giveFileListFocus() = 0;
    /// Shows the Actions window (one instance, raised when open).
    virtual void showActionsWindow() = 0;
};

/// The name of the file in the program folder that names the list in use.
inline const QString actionsFileName = QStringLiteral("actions.ini");
/// Title and filter of the list files' dialogs.
inline const QString actionListFilter = QStringLiteral("Action List files (*.fal)|*.fal");

/// The entries of a list file: its lines in order, empty ones skipped.
/// Nothing when the file is missing or unreadable.
QStringList readActionListFile(const QString &path);

/// The action list: the entries the "." key, the middle button and Next
/// action step through, the entry run last, and the list file it came from
/// (actions.ini names that file for the next start). The Actions menu's
/// commands and the executor.
class ActionList {
public:
    explicit ActionList(ActionsHost &host);

    QStringList entries;
    /// The entry run last; -1 before the first.
    int position = -1;
    /// The list file in use, "" for none.
    QString listFile;

    /// Start-up: the list file actions.ini names, read into the list. A
    /// missing actions.ini or list file leaves the list empty.
    void loadAtStart();

    /// Next action: runs the next step. An entry with the chain mark runs
    /// together with the entry after it, across the end of the list too; a
    /// step runs each entry at most once, so a list of chained entries only
    /// ends its step after one pass. An entry that names no action ends the
    /// step. An empty list does nothing.
    void runNext();
    /// Reset: the next step starts at the first entry.
    void reset();
    /// Edit...: leaves full screen and shows the Actions window.
    void edit();
    /// Open...: asks for a list file and makes it the list in use.
    void openList();

    /// Save as of the Actions window: writes `edited` to `path` and, once it
    /// is written, makes it the list in use (the position stays). A file
    /// that cannot be written changes nothing; the result says why.
    platform::FileWriteResult saveList(const QString &path, const QStringList &edited);

    /// "&Edit... (name)" of the Actions menu for a list file.
    static QString editCaption(const QString &listFile);
    /// The Actions window's caption: "Actions..." or "Actions · " + path.
    QString windowCaption() const;

private:
    /// The list file in use changes: the Edit item's caption and actions.ini.
    void useListFile(const QString &path);

    ActionsHost &m_host;
};

} // namespace lumivex::actions

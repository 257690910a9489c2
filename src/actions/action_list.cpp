/*
 * Holds the action list in use and steps through it. loadAtStart reads the list file that
 * actions.ini names. openList and saveList go through useListFile, which records the file in
 * actions.ini and in the Edit menu caption. runNext advances position and runs entries through the
 * host as ActionSteps. reset, edit and openList set position back to -1, so the next step starts
 * at the first entry.
 */
#include "action_list.h"

#include "platform/program_folder.h"
#include "platform/text_lines.h"

#include <QFileInfo>

namespace lumivex::actions {

namespace {

using menus::MenuItem;

void perform(const Action &action, ActionSteps &steps)
{
    // Each ActionKind maps to one ActionSteps call; zoom and direction are read only by the kinds
    // that use them.
    switch (action.kind) {
    case ActionKind::Zoom: steps.zoomTo(action.zoom); break;
    case ActionKind::ZoomIn: steps.zoomIn(); break;
    case ActionKind::ZoomOut: steps.zoomOut(); break;
    case ActionKind::Move: steps.moveImageByStep(action.direction); break;
    case ActionKind::CenterImage: steps.recentreImage(); break;
    case ActionKind::Previous: steps.previousImage(); break;
    case ActionKind::Next: steps.nextImage(); break;
    }
}

QStringList withoutEmptyEntries(const QStringList &entries)
{
    QStringList kept;
    for (const QString &entry : entries) {
        if (!entry.isEmpty())
            kept.append(entry);
    }
    return kept;
}

} // namespace

QStringList readActionListFile(const QString &path)
{
    if (path.isEmpty())
        return {};
    return withoutEmptyEntries(platform::readTextLines(path));
}

ActionList::ActionList(ActionsHost &host) : m_host(host) {}

void ActionList::loadAtStart()
{
    const QStringList lines = platform::readTextLines(platform::programFile(actionsFileName));
    // Only the first line of actions.ini counts. A missing or empty file gives no list file, which
    // readActionListFile turns into an empty list.
    listFile = lines.isEmpty() ? QString() : lines.first();
    m_host.menus().setCaption(MenuItem::EditActions, editCaption(listFile));
    entries = readActionListFile(listFile);
}

void ActionList::runNext()
{
    const int count = int(entries.size());
    // At most count entries run per step, so a list whose entries are all chained stops after one
    // pass instead of looping.
    for (int run = 0; run < count; ++run) {
        // Past the end, or beyond it after a shorter list was saved: the
        // first entry comes next.
        position = position + 1 >= count || position < -1 ? 0 : position + 1;
        const std::optional<ActionEntry> entry = readEntry(entries.at(position));
        // An entry that names no action ends the step with position left on it, so the next step
        // moves past it.
        if (!entry)
            return;
        perform(*entry->action, m_host);
        if (!entry->chained)
            return;
    }
}

void ActionList::reset()
{
    position = -1;
}

void ActionList::edit()
{
    m_host.closeFullScreen();
    position = -1;
    m_host.showActionsWindow();
}

void ActionList::openList()
{
    const bool suspended = m_host.suspendFullScreen();
    platform::FileDialogRequest request;
    request.title = listFile.isEmpty() ? QStringLiteral("Open Action List...")
                                       : QStringLiteral("Current Action list is: ") + listFile;
    request.initDir = platform::programFolder();
    request.filter = actionListFilter;
    const std::optional<QString> chosen = m_host.dialogs().openFile(request);
    if (chosen && !chosen->isEmpty()) {
        // A new list starts from its first entry; cancelling keeps both the list and the position
        // as they were.
        position = -1;
        entries.clear();
        useListFile(*chosen);
        entries = readActionListFile(*chosen);
    }
    // Full screen comes back only if it was showing before the dialog.
    if (suspended)
        m_host.resumeFullScreen();
    m_host.giveFileListFocus();
}

platform::FileWriteResult ActionList::saveList(const QString &path, const QStringList &edited)
{
    const QStringList kept = withoutEmptyEntries(edited);
    // An empty list empties a file of that name but makes none.
    if (!kept.isEmpty() || QFileInfo::exists(path)) {
        const platform::FileWriteResult written = platform::writeTextLines(path, kept, platform::WriteTarget::Output);
        if (!written)
            return written;
    }
    // Also reached when an empty list had no file to write: the path becomes the list in use
    // although no file was created, and position is kept.
    useListFile(path);
    entries = kept;
    return {true, {}};
}

QString ActionList::editCaption(const QString &listFile)
{
    // The name as it is shown, not an access key: a "&" in it stays one.
    QString name = listFile.mid(listFile.lastIndexOf(u'/') + 1).toLower();
    // Example: "lists/Zoom&Pan.FAL" becomes "zoom&&pan.fal", which shows as zoom&pan.fal. A path
    // without '/' is used whole.
    name.replace(u'&', QStringLiteral("&&"));
    return QStringLiteral("&Edit... (") + name + u')';
}

QString ActionList::windowCaption() const
{
    return listFile.isEmpty() ? QStringLiteral("Actions...") : QStringLiteral("Actions \u00b7 ") + listFile;
}

void ActionList::useListFile(const QString &path)
{
    listFile = path;
    m_host.menus().setCaption(MenuItem::EditActions, editCaption(path));
    // Like the other settings files, a failed write only loses the choice
    // for the next start.
    platform::writeTextLines(platform::programFile(actionsFileName), {path});
}

} // namespace lumivex::actions

#pragma once

#include "action_list.h"

#include <QString>
#include <QStringList>

namespace lumivex::actions {

/// The Actions window's logic: a copy of the action list that the user
/// edits, which replaces the list in use only by Save as. Closing the
/// window drops the edits.
class ActionEditor {
public:
    ActionEditor(ActionList &list, platform::Dialogs &dialogs);

    /// The list as edited, shown in the window.
    const QStringList &entries() const { return m_entries; }
    /// The window's caption: "Actions..." or "Actions · " + the list file.
    const QString &caption() const { return m_caption; }

    /// An action's button: its text goes to the end of the list.
    void append(const Action &action);
    /// The chain button: marks the last entry (not the selected one) to run
    /// together with the one after it, once.
    void chainLast();
    /// Remove: takes entry `row` out; returns the row to select then (the
    /// one before it, -1 for none). Nothing happens without a row.
    int remove(int row);
    void removeAll();
    /// Save as...: refuses a list of chained entries only, asks for the
    /// file (and whether to replace one that exists) and makes the edited
    /// list the one in use.
    void saveAs();

private:
    ActionList &m_list;
    platform::Dialogs &m_dialogs;
    QStringList m_entries;
    QString m_caption;
};

} // namespace lumivex::actions

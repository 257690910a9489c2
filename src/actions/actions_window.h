#pragma once

#include "action_editor.h"

#include <QWidget>

class QListWidget;

namespace lumivex::actions {

/// The Actions window: a button for each action, the chain button, the
/// edited list and Remove, Remove All, Save as and Close, drawn from an
/// ActionEditor of its own.
class ActionsWindow : public QWidget {
    Q_OBJECT
public:
    ActionsWindow(ActionList &list, platform::Dialogs &dialogs, QWidget *parent = nullptr);

    /// The list, which may take the main window's list colours.
    QListWidget &list() { return *m_list; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Shows the edited list with row `selected` selected (-1 for none).
    void sync(int selected);
    void makeButtons();

    ActionEditor m_editor;
    QListWidget *m_list = nullptr;
};

} // namespace lumivex::actions

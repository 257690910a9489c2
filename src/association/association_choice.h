#pragma once

#include "association_command.h"

#include <array>

namespace lumivex::association {

/// The file association dialog, without widgets: the four groups of
/// picture types, "&Select All", the Edit option (offered only with an
/// editing program) and Ok, which writes the association. Every box starts
/// cleared.
class AssociationChoice {
public:
    /// `place` names the desktop's folders and the viewer's executable (its
    /// groups and editing program are this dialog's to fill);
    /// `editingProgram` is the setting ("none" or empty for none).
    AssociationChoice(platform::Dialogs &dialogs, const AssociationWriter &writer, AssociationRequest place,
                      const QString &editingProgram);

    bool groupChecked(PictureGroup group) const { return m_groups.at(std::size_t(group)); }
    void setGroupChecked(PictureGroup group, bool on) { m_groups.at(std::size_t(group)) = on; }

    /// "&Select All" checked or cleared: the four groups follow it, the Edit
    /// option stays as it is.
    bool selectAll() const { return m_selectAll; }
    void setSelectAll(bool on);

    /// The Edit option can be checked only while an editing program is set.
    bool editOptionEnabled() const;
    bool editOption() const { return m_editOption; }
    void setEditOption(bool on) { m_editOption = on; }

    /// "&Ok": the chosen groups, with the Edit verb when asked for, after the
    /// checks and the confirmation; whether the dialog closes.
    DialogOutcome ok();

    /// The request as Ok would make it now.
    AssociationRequest request() const;

private:
    platform::Dialogs &m_dialogs;
    const AssociationWriter &m_writer;
    AssociationRequest m_place;
    QString m_editingProgram;
    std::array<bool, 4> m_groups{};
    bool m_selectAll = false;
    bool m_editOption = false;
};

/// The desktop folders of the user running the program ($XDG_DATA_HOME,
/// $XDG_CONFIG_HOME, $XDG_DATA_DIRS) and `executable`, for an association
/// of the user's own.
AssociationRequest userDesktopRequest(const QString &executable);

} // namespace lumivex::association

/*
 * Keeps the association dialog's checkbox state and turns it into an AssociationRequest on the
 * given folders and executable, which Ok passes to associateOnOk.
 */
#include "association_choice.h"

#include "platform/program_folder.h"

namespace lumivex::association {

AssociationChoice::AssociationChoice(platform::Dialogs &dialogs, const AssociationWriter &writer,
                                     AssociationRequest place, const QString &editingProgram)
    : m_dialogs(dialogs), m_writer(writer), m_place(std::move(place)), m_editingProgram(editingProgram)
{
}

void AssociationChoice::setSelectAll(bool on)
{
    m_selectAll = on;
    m_groups.fill(on);
}

bool AssociationChoice::editOptionEnabled() const
{
    return editOptionAvailable(m_editingProgram);
}

AssociationRequest AssociationChoice::request() const
{
    AssociationRequest request = m_place;
    // Any groups given with the place are dropped; only checked ones go in, in the table's order.
    request.groups.clear();
    for (const PictureGroupEntry &entry : pictureGroups())
        if (groupChecked(entry.group))
            request.groups.push_back(entry.group);
    // A checked Edit option counts only while an editing program is set; otherwise the program
    // stays empty and no Edit verb is written.
    request.editingProgram = m_editOption && editOptionEnabled() ? m_editingProgram : QString();
    return request;
}

DialogOutcome AssociationChoice::ok()
{
    return associateOnOk(m_dialogs, m_writer, request());
}

AssociationRequest userDesktopRequest(const QString &executable)
{
    AssociationRequest request;
    request.dataFolder = platform::userDataFolder();
    request.configFolder = platform::userConfigFolder();
    request.systemDataFolders = platform::systemDataFolders();
    request.executable = executable;
    return request;
}

} // namespace lumivex::association

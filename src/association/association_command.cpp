/*
 * Runs the association dialog's Ok button as a fixed sequence of message boxes and one write, and
 * decides from their answers whether the dialog closes.
 */
#include "association_command.h"

#include "association_texts.h"

namespace lumivex::association {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

DialogOutcome associateOnOk(platform::Dialogs &dialogs, const AssociationWriter &writer,
                            const AssociationRequest &request)
{
    if (request.groups.empty()) {
        dialogs.messageBox(texts::noTypesSelected, texts::dialogTitle, MessageIcon::Exclamation, MessageButtons::Ok);
        return DialogOutcome::StayOpen;
    }
    // Any answer but Yes, including a closed box, keeps the dialog open with nothing written.
    if (dialogs.messageBox(texts::confirmation, texts::dialogTitle, MessageIcon::Exclamation, MessageButtons::YesNo)
        != MessageAnswer::Yes)
        return DialogOutcome::StayOpen;
    const AssociationResult result = writer.write(request);
    if (!result.succeeded()) {
        // Files written before the failing one are not rolled back.
        dialogs.messageBox(texts::writeFailed(result.failedFile), texts::dialogTitle, MessageIcon::Critical,
                           MessageButtons::Ok);
        return DialogOutcome::StayOpen;
    }
    dialogs.messageBox(texts::completed, texts::dialogTitle, MessageIcon::Information, MessageButtons::Ok);
    return DialogOutcome::Close;
}

bool editOptionAvailable(const QString &editingProgram)
{
    // Compared with exact case: "None" counts as a program.
    return !editingProgram.isEmpty() && editingProgram != u"none";
}

} // namespace lumivex::association

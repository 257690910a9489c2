#pragma once

#include "association_writer.h"
#include "platform/dialogs.h"

namespace lumivex::association {

/// Whether the association dialog closes after its Ok button.
enum class DialogOutcome { StayOpen, Close };

/// The Ok button of the association dialog: with no group chosen it says so;
/// otherwise it asks for confirmation, writes the association and reports
/// either the file it could not write (the dialog stays, to try again or
/// cancel) or the completion (the dialog closes).
DialogOutcome associateOnOk(platform::Dialogs &dialogs, const AssociationWriter &writer,
                            const AssociationRequest &request);

/// Whether the Edit option can be offered: an editing program is set (the
/// setting is neither empty nor "none").
bool editOptionAvailable(const QString &editingProgram);

} // namespace lumivex::association

#pragma once

#include <QStringList>

namespace lumivex::app {

/// Builds the application's main window and runs the event loop. The window
/// toolkit reads its options from the first `argc` entries of `argv`; the
/// picture is taken from what it leaves of them followed by
/// `argumentsAfterSeparator`, which it never sees.
int runApplication(int argc, char **argv, const QStringList &argumentsAfterSeparator);

} // namespace lumivex::app

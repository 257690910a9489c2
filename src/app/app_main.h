#pragma once

namespace lumivex::app {

/// Builds the application's main window and runs the event loop.
int runApplication(int argc, char **argv);

} // namespace lumivex::app

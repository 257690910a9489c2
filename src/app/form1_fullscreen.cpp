/*
 * Holds Form1's full-screen entry points: open, close, toggle and command registration.
 */
#include "form1.h"


namespace lumivex::app {

void Form1::openFullScreen() {}

void Form1::closeFullScreen() {}

void Form1::toggleFullScreen() {}

void Form1::registerFullScreenCommands() {}

} // namespace lumivex::app

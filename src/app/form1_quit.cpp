#include "form1.h"


namespace lumivex::app {

bool Form1::QuitFromWindow()
{
    return true;
}

void Form1::QuitFromMenu() {}

bool Form1::imageUnsaved() const
{
    return false;
}

void Form1::registerQuitCommands() {}

} // namespace lumivex::app

/*
 * Holds Form1's navigation entry points: next and previous picture, the file list's KeyDown,
 * command registration.
 */
#include "form1.h"


namespace lumivex::app {

void Form1::nextImage() {}

void Form1::previousImage() {}

bool Form1::fileListKeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    Q_UNUSED(key);
    Q_UNUSED(modifiers);
    return true;
}

void Form1::registerNavigationCommands() {}

} // namespace lumivex::app

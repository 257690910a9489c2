#include "form1.h"


namespace lumivex::app {

bool Form1::slideshowRunning() const
{
    return menus.enabled(QStringLiteral("pause")) && !menus.checked(QStringLiteral("pause"));
}

void Form1::slideshowPause() {}

void Form1::registerSlideshowCommands() {}

} // namespace lumivex::app

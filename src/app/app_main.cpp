#include "app_main.h"

#include <QApplication>

namespace lumivex::app {

int runApplication(int argc, char **argv)
{
    QApplication application(argc, argv);
    return application.exec();
}

} // namespace lumivex::app

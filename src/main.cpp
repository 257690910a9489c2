#include "app/app_main.h"

int main(int argc, char **argv)
{
    return lumivex::app::runApplication(argc, argv);
}

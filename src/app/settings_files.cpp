#include "settings_files.h"

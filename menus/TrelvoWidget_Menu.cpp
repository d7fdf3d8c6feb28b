#include "TrelvoWidget_Menu.h"

bool g_showMenuIconKeys = false;

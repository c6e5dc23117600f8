#include "sendersettings.h"

#include "captureslots.h"

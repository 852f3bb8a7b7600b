#pragma once

#include "util/StartupCode.h"

// The tab roots and the sign-in screen stand here as simple screens under
// their real names until their own modules register them.
APP_STARTUP_CODE void registerPlaceholderScreens();

#pragma once

#include "util/StartupCode.h"

// Registers every screen the app shows, as start-up does: the placeholders
// first (a module's own screen replaces one of the same name), then each
// feature module.
APP_STARTUP_CODE void registerAppScreens();

#pragma once

// Registers every screen the app shows, as start-up does: the placeholders
// first (a module's own screen replaces one of the same name), then each
// feature module.
void registerAppScreens();

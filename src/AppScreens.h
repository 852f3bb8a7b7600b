#pragma once

// Registers every screen the app shows, as start-up does: the placeholders
// first (a module's own screen replaces one of the same name), then each
// feature module, then the ways into the built screens on the placeholder
// "我" tab.
void registerAppScreens();

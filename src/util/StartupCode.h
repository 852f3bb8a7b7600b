#pragma once

// Marks a function that runs once, while the app starts (a module's screen
// registrations). The compiler puts such code beside the static
// initialisers, and the linker keeps that stretch together, so start-up
// reads a few pages of the program instead of one in every module's part of
// it: each page the loader touches brings its neighbours into memory too.
#if defined(__GNUC__)
#define APP_STARTUP_CODE [[gnu::section(".text.startup")]]
#else
#define APP_STARTUP_CODE
#endif

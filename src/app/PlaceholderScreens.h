#pragma once

// The tab roots and the sign-in screen stand here as simple screens under
// their real names until their own modules register them.
void registerPlaceholderScreens();

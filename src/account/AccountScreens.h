#pragma once

// Registers the sign-in, registration and password screens under the
// storyboard names and identifiers the rest of the app asks for.
void registerAccountScreens();

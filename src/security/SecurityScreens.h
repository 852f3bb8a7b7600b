#pragma once

// Registers the security screens with the screen registry: the gesture-lock
// settings ("Installment" / "securityGesturesVC") and the gesture screens by
// class name.
void registerSecurityScreens();

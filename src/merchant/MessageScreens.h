#pragma once

// Registers the message centre ("InfoCenterEditViewController", the message
// tab's root) and the message detail ("InfoDetailViewController") by class name.
void registerMessageScreens();

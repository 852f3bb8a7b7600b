#pragma once

// Registers the settings family: "Me" / "settingVC", "contactUsVC", "aboutVC",
// "qrCodeVC", and the screens the app creates by class name (common
// problems, the invitation screens).
void registerSettingScreens();

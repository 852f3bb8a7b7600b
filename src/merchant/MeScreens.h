#pragma once

// Registers the me tab and the profile: "MeViewController" by class name,
// "Me" / "personalInfoVC", "Me" / "personalInputVC" and "Me" /
// "moreServicesVC" (the "更多服务" list).
void registerMeScreens();

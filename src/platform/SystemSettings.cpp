#include "platform/SystemSettings.h"

namespace {
SystemSettings *g_installed = nullptr;
}

bool SystemSettings::canOpenApplicationSettings() const
{
    return false;
}

void SystemSettings::openApplicationSettings() {}

SystemSettings *SystemSettings::instance()
{
    static SystemSettings fallback;
    return g_installed ? g_installed : &fallback;
}

void SystemSettings::install(SystemSettings *settings)
{
    g_installed = settings;
}

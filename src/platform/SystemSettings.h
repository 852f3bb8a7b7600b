#pragma once

// The system's settings page of this application. Phones have one (the
// photo chooser and the store form send the merchant there to grant access);
// a Linux desktop has no per-application settings page, so the default
// implementation reports that it cannot open one. Tests install their own.
class SystemSettings
{
public:
    virtual ~SystemSettings() = default;
    virtual bool canOpenApplicationSettings() const;
    virtual void openApplicationSettings();

    static SystemSettings *instance();
    // Installs an implementation (not owned); nullptr restores the default.
    static void install(SystemSettings *settings);
};

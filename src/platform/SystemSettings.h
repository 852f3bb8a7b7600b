#pragma once

class QUrl;

// The system's settings page of this application and the system's opener of
// addresses (web pages, the store page, mail, SMS and phone calls). Phones
// have a settings page per application (the photo chooser and the store form
// send the merchant there to grant access); a Linux desktop has none, so the
// default implementation reports that it cannot open one. Addresses go to the
// desktop's handler for their scheme. Tests install their own.
class SystemSettings
{
public:
    virtual ~SystemSettings() = default;
    virtual bool canOpenApplicationSettings() const;
    virtual void openApplicationSettings();

    // True when the desktop has a handler for the address's scheme (web
    // addresses always count as openable).
    virtual bool canOpenURL(const QUrl &url) const;
    // Hands the address to that handler; false when it could not be started.
    virtual bool openURL(const QUrl &url);

    static SystemSettings *instance();
    // Installs an implementation (not owned); nullptr restores the default.
    static void install(SystemSettings *settings);
};

#pragma once

class QUrl;

// Opens an outside address in the system's browser. Tests install their own
// to see what would have been opened.
class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    virtual bool openUrl(const QUrl &url);

    static UrlOpener *instance();
    // Installs an implementation (not owned); nullptr restores the default.
    static void install(UrlOpener *opener);
};

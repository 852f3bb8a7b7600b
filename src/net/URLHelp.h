#pragma once

#include <QString>

class QUrl;

// The three base addresses of the service, read once from the configuration.
// Every address form appends to them as they are, so each ends with a slash.
class URLHelp
{
public:
    static URLHelp *shareUrlHelp();

    QString rootURL() const;
    QString publicURL() const;
    QString opiURL() const;

    // An absolute http or https address with a host: the only kind of outside
    // address the app ever loads (web pages, pictures).
    static bool isWebAddress(const QUrl &address);
    // An address the app may send requests to: https with a host, or http to
    // this machine (localhost, 127.0.0.0/8, ::1), where the sandbox runs.
    static bool isServerAddress(const QUrl &address);
    // An address of this machine (127.0.0.0/8, ::1, or the first as IPv6).
    static bool isLoopbackHost(const QString &host);
    // The configured address under the key (a service the shop's data goes
    // to or comes from: the map's tiles, the place search) when it may be
    // used as a server address; empty otherwise, so nothing is sent there.
    static QString configuredServerAddress(const QString &key);
    // What is wrong with the configured server, page, store and map
    // addresses, for the console and the start-up alert; empty when all may
    // be used.
    static QString configurationProblem();

    // Tests point the app at the in-process sandbox; reset goes back to the
    // configured addresses.
    static void setBaseURLsForTesting(const QString &root, const QString &publicUrl, const QString &opi);
    static void resetForTesting();

private:
    URLHelp();
    QString m_rootURL;
    QString m_publicURL;
    QString m_opiURL;
};

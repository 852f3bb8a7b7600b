/*
 * Provides the desktop defaults for the system services. There is no per-application settings
 * page, so those calls report false and do nothing. Addresses are judged openable by their scheme
 * and handed to QDesktopServices. instance() returns an installed object, else a built-in default.
 */
#include "platform/SystemSettings.h"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {
SystemSettings *g_installed = nullptr;
constexpr int kQueryTimeoutMs = 2000;
} // namespace

bool SystemSettings::canOpenApplicationSettings() const
{
    return false;
}

void SystemSettings::openApplicationSettings() {}

bool SystemSettings::canOpenURL(const QUrl &url) const
{
    // An address without a scheme has no handler to look up.
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return true;
    // Schemes such as tel: or sms: have a handler only where an application
    // registered one; the desktop's MIME database knows.
    const QString xdgMime = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (xdgMime.isEmpty())
        return false;
    QProcess query;
    // Asks xdg-mime for the default handler registered for this scheme; empty output means none is
    // registered.
    query.start(xdgMime, {QStringLiteral("query"), QStringLiteral("default"),
                          QStringLiteral("x-scheme-handler/") + scheme});
    // Blocks the caller for at most 2000 ms. A query that hangs is killed and waited for, so the
    // process does not outlive the QProcess.
    if (!query.waitForFinished(kQueryTimeoutMs)) {
        query.kill();
        query.waitForFinished();
        return false;
    }
    return query.exitCode() == 0 && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool SystemSettings::openURL(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

SystemSettings *SystemSettings::instance()
{
    static SystemSettings fallback;
    return g_installed ? g_installed : &fallback;
}

void SystemSettings::install(SystemSettings *settings)
{
    g_installed = settings;
}

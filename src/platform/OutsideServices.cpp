/*
 * Keeps the configuration of every outside service in one process-wide State reached through
 * state(), and answers each query from it without sending anything anywhere. The start, install
 * and set calls only write fields there, and the query calls only read them back.
 */
#include "platform/OutsideServices.h"

namespace {
// Each started or installed flag records only whether the key it was given was non-empty. The
// other fields keep the last value set.
struct State
{
    bool mapStarted = false;
    QString shareKey;
    ShareChannel qq;
    ShareChannel weChat;
    bool sinaSso = false;
    QStringList hidden;
    bool analyticsStarted = false;
    bool crashInstalled = false;
};

// Function-local static, made on the first call, so no service depends on the order of static
// initialisation.
State &state()
{
    static State s;
    return s;
}
} // namespace

bool MapService::start(const QString &accessKey)
{
    // A whitespace-only key counts as missing: "  " trims to empty and gives false. Calling it
    // again with an empty key clears an earlier start.
    state().mapStarted = !accessKey.trimmed().isEmpty();
    return state().mapStarted;
}

bool MapService::isStarted()
{
    return state().mapStarted;
}

void ShareService::setAppKey(const QString &appKey)
{
    state().shareKey = appKey;
}

void ShareService::setQQ(const ShareChannel &channel)
{
    state().qq = channel;
}

void ShareService::setWeChat(const ShareChannel &channel)
{
    state().weChat = channel;
}

void ShareService::enableSinaSso(const QString &redirectUrl)
{
    // The redirect address is not kept; only the flag is set.
    Q_UNUSED(redirectUrl)
    state().sinaSso = true;
}

void ShareService::hideChannelsWhenAppsMissing(const QStringList &channels)
{
    // No share app exists on this platform, so every listed channel is hidden.
    state().hidden = channels;
}

QStringList ShareService::hiddenChannels()
{
    return state().hidden;
}

bool ShareService::isConfigured()
{
    // Only the app key counts, whatever channels were set.
    return !state().shareKey.isEmpty();
}

bool ShareService::handleOpenURL(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    const QString scheme = url.scheme();
    // A channel with an empty app id never matches. Otherwise the scheme is compared
    // case-insensitively, so an app id "wx123" accepts "WX123:…".
    for (const ShareChannel *channel : {&state().qq, &state().weChat}) {
        if (!channel->appId.isEmpty() && scheme.compare(channel->appId, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void AnalyticsService::start(const QString &appKey, int reportPolicy, const QString &channelId,
                             const QString &appVersion, bool crashCaptureEnabled, bool encrypted)
{
    Q_UNUSED(reportPolicy)
    Q_UNUSED(channelId)
    Q_UNUSED(appVersion)
    Q_UNUSED(crashCaptureEnabled)
    Q_UNUSED(encrypted)
    state().analyticsStarted = !appKey.isEmpty();
}

bool AnalyticsService::isStarted()
{
    return state().analyticsStarted;
}

void CrashReportService::install(const QString &appId)
{
    // As with analytics, only whether the id is non-empty is kept.
    state().crashInstalled = !appId.isEmpty();
}

bool CrashReportService::isInstalled()
{
    return state().crashInstalled;
}

#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// Stand-ins for the phone's outside services that the app starts once at
// launch: the map, the social-share panel, usage analytics and crash reports.
// None of their vendors' SDKs exists on this platform; each stand-in keeps the
// configuration it was started with (keys come from the configuration file,
// never from code), reports nothing anywhere and answers as the app expects.

struct MapService
{
    // Starts the map manager with the access key; false when the key is
    // missing, as a rejected key would be.
    static bool start(const QString &accessKey);
    static bool isStarted();
};

struct ShareChannel
{
    QString appId;
    QString appKey;
    QString redirectUrl;
};

struct ShareService
{
    static void setAppKey(const QString &appKey);
    static void setQQ(const ShareChannel &channel);
    static void setWeChat(const ShareChannel &channel);
    static void enableSinaSso(const QString &redirectUrl);
    // Channels whose apps are missing are hidden from the panel.
    static void hideChannelsWhenAppsMissing(const QStringList &channels);
    static QStringList hiddenChannels();
    static bool isConfigured();
    // Hands an incoming URL to the share service: true only for a URL that a
    // configured share channel issued (its scheme is that channel's app id).
    static bool handleOpenURL(const QUrl &url);
};

struct AnalyticsService
{
    static void start(const QString &appKey, int reportPolicy, const QString &channelId, const QString &appVersion,
                      bool crashCaptureEnabled, bool encrypted);
    static bool isStarted();
};

struct CrashReportService
{
    static void install(const QString &appId);
    static bool isInstalled();
};

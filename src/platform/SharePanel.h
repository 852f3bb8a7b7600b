#pragma once

#include <QList>
#include <QMap>
#include <QString>

#include <functional>

class QWidget;

// The channels of the social-share panel. Their names are the ones start-up
// hands to ShareService::hideChannelsWhenAppsMissing.
enum class SharePlatform { QQ, Qzone, WechatSession, WechatTimeline, Sina, Sms };

// What one channel sends; an empty text or image name means "not set", so
// the channel falls back to what the panel itself carries.
struct ShareChannelData
{
    QString title;
    QString text;
    QString imageName;

    bool operator==(const ShareChannelData &other) const = default;
};

// Everything the panel is opened with: the application's key at the share
// service, the panel's own text and image, the channels in the order shown
// and each channel's data.
struct ShareRequest
{
    QString appKey;
    QString text;
    QString imageName;
    QList<SharePlatform> platforms;
    QMap<SharePlatform, ShareChannelData> channelData;

    // The name start-up uses for a channel ("QQ", "Qzone", "WechatSession",
    // "WechatTimeline", "Sina", "Sms") and the title a panel shows for it.
    static QString platformName(SharePlatform platform);
    static QString platformTitle(SharePlatform platform);

    // The fullest text the request carries (SMS first, then any channel,
    // then the panel's text) and the first title of any channel, else the
    // panel's text: what copying and mail send, since they are not channels
    // of their own.
    QString fullestText() const;
    QString firstTitle() const;
};

// How a panel's work ended, as its completion tells the opener.
enum class ShareResponseCode { Success, Cancelled, Failed };

// The share panel. The default is the desktop panel (see DesktopSharePanel):
// no share app exists on this platform. Tests install a recording one.
class SharePanel
{
public:
    using Completion = std::function<void(ShareResponseCode)>;

    virtual ~SharePanel() = default;
    // Opens the panel over the window of `over`; the completion runs once,
    // when the panel closes.
    virtual void present(QWidget *over, const ShareRequest &request, Completion completion) = 0;

    static SharePanel *instance();
    // Installs an implementation (not owned); nullptr restores the default.
    static void install(SharePanel *panel);
};

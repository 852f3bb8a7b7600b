/*
 * Turns share channels into the names start-up uses and the titles a panel shows, and derives the
 * fallback text and title from a request for actions that are not channels. It also keeps the
 * process-wide panel: the installed one if set, else a built-in desktop panel.
 */
#include "platform/SharePanel.h"

#include "platform/DesktopSharePanel.h"

namespace {
// Not owned; set by install(), and nullptr brings back the default.
SharePanel *g_installed = nullptr;
}

QString ShareRequest::platformName(SharePlatform platform)
{
    switch (platform) {
    case SharePlatform::QQ:
        return QStringLiteral("QQ");
    case SharePlatform::Qzone:
        return QStringLiteral("Qzone");
    case SharePlatform::WechatSession:
        return QStringLiteral("WechatSession");
    case SharePlatform::WechatTimeline:
        return QStringLiteral("WechatTimeline");
    case SharePlatform::Sina:
        return QStringLiteral("Sina");
    case SharePlatform::Sms:
        return QStringLiteral("Sms");
    }
    // Reached only for a value outside the enum's listed members.
    return {};
}

QString ShareRequest::platformTitle(SharePlatform platform)
{
    switch (platform) {
    case SharePlatform::QQ:
        return QStringLiteral("QQ");
    case SharePlatform::Qzone:
        return QStringLiteral("QQ空间");
    case SharePlatform::WechatSession:
        return QStringLiteral("微信好友");
    case SharePlatform::WechatTimeline:
        return QStringLiteral("微信朋友圈");
    case SharePlatform::Sina:
        return QStringLiteral("新浪微博");
    case SharePlatform::Sms:
        return QStringLiteral("短信");
    }
    return {};
}

QString ShareRequest::fullestText() const
{
    // When SMS has no entry, value() gives default data, so the text is empty and the search goes
    // on.
    const QString sms = channelData.value(SharePlatform::Sms).text;
    if (!sms.isEmpty())
        return sms;
    // QMap iterates in key order, which here is enum order. Example: with no SMS text, QQ "a" and
    // Sina "b" give "a".
    for (const ShareChannelData &data : channelData) {
        if (!data.text.isEmpty())
            return data.text;
    }
    return text;
}

QString ShareRequest::firstTitle() const
{
    // Follows the request's platform order rather than the map's; listed channels without data
    // have empty titles and are skipped.
    for (const SharePlatform platform : platforms) {
        const QString title = channelData.value(platform).title;
        if (!title.isEmpty())
            return title;
    }
    // Falls back to the panel's text, because a request carries no title of its own.
    return text;
}

SharePanel *SharePanel::instance()
{
    // Built on the first call and alive until exit, whether or not a panel is installed.
    static DesktopSharePanel fallback;
    return g_installed ? g_installed : &fallback;
}

void SharePanel::install(SharePanel *panel)
{
    g_installed = panel;
}

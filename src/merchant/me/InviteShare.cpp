/*
 * Assembles the invitation share from configuration and fixed texts, then hands one ShareRequest
 * to the shared panel. request sets a title, text and image for each channel. longText adds the
 * download page only when downloadPageUrl accepts it. The two platform lists decide which channels
 * the panel offers.
 */
#include "merchant/me/InviteShare.h"

#include "net/Configuration.h"
#include "ui/ViewController.h"

namespace {
const QString kLogo = QStringLiteral("logo.png");
}

QString InviteShare::slogan()
{
    const QString configured = Configuration::value(QStringLiteral("shareSlogan")).trimmed();
    // An unset or blank configured slogan falls back to the built-in name.
    return configured.isEmpty() ? QStringLiteral("澄禾") : configured;
}

QString InviteShare::shortText()
{
    return QStringLiteral("【澄禾】5亿年轻人的随身信用钱包！借款不求人，三分钟搞定~");
}

QUrl InviteShare::downloadPageUrl()
{
    const QUrl url(Configuration::value(QStringLiteral("downloadPageUrl")).trimmed(), QUrl::StrictMode);
    // An address with another scheme, no host, or text that fails strict parsing gives an empty
    // address, which longText then leaves out.
    if (!url.isValid() || url.scheme() != QLatin1String("https") || url.host().isEmpty())
        return {};
    return url;
}

QString InviteShare::longText()
{
    const QUrl download = downloadPageUrl();
    if (download.isEmpty())
        return shortText();
    // Full encoding percent-encodes any non-ASCII characters of the configured address.
    return shortText() + QLatin1Char('\n') + download.toString(QUrl::FullyEncoded);
}

QString InviteShare::imageName()
{
    return kLogo;
}

QList<SharePlatform> InviteShare::inviteFriendsPlatforms()
{
    return {SharePlatform::QQ,   SharePlatform::Qzone, SharePlatform::WechatSession, SharePlatform::WechatTimeline,
            SharePlatform::Sina, SharePlatform::Sms};
}

QList<SharePlatform> InviteShare::meTabPlatforms()
{
    QList<SharePlatform> platforms = inviteFriendsPlatforms();
    // The me tab's list keeps the other five channels in the same order.
    platforms.removeAll(SharePlatform::Sina);
    return platforms;
}

ShareRequest InviteShare::request(const QList<SharePlatform> &platforms)
{
    ShareRequest request;
    request.appKey = Configuration::value(QStringLiteral("shareAppKey"));
    request.text = shortText();
    request.platforms = platforms;
    // Every channel's data is set, whether or not the list shows it, as the
    // share service keeps one set of defaults for all its panels.
    const ShareChannelData titled{slogan(), QString(), imageName()};
    // The QQ, Qzone and both WeChat channels get the slogan as title, no text, and the logo.
    request.channelData.insert(SharePlatform::QQ, titled);
    request.channelData.insert(SharePlatform::Qzone, titled);
    request.channelData.insert(SharePlatform::WechatSession, titled);
    request.channelData.insert(SharePlatform::WechatTimeline, titled);
    request.channelData.insert(SharePlatform::Sina, {QString(), longText(), imageName()});
    // SMS carries the long text alone, with no image.
    request.channelData.insert(SharePlatform::Sms, {QString(), longText(), QString()});
    return request;
}

void InviteShare::openSharePanel(QWidget *over, const QList<SharePlatform> &platforms,
                                 SharePanel::Completion completion)
{
    SharePanel::instance()->present(over, request(platforms), std::move(completion));
}

void InviteShare::openMeTabSharePanel(ViewController *meTab)
{
    // The me tab only reads the panel's answer; nothing is shown or kept.
    openSharePanel(meTab, meTabPlatforms(), [](ShareResponseCode) {});
}

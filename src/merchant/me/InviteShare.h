#pragma once

#include "platform/SharePanel.h"

#include <QList>
#include <QString>
#include <QUrl>

class QWidget;
class ViewController;

// The invitation that the merchant shares with friends: the texts, the image
// and the download page of the product, laid out per share channel. The
// invitation screen and the me tab open the same panel; the me tab's list
// lacks Sina Weibo.
class InviteShare
{
public:
    InviteShare() = delete;

    // The deployment's one-line slogan (configuration key "shareSlogan"),
    // the title of the QQ, Qzone and both WeChat channels.
    static QString slogan();
    static QString shortText();
    // The download page (configuration key "downloadPageUrl"). Other people
    // scan and open it, so only an https address with a host counts; any
    // other configured value gives an empty address.
    static QUrl downloadPageUrl();
    // The short text, a line break and the download page; the short text
    // alone while no https download page is configured.
    static QString longText();
    static QString imageName();

    static QList<SharePlatform> inviteFriendsPlatforms();
    static QList<SharePlatform> meTabPlatforms();

    // The panel's request for a channel list: the application's key at the
    // share service (configuration key "shareAppKey"), the short text, no
    // panel image, and every channel's data.
    static ShareRequest request(const QList<SharePlatform> &platforms);

    // Opens the panel over the screen with that channel list; the completion
    // (optional) hears how it ended.
    static void openSharePanel(QWidget *over, const QList<SharePlatform> &platforms,
                               SharePanel::Completion completion = {});
    // The me tab's share: the panel over the me tab without Sina Weibo.
    static void openMeTabSharePanel(ViewController *meTab);
};

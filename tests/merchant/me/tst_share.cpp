/*
 * Tests that the invitation share request gives each channel its title, text and image, and that
 * the invite screen and the me tab open the share panel with their own channel lists. They also
 * check that the desktop panel shows only channels whose apps are present, and that it sends SMS
 * or mail through the system or falls back to the clipboard. init sets a known download address,
 * slogan and app key, installs the recording system settings and clears the hidden channels.
 * cleanup uninstalls the panel and the system settings and deletes any sheet left open. Tests that
 * want the recording panel install it themselves; the desktop tests leave none installed, and
 * openSharePanel then shows the sheet that sheet() finds.
 */
#include "merchant/me/InviteShare.h"
#include "merchant/MerchantTestKit.h"
#include "merchant/me/ShareFriendViewController.h"
#include "net/Configuration.h"
#include "platform/DesktopSharePanel.h"
#include "platform/OutsideServices.h"
#include "support/RecordingSharePanel.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/ImageExtension.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QUrlQuery>

using namespace MerchantTestKit;
using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SharePlatform)

namespace {
// An https address with a host, so downloadPageUrl keeps it; the long share text is kShort, a
// newline, then this address.
const QString kDownload = u"https://www.chenghe.example/#/download"_s;
const QString kShort = u"【澄禾】5亿年轻人的随身信用钱包！借款不求人，三分钟搞定~"_s;
// Used as the title of the QQ and WeChat channels and as the mail subject.
const QString kSlogan = u"澄心相待，禾你同行"_s;
} // namespace

// The invitation's share data per channel, the panel it opens (a recording
// one, and the desktop panel itself) and the invitation screen.
class TestShare : public QObject
{
    Q_OBJECT

    RecordingSharePanel m_panel;
    // Records every URL it is asked to open; handled lists the schemes it claims, reset by init to
    // http and https only, so sms and mailto go unhandled unless a row adds them.
    RecordingSystem m_system;

    // nullptr both when there is no key window and when no sheet is open, which lets tests check
    // that a sheet opened or closed.
    QWidget *sheet() const
    {
        Window *window = Window::keyWindow();
        return window ? window->findChild<QWidget *>(u"sharePanel"_s) : nullptr;
    }

    // nullptr when the sheet or the named button is missing, so QVERIFY(!sheetButton(...)) also
    // passes for a hidden channel.
    QPushButton *sheetButton(const QString &name) const
    {
        QWidget *panel = sheet();
        return panel ? panel->findChild<QPushButton *>(name) : nullptr;
    }

private slots:
    void initTestCase() { setUpMerchantApp(); }

    void init()
    {
        TestKit::resetDevice();
        Configuration::setValueForTesting(u"downloadPageUrl"_s, kDownload);
        Configuration::setValueForTesting(u"shareSlogan"_s, kSlogan);
        Configuration::setValueForTesting(u"shareAppKey"_s, u"share-key-from-config"_s);
        m_panel.presented.clear();
        m_system.opened.clear();
        m_system.handled = {u"http"_s, u"https"_s};
        SystemSettings::install(&m_system);
        // An empty list hides no channel; desktopPanelShowsTheVisibleChannels passes four names to
        // hide.
        ShareService::hideChannelsWhenAppsMissing({});
    }

    void cleanup()
    {
        SharePanel::install(nullptr);
        SystemSettings::install(nullptr);
        // A sheet left open would otherwise be found by sheet() in the next test.
        if (QWidget *panel = sheet())
            delete panel;
    }

    void channelData_data()
    {
        QTest::addColumn<SharePlatform>("platform");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("image");
        // Sina and SMS get the long text and no title; SMS alone gets no image.
        const QString longText = kShort + u"\n"_s + kDownload;
        QTest::newRow("QQ") << SharePlatform::QQ << kSlogan << QString() << u"logo.png"_s;
        QTest::newRow("Qzone") << SharePlatform::Qzone << kSlogan << QString() << u"logo.png"_s;
        QTest::newRow("WeChat chat") << SharePlatform::WechatSession << kSlogan << QString() << u"logo.png"_s;
        QTest::newRow("WeChat timeline") << SharePlatform::WechatTimeline << kSlogan << QString() << u"logo.png"_s;
        QTest::newRow("Sina Weibo") << SharePlatform::Sina << QString() << longText << u"logo.png"_s;
        QTest::newRow("SMS") << SharePlatform::Sms << QString() << longText << QString();
    }

    void channelData()
    {
        QFETCH(SharePlatform, platform);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, image);
        // The channel data does not depend on the list passed: meTabPlatforms lacks Sina, yet its
        // request still holds Sina's data.
        for (const auto &platforms : {InviteShare::inviteFriendsPlatforms(), InviteShare::meTabPlatforms()}) {
            const ShareRequest request = InviteShare::request(platforms);
            QVERIFY(request.channelData.contains(platform));
            const ShareChannelData data = request.channelData.value(platform);
            QCOMPARE(data.title, title);
            QCOMPARE(data.text, text);
            QCOMPARE(data.imageName, image);
        }
        // The image the channels name must be one the app can load.
        QVERIFY(ImageExtension::hasImage(u"logo.png"_s));
    }

    void panelTextAndChannelLists()
    {
        using P = SharePlatform;
        const ShareRequest invite = InviteShare::request(InviteShare::inviteFriendsPlatforms());
        QCOMPARE(invite.text, kShort);
        QVERIFY(invite.imageName.isEmpty());
        QCOMPARE(invite.appKey, u"share-key-from-config"_s);
        // Only the invite list holds Sina; the me tab list is the same without it.
        QCOMPARE(invite.platforms, QList<P>({P::QQ, P::Qzone, P::WechatSession, P::WechatTimeline, P::Sina, P::Sms}));
        QCOMPARE(InviteShare::meTabPlatforms(), QList<P>({P::QQ, P::Qzone, P::WechatSession, P::WechatTimeline, P::Sms}));

        auto *meTab = new ViewController;
        UiProbe::showRoot(new NavigationController(meTab));
        SharePanel::install(&m_panel);
        InviteShare::openMeTabSharePanel(meTab);
        QCOMPARE(m_panel.presented.size(), 1);
        // The panel is presented over the controller passed in, here the me tab itself.
        QCOMPARE(m_panel.presented.first().over.data(), meTab);
        const ShareRequest me = m_panel.presented.first().request;
        QCOMPARE(me.platforms, InviteShare::meTabPlatforms());
        QCOMPARE(me.text, kShort);
        // Both entry points share identical per-channel data.
        QCOMPARE(me.channelData, invite.channelData);
    }

    void downloadAddressIsHttpsOnly_data()
    {
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("used");
        QTest::newRow("https") << kDownload << kDownload;
        // Anything but https with a host yields an empty address: for this row downloadPageUrl()
        // is empty and longText() is kShort alone, with no newline.
        QTest::newRow("plain http") << u"http://www.chenghe.example/#/download"_s << QString();
        QTest::newRow("other scheme") << u"ftp://www.chenghe.example/download"_s << QString();
        QTest::newRow("no host") << u"https:///download"_s << QString();
        QTest::newRow("empty") << QString() << QString();
    }

    void downloadAddressIsHttpsOnly()
    {
        QFETCH(QString, configured);
        QFETCH(QString, used);
        Configuration::setValueForTesting(u"downloadPageUrl"_s, configured);
        QCOMPARE(InviteShare::downloadPageUrl().toString(), used);
        QCOMPARE(InviteShare::longText(), used.isEmpty() ? kShort : kShort + u"\n"_s + used);
        const ShareRequest request = InviteShare::request(InviteShare::inviteFriendsPlatforms());
        // Whatever is configured, the SMS text never carries a plain http address.
        QVERIFY(!request.channelData.value(SharePlatform::Sms).text.contains(u"http://"_s));
    }

    void inviteScreenOpensEveryChannel()
    {
        SharePanel::install(&m_panel);
        // The recording panel answers every presentation with Cancelled.
        m_panel.answer = ShareResponseCode::Cancelled;
        auto *screen = new ShareFriendViewController;
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        stack->pushViewController(screen, false);
        // Waits until both controllers are on the stack and the push has finished.
        QVERIFY(settle(stack, 2));
        QCOMPARE(screen->title(), u"邀请好友"_s);
        QVERIFY(screen->btn_Share()->isEnabled());
        tap(screen->btn_Share());
        QCOMPARE(m_panel.presented.size(), 1);
        QCOMPARE(m_panel.presented.first().over.data(), screen);
        QCOMPARE(m_panel.presented.first().request.platforms, InviteShare::inviteFriendsPlatforms());
        // The screen keeps the panel's answer as its last response code.
        QCOMPARE(screen->lastResponseCode(), ShareResponseCode::Cancelled);
        // The answer changes nothing the merchant sees.
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(UiProbe::overlayCount(), 0);
        QCOMPARE(stack->viewControllers().size(), 2);
    }

    // ---- the desktop panel ----

    void desktopPanelShowsTheVisibleChannels()
    {
        // As start-up leaves it: the apps of QQ and WeChat are missing.
        ShareService::hideChannelsWhenAppsMissing({u"QQ"_s, u"Qzone"_s, u"WechatSession"_s, u"WechatTimeline"_s});
        auto *screen = new ViewController;
        UiProbe::showRoot(new NavigationController(screen));
        InviteShare::openSharePanel(screen, InviteShare::inviteFriendsPlatforms());
        QVERIFY(sheet());
        QVERIFY(sheet()->isVisible());
        QVERIFY(sheetButton(u"shareChannel_Sina"_s));
        QVERIFY(sheetButton(u"shareChannel_Sms"_s));
        QVERIFY(!sheetButton(u"shareChannel_QQ"_s));
        QVERIFY(!sheetButton(u"shareChannel_WechatSession"_s));
        // Mail and copy are shown whatever the channel list is.
        QVERIFY(sheetButton(u"shareMail"_s));
        QVERIFY(sheetButton(u"shareCopy"_s));
        // Deleted so the next sheet() finds the me tab's sheet, not this one.
        delete sheet();

        InviteShare::openMeTabSharePanel(screen);
        QVERIFY(sheet());
        // The me tab list has no Sina, so its button is absent even with the app present.
        QVERIFY(!sheetButton(u"shareChannel_Sina"_s));
        QVERIFY(sheetButton(u"shareChannel_Sms"_s));
    }

    void desktopPanelSmsAndMail_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("scheme");
        QTest::addColumn<bool>("handled");
        QTest::newRow("SMS, handled") << u"shareChannel_Sms"_s << u"sms"_s << true;
        QTest::newRow("SMS, no handler") << u"shareChannel_Sms"_s << u"sms"_s << false;
        QTest::newRow("mail, handled") << u"shareMail"_s << u"mailto"_s << true;
        QTest::newRow("mail, no handler") << u"shareMail"_s << u"mailto"_s << false;
    }

    void desktopPanelSmsAndMail()
    {
        QFETCH(QString, button);
        QFETCH(QString, scheme);
        QFETCH(bool, handled);
        // Adds sms or mailto to the http and https that init set.
        if (handled)
            m_system.handled.insert(scheme);
        // Cleared so the fallback check sees only the text copied by this tap.
        QGuiApplication::clipboard()->clear();
        auto *screen = new ViewController;
        UiProbe::showRoot(new NavigationController(screen));
        QList<ShareResponseCode> codes;
        InviteShare::openSharePanel(screen, InviteShare::meTabPlatforms(),
                                    [&codes](ShareResponseCode code) { codes.append(code); });
        QPushButton *action = sheetButton(button);
        QVERIFY(action);
        tap(action);
        const QString longText = kShort + u"\n"_s + kDownload;
        if (handled) {
            QCOMPARE(m_system.opened.size(), 1);
            const QUrl url = m_system.opened.first();
            QCOMPARE(url.scheme(), scheme);
            // Decoded fully, the body must equal the long text, so every character of the text
            // must survive encoding into the query.
            QCOMPARE(QUrlQuery(url).queryItemValue(u"body"_s, QUrl::FullyDecoded), longText);
            if (scheme == u"mailto"_s)
                QCOMPARE(QUrlQuery(url).queryItemValue(u"subject"_s, QUrl::FullyDecoded), kSlogan);
            QCOMPARE(codes, QList<ShareResponseCode>{ShareResponseCode::Success});
            // Polled, because the sheet may close only after the event loop turns.
            QTRY_VERIFY(!sheet());
        } else {
            // Nothing handles it: the text is on the clipboard and the sheet says so.
            QVERIFY(m_system.opened.isEmpty());
            QCOMPARE(QGuiApplication::clipboard()->text(), longText);
            QVERIFY(sheet()->findChild<QLabel *>(u"shareHint"_s)->text().contains(u"已复制"_s));
            // The callback waits for the sheet to close; cancelling then reports Success, since
            // the text was copied.
            QVERIFY(codes.isEmpty());
            tap(sheetButton(u"shareCancel"_s));
            QCOMPARE(codes, QList<ShareResponseCode>{ShareResponseCode::Success});
        }
    }

    void desktopPanelCopyAndCancel()
    {
        auto *screen = new ViewController;
        UiProbe::showRoot(new NavigationController(screen));
        QList<ShareResponseCode> codes;
        InviteShare::openSharePanel(screen, InviteShare::inviteFriendsPlatforms(),
                                    [&codes](ShareResponseCode code) { codes.append(code); });
        tap(sheetButton(u"shareCancel"_s));
        // Cancelling with nothing done reports Cancelled and closes the sheet.
        QCOMPARE(codes, QList<ShareResponseCode>{ShareResponseCode::Cancelled});
        QTRY_VERIFY(!sheet());

        InviteShare::openSharePanel(screen, InviteShare::inviteFriendsPlatforms(),
                                    [&codes](ShareResponseCode code) { codes.append(code); });
        // Cleared after the second panel opens, so the copied text must come from the tap.
        QGuiApplication::clipboard()->clear();
        tap(sheetButton(u"shareCopy"_s));
        QCOMPARE(QGuiApplication::clipboard()->text(), kShort + u"\n"_s + kDownload);
        // Copying opens no URL, even for the http and https the system handles.
        QVERIFY(m_system.opened.isEmpty());
        tap(sheetButton(u"shareCancel"_s));
        // codes gathers the answers of both panels: the first cancel, then the copy that was
        // followed by a cancel.
        QCOMPARE(codes, QList<ShareResponseCode>({ShareResponseCode::Cancelled, ShareResponseCode::Success}));
    }

    void smsAddressKeepsTheTextWhole()
    {
        // Holds &, =, #, a newline, + and a space, and non-ASCII text; each would split the query,
        // start a fragment or be changed if left unencoded.
        const QString text = u"a&b=c #d\n+e 澄禾"_s;
        const QUrl sms = DesktopSharePanel::smsUrl(text);
        QVERIFY(sms.isValid());
        QCOMPARE(QUrlQuery(sms).queryItemValue(u"body"_s, QUrl::FullyDecoded), text);
        // An unencoded # would move the rest of the body into the fragment.
        QVERIFY(sms.fragment().isEmpty());
    }
};

APP_TEST_MAIN(TestShare)
#include "tst_share.moc"

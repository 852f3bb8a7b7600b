/*
 * Renders pictures of the settings screens against the sandbox: the settings menu, the about page
 * with a newer store version and its QR code page, the contact-us form empty and filled, and the
 * share screen with its panel open. Most slots push their screen from the Me tab with pushScreen
 * and call render with overlays left out. init resets the device and signs in before every slot,
 * so no slot depends on what an earlier one left behind.
 */
#include "merchant/settings/AboutViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "merchant/me/InviteShare.h"
#include "merchant/MerchantTestKit.h"
#include "merchant/settings/QRCodeViewController.h"
#include "merchant/settings/SettingViewController.h"
#include "merchant/me/ShareFriendViewController.h"
#include "net/Configuration.h"
#include "net/VersionHelp.h"
#include "platform/OutsideServices.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"

#include "ui/BaseLabel.h"

#include <QJsonArray>
#include <QPlainTextEdit>

using namespace MerchantTestKit;
using namespace Qt::StringLiterals;
using TestKit::render;

// Pictures of the settings family on the sandbox, for review by eye.
class SettingScreenPictures : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationStack *m_stack = nullptr;

private slots:
    void initTestCase()
    {
        // Set before setUpMerchantApp, so the installed version is 1.0.0 and the store's 1.2.0 in
        // about() counts as newer.
        QCoreApplication::setApplicationVersion(u"1.0.0"_s);
        setUpMerchantApp();
        // These configuration values are set once for every slot; the QR code and share screens
        // read them.
        Configuration::setValueForTesting(u"downloadPageUrl"_s, u"https://www.chenghe.example/#/download"_s);
        Configuration::setValueForTesting(u"shareSlogan"_s, u"澄心相待，禾你同行"_s);
    }

    void init()
    {
        TestKit::resetDevice();
        TestKit::signIn();
    }

    void settings()
    {
        QVERIFY(pushScreen<SettingViewController>(u"Me"_s, u"settingVC"_s, &m_stack));
        render(u"settings"_s, {.withoutOverlays = true});
    }

    void about()
    {
        m_sandbox->setOverride(u"store"_s, u"lookup"_s,
                               SandboxOverride::json({{u"resultCount"_s, 1},
                                                      {u"results"_s, QJsonArray{QJsonObject{
                                                                         {u"version"_s, u"1.2.0"_s},
                                                                         {u"trackViewUrl"_s, u"https://store.example/app"_s}}}}}));
        // Waits up to five seconds for the lookup to take in the store override, so the about page
        // opens with the new-version marker already decided.
        QVERIFY(QTest::qWaitFor([] { return !VersionHelp::getNewVersion().isNull(); }, 5000));
        QVERIFY(pushScreen<AboutViewController>(u"Me"_s, u"aboutVC"_s, &m_stack));
        render(u"about-new-version"_s, {.withoutOverlays = true});
        QVERIFY(pushScreen<QRCodeViewController>(u"Me"_s, u"qrCodeVC"_s, &m_stack));
        render(u"about-qr-code"_s, {.withoutOverlays = true});
    }

    void contactUs()
    {
        auto *screen = pushScreen<ContactUsViewController>(u"Me"_s, u"contactUsVC"_s, &m_stack);
        QVERIFY(screen);
        // Waits for the customer-service answer to fill the phone label before the picture is
        // taken.
        QTRY_VERIFY(!screen->lbl_Telphone()->text().isEmpty());
        render(u"contact-us"_s, {.withoutOverlays = true});
        screen->txt_Advice()->setPlainText(u"扫码收款很方便，希望增加按月导出账单。"_s);
        type(screen->txt_Contact(), u"shop@example.com"_s);
        // Each solid 120x120 image goes straight to the picker callback, without the photo sheet,
        // and adds one tile to the photo strip; two colours make the tiles easy to tell apart.
        for (const QColor &colour : {QColor(0xff, 0x85, 0x00), QColor(0x33, 0xcc, 0x33)}) {
            QImage photo(120, 120, QImage::Format_RGB32);
            photo.fill(colour);
            PickedMediaInfo info;
            info.originalImage = photo;
            screen->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, info);
        }
        render(u"contact-us-filled"_s, {.withoutOverlays = true});
    }

    void sharePanel()
    {
        ShareService::hideChannelsWhenAppsMissing({u"QQ"_s, u"Qzone"_s, u"WechatSession"_s, u"WechatTimeline"_s});
        // A fresh stack with a plain root instead of pushScreen; m_stack is pointed at it as the
        // other slots' stacks are.
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        m_stack = stack;
        auto *screen = new ShareFriendViewController;
        stack->pushViewController(screen, false);
        // Waits until the stack holds the root and the share screen.
        QVERIFY(settle(stack, 2));
        render(u"share-friend"_s, {.withoutOverlays = true});
        tap(screen->btn_Share());
        render(u"share-panel"_s, {.withoutOverlays = true});
        // The panel is found by object name and deleted so it does not stay over the window after
        // the slot.
        delete UiProbe::window()->findChild<QWidget *>(u"sharePanel"_s);
    }
};

APP_TEST_MAIN(SettingScreenPictures)
#include "scr_settings.moc"

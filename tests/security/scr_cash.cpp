/*
 * Takes pictures of the cash-password screens against the sandbox, and each test starts from a
 * reset device and a newly signed-in merchant with a random phone. changeWithOldPassword opens the
 * cash-password entry above an opener screen, goes from the menu to the old-password pad, and
 * checks pixel colours around the password strip. It then overrides the checkPayword answer so
 * that the wrong-password alert leads on to the error page. resetBySmsCode follows the SMS road to
 * the new-password screen and pictures the mismatch overlay and the final alert. Each test sets
 * m_nav and m_opener afresh before it uses them.
 */
#include "controls/SixBoxPasswordView.h"
#include "security/CashPasswordEntry.h"
#include "security/CashTestHelp.h"
#include "security/ForgetPaymentPasswordViewController1.h"
#include "security/OriginPaymentPasswordViewController.h"
#include "security/PaymentErrorViewController.h"
#include "security/SetPaymentPasswordViewController.h"
#include "security/UpdatePaymentPasswordListViewController.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/TableView.h"
#include <QImage>

using namespace CashTestHelp;
using TestKit::render;

// Pictures of the cash-password screens on the sandbox, for review by eye.
class CashScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;

    // Waits up to five seconds for the loading overlay to go, so that no picture shows a request's
    // spinner; false if the overlay is still there.
    bool idle() { return QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, 5000); }

private slots:
    void initTestCase() { setUpApp(); }

    // Leaves the window empty for the next test.
    void cleanup() { TestKit::clearScreen(); }

    void changeWithOldPassword()
    {
        TestKit::resetDevice();
        // For the merchant with a password, the entry check is expected to end on the change menu
        // at depth 2, one screen above the opener.
        TestKit::signIn({.id = kMerchantWithPassword, .devicePhone = uniquePhone()});
        m_nav = stackWithOpener(1, &m_opener);
        CashPasswordEntry::checkPaywordAndOpen(m_opener);
        QVERIFY(settle(m_nav, 2));
        auto *menu = topAs<UpdatePaymentPasswordListViewController>(m_nav);
        QVERIFY(menu);
        render(QStringLiteral("cash-menu"));

        // The first row of the menu leads to the old-password pad at depth 3.
        QTest::mouseClick(menu->tableView()->cellForRow(0, 0), Qt::LeftButton);
        QVERIFY(settle(m_nav, 3));
        auto *old = topAs<OriginPaymentPasswordViewController>(m_nav);
        QVERIFY(old);
        // The pad takes keys only after it has a text input, so typing waits for one.
        QTRY_VERIFY(old->passwordView()->numberPad()->textInput());
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("135"));
        render(QStringLiteral("cash-old-password"));
        // The strip shows its frame (orange while typing) on the header's colour.
        {
            QWidget *strip = old->findChild<QWidget *>(QStringLiteral("passwordViewImage"));
            QVERIFY(strip);
            const QImage shot = UiProbe::window()->grab().toImage();
            // The point is the strip's left edge at half its height, in window coordinates. One
            // pixel to the left is the header and 20 pixels in is the inside of the strip.
            const QPoint at = strip->mapTo(UiProbe::window(), QPoint(0, strip->height() / 2));
            QCOMPARE(QColor(shot.pixel(at - QPoint(1, 0))).name(), QStringLiteral("#f5f5f9"));
            QCOMPARE(QColor(shot.pixel(at)).name(), QStringLiteral("#ff8500"));
            QCOMPARE(QColor(shot.pixel(at + QPoint(20, 0))).name(), QStringLiteral("#ffffff"));
        }

        // These three digits complete six with the earlier "135", and that completes the entry;
        // the alert that follows is the wrong-password case.
        typeOnPad(old->passwordView()->numberPad(), QStringLiteral("791"));
        QTRY_VERIFY(UiProbe::visibleAlert());
        render(QStringLiteral("cash-old-password-wrong"));

        // From here on checkPayword answers status 0 with editable false and an error text.
        // Dismissing the alert is then expected to open the error page at depth 4 instead of
        // returning to the pad.
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/checkPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), 0},
                                                      {QStringLiteral("editable"), false},
                                                      {QStringLiteral("errorDes"),
                                                       QStringLiteral("原现金密码输入错误次数过多，请24小时后再试或通过短信验证重置")}}));
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("我知道了")));
        QVERIFY(settle(m_nav, 4));
        QVERIFY(topAs<PaymentErrorViewController>(m_nav));
        render(QStringLiteral("cash-error-page"));
        // Later tests in this process get the sandbox's own answers again.
        m_sandbox->clearOverrides();
    }

    void resetBySmsCode()
    {
        TestKit::resetDevice();
        // A merchant with no password is expected to land directly on the SMS-code screen.
        TestKit::signIn({.id = kNewMerchant, .devicePhone = uniquePhone()});
        m_nav = stackWithOpener(1, &m_opener);
        CashPasswordEntry::checkPaywordAndOpen(m_opener);
        QVERIFY(settle(m_nav, 2));
        auto *sms = topAs<ForgetPaymentPasswordViewController1>(m_nav);
        QVERIFY(sms);
        render(QStringLiteral("cash-sms"));
        tap(sms->btn_Send());
        QTRY_VERIFY(overlayShown(QStringLiteral("验证码已发送！")));
        type(sms->txt_VerificationCode(), QStringLiteral("2468"));
        render(QStringLiteral("cash-sms-sent"));

        tap(sms->btn_Submit());
        QVERIFY(settle(m_nav, 3));
        auto *set = topAs<SetPaymentPasswordViewController>(m_nav);
        QVERIFY(set);
        // The screen fetches data as it opens, so the picture waits for its overlay to clear.
        QVERIFY(idle());
        render(QStringLiteral("cash-new-password"));

        type(set->txt_Password1(), QStringLiteral("802468"));
        // The second password differs only in its last digit, which gives the mismatch overlay
        // before anything is sent.
        type(set->txt_Password2(), QStringLiteral("802469"));
        type(set->txt_IdCard(), kCertifiedIdCard);
        tap(set->btn_Submit());
        QTRY_VERIFY(overlayShown(QStringLiteral("两次密码输入不一致！")));
        render(QStringLiteral("cash-new-password-mismatch"));

        // The mismatch overlay is removed first, so the alert pictured next is the only thing on
        // screen.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        set->txt_Password2()->clear();
        type(set->txt_Password2(), QStringLiteral("802468"));
        tap(set->btn_Submit());
        QTRY_VERIFY(UiProbe::visibleAlert());
        render(QStringLiteral("cash-new-password-done"));
    }
};

APP_TEST_MAIN(CashScreens)
#include "scr_cash.moc"

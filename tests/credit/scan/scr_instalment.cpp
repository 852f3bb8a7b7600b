/*
 * Renders reference pictures, checked by eye, of the scanner, the instalment payment with its
 * sheets and password pad, the success page and the credit limit page against the sandbox. Each
 * slot first calls start, which clears the screen, drops every sandbox override and signs the
 * customer in again. It then builds the navigation stack it needs into m_nav, drives the screens
 * with taps, typing and sandbox overrides, and calls TestKit::render at each state worth a
 * picture. cleanup clears the screen after every slot, so no alert or sheet is left behind for the
 * next picture.
 */
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "credit/scan/InstallmentShoppingViewController.h"
#include "credit/scan/InstalmentTestKit.h"
#include "credit/scan/QRCodeNoDataViewController.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"

#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>

using namespace InstalmentTestKit;
using namespace Qt::StringLiterals;

// Pictures of the scanner, the instalment payment with its sheets, the
// success page and the credit limit page on the sandbox, for review by eye.
class InstalmentScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // The stack built by the last opener; each opening replaces it, and later steps push onto it
    // and settle it by depth.
    NavigationController *m_nav = nullptr;
    // Media access double whose hasCamera flag the kit's openScanner sets on each call.
    FakeMediaScope m_access;

    // Clearing overrides before signing in keeps a dropped or replaced answer from an earlier slot
    // out of this slot's requests.
    void start()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        signInCustomer();
    }

    // Uses one fixed picture, so the no-camera and camera shots differ only by the camera flag.
    HZNQRCodeScanningViewController *openScanner(bool camera)
    {
        start();
        // A counter top with a blank card: nothing to read, so the screen
        // stays scanning for the picture.
        QImage picture(720, 1280, QImage::Format_RGB32);
        QPainter p(&picture);
        QLinearGradient light(0, 0, 720, 1280);
        light.setColorAt(0, QColor(0x8a, 0x7a, 0x66));
        light.setColorAt(1, QColor(0x4a, 0x40, 0x36));
        p.fillRect(picture.rect(), light);
        p.fillRect(QRect(200, 380, 320, 420), QColor(0xf2, 0xf0, 0xea));
        p.end();
        // The qualified name is needed here, since the unqualified openScanner would call this
        // member again.
        return InstalmentTestKit::openScanner(&m_nav, m_access.get(), camera, picture);
    }

private slots:
    void initTestCase() { setUpCreditApp(); }

    void cleanup() { clearScreen(); }

    void scanner()
    {
        // Without a camera: the frame on black; with one, its picture.
        // The line stopped where it stands, so the screen is still.
        auto *scanner = openScanner(false);
        QVERIFY(scanner);
        scanner->stopAnimation();
        TestKit::render(u"scanner-no-camera"_s);
        scanner = openScanner(true);
        QVERIFY(scanner);
        scanner->stopAnimation();
        TestKit::render(u"scanner-camera"_s);

        // Hands the scanner a decoded web address, as if the camera had read it; the scanner is
        // expected to answer with an alert.
        scanner->captureOutput({u"http://example.com/promo"_s});
        QVERIFY(UiProbe::waitForAlert());
        TestKit::render(u"scanner-address"_s, {.withoutOverlays = true});
        clearScreen();

        // The no-data result page gets long text that mixes wide characters, an unbroken run of
        // letters and digits, and literal tags, so its wrapping and plain display can be seen.
        auto *result = new QRCodeNoDataViewController;
        result->setDataStr(u"澄禾会员卡 No.0001 会员积分 1280，有效期至 2027-12-31。"
                           "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789<b>不是标记</b>"_s);
        m_nav->pushViewController(result, false);
        // Three screens: the two from openScanner plus the result page.
        QVERIFY(settle(m_nav, 3));
        TestKit::render(u"scanner-result"_s);
    }

    void payment()
    {
        start();
        InstallmentViewController *payment = openPayment(&m_nav);
        QVERIFY(payment && paymentLoaded(payment));
        // A positive bottom constraint means the number pad is up once loading ends; endEditing
        // must bring it back to 0.
        QTRY_VERIFY(payment->bottomConstraint() > 0);
        TestKit::render(u"instalment-payment"_s);
        type(payment->txt_Money(), u"600"_s);
        TestKit::render(u"instalment-amount"_s);
        payment->endEditing();
        QTRY_COMPARE(payment->bottomConstraint(), 0);
        TestKit::render(u"instalment-payment-no-pad"_s);

        payment->txt_Money()->setText(u"600"_s);
        tap(payment->btn_Payment());
        InstallmentDetailView *sheet = waitForPlanSheet(payment);
        QVERIFY(sheet);
        // The paying line fills in after the sheet is up, so waiting on it keeps the picture from
        // catching an empty label.
        QTRY_VERIFY(!sheet->lbl_Paying()->text().isEmpty());
        TestKit::render(u"instalment-plan-sheet"_s);
        sheet->btn_PaymentStyleClick();
        QTRY_VERIFY(sheet->isShowingChoicePage());
        TestKit::render(u"instalment-plan-list"_s);
        sheet->btn_BackClick();
        QTRY_VERIFY(!sheet->isShowingChoicePage());
        tap(sheet->btn_Submit());
        QTRY_VERIFY(payment->passwordView());
        // Two digits leave the pad half filled for the picture. The next four complete 123455,
        // which is refused and raises the alert.
        typeOnPad(payment->passwordView()->passwordView()->numberPad(), u"12"_s);
        TestKit::render(u"instalment-password"_s);
        typeOnPad(payment->passwordView()->passwordView()->numberPad(), u"3455"_s);
        QVERIFY(UiProbe::waitForAlert());
        TestKit::render(u"instalment-refused"_s);
        // Clearing the screen removes the alert but leaves the payment on the stack, so the second
        // attempt taps the same controller.
        clearScreen();

        // Once more with the right password: the success page as it comes.
        tap(payment->btn_Payment());
        sheet = waitForPlanSheet(payment);
        QVERIFY(sheet);
        tap(sheet->btn_Submit());
        QTRY_VERIFY(payment->passwordView());
        typeOnPad(payment->passwordView()->passwordView()->numberPad(), u"123456"_s);
        // Four screens: the two openers, the payment and the success page pushed after the
        // accepted password.
        QVERIFY(settle(m_nav, 4));
        QVERIFY(qobject_cast<InstallmentPaymentSuccessViewController *>(m_nav->topViewController()));
        TestKit::render(u"instalment-success"_s);
    }

    // A plan whose price could not be read, and a payment whose answer was
    // lost: the notice that stays, over the amount still typed.
    void paymentNotKnown()
    {
        start();
        InstallmentViewController *payment = openPayment(&m_nav);
        QVERIFY(payment && paymentLoaded(payment));
        // With the price call dropped the sheet opens without a price, so waitForPlanSheet is told
        // not to wait for one.
        m_sandbox->setOverride(u"opi"_s, u"opi/calculatePrice"_s, SandboxOverride::drop());
        type(payment->txt_Money(), u"600"_s);
        tap(payment->btn_Payment());
        InstallmentDetailView *sheet = waitForPlanSheet(payment, false);
        QVERIFY(sheet);
        QTRY_VERIFY(sheet->btn_PriceFailed()->isVisible());
        QVERIFY(UiProbe::waitForNoOverlay());
        TestKit::render(u"instalment-plan-unpriced"_s);
        // The override is lifted before tapping the retry button, so the second price request is
        // answered and submitting is enabled.
        m_sandbox->clearOverrides();
        tap(sheet->btn_PriceFailed());
        QTRY_VERIFY(sheet->btn_Submit()->isEnabled());
        // Only the apply call is lost now: the password is sent but no answer comes back, and the
        // alert text is polled until it holds 已重新读取.
        m_sandbox->setOverride(u"opi"_s, u"opi/applyInstallment"_s, SandboxOverride::drop());
        tap(sheet->btn_Submit());
        QTRY_VERIFY(payment->passwordView());
        typeOnPad(payment->passwordView()->passwordView()->numberPad(), u"123456"_s);
        QVERIFY(UiProbe::waitForAlert());
        QTRY_VERIFY(UiProbe::alertMessage().contains(u"已重新读取"_s));
        TestKit::render(u"instalment-not-known"_s, {.withoutOverlays = true});
    }

    void creditLimit()
    {
        // Two getOpiInfo records, one picture each: a status-1 estimate and a status-2 granted
        // limit with large fractional figures.
        const QList<QPair<QString, QJsonObject>> states{
            {u"credit-limit-estimate"_s, {{u"useableLimit"_s, 5000}, {u"userLimitStatus"_s, 1}, {u"estimate"_s, 12000}}},
            {u"credit-limit-granted"_s,
             {{u"useableLimit"_s, 1234567.5}, {u"userLimitStatus"_s, 2}, {u"officialLimit"_s, 123456789.5}}}};
        // Each pass calls start and rebuilds m_nav, so the second picture is not taken over the
        // first page.
        for (const auto &[name, opiInfo] : states) {
            start();
            m_sandbox->setOverride(u"opi"_s, u"opi/getOpiInfo"_s,
                                   SandboxOverride::json({{u"status"_s, 0}, {u"opiInfo"_s, opiInfo}}));
            ViewController *opener = nullptr;
            m_nav = stackWithOpener(1, &opener);
            m_nav->pushViewController(new InstallmentShoppingViewController, false);
            QVERIFY(settle(m_nav, 2));
            // Waiting for the network to go quiet lets the page's getOpiInfo answer arrive before
            // the render.
            QVERIFY(UserMoves::waitForNetworkQuiet());
            TestKit::render(name);
        }
    }
};

APP_TEST_MAIN(InstalmentScreens)
#include "scr_instalment.moc"

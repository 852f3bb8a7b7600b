#include "controls/HZNNumberPad.h"
#include "controls/SixBoxPasswordView.h"
#include "credit/scan/InstallmentPaymentSuccessViewController.h"
#include "credit/scan/InstalmentTestKit.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/InputManager.h"
#include "ui/OutcomeNotice.h"
#include "ui/SheetHost.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyleHints>

using namespace InstalmentTestKit;
using namespace Qt::StringLiterals;

// The instalment payment in the real window against the sandbox's instalment
// server: the shop and credit it shows, the amount checks, the plan and
// password sheets, what is sent and what each answer leads to.
// The lasting notice of a payment whose outcome is not known, as a row's message.
const QString kNotKnown = u"(not known)"_s;

class TestInstalment : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    InstallmentViewController *open(const QJsonObject &opiInfo = {}, int depth = 2)
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signInCustomer();
        if (!opiInfo.isEmpty())
            m_sandbox->setOverride(u"opi"_s, u"opi/getOpiInfo"_s,
                                   SandboxOverride::json({{u"status"_s, 0}, {u"opiInfo"_s, opiInfo}}));
        InstallmentViewController *payment = openPayment(&m_nav, kShopCode, depth);
        return payment && paymentLoaded(payment) ? payment : nullptr;
    }

    QList<SandboxRequest> payments() { return m_sandbox->requestsTo(u"opi"_s, u"opi/applyInstallment"_s); }

    static bool hasFocus(QWidget *field) { return QApplication::focusWidget() == field; }

    // The pad up on the amount and the page at rest on it, as a user sees it
    // before tapping.
    static bool padUp(InstallmentViewController *payment)
    {
        return UiProbe::waitForNoOverlay() && QTest::qWaitFor(
            [payment] {
                return hasFocus(payment->txt_Money()) && InputManager::instance()->isKeyboardVisible()
                    && payment->bottomConstraint() == InputManager::instance()->keyboardFrame().height();
            },
            5000);
    }

    // The amount typed and the payment button tapped.
    void pay(InstallmentViewController *payment, const QString &amount)
    {
        QVERIFY(padUp(payment));
        payment->txt_Money()->clear();
        type(payment->txt_Money(), amount);
        tap(payment->btn_Payment());
    }

    // From the amount to the password sheet, the plan sheet confirmed.
    HZNPasswordInputView *toPasswordSheet(InstallmentViewController *payment, const QString &amount)
    {
        pay(payment, amount);
        InstallmentDetailView *sheet = waitForPlanSheet(payment);
        if (!sheet)
            return nullptr;
        tap(sheet->btn_Submit());
        HZNPasswordInputView *password = nullptr;
        const bool up = QTest::qWaitFor(
            [&] { return (password = payment->passwordView()) && hasFocus(password->hideTextField()); }, 5000);
        return up ? password : nullptr;
    }

    bool payWithPassword(InstallmentViewController *payment, const QString &amount, const QString &password)
    {
        HZNPasswordInputView *sheet = toPasswordSheet(payment, amount);
        if (!sheet)
            return false;
        typeOnPad(sheet->passwordView()->numberPad(), password);
        return waitForRequests(m_sandbox, u"opi"_s, u"opi/applyInstallment"_s, 1) && UserMoves::waitForNetworkQuiet();
    }

private slots:
    void initTestCase() { setUpCreditApp(); }
    void cleanup() { clearScreen(); }

    void showsTheShopAndTheCreditLeft()
    {
        const QJsonObject sessionBefore = (signInCustomer(), UserDataHelp::getMerchantInfo());
        auto *payment = open();
        QVERIFY(payment);
        QCOMPARE(payment->title(), u"付款"_s);
        // Both asked of the instalment server, the shop by the scanned code.
        const QList<SandboxRequest> shop = m_sandbox->requestsTo(u"opi"_s, u"merchant/getMerchantInfo"_s);
        QCOMPARE(shop.size(), 1);
        QCOMPARE(shop.first().json.value(u"code"_s).toString(), kShopCode);
        QCOMPARE(shop.first().json.value(u"token"_s).toString(), kToken);
        QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"opi/getOpiInfo"_s).size(), 1);
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).isEmpty());

        QCOMPARE(payment->txt_Money()->placeholderText(), u"可用金额5,000"_s);
        QCOMPARE(payment->opiInfoMoney(), std::optional<qint64>(500000));
        QCOMPARE(payment->lbl_ShopName()->text(), kShopName);
        QCOMPARE(payment->lbl_ShopAccount()->text(), kShopPhone);
        QVERIFY(!payment->btn_Payment()->isEnabled());
        for (QWidget *shown : {static_cast<QWidget *>(payment->txt_Money()), static_cast<QWidget *>(payment->lbl_ShopName()),
                               static_cast<QWidget *>(payment->shopImageView()), static_cast<QWidget *>(payment->lbl_Info()),
                               static_cast<QWidget *>(payment->btn_Payment())})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        // The number pad comes up on the amount.
        QTRY_VERIFY(hasFocus(payment->txt_Money()));
        QVERIFY(qobject_cast<HZNNumberPad *>(InputManager::inputView(payment->txt_Money())));
        // The shop is the shop's: the session stays the customer's.
        QCOMPARE(UserDataHelp::getMerchantInfo(), sessionBefore);
    }

    void theAmountIsChecked_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("message"); // empty: the plan sheet opens
        QTest::addColumn<qint64>("fen");
        // Letters and a third decimal are not taken as typed (the pad has
        // none): pasted, they go in whole for the check to judge.
        QTest::newRow("letters, pasted") << u"abc"_s << u"输入金额有误"_s << qint64(0);
        QTest::newRow("a leading zero") << u"01"_s << u"输入金额有误"_s << qint64(0);
        QTest::newRow("three decimals, pasted") << u"1.001"_s << u"输入金额有误"_s << qint64(0);
        QTest::newRow("half a yuan") << u"0.5"_s << u"借款金额最少为1元"_s << qint64(0);
        QTest::newRow("a cent too much") << u"5000.01"_s << u"借款金额不可超出当前可用金额"_s << qint64(0);
        QTest::newRow("one yuan") << u"1"_s << QString() << qint64(100);
        QTest::newRow("all that is left") << u"5000"_s << QString() << qint64(500000);
        QTest::newRow("cents") << u"1234.5"_s << QString() << qint64(123450);
    }

    void theAmountIsChecked()
    {
        QFETCH(QString, amount);
        QFETCH(QString, message);
        QFETCH(qint64, fen);
        auto *payment = open();
        QVERIFY(payment);
        QVERIFY(padUp(payment));
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(u", pasted"))
            UserMoves::paste(payment->txt_Money(), amount);
        else
            type(payment->txt_Money(), amount);
        QCOMPARE(payment->txt_Money()->text(), amount);
        QVERIFY(payment->btn_Payment()->isEnabled());
        tap(payment->btn_Payment());
        if (!message.isEmpty()) {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
            QCOMPARE(UiProbe::alertMessage(), message);
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
            QVERIFY(!payment->detailView());
            return;
        }
        InstallmentDetailView *sheet = waitForPlanSheet(payment);
        QVERIFY(sheet);
        QCOMPARE(sheet->payingMoney(), fen);
        // The keyboard went down for the sheet.
        QVERIFY(!hasFocus(payment->txt_Money()));
        QCOMPARE(payment->txt_Money()->text(), amount);
    }

    // An account over its line: its credit shows as sent, and every amount
    // is more than it allows.
    void aCreditOverItsLineTakesNoPayment_data()
    {
        QTest::addColumn<QJsonValue>("credit");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("amount");
        QTest::newRow("-500, one yuan") << QJsonValue(-500) << u"-500"_s << u"1"_s;
        QTest::newRow("-1234.5, a thousand") << QJsonValue(u"-1234.5"_s) << u"-1,234.5"_s << u"1000"_s;
    }

    void aCreditOverItsLineTakesNoPayment()
    {
        QFETCH(QJsonValue, credit);
        QFETCH(QString, shown);
        QFETCH(QString, amount);
        auto *payment = open({{u"useableLimit"_s, credit}});
        QVERIFY(payment);
        QCOMPARE(payment->txt_Money()->placeholderText(), u"可用金额"_s + shown);
        QVERIFY(!UserMoves::overlayShown(u"额度读取失败，请稍后再试"_s));
        QVERIFY(padUp(payment));
        type(payment->txt_Money(), amount);
        tap(payment->btn_Payment());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"借款金额不可超出当前可用金额"_s);
        QVERIFY(!payment->detailView());
        QVERIFY(m_sandbox->requestsTo(u"opi"_s, u"opi/getInstallmentInfo"_s).isEmpty());
    }

    void anAmountIsRefusedUntilTheCreditArrives()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        signInCustomer();
        m_sandbox->setOverride(u"opi"_s, u"opi/getOpiInfo"_s, SandboxOverride::drop());
        InstallmentViewController *payment = openPayment(&m_nav);
        QVERIFY(payment);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!payment->opiInfoMoney());
        clearScreen();
        m_sandbox->clearOverrides();
        QVERIFY(padUp(payment));
        type(payment->txt_Money(), u"600"_s);
        tap(payment->btn_Payment());
        // Said as it is: the credit was not read (not "more than the credit").
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), InstallmentViewController::noCreditText());
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"重新读取"_s}));
        QVERIFY(!payment->detailView());
        QCOMPARE(payment->txt_Money()->text(), u"600"_s);
        // "重新读取" asks for it again; the next tap goes on with the amount typed.
        QVERIFY(UiProbe::clickAlertAction(u"重新读取"_s));
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getOpiInfo"_s, 2));
        QTRY_COMPARE(payment->opiInfoMoney(), std::optional<qint64>(500000));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(payment->txt_Money()->text(), u"600"_s);
        tap(payment->btn_Payment());
        QVERIFY(waitForPlanSheet(payment));
    }

    void withoutTheShopNothingIsPaid()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        signInCustomer();
        InstallmentViewController *payment = openPayment(&m_nav, u"https://pay.chenghe.example/m/404"_s);
        QVERIFY(payment);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(payment->opiInfoMoney());
        QVERIFY(!payment->merchantModel());
        clearScreen();
        QVERIFY(padUp(payment));
        type(payment->txt_Money(), u"100"_s);
        tap(payment->btn_Payment());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"未能获取商户信息，请重新扫码"_s);
        QVERIFY(!payment->detailView());
    }

    void anAmountOutOfRangeIsDroppedWhenEditingEnds_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("kept");
        QTest::newRow("too much") << u"5000.5"_s << QString();
        QTest::newRow("too little") << u"0.99"_s << QString();
        QTest::newRow("letters, pasted") << u"abc"_s << QString();
        QTest::newRow("in range") << u"250.5"_s << u"250.5"_s;
        QTest::newRow("a leading zero is left to the button") << u"012"_s << u"012"_s;
    }

    void anAmountOutOfRangeIsDroppedWhenEditingEnds()
    {
        QFETCH(QString, amount);
        QFETCH(QString, kept);
        auto *payment = open();
        QVERIFY(payment);
        if (QString::fromLatin1(QTest::currentDataTag()).endsWith(u", pasted"))
            UserMoves::paste(payment->txt_Money(), amount);
        else
            type(payment->txt_Money(), amount);
        QCOMPARE(payment->txt_Money()->text(), amount);
        payment->endEditing();
        QCOMPARE(payment->txt_Money()->text(), kept);
        QCOMPARE(payment->btn_Payment()->isEnabled(), !kept.isEmpty());
        QVERIFY(!UiProbe::visibleAlert());
    }

    // What goes to the instalment server: whole fen, the plan, the password
    // as typed and the scanned shop's id in place of the customer's.
    void thePaymentSendsExactFen_data()
    {
        QTest::addColumn<QString>("available");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<qint64>("money");
        QTest::newRow("123.45 yuan") << u"5000"_s << u"123.45"_s << qint64(12345);
        QTest::newRow("5000.01 yuan") << u"6000"_s << u"5000.01"_s << qint64(500001);
        QTest::newRow("the whole credit") << u"20000.5"_s << u"20000.5"_s << qint64(2000050);
    }

    void thePaymentSendsExactFen()
    {
        QFETCH(QString, available);
        QFETCH(QString, amount);
        QFETCH(qint64, money);
        auto *payment = open({{u"useableLimit"_s, available}});
        QVERIFY(payment);
        QVERIFY(payWithPassword(payment, amount, u"123456"_s));
        const QList<SandboxRequest> sent = payments();
        QCOMPARE(sent.size(), 1);
        const QJsonObject body = sent.first().json;
        QCOMPARE(body.value(u"money"_s).toDouble(), double(money));
        QVERIFY(!QByteArray(sent.first().body).contains('.'));
        QCOMPARE(body.value(u"installmentId"_s).toInteger(), 1);
        QCOMPARE(body.value(u"payword"_s).toString(), u"123456"_s);
        QCOMPARE(body.value(u"merchantId"_s).toInteger(), kShopId);
        QCOMPARE(body.value(u"token"_s).toString(), kToken);
        // The plans and the price were asked for the same fen.
        QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"opi/getInstallmentInfo"_s).first().json.value(u"money"_s).toDouble(),
                 double(money));
        QCOMPARE(m_sandbox->requestsTo(u"opi"_s, u"opi/calculatePrice"_s).first().json.value(u"money"_s).toDouble(),
                 double(money));
    }

    // What each answer to the payment leads to. Only an answer with the
    // success status and no "des" is paid; another status without "des"
    // says nothing of the payment, which may have been made (the lasting
    // notice, tst_lostmoney's); a refusal in the server's words offers
    // "确定" and "重置密码".
    void thePaymentAnswers_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QJsonObject>("answer"); // empty: the sandbox's own
        QTest::addColumn<QString>("message");    // empty with paid
        QTest::addColumn<bool>("paid");
        QTest::newRow("paid") << u"123456"_s << QJsonObject() << QString() << true;
        QTest::newRow("status 1, no des: not known")
            << u"123456"_s << QJsonObject{{u"status"_s, 1}} << kNotKnown << false;
        QTest::newRow("700001, null des: not known")
            << u"123456"_s << QJsonObject{{u"status"_s, 700001}, {u"des"_s, QJsonValue::Null}} << kNotKnown << false;
        QTest::newRow("a wrong password (passes on)") << u"654321"_s << QJsonObject() << u"现金密码错误"_s << false;
        QTest::newRow("sign in again (passes on)")
            << u"999999"_s << QJsonObject() << u"登录已过期，请重新登录"_s << false;
        QTest::newRow("refused") << u"111111"_s << QJsonObject() << u"可用额度不足"_s << false;
    }

    void thePaymentAnswers()
    {
        QFETCH(QString, password);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, message);
        QFETCH(bool, paid);
        auto *payment = open();
        QVERIFY(payment);
        if (!answer.isEmpty())
            m_sandbox->setOverride(u"opi"_s, u"opi/applyInstallment"_s, SandboxOverride::json(answer));
        QVERIFY(payWithPassword(payment, u"600"_s, password));
        QCOMPARE(payments().size(), 1);
        if (paid) {
            QVERIFY(settle(m_nav, 4));
            auto *success = topAs<InstallmentPaymentSuccessViewController>(m_nav);
            QVERIFY(success);
            QCOMPARE(success->title(), u"提交成功"_s);
            QVERIFY(!UiProbe::visibleAlert());
            // The amount is done with: no pad over the success page.
            QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
            return;
        }
        QVERIFY(UiProbe::waitForAlert());
        if (message == kNotKnown) {
            QCOMPARE(UiProbe::alertTitle(), OutcomeNotice::title());
            QVERIFY(UiProbe::alertMessage().contains(u"结果未能确认"_s));
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QCOMPARE(m_nav->topViewController(), payment);
            QCOMPARE(payment->txt_Money()->text(), u"600"_s);
            return;
        }
        QCOMPARE(UiProbe::alertTitle(), QString());
        QCOMPARE(UiProbe::alertMessage(), message);
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"确定"_s, u"重置密码"_s}));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_nav->topViewController(), payment);
        for (ViewController *screen : m_nav->viewControllers())
            QVERIFY(!qobject_cast<InstallmentPaymentSuccessViewController *>(screen));
        // "确定": back to the amount, ready for another try.
        QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        QTRY_VERIFY(hasFocus(payment->txt_Money()));
    }

    void resetPasswordOpensTheCashPasswordRoad_data()
    {
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QString>("opens");
        QTest::addColumn<bool>("firstSet");
        QTest::newRow("a cash password exists") << kMerchantWithPassword << u"UpdatePaymentPasswordListViewController"_s
                                                << false;
        QTest::newRow("none yet") << kNewMerchant << u"ForgetPaymentPasswordViewController1"_s << true;
    }

    void resetPasswordOpensTheCashPasswordRoad()
    {
        QFETCH(int, merchant);
        QFETCH(QString, opens);
        QFETCH(bool, firstSet);
        auto *payment = open();
        QVERIFY(payment);
        signInCustomer(merchant);
        QVERIFY(payWithPassword(payment, u"600"_s, u"654321"_s));
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"重置密码"_s));
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"account/checkPayword"_s, 1));
        QVERIFY(settle(m_nav, 4));
        ViewController *screen = m_nav->topViewController();
        QCOMPARE(QString::fromLatin1(screen->metaObject()->className()), opens);
        if (firstSet)
            QCOMPARE(screen->property("fristSetPayword").toBool(), true);
        // Asked of the instalment server, not the merchant server.
        QVERIFY(m_sandbox->requestsTo(u"merchant"_s, u"account/checkPayword"_s).isEmpty());
    }

    void anAnswerAfterLeavingIsDropped()
    {
        ManualClockScope clock;
        auto *payment = open();
        QVERIFY(payment);
        HZNPasswordInputView *sheet = toPasswordSheet(payment, u"600"_s);
        QVERIFY(sheet);
        m_sandbox->setOverride(u"opi"_s, u"opi/applyInstallment"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(300));
        typeOnPad(sheet->passwordView()->numberPad(), u"123456"_s);
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/applyInstallment"_s, 1));
        QVERIFY(TestKit::leaveBeforeAnswer(m_nav, clock));
    }

    void theSixthDigitPaysOnce()
    {
        auto *payment = open();
        QVERIFY(payment);
        HZNPasswordInputView *sheet = toPasswordSheet(payment, u"600"_s);
        QVERIFY(sheet);
        QPointer<HZNPasswordInputView> kept(sheet);
        typeOnPad(sheet->passwordView()->numberPad(), u"12345"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(payments().isEmpty());
        typeOnPad(sheet->passwordView()->numberPad(), u"6"_s);
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/applyInstallment"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(!kept);
        QCOMPARE(payments().size(), 1);
    }

    // A quick second click on the plan sheet's "确认付款" lands where the
    // password's pad is coming up: it types no digit. A second tap there
    // after the double-click time, or a tap once the pad is up, types one.
    void aQuickSecondTapTypesNoDigit_data()
    {
        QTest::addColumn<QString>("second");
        QTest::addColumn<int>("afterMs"); // after the first tap's release, by the events' clock
        QTest::addColumn<int>("digits");
        QTest::newRow("a quick second tap") << u"tap"_s << 120 << 0;
        QTest::newRow("a double click") << u"double"_s << 120 << 0;
        QTest::newRow("a tap after the double-click time") << u"tap"_s
                                                           << QGuiApplication::styleHints()->mouseDoubleClickInterval() + 100
                                                           << 1;
    }

    void aQuickSecondTapTypesNoDigit()
    {
        QFETCH(QString, second);
        QFETCH(int, afterMs);
        QFETCH(int, digits);
        auto *payment = open();
        QVERIFY(payment);
        pay(payment, u"600"_s);
        InstallmentDetailView *plans = waitForPlanSheet(payment);
        QVERIFY(plans);
        QVERIFY(UiProbe::waitForStillness());
        QWidget *window = payment->window();
        const QPoint at = plans->btn_Submit()->mapTo(window, plans->btn_Submit()->rect().center());
        QCOMPARE(window->childAt(at), static_cast<QWidget *>(plans->btn_Submit()));
        HZNPasswordInputView *sheet = nullptr;
        {
            // The pad rises slowly enough for the second click to meet it
            // on its way up, as a finger's quick second tap does.
            FastAnimations slow(0.1);
            QVERIFY(UserMoves::tapAt(window, at));
            // The test's events keep a clock of their own: the release was
            // one double-click time of its before the clock's present.
            const ulong released = ulong(QTest::lastMouseTimestamp - QTest::mouseDoubleClickInterval);
            sheet = payment->passwordView();
            QVERIFY(sheet);
            HZNNumberPad *pad = sheet->passwordView()->numberPad();
            QWidget *under = nullptr;
            QVERIFY(QTest::qWaitFor(
                [&] {
                    under = window->childAt(at);
                    return under && (under == pad || pad->isAncestorOf(under));
                },
                5000));
            // The second click as the window delivers it, by its own clock.
            const auto send = [&](QEvent::Type type, Qt::MouseButtons held) {
                QMouseEvent event(type, QPointF(under->mapFrom(window, at)), QPointF(window->mapToGlobal(at)),
                                  Qt::LeftButton, held, Qt::NoModifier, QPointingDevice::primaryPointingDevice());
                event.setTimestamp(released + ulong(afterMs));
                QApplication::sendEvent(under, &event);
            };
            send(QEvent::MouseButtonPress, Qt::LeftButton);
            if (second == u"double"_s)
                send(QEvent::MouseButtonDblClick, Qt::LeftButton);
            send(QEvent::MouseButtonRelease, Qt::NoButton);
            QVERIFY(UiProbe::waitForStillness(10000));
        }
        QVERIFY(payment->passwordView() == sheet && !sheet->isClosed());
        QCOMPARE(sheet->hideTextField()->text().size(), digits);
        // Up, the pad takes the same tap as a key.
        QVERIFY(UserMoves::tapAt(window, at));
        QCOMPARE(sheet->hideTextField()->text().size(), digits + 1);
        QVERIFY(payments().isEmpty());
    }

    // Either sheet closed without paying brings the pad back on the amount.
    void closingASheetBringsThePadBack_data()
    {
        QTest::addColumn<bool>("atPassword");
        QTest::newRow("the plan sheet") << false;
        QTest::newRow("the password sheet") << true;
    }

    void closingASheetBringsThePadBack()
    {
        QFETCH(bool, atPassword);
        auto *payment = open();
        QVERIFY(payment);
        if (atPassword) {
            HZNPasswordInputView *sheet = toPasswordSheet(payment, u"600"_s);
            QVERIFY(sheet);
            // The panel rides on the pad, away from the sheet.
            auto *cancel = sheet->contentView()->findChild<QAbstractButton *>(u"btn_Cancel"_s);
            QVERIFY(cancel);
            tap(cancel);
        } else {
            pay(payment, u"600"_s);
            InstallmentDetailView *sheet = waitForPlanSheet(payment);
            QVERIFY(sheet);
            tap(sheet->btn_Cancel());
        }
        QTRY_VERIFY(hasFocus(payment->txt_Money()));
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        QCOMPARE(payment->txt_Money()->text(), u"600"_s);
        QVERIFY(payments().isEmpty());
        // The page follows the pad again.
        QTRY_COMPARE(payment->bottomConstraint(), InputManager::instance()->keyboardFrame().height());
    }

    // The screens are taken down while the amount is being edited (the app
    // closes with the pad up): the payment goes quietly, and nothing reaches
    // it half torn down (the sanitizer build watches).
    void theScreensGoWhileTheAmountIsEdited()
    {
        auto *payment = open();
        QVERIFY(payment);
        QVERIFY(padUp(payment));
        type(payment->txt_Money(), u"9999999"_s);
        QPointer<InstallmentViewController> gone(payment);
        delete m_nav;
        m_nav = nullptr;
        QVERIFY(gone.isNull());
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QVERIFY(!UiProbe::visibleAlert());
    }

    // The success page goes back below the scanner: three screens down, or
    // to the root of a shorter stack.
    void theSuccessPageLeavesTheFlow_data()
    {
        QTest::addColumn<int>("below");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("opener and scanner below") << 2 << 1;
        QTest::newRow("more screens below") << 4 << 3;
        QTest::newRow("only the payment below") << 1 << 1;
    }

    void theSuccessPageLeavesTheFlow()
    {
        QFETCH(int, below);
        QFETCH(int, depthAfter);
        auto *payment = open({}, below);
        QVERIFY(payment);
        QVERIFY(payWithPassword(payment, u"600"_s, u"123456"_s));
        QVERIFY(settle(m_nav, below + 2));
        auto *success = topAs<InstallmentPaymentSuccessViewController>(m_nav);
        QVERIFY(success);
        // No way back but the button.
        auto *leftItem = qobject_cast<QAbstractButton *>(success->leftBarButtonItem());
        QVERIFY(leftItem);
        QVERIFY(leftItem->text().isEmpty());
        const QList<ViewController *> before = m_nav->viewControllers();
        tap(success->btn_Confirm());
        QVERIFY(settle(m_nav, depthAfter));
        QCOMPARE(m_nav->topViewController(), before.at(depthAfter - 1));
    }

    void theKeyboardMovesThePage_data()
    {
        QTest::addColumn<int>("keyboard");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("infoTop");
        // 667 - 20 - 44 - 180 - 20 - 100 - 15 = 288 above the hint.
        QTest::newRow("down") << 0 << false << 288;
        QTest::newRow("a pad") << 216 << true << 72;
        QTest::newRow("a tall pad keeps 50") << 300 << true << 50;
    }

    void theKeyboardMovesThePage()
    {
        QFETCH(int, keyboard);
        QFETCH(bool, up);
        QFETCH(int, infoTop);
        QCOMPARE(InstallmentViewController::infoTop(667, keyboard, up), infoTop);
    }

    void thePageRidesOnThePad()
    {
        auto *payment = open();
        QVERIFY(payment);
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        const int k = InputManager::instance()->keyboardFrame().height();
        QTRY_COMPARE(payment->bottomConstraint(), k);
        QCOMPARE(payment->infoTopConstraint(), InstallmentViewController::infoTop(667, k, true));
        // The payment button stands right on the pad, in view.
        const QRect button = payment->btn_Payment()->geometry().translated(
            payment->btn_Payment()->mapTo(UiProbe::window(), QPoint()) - payment->btn_Payment()->pos());
        QVERIFY(button.bottom() <= InputManager::instance()->keyboardFrame().top());
        QVERIFY(payment->btn_Payment()->visibleRegion().boundingRect().height() == payment->btn_Payment()->height());

        payment->endEditing();
        QTRY_COMPARE(payment->bottomConstraint(), 0);
        QCOMPARE(payment->infoTopConstraint(), InstallmentViewController::infoTop(667, 0, false));
    }
};

APP_TEST_MAIN(TestInstalment)
#include "tst_instalment.moc"

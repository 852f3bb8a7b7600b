#include "account/AccountTestKit.h"
#include "account/LoginViewController.h"
#include "account/RegisterViewController.h"
#include "account/UpdatePasswordViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "ui/NoHighlitedButton.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTimer>

using namespace AccountTestKit;
using namespace Qt::StringLiterals;

// The account screens while their request is under way and when the
// server misbehaves: a pending submit is sent once whatever the merchant
// presses, and a huge answer neither freezes the window nor floods it.
class TestAccountFaults : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    struct Form
    {
        ViewController *screen = nullptr;
        QAbstractButton *submit = nullptr;
        QString path;
    };

    Form open(const QString &which)
    {
        if (which == u"sign-in"_s) {
            auto *login = showAsRoot<LoginViewController>(u"LoginOrRegister"_s, u"loginVC"_s);
            QCoreApplication::processEvents();
            type(login->txt_Telephone(), kMerchantPhone);
            type(login->txt_Password(), kPassword);
            return {login, login->btn_Login(), u"account/login"_s};
        }
        if (which == u"registration"_s) {
            auto *reg = showAsRoot<RegisterViewController>(u"LoginOrRegister"_s, u"registerVC"_s);
            QCoreApplication::processEvents();
            type(reg->txt_Telephone(), kNewMerchantPhone);
            type(reg->txt_VerificationCode(), u"1234"_s);
            type(reg->txt_Password(), kPassword);
            tap(reg->btn_Agree());
            return {reg, reg->btn_Register(), u"account/register"_s};
        }
        TestKit::signIn();
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *change = qobject_cast<UpdatePasswordViewController *>(
            CommonHelp::viewControllerWithStoryboardName(u"Me"_s, u"updatePasswordVC"_s));
        stack->pushViewController(change, false);
        if (!settle(stack, 2))
            return {};
        type(change->txt_OldPassword(), kPassword);
        type(change->txt_Password1(), u"abc54321"_s);
        type(change->txt_Password2(), u"abc54321"_s);
        return {change, change->btn_Submit(), u"account/editPassword"_s};
    }

    // A key as the keyboard sends it: to the window, which hands it to
    // whatever has the focus.
    static void press(Qt::Key key)
    {
        QTest::keyClick(UiProbe::window()->windowHandle(), key);
    }

    int sent(const QString &path) { return m_sandbox->requestsTo(u"merchant"_s, path).size(); }

private slots:
    void initTestCase() { setUpApp(); }

    void init()
    {
        TestKit::resetDevice();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
    }

    void cleanup() { LoadingOverlay::hideAllHUDsForView(nullptr, false); }

    void pendingSubmitIsSentOnce_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QString>("then");
        for (const QString &form : {u"sign-in"_s, u"registration"_s, u"password change"_s}) {
            for (const QString &then : {u"tap"_s, u"Return"_s, u"Tab Tab Return"_s, u"Return in the last field"_s})
                QTest::addRow("%s, %s", qPrintable(form), qPrintable(then)) << form << then;
        }
    }
    void pendingSubmitIsSentOnce()
    {
        QFETCH(QString, form);
        QFETCH(QString, then);
        Form f = open(form);
        QVERIFY(f.screen && f.submit);
        QVERIFY(f.submit->isEnabled());
        const QString refusal = u"旧密码不正确"_s;
        m_sandbox->setOverride(u"merchant"_s, f.path,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, refusal}}).delayed(700));
        tap(f.submit);
        QTRY_COMPARE(sent(f.path), 1);
        QVERIFY(overlayShown(JYWNetworkingHelp::loadingText()));

        if (then == u"tap"_s) {
            tap(f.submit);
        } else if (then == u"Return"_s) {
            press(Qt::Key_Return);
            press(Qt::Key_Enter);
        } else if (then == u"Tab Tab Return"_s) {
            press(Qt::Key_Tab);
            press(Qt::Key_Tab);
            press(Qt::Key_Return);
            press(Qt::Key_Space);
        } else {
            // Straight into the field that submits on Return, past the window.
            const auto fields = f.screen->findChildren<QLineEdit *>();
            for (QLineEdit *field : fields)
                QTest::keyClick(field, Qt::Key_Return);
        }
        QTRY_VERIFY_WITH_TIMEOUT(overlayShown(refusal), 5000);
        QVERIFY(UiProbe::waitForNoOverlay());
        QCOMPARE(sent(f.path), 1);
        QCOMPARE(m_sandbox->requests().size(), 1);
    }

    // The screens do not rely on the overlay: with it gone while the request
    // is still out, a new tap sends nothing until the answer is in.
    void screenIgnoresItsSubmitWhilePending_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("sign-in") << u"sign-in"_s;
        QTest::newRow("registration") << u"registration"_s;
        QTest::newRow("password change") << u"password change"_s;
    }
    void screenIgnoresItsSubmitWhilePending()
    {
        QFETCH(QString, form);
        Form f = open(form);
        QVERIFY(f.screen && f.submit);
        m_sandbox->setOverride(u"merchant"_s, f.path,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"不行"_s}}).delayed(700));
        tap(f.submit);
        QTRY_COMPARE(sent(f.path), 1);
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        QVERIFY(JYWNetworkingHelp::isPending(f.screen));
        tap(f.submit);
        QVERIFY(QMetaObject::invokeMethod(f.submit, "click"));
        QTRY_VERIFY_WITH_TIMEOUT(!JYWNetworkingHelp::isPending(f.screen), 5000);
        QCOMPARE(sent(f.path), 1);
        // The answer is in: the next tap is a new request.
        QVERIFY(UiProbe::waitForNoOverlay());
        tap(f.submit);
        QTRY_COMPARE(sent(f.path), 2);
        // Its answer is awaited here: one still out would show its text over
        // whichever test runs when it lands.
        QTRY_VERIFY_WITH_TIMEOUT(!JYWNetworkingHelp::isPending(f.screen), 5000);
        QTRY_VERIFY(overlayShown(u"不行"_s));
    }

    // The keyboard is back where it was when the overlay goes.
    void focusReturnsAfterTheAnswer()
    {
        Form f = open(u"password change"_s);
        auto *change = qobject_cast<UpdatePasswordViewController *>(f.screen);
        QVERIFY(change);
        m_sandbox->setOverride(u"merchant"_s, f.path,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"不行"_s}}).delayed(300));
        change->txt_Password2()->setFocus();
        press(Qt::Key_Return); // submits from the last field
        QTRY_COMPARE(sent(f.path), 1);
        QVERIFY(!change->txt_Password2()->hasFocus());
        // This request's own answer, not a late one of the test before.
        QTRY_VERIFY_WITH_TIMEOUT(!JYWNetworkingHelp::isPending(change), 5000);
        QTRY_VERIFY(overlayShown(u"不行"_s));
        QCOMPARE(UiProbe::window()->focusWidget(), change->txt_Password2());
        press(Qt::Key_Backspace);
        QCOMPARE(change->txt_Password2()->text(), u"abc5432"_s);
    }

    // A huge answer: the window keeps turning and the merchant reads either
    // the server error (over the size limit) or the server's text cut short.
    void hugeAnswersDoNotFreezeTheWindow_data()
    {
        QTest::addColumn<int>("desBytes");
        QTest::addColumn<QString>("shown");
        const QString serverError = JYWNetworkingHelp::serverErrorText();
        QTest::newRow("5 MB des") << 5 * 1024 * 1024 << serverError;
        QTest::newRow("1 MB des") << 1024 * 1024 << QString(JYWResponse::kMaxShownTextLength - 1, u'错') + QChar(0x2026);
    }
    void hugeAnswersDoNotFreezeTheWindow()
    {
        QFETCH(int, desBytes);
        QFETCH(QString, shown);
        QByteArray des;
        des.reserve(desBytes);
        while (des.size() + 3 <= desBytes)
            des += "错";
        const QByteArray body = "{\"status\":1,\"des\":\"" + des + "\"}";
        m_sandbox->setOverride(u"merchant"_s, u"account/login"_s, SandboxOverride::text(body, "application/json"));
        // A late answer or a message of the test before may still be on its
        // way or fading; only this one's count.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(UiProbe::waitForNoOverlay());
        Form f = open(u"sign-in"_s);
        QElapsedTimer clock;
        qint64 longest = 0;
        QTimer ticker;
        ticker.setInterval(10);
        // Every overlay text the window showed, looked at on each tick: the
        // message stays only a second, which a busy machine's polling can miss.
        QStringList seenTexts;
        connect(&ticker, &QTimer::timeout, this, [&] {
            longest = qMax(longest, clock.restart());
            for (const QString &text : UiProbe::overlayTexts()) {
                if (!seenTexts.contains(text))
                    seenTexts.append(text);
            }
        });
        clock.start();
        ticker.start();
        tap(f.submit);
        // What is on the window, should the text not come.
        auto seen = [&] {
            return u"overlays: %1; requests: %2; pending: %3"_s.arg(UiProbe::overlayTexts().join(u'|').left(80))
                .arg(m_sandbox->requests().size())
                .arg(JYWNetworkingHelp::isPending(f.screen));
        };
        QTRY_VERIFY2_WITH_TIMEOUT(seenTexts.contains(shown), qPrintable(seen()), 10000);
        QCoreApplication::processEvents();
        longest = qMax(longest, clock.elapsed());
        QVERIFY2(longest < 1000, qPrintable(u"the window stood still for %1 ms"_s.arg(longest)));
        // Nothing but the loading overlay and the one text.
        seenTexts.removeAll(JYWNetworkingHelp::loadingText());
        QVERIFY2(seenTexts == QStringList{shown}, qPrintable(seenTexts.join(u'|').left(200)));
    }
};

APP_TEST_MAIN(TestAccountFaults)
#include "tst_faults.moc"

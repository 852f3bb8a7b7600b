/*
 * Tests the new-password screen against the sandbox: how it looks on each road, its field limits
 * and button, the order of its checks (through taps and through the static checkInput), the
 * request body on each road, rejected answers, leaving during the keychain question, and whether
 * the certified identity number leaks. open builds each screen fresh on a new stack and returns
 * only after the certified-info request has gone out once and its loading overlay has cleared.
 * init clears overrides, recorded requests and the captured log, so every count and every log scan
 * covers only the current test. A message handler installed for the whole case records each log
 * line.
 */
#include "security/CashTestHelp.h"
#include "security/KeychainDouble.h"
#include "platform/SettingsStore.h"
#include "security/SetPaymentPasswordViewController.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/InputManager.h"

#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QStandardPaths>

using namespace CashTestHelp;

namespace {
// Every message the process logs while a test runs.
QStringList g_log;
// The handler that was in place before. recordMessage still forwards to it, and cleanupTestCase
// puts it back.
QtMessageHandler g_previous = nullptr;

// Records each message for the leak scan, then passes it on so output looks as usual.
void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_log << message;
    if (g_previous)
        g_previous(type, context, message);
}
} // namespace

// The new-password screen against the sandbox: its checks in order with
// their texts, what each road sends, rejected answers, and the certified
// identity number that must stay in memory.
class TestCashNewPassword : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    // The screen as the SMS road (captcha) or the old-password road opens
    // it, on a stack, once its certified number has arrived.
    SetPaymentPasswordViewController *open(int merchantId, bool smsRoad, const QString &secret)
    {
        // A reset device and a random phone on each call, so no stored state carries over from an
        // earlier test.
        TestKit::resetDevice();
        TestKit::signIn({.id = merchantId, .devicePhone = uniquePhone()});
        auto *set = qobject_cast<SetPaymentPasswordViewController *>(CommonHelp::viewControllerWithStoryboardName(
            QStringLiteral("Installment"), QStringLiteral("setPaymengtPasswordVC")));
        if (!set)
            return nullptr;
        // The SMS road gives the screen a captcha and marks the password as set for the first
        // time; the old-password road gives only the old password. The secret may be empty, and
        // requestBodies checks what is sent in that case.
        if (smsRoad) {
            set->setCaptcha(secret);
            set->setFristSetPayword(true);
        } else {
            set->setOldPayword(secret);
        }
        // The opener puts the screen at depth 2. rejectedReset checks that the depth is unchanged
        // after a failure.
        auto *opener = new ViewController;
        opener->setObjectName(QStringLiteral("opener"));
        m_nav = new NavigationController(opener);
        UiProbe::showRoot(m_nav);
        m_nav->pushViewController(set, false);
        // Exactly one certified-info request, then a cleared overlay; null if either wait times
        // out, so the caller's QVERIFY fails at once.
        if (!waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthFullInfo"), 1)
            || !QTest::qWaitFor([] { return !StatusPresenter::instance()->hasLoadingOverlay(); }, 5000))
            return nullptr;
        return set;
    }

    static void fill(SetPaymentPasswordViewController *set, const QString &p1, const QString &p2, const QString &id)
    {
        type(set->txt_Password1(), p1);
        type(set->txt_Password2(), p2);
        type(set->txt_IdCard(), id);
    }

    // The reset requests recorded since init cleared the list. Zero proves that a check stopped
    // the submit before any network call.
    int resetRequests() { return int(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/resetPayword")).size()); }

    // The top-level keys of a request's JSON body as a set, so the comparison ignores order.
    static QSet<QString> keysOf(const SandboxRequest &request)
    {
        const QStringList keys = request.json.keys();
        return QSet<QString>(keys.begin(), keys.end());
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        g_previous = qInstallMessageHandler(recordMessage);
    }

    void cleanupTestCase() { qInstallMessageHandler(g_previous); }

    void init()
    {
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        g_log.clear();
    }

    void cleanup() { TestKit::clearScreen(); }

    void looks_data()
    {
        QTest::addColumn<bool>("smsRoad");
        QTest::addColumn<QString>("title");
        QTest::newRow("SMS road") << true << QStringLiteral("设置现金密码");
        QTest::newRow("old-password road") << false << QStringLiteral("设置新密码");
    }

    void looks()
    {
        QFETCH(bool, smsRoad);
        QFETCH(QString, title);
        SetPaymentPasswordViewController *set = open(kMerchantWithPassword, smsRoad, QStringLiteral("1234"));
        QVERIFY(set);
        QCOMPARE(set->title(), title);
        QVERIFY(set->leftBarButtonItem());
        QCOMPARE(set->leftBarButtonItem()->objectName(), QStringLiteral("backItem"));
        // Both password fields use their own input view (the number pad); the identity field has
        // none.
        QVERIFY(InputManager::inputView(set->txt_Password1()));
        QVERIFY(InputManager::inputView(set->txt_Password2()));
        QVERIFY(!InputManager::inputView(set->txt_IdCard()));
        // The certified-info request carries exactly merchantId and token, nothing more.
        const QSet<QString> sent =
            keysOf(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthFullInfo")).first());
        QCOMPARE(sent, (QSet<QString>{QStringLiteral("merchantId"), QStringLiteral("token")}));
    }

    // The button wakes only when all three fields hold text; the fields stop
    // at 6 digits and 18 characters and still delete.
    void fieldsAndButton()
    {
        SetPaymentPasswordViewController *set = open(kMerchantWithPassword, true, QStringLiteral("1234"));
        QVERIFY(set);
        QVERIFY(!set->btn_Submit()->isEnabled());
        // Seven digits typed, six kept.
        type(set->txt_Password1(), QStringLiteral("1234567"));
        QCOMPARE(set->txt_Password1()->text(), QStringLiteral("123456"));
        QVERIFY(!set->btn_Submit()->isEnabled());
        type(set->txt_Password2(), QStringLiteral("1"));
        QVERIFY(!set->btn_Submit()->isEnabled());
        // One character more than the 18-character number is typed, and the extra one is dropped.
        type(set->txt_IdCard(), kCertifiedIdCard + QStringLiteral("9"));
        QCOMPARE(set->txt_IdCard()->text(), kCertifiedIdCard);
        QVERIFY(set->btn_Submit()->isEnabled());
        // Deleting still works when the field is full.
        QTest::keyClick(set->txt_IdCard(), Qt::Key_Backspace);
        QCOMPARE(set->txt_IdCard()->text(), kCertifiedIdCard.chopped(1));
        set->txt_Password2()->setFocus();
        QTest::keyClick(set->txt_Password2(), Qt::Key_Backspace);
        // With the second password empty again, the button goes back to disabled.
        QVERIFY(!set->btn_Submit()->isEnabled());
        // Return walks the fields: first password, second, identity number.
        type(set->txt_Password2(), QStringLiteral("1"));
        set->txt_Password1()->setFocus();
        QTest::keyClick(set->txt_Password1(), Qt::Key_Return);
        QTRY_VERIFY(set->txt_Password2()->hasFocus());
        QTest::keyClick(set->txt_Password2(), Qt::Key_Return);
        QTRY_VERIFY(set->txt_IdCard()->hasFocus());
    }

    // The checks in their order, each with its text; nothing is sent.
    void checks_data()
    {
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QString>("password1");
        QTest::addColumn<QString>("password2");
        QTest::addColumn<QString>("idCard");
        QTest::addColumn<QString>("message");

        const QString length = QStringLiteral("密码长度必须为6位纯数字！");
        const QString mismatch = QStringLiteral("两次密码输入不一致！");
        const QString badId = QStringLiteral("身份证号输入有误！");
        const QString notCertified = QStringLiteral("输入的身份证号码与已认证不一致，请重新输入！");
        const int certified = kMerchantWithPassword;

        // The rows fix the order of the checks. A short first password gives the length text even
        // when the identity number is also bad.
        QTest::newRow("five digits twice: length first") << certified << "12345" << "12345" << kCertifiedIdCard << length;
        QTest::newRow("five digits, bad id too") << certified << "12345" << "12345" << "123" << length;
        QTest::newRow("one digit") << certified << "1" << "1" << kCertifiedIdCard << length;
        QTest::newRow("two different passwords") << certified << "123456" << "654321" << kCertifiedIdCard << mismatch;
        // A second password of five digits after a valid first one gives the mismatch text, not
        // the length text, so only the first password is checked for length.
        QTest::newRow("second shorter") << certified << "123456" << "12345" << kCertifiedIdCard << mismatch;
        QTest::newRow("mismatch before bad id") << certified << "123456" << "123457" << "abc" << mismatch;
        // A number in the wrong format fails the format check before any comparison with the
        // certified number.
        QTest::newRow("id of 17 digits") << certified << "135790" << "135790" << "11010519491231002" << badId;
        QTest::newRow("id with a letter inside") << certified << "135790" << "135790" << "1101051949123100X2" << badId;
        QTest::newRow("id with a Y at the end") << certified << "135790" << "135790" << "11010519491231002Y" << badId;
        QTest::newRow("id not the certified one") << certified << "135790" << "135790" << "110105194912310039" << notCertified;
        // A lower-case x at the end passes the format check that rejects a Y, so the row reaches
        // the comparison and fails there.
        QTest::newRow("lower-case x against X") << certified << "135790" << "135790" << "11010519491231002x" << notCertified;
        // With no certified number, the format check still runs on its own.
        QTest::newRow("no certified id: bad id still checked") << kNewMerchant << "135790" << "135790" << "1234" << badId;
    }

    void checks()
    {
        // The manual clock lets runOutScreenDelays fire every pending delay, so a delayed send or
        // pop would have happened before the checks below.
        ManualClockScope clock;
        QFETCH(int, merchant);
        QFETCH(QString, password1);
        QFETCH(QString, password2);
        QFETCH(QString, idCard);
        QFETCH(QString, message);

        SetPaymentPasswordViewController *set = open(merchant, true, QStringLiteral("1234"));
        QVERIFY(set);
        fill(set, password1, password2, idCard);
        QVERIFY(set->btn_Submit()->isEnabled());
        tap(set->btn_Submit());
        QTRY_VERIFY(overlayShown(message));
        // Exactly one overlay: a failing check shows only its own text.
        QCOMPARE(UiProbe::overlayTexts().size(), 1);
        runOutScreenDelays(clock);
        QCOMPARE(resetRequests(), 0);
        QCOMPARE(m_nav->topViewController(), set);
        QCOMPARE(set->txt_Password1()->text(), password1);
        QCOMPARE(set->txt_IdCard()->text(), idCard);
    }

    // The same order as a plain function, for the cases a pad cannot type.
    void checkInput_data()
    {
        QTest::addColumn<QString>("password1");
        QTest::addColumn<QString>("password2");
        QTest::addColumn<QString>("idCard");
        QTest::addColumn<QString>("certified"); // null: none given by the server
        QTest::addColumn<QString>("message");

        // Inputs the pad and the field limits cannot produce; letters, seven digits and empty all
        // give the length text.
        QTest::newRow("letters") << "12345a" << "12345a" << kCertifiedIdCard << QString() << "密码长度必须为6位纯数字！";
        QTest::newRow("seven digits") << "1234567" << "1234567" << kCertifiedIdCard << QString() << "密码长度必须为6位纯数字！";
        QTest::newRow("empty") << "" << "" << kCertifiedIdCard << QString() << "密码长度必须为6位纯数字！";
        QTest::newRow("second has letters") << "123456" << "12345a" << kCertifiedIdCard << QString() << "两次密码输入不一致！";
        QTest::newRow("id of 19 digits") << "123456" << "123456" << "1101051949123100211" << QString() << "身份证号输入有误！";
        // An empty message means that every check passed.
        QTest::newRow("no certified id: any valid id passes") << "123456" << "123456" << "110105194912310039" << QString() << "";
        QTest::newRow("certified, equal") << "123456" << "123456" << kCertifiedIdCard << kCertifiedIdCard << "";
        QTest::newRow("certified lower x, typed upper X") << "123456" << "123456" << kCertifiedIdCard
                                                          << QStringLiteral("11010519491231002x")
                                                          << "输入的身份证号码与已认证不一致，请重新输入！";
    }

    void checkInput()
    {
        QFETCH(QString, password1);
        QFETCH(QString, password2);
        QFETCH(QString, idCard);
        QFETCH(QString, certified);
        QFETCH(QString, message);
        QCOMPARE(SetPaymentPasswordViewController::checkInput(password1, password2, idCard, certified), message);
    }

    // What each road sends: the SMS road its code, the old-password road the
    // old password, never both, and nothing empty.
    void requestBodies_data()
    {
        QTest::addColumn<bool>("smsRoad");
        QTest::addColumn<QString>("secret");
        QTest::addColumn<QStringList>("present");
        QTest::addColumn<QStringList>("absent");

        const QStringList base{QStringLiteral("merchantId"), QStringLiteral("token"), QStringLiteral("payword"),
                               QStringLiteral("identityNum")};
        QTest::newRow("SMS road") << true << QStringLiteral("4321") << (base + QStringList{QStringLiteral("captcha")})
                                  << QStringList{QStringLiteral("oldPayword")};
        // With an empty secret, neither captcha nor oldPayword is sent, only the four base keys.
        QTest::newRow("SMS road, empty code") << true << QString() << base
                                              << QStringList{QStringLiteral("captcha"), QStringLiteral("oldPayword")};
        QTest::newRow("old-password road") << false << kOldPassword
                                           << (base + QStringList{QStringLiteral("oldPayword")})
                                           << QStringList{QStringLiteral("captcha")};
        QTest::newRow("old-password road, empty password") << false << QString() << base
                                                           << QStringList{QStringLiteral("captcha"), QStringLiteral("oldPayword")};
    }

    void requestBodies()
    {
        QFETCH(bool, smsRoad);
        QFETCH(QString, secret);
        QFETCH(QStringList, present);
        QFETCH(QStringList, absent);

        SetPaymentPasswordViewController *set = open(kMerchantWithPassword, smsRoad, secret);
        QVERIFY(set);
        fill(set, QStringLiteral("802468"), QStringLiteral("802468"), kCertifiedIdCard);
        tap(set->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/resetPayword"), 1));
        const QJsonObject body =
            m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/resetPayword")).first().json;
        // Both lists are sorted, so the comparison ignores order; because it is exact equality, no
        // extra key may appear either.
        QStringList keys = body.keys();
        keys.sort();
        present.sort();
        QCOMPARE(keys, present);
        for (const QString &key : std::as_const(absent))
            QVERIFY2(!body.contains(key), qPrintable(key));
        QCOMPARE(body.value(QStringLiteral("merchantId")).toInt(), kMerchantWithPassword);
        // The token that the sandbox session gives the signed-in merchant.
        QCOMPARE(body.value(QStringLiteral("token")).toString(), QStringLiteral("sandbox-token-10086"));
        QCOMPARE(body.value(QStringLiteral("payword")).toString(), QStringLiteral("802468"));
        QCOMPARE(body.value(QStringLiteral("identityNum")).toString(), kCertifiedIdCard);
        // An empty secret has no key to compare, as the rows without captcha or oldPayword show.
        if (!secret.isEmpty())
            QCOMPARE(body.value(smsRoad ? QStringLiteral("captcha") : QStringLiteral("oldPayword")).toString(), secret);
        QTRY_COMPARE(UiProbe::alertMessage(), QStringLiteral("现金密码设置成功，建议设置安全手势提高支付安全性"));
    }

    // The merchant may leave while the reset's success asks the keychain
    // whether a gesture lock is set: the keychain answers inside an event
    // loop of its own, in which the screen can go. Nothing of it is touched
    // afterwards, and nothing is shown.
    void leftWhileTheSuccessAsksTheKeychain()
    {
        SetPaymentPasswordViewController *set = open(kMerchantWithPassword, true, QStringLiteral("1234"));
        QVERIFY(set);
        fill(set, QStringLiteral("802468"), QStringLiteral("802468"), kCertifiedIdCard);
        const QPointer<SetPaymentPasswordViewController> watched(set);
        // The double exists only for the submit, and its destructor restores the real backend when
        // the test returns.
        KeychainDouble keychain;
        int reads = 0;
        // On the first read only, the whole stack, screen included, is deleted from inside the
        // keychain job's start; later reads are only counted. reads goes from 0 to 1 on that call,
        // so the early return is skipped just that once.
        keychain.onRead = [this, &reads] {
            if (reads++ > 0)
                return;
            delete m_nav;
            m_nav = nullptr;
        };
        tap(set->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/resetPayword"), 1));
        // Waits until the network is quiet, so whatever follows the reset's answer has run.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The screen is gone, the keychain was asked exactly once, and the deleted screen shows
        // nothing.
        QTRY_VERIFY(!watched);
        QCOMPARE(reads, 1);
        QVERIFY(!UiProbe::visibleAlert());
    }

    // Without a certified number (or when asking for it failed, or its
    // number came garbled: no text, so no number read) the typed number is
    // compared with nothing; the server still receives it.
    void noCertifiedNumber_data()
    {
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QJsonObject>("answer");
        // With an empty answer the sandbox's own reply is kept, and for this merchant it has no
        // certified number.
        QTest::newRow("certification has no number") << kNewMerchant << QJsonObject();
        QTest::newRow("asking failed") << kMerchantWithPassword
                                       << QJsonObject{{QStringLiteral("status"), 100500},
                                                      {QStringLiteral("des"), QStringLiteral("系统繁忙")}};
        // Status 0 with a legalPersonIdCard that is not text, so no number is read from it.
        const auto garbled = [](const QJsonValue &number) {
            return QJsonObject{{QStringLiteral("status"), 0}, {QStringLiteral("legalPersonIdCard"), number}};
        };
        QTest::newRow("the number garbled: a number") << kMerchantWithPassword << garbled(123456789.25);
        QTest::newRow("the number garbled: a flag") << kMerchantWithPassword << garbled(true);
        QTest::newRow("the number garbled: null") << kMerchantWithPassword << garbled(QJsonValue::Null);
        QTest::newRow("the number garbled: a record")
            << kMerchantWithPassword << garbled(QJsonObject{{QStringLiteral("x"), 1}});
    }

    void noCertifiedNumber()
    {
        QFETCH(int, merchant);
        QFETCH(QJsonObject, answer);
        if (!answer.isEmpty())
            m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthFullInfo"),
                                   SandboxOverride::json(answer));
        SetPaymentPasswordViewController *set = open(merchant, true, QStringLiteral("1234"));
        QVERIFY(set);
        // This number differs from the certified one in the other tests. Here nothing is compared
        // with it, so it must reach the server unchanged.
        fill(set, QStringLiteral("802468"), QStringLiteral("802468"), QStringLiteral("110105194912310039"));
        tap(set->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/resetPayword"), 1));
        QCOMPARE(m_sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("account/resetPayword"))
                     .first()
                     .json.value(QStringLiteral("identityNum"))
                     .toString(),
                 QStringLiteral("110105194912310039"));
    }

    // Only an answer without a text counts as success; a rejected answer
    // leaves the merchant on the screen with the text typed; 700003 signs out.
    void rejectedReset_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("des");
        QTest::addColumn<bool>("signsOut");
        QTest::newRow("plain error") << 100500 << QStringLiteral("设置失败，请稍后再试") << false;
        QTest::newRow("600002 reaches the success block") << 600002 << QStringLiteral("验证信息已过期") << false;
        QTest::newRow("700001 reaches the success block") << 700001 << QStringLiteral("现金密码暂不能修改") << false;
        QTest::newRow("700003 signs out") << 700003 << QStringLiteral("登录已失效") << true;
    }

    void rejectedReset()
    {
        ManualClockScope clock;
        QFETCH(int, status);
        QFETCH(QString, des);
        QFETCH(bool, signsOut);
        m_sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("account/resetPayword"),
                               SandboxOverride::json({{QStringLiteral("status"), status}, {QStringLiteral("des"), des}}));
        // The old-password road, so each rejection also leaves the old password in use.
        SetPaymentPasswordViewController *set = open(kMerchantWithPassword, false, kOldPassword);
        QVERIFY(set);
        fill(set, QStringLiteral("802468"), QStringLiteral("802468"), kCertifiedIdCard);
        tap(set->btn_Submit());
        QVERIFY(waitForRequests(m_sandbox, QStringLiteral("merchant"), QStringLiteral("account/resetPayword"), 1));
        // 700003 replaces the overlay with a sign-in alert titled with the server's text and with
        // a single action that leads to the login screen.
        if (signsOut) {
            QTRY_COMPARE(UiProbe::alertTitle(), des);
            QCOMPARE(UiProbe::alertMessage(), QStringLiteral("请重新登录"));
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("重新登录")});
            QVERIFY(UiProbe::clickAlertAction(QStringLiteral("重新登录")));
            QTRY_VERIFY(signedOutToLogin());
            return;
        }
        QTRY_VERIFY(overlayShown(des));
        // Pending delays are run first, so a late pop or alert would show up in the checks below.
        runOutScreenDelays(clock);
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QCOMPARE(m_nav->topViewController(), set);
        QCOMPARE(set->txt_Password1()->text(), QStringLiteral("802468"));
        QCOMPARE(set->txt_Password2()->text(), QStringLiteral("802468"));
        QCOMPARE(set->txt_IdCard()->text(), kCertifiedIdCard);
    }

    // The certified number is used for the comparison and nowhere else: no
    // setting, no file of the app, no log line holds it.
    void certifiedNumberStaysInMemory()
    {
        SetPaymentPasswordViewController *set = open(kMerchantWithPassword, true, QStringLiteral("1234"));
        QVERIFY(set);
        // Proof that the number arrived: a different one is refused.
        fill(set, QStringLiteral("802468"), QStringLiteral("802468"), QStringLiteral("110105194912310039"));
        tap(set->btn_Submit());
        QTRY_VERIFY(overlayShown(QStringLiteral("输入的身份证号码与已认证不一致，请重新输入！")));

        // Writes pending settings to disk, so the QSettings read below sees everything the app
        // stored.
        SettingsStore::flush();
        QSettings settings;
        // Every setting is checked three ways: the key, the value as text, and the value's raw
        // bytes.
        for (const QString &key : settings.allKeys()) {
            QVERIFY2(!key.contains(kCertifiedIdCard), qPrintable(key));
            QVERIFY2(!settings.value(key).toString().contains(kCertifiedIdCard), qPrintable(key));
            QVERIFY2(!settings.value(key).toByteArray().contains(kCertifiedIdCard.toUtf8()), qPrintable(key));
        }
        // Reads every file under the config, data and cache directories named by the environment
        // and looks for the number's UTF-8 bytes.
        for (const QByteArray &variable : {QByteArray("XDG_CONFIG_HOME"), QByteArray("XDG_DATA_HOME"),
                                           QByteArray("XDG_CACHE_HOME")}) {
            QDirIterator files(QString::fromLocal8Bit(qgetenv(variable.constData())), QDir::Files,
                               QDirIterator::Subdirectories);
            while (files.hasNext()) {
                QFile file(files.next());
                QVERIFY(file.open(QIODevice::ReadOnly));
                QVERIFY2(!file.readAll().contains(kCertifiedIdCard.toUtf8()), qPrintable(file.fileName()));
            }
        }
        // Every log line recorded since init, including those from the fetch and the refused
        // submit.
        for (const QString &line : std::as_const(g_log))
            QVERIFY2(!line.contains(kCertifiedIdCard), qPrintable(line));
        // The screen does not hold the number in a dynamic property either.
        QVERIFY(!set->property("IDCardNum").isValid());
    }
};

APP_TEST_MAIN(TestCashNewPassword)
#include "tst_cash_newpassword.moc"

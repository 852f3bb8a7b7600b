// The session store: values with their types across a restart, the signed-in
// test, sign-out, the writers from answers and the message badge.
#include "RecordingPresenter.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JYWResponse.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "platform/SettingsStore.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"

#include <QFileInfo>
#include <QJsonDocument>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Builds a sign-in answer as JSON text and passes it through JYWResponse::fromAnswer, so the store
// only sees a parsed answer. The answer has status 0, token "tok-1", version 3 and the given
// merchant record. merchantId defaults to the number 10086, but a test can pass text to check that
// its type is kept.
JYWResponse loginAnswer(const QJsonObject &merchantInfo, const QJsonValue &merchantId = 10086)
{
    QJsonObject answer{{u"status"_s, 0},
                       {u"merchantId"_s, merchantId},
                       {u"token"_s, u"tok-1"_s},
                       {u"version"_s, 3},
                       {u"merchantInfo"_s, merchantInfo}};
    return JYWResponse::fromAnswer(QString::fromUtf8(QJsonDocument(answer).toJson()));
}

// Wraps any object the same way, for updateUserInfo answers that carry only the fields a test puts
// in.
JYWResponse answerWith(const QJsonObject &answer)
{
    return JYWResponse::fromAnswer(QString::fromUtf8(QJsonDocument(answer).toJson()));
}

// The phone and icon here are what later tests expect to read back, so changing them means
// changing those expectations. msgCount and isSubMerchant are QJsonValue so data rows can pass
// numbers, text or booleans.
QJsonObject info(const QJsonValue &msgCount = 0, const QJsonValue &isSub = false)
{
    return {{u"id"_s, 10086}, {u"name"_s, u"澄禾体验店"_s}, {u"icon"_s, u"http://img/1.png"_s},
            {u"phone"_s, u"13800138000"_s}, {u"msgCount"_s, msgCount}, {u"isSubMerchant"_s, isSub}};
}

// The flush follows the clear, the same step sessionSurvivesARestart relies on to put changes on
// disk.
void clearSettings()
{
    SettingsStore::clear();
    SettingsStore::flush();
}

} // namespace

class TestUserData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test. In the child process the variable is set, and clearing there would
    // wipe the very session the child was started to read.
    void init()
    {
        if (qEnvironmentVariableIsEmpty("CHENGHE_SESSION_CHILD_HOME"))
            clearSettings();
    }

    // Run as a child process by sessionSurvivesARestart: reads the session
    // of the parent's settings home and prints it.
    void childReadsSession()
    {
        // An empty variable means an ordinary run, where this slot would only read the store init
        // just cleared, so it skips.
        const QByteArray home = qgetenv("CHENGHE_SESSION_CHILD_HOME");
        if (home.isEmpty())
            QSKIP("only run as a child of sessionSurvivesARestart");
        qputenv("XDG_CONFIG_HOME", home); // before this process's first settings access
        QJsonObject out{{u"isLogin"_s, UserDataHelp::isLogin()},
                        {u"merchantId"_s, UserDataHelp::getUserId()},
                        {u"token"_s, UserDataHelp::getToken()},
                        {u"merchantInfo"_s, UserDataHelp::getMerchantInfo()},
                        {u"isSubMerchant"_s, UserDataHelp::isSubMerchant()},
                        {u"gesture"_s, UserDataHelp::getSecurityGestureCount()},
                        {u"params"_s, getParams()}};
        // Writes straight to stdout behind a "SESSION:" marker so the parent can find the JSON
        // among the test framework's own output. The compact form keeps it on one line.
        QFile stdoutFile;
        QVERIFY(stdoutFile.open(stdout, QIODevice::WriteOnly));
        stdoutFile.write("SESSION:" + QJsonDocument(out).toJson(QJsonDocument::Compact) + "\n");
    }

    // Saves a sub-merchant session with id 10086, msgCount 5 and gesture 4, then starts this same
    // binary running only childReadsSession. It checks that each value, with its type, comes back
    // in a fresh process.
    void sessionSurvivesARestart()
    {
        UserDataHelp::saveUserData(loginAnswer(info(5, true), 10086));
        UserDataHelp::setSecurityGesture(4);
        // A restart comes after the app's end, which puts every change on disk.
        SettingsStore::flush();

        // The child's APP_TEST_MAIN makes its own settings home; point it back at ours.
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The parent's settings home is passed under another name, because the child's own
        // XDG_CONFIG_HOME is replaced by its APP_TEST_MAIN; childReadsSession copies it back.
        env.insert(u"CHENGHE_SESSION_CHILD_HOME"_s, qEnvironmentVariable("XDG_CONFIG_HOME"));
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), TestSuites::childArguments({u"childReadsSession"_s}));
        // A child that hangs fails the test after 30 seconds instead of blocking the run.
        QVERIFY(child.waitForFinished(30000));
        const QByteArray output = child.readAllStandardOutput();
        const qsizetype at = output.indexOf("SESSION:");
        QVERIFY2(at >= 0, output.constData());
        // "SESSION:" is 8 bytes, so at + 8 is the first JSON byte. Keeping only the text before
        // the first newline drops what the framework prints after it. For example,
        // "SESSION:{...}\nPASS" yields "{...}".
        const QJsonObject session = QJsonDocument::fromJson(output.mid(at + 8).split('\n').first()).object();

        QCOMPARE(session.value(u"isLogin"_s).toBool(), true);
        // Fails if the numeric id came back from the settings file as text.
        QVERIFY(session.value(u"merchantId"_s).isDouble()); // still a number
        QCOMPARE(session.value(u"merchantId"_s).toInteger(), 10086);
        QCOMPARE(session.value(u"token"_s).toString(), u"tok-1"_s);
        QCOMPARE(session.value(u"merchantInfo"_s).toObject(), info(5, true));
        QCOMPARE(session.value(u"isSubMerchant"_s).toBool(), true);
        QCOMPARE(session.value(u"gesture"_s).toInt(), 4);
        // getParams is expected to hold exactly the stored merchantId and token, with their types.
        QCOMPARE(session.value(u"params"_s).toObject(),
                 (QJsonObject{{u"merchantId"_s, 10086}, {u"token"_s, u"tok-1"_s}}));
    }

    // An id with leading zeros must stay text; read as a number, "0010086" would become 10086.
    void textualMerchantIdStaysText()
    {
        UserDataHelp::saveUserData(loginAnswer(info(), u"0010086"_s));
        QVERIFY(UserDataHelp::getUserId().isString());
        QCOMPARE(getParams().value(u"merchantId"_s).toString(), u"0010086"_s);
    }

    // After the first write the file must have no group or other read or write bits. After a
    // rewrite, the read bits are checked again.
    void settingsFileIsPrivate()
    {
        UserDataHelp::saveUserData(loginAnswer(info()));
        SettingsStore::flush();
        const QString path = SettingsStore::fileName();
        QVERIFY(QFileInfo::exists(path));
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup
                                                  | QFileDevice::WriteOther),
                 QFileDevice::Permissions());
        UserDataHelp::setSecurityGesture(2); // a rewrite keeps it private
        SettingsStore::flush();
        // Pins the raw INI form of the gesture count, the text "[2]", so any change to how the
        // store encodes values shows up here.
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(u"securityGestureCount"_s).toString(), u"[2]"_s);
        QCOMPARE(QFileInfo(path).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }

    // Each row names one key whose absence must make isLogin false. The empty row is the control:
    // a full sign-in counts as signed in.
    void isLoginNeedsAllThreeKeys_data()
    {
        QTest::addColumn<QString>("missing");
        QTest::newRow("nothing missing") << QString();
        QTest::newRow("merchantId") << u"merchantId"_s;
        QTest::newRow("token") << u"token"_s;
        QTest::newRow("merchantInfo") << u"merchantInfo"_s;
    }
    void isLoginNeedsAllThreeKeys()
    {
        QFETCH(QString, missing);
        UserDataHelp::saveUserData(loginAnswer(info()));
        if (!missing.isEmpty())
            UserDataHelp::setValue(missing, QJsonValue::Undefined);
        QCOMPARE(UserDataHelp::isLogin(), missing.isEmpty());
    }

    // Sign-out must drop id, token, version, the merchant record and the request params. It must
    // keep phone, icon, sub-merchant flag, customer service phone and gesture count readable.
    void loginoutKeepsTheLastMerchantsFace()
    {
        UserDataHelp::saveUserData(loginAnswer(info(0, true)));
        UserDataHelp::setValue(u"customerServicePhone"_s, u"400"_s);
        UserDataHelp::setSecurityGesture(3);
        UserDataHelp::loginout();
        QVERIFY(!UserDataHelp::isLogin());
        QVERIFY(UserDataHelp::getUserId().isUndefined());
        QVERIFY(UserDataHelp::getToken().isNull());
        QVERIFY(UserDataHelp::value(u"version"_s).isUndefined());
        QVERIFY(UserDataHelp::getMerchantInfo().isEmpty());
        QCOMPARE(UserDataHelp::getUserPhone(), u"13800138000"_s);
        QCOMPARE(UserDataHelp::getMerchantImageUrl(), u"http://img/1.png"_s);
        QCOMPARE(UserDataHelp::isSubMerchant(), true);
        QCOMPARE(UserDataHelp::getCustomerServicePhone(), u"400"_s);
        QCOMPARE(UserDataHelp::getSecurityGestureCount(), 3);
        QCOMPARE(getParams(), QJsonObject());
    }

    // A null field in an updated record is left out rather than stored, so the icon getter gives a
    // null string while the phone from the same record is still read.
    void nullFieldsAreNotCached()
    {
        QJsonObject record = info();
        record.insert(u"icon"_s, QJsonValue::Null);
        UserDataHelp::saveUserData(loginAnswer(info()));
        UserDataHelp::updateUserInfo(answerWith({{u"merchantInfo"_s, record}}));
        QVERIFY(!UserDataHelp::getMerchantInfo().contains(u"icon"_s));
        QVERIFY(UserDataHelp::getMerchantImageUrl().isNull());
        QCOMPARE(UserDataHelp::getUserPhone(), u"13800138000"_s);
    }

    // An answer whose merchantInfo is absent, null or text must leave the stored record untouched
    // and emit no badge signal.
    void updateUserInfoIgnoresAnswersWithoutARecord_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::newRow("missing") << QJsonObject{{u"status"_s, 0}};
        QTest::newRow("null") << QJsonObject{{u"merchantInfo"_s, QJsonValue::Null}};
        QTest::newRow("text") << QJsonObject{{u"merchantInfo"_s, u"oops"_s}};
    }
    void updateUserInfoIgnoresAnswersWithoutARecord()
    {
        QFETCH(QJsonObject, answer);
        UserDataHelp::saveUserData(loginAnswer(info(7)));
        // The spy is attached after sign-in, so only signals caused by updateUserInfo are counted.
        QSignalSpy badge(UserDataHelp::events(), &UserDataEvents::messageBadgeChanged);
        UserDataHelp::updateUserInfo(answerWith(answer));
        QCOMPARE(UserDataHelp::getUserPhone(), u"13800138000"_s);
        QCOMPARE(UserDataHelp::getMerchantInfo(), info(7));
        QCOMPARE(badge.size(), 0);
    }

    // The record is replaced as a whole, while a token in the same answer is ignored.
    // isSubMerchant stays false even though the new record says true.
    void updateUserInfoRewritesRecordButNotTheSession()
    {
        UserDataHelp::saveUserData(loginAnswer(info(0, false)));
        QJsonObject record = info(2, true);
        record.insert(u"phone"_s, u"13700137000"_s);
        UserDataHelp::updateUserInfo(answerWith({{u"merchantInfo"_s, record}, {u"token"_s, u"other"_s}}));
        QCOMPARE(UserDataHelp::getUserPhone(), u"13700137000"_s);
        QCOMPARE(UserDataHelp::getMerchantInfo(), record);
        QCOMPARE(UserDataHelp::getToken(), u"tok-1"_s);
        QCOMPARE(UserDataHelp::isSubMerchant(), false); // the type changes only at sign-in
    }

    // Each row gives msgCount, sub-merchant flag, expected tab and badge text. 0, missing or
    // negative counts give empty text. 1 to 999 show the number, 1000 shows "...", and "12" as
    // text shows 12. A flag of true, 1 or "true" moves the badge to tab 1, while "0" as text stays
    // on tab 2.
    void badge_data()
    {
        QTest::addColumn<QJsonValue>("msgCount");
        QTest::addColumn<QJsonValue>("isSub");
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 clears") << QJsonValue(0) << QJsonValue(false) << 2 << QString();
        QTest::newRow("missing clears") << QJsonValue(QJsonValue::Undefined) << QJsonValue(false) << 2 << QString();
        QTest::newRow("negative clears") << QJsonValue(-3) << QJsonValue(false) << 2 << QString();
        QTest::newRow("1") << QJsonValue(1) << QJsonValue(false) << 2 << u"1"_s;
        QTest::newRow("999") << QJsonValue(999) << QJsonValue(false) << 2 << u"999"_s;
        QTest::newRow("1000") << QJsonValue(1000) << QJsonValue(false) << 2 << u"..."_s;
        QTest::newRow("count as text") << QJsonValue(u"12"_s) << QJsonValue(false) << 2 << u"12"_s;
        QTest::newRow("sub-merchant") << QJsonValue(5) << QJsonValue(true) << 1 << u"5"_s;
        QTest::newRow("sub-merchant flag as 1") << QJsonValue(5) << QJsonValue(1) << 1 << u"5"_s;
        QTest::newRow("sub-merchant flag as text") << QJsonValue(5) << QJsonValue(u"true"_s) << 1 << u"5"_s;
        QTest::newRow("flag 0 text") << QJsonValue(5) << QJsonValue(u"0"_s) << 2 << u"5"_s;
    }
    void badge()
    {
        QFETCH(QJsonValue, msgCount);
        QFETCH(QJsonValue, isSub);
        QFETCH(int, tab);
        QFETCH(QString, text);
        // The record starts with msgCount 0, which is then replaced or removed so that the
        // "missing" row truly lacks the key.
        QJsonObject record = info(0, isSub);
        if (msgCount.isUndefined())
            record.remove(u"msgCount"_s);
        else
            record.insert(u"msgCount"_s, msgCount);
        // Each sign-in must emit exactly one signal carrying tab and text.
        QSignalSpy badgeSpy(UserDataHelp::events(), &UserDataEvents::messageBadgeChanged);
        UserDataHelp::saveUserData(loginAnswer(record));
        QCOMPARE(badgeSpy.size(), 1);
        QCOMPARE(badgeSpy.first().at(0).toInt(), tab);
        QCOMPARE(badgeSpy.first().at(1).toString(), text);
    }

    // The sandbox answers the "public"/"cs" request with its own number. The request must be a GET
    // carrying the session's merchantId as the query text "10086".
    void customerServicePhoneComesFromCs()
    {
        SandboxFixture sandbox;
        QStringList log;
        RecordingPresenter presenter(&log);
        UserDataHelp::saveUserData(loginAnswer(info()));
        UserDataHelp::saveCustomerServicePhone();
        // The request completes asynchronously, so the getter is polled until the answer lands.
        QTRY_COMPARE(UserDataHelp::getCustomerServicePhone(), u"400-800-8000"_s); // the fixture's number
        const SandboxRequest r = sandbox->requestsTo(u"public"_s, u"cs"_s).first();
        QCOMPARE(r.method, u"GET"_s);
        QCOMPARE(r.query.queryItemValue(u"merchantId"_s), u"10086"_s);

        // A failing "cs" keeps the number it had.
        sandbox->setOverride(u"public"_s, u"cs"_s, SandboxOverride::httpError(502));
        UserDataHelp::saveCustomerServicePhone();
        QTRY_VERIFY(log.contains(u"error:服务器错误，请您稍后刷新试试"_s));
        QCOMPARE(UserDataHelp::getCustomerServicePhone(), u"400-800-8000"_s);
    }

    void garbledCustomerServicePhone_data()
    {
        QTest::addColumn<QJsonValue>("phone");
        QTest::newRow("a number") << QJsonValue(123456789.25);
        QTest::newRow("null") << QJsonValue();
        QTest::newRow("left out") << QJsonValue(QJsonValue::Undefined);
        QTest::newRow("blank") << QJsonValue(u" "_s);
        QTest::newRow("a record") << QJsonValue(QJsonObject{{u"x"_s, 1}});
    }
    // A "cs" answer whose phone cannot be read is neither kept nor shown:
    // on a device without one there is none, and one read before stays.
    void garbledCustomerServicePhone()
    {
        QFETCH(QJsonValue, phone);
        SandboxFixture sandbox;
        // QTRY could not wait here, since the expected value equals the current one and would pass
        // before the answer arrives. Instead this waits up to 5 seconds for no calls to be under
        // way and returns false on timeout.
        const auto answered = [] {
            QCoreApplication::processEvents();
            return QTest::qWaitFor([] { return JYWNetworkingHelp::callsUnderWay() == 0; }, 5000);
        };
        // Status 0 with an empty des, so only the phone field differs between rows; the "left out"
        // row omits the key entirely.
        QJsonObject answer{{u"status"_s, 0}, {u"des"_s, u""_s}};
        if (!phone.isUndefined())
            answer.insert(u"phone"_s, phone);
        UserDataHelp::saveUserData(loginAnswer(info()));
        sandbox->setOverride(u"public"_s, u"cs"_s, SandboxOverride::json(answer));
        UserDataHelp::saveCustomerServicePhone();
        QVERIFY(answered());
        QCOMPARE(UserDataHelp::getCustomerServicePhone(), QString());

        // Second phase: fetch a real number first, then check that the garbled answer does not
        // replace it.
        sandbox->clearOverrides();
        UserDataHelp::saveCustomerServicePhone();
        QTRY_COMPARE(UserDataHelp::getCustomerServicePhone(), u"400-800-8000"_s);
        sandbox->setOverride(u"public"_s, u"cs"_s, SandboxOverride::json(answer));
        UserDataHelp::saveCustomerServicePhone();
        QVERIFY(answered());
        QCOMPARE(UserDataHelp::getCustomerServicePhone(), u"400-800-8000"_s);
    }
};

// APP_TEST_MAIN gives each process its own settings home, which is why the child is pointed back
// at the parent's through CHENGHE_SESSION_CHILD_HOME.
APP_TEST_MAIN(TestUserData)
#include "tst_userdata.moc"

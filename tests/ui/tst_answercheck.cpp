// The one answer rule: every variant of AnswerCheck against every kind of
// answer a success callback (or a failure) hands a screen, with what the
// window shows and whether the screen may go on; then the actions of the
// alerts the cash-password variants raise.
#include "TestMain.h"
#include "UiProbe.h"

#include "net/JYWResponse.h"
#include "net/StatusPresenter.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/LoadingOverlay.h"
#include "ui/ViewController.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Picks which AnswerCheck entry point check() calls. Its order matches the variants table in
// variants_data and the four slots of Kind::shown, which are paired by the same index v.
enum class Variant { ShowDes, Quietly, AskToSignIn, CashPassword };

// Records the sign-out the 700003 alert asks for; shows nothing itself.
class SignOutRecorder : public StatusPresenter
{
public:
    // The display hooks do nothing, so what a row shows is read from the window through UiProbe.
    // signOut is the one hook that leaves a trace, and it is counted in signOuts.
    bool hasLoadingOverlay() const override { return false; }
    void showLoading(const QString &) override {}
    void hideLoading() override {}
    void showError(const QString &) override {}
    void showAlert(const QString &, const QString &, const QString &, std::function<void()>) override {}
    void showOutcomeNotice(int, QObject *, const QString &, bool) override {}
    void signOut() override { ++signOuts; }

    // Zeroed in init for each row. Only the 重新登录 tap in cashPasswordActions is expected to raise
    // it, and only to 1.
    int signOuts = 0;
};

// Builds the reply as serialised JSON text, so it goes through the same fromAnswer parsing as a
// server answer. answer(0, QString()) is the clean success that every table uses.
JYWResponse answer(int status, const QString &des)
{
    return JYWResponse::fromAnswer(
        QString::fromUtf8(QJsonDocument(QJsonObject{{u"status"_s, status}, {u"des"_s, des}}).toJson()));
}

// What the window shows now: the overlay texts, then the alert on top as
// "title|message|action,action".
QString shownNow()
{
    // Overlay texts come first, then at most the top alert, joined by single spaces. An empty
    // window gives an empty string, which is what an empty shown cell expects. Example: 温馨提示 /
    // 钱包余额不足 with one button 知道了 reads alert:温馨提示|钱包余额不足|知道了.
    QStringList shown;
    for (const QString &text : UiProbe::overlayTexts())
        shown << u"overlay:"_s + text;
    if (UiProbe::visibleAlert())
        shown << u"alert:%1|%2|%3"_s.arg(UiProbe::alertTitle(), UiProbe::alertMessage(),
                                         UiProbe::alertActionTitles().join(u','));
    return shown.join(u' ');
}

} // namespace

// Registers the three types so they can be QTest columns and be read back with QFETCH.
Q_DECLARE_METATYPE(JYWResponse)
Q_DECLARE_METATYPE(Variant)
Q_DECLARE_METATYPE(AnswerCheck::CashPasswordAnswer)

class AnswerCheckTest : public QObject
{
    Q_OBJECT

    SignOutRecorder m_presenter;
    // The screen handed to the ask-to-sign-in and cash-password variants. A new one is made and
    // shown as root in init before every row.
    QPointer<ViewController> m_screen;
    // Counts the retry and forgot-password callbacks handed to acceptCashPasswordAnswer. Both must
    // stay 0 until an alert button is tapped.
    int m_retries = 0;
    int m_forgotten = 0;

    // Sends one response to the chosen variant's AnswerCheck call and returns whether the screen
    // may go on. Only the last two calls take the screen, and only the cash-password call gets the
    // counting callbacks. The trailing false is reached only for a value outside the enum.
    bool check(Variant variant, const JYWResponse &response)
    {
        switch (variant) {
        case Variant::ShowDes:
            return AnswerCheck::acceptOrShowDes(response);
        case Variant::Quietly:
            return AnswerCheck::acceptQuietly(response);
        case Variant::AskToSignIn:
            return AnswerCheck::acceptOrAskToSignIn(m_screen, response);
        case Variant::CashPassword:
            return AnswerCheck::acceptCashPasswordAnswer(
                m_screen, response, [this] { ++m_retries; }, [this] { ++m_forgotten; });
        }
        return false;
    }

private slots:
    // The recorder is installed as presenter before the first test function and removed after the
    // last. This way nothing keeps pointing at the member once the test object goes.
    void initTestCase() { StatusPresenter::install(&m_presenter); }
    void cleanupTestCase() { StatusPresenter::install(nullptr); }

    void init()
    {
        m_screen = new ViewController;
        UiProbe::showRoot(m_screen);
        m_presenter.signOuts = 0;
        m_retries = 0;
        m_forgotten = 0;
    }

    // The loop dismisses alerts until none is visible, so more than one open alert is cleared.
    // Loading overlays are hidden too, so the next row's shownNow starts from an empty window.
    void cleanup()
    {
        while (AlertController *alert = AlertController::visibleAlert())
            alert->dismiss();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
    }

    // Crosses seven answer kinds with four variants, 28 rows in all. goesOn is true only for the
    // clean kind. Every other kind stops the screen, the transport failure included, even though
    // it shows nothing.
    void variants_data()
    {
        QTest::addColumn<JYWResponse>("response");
        QTest::addColumn<Variant>("variant");
        QTest::addColumn<bool>("goesOn");
        QTest::addColumn<QString>("shown");

        struct Kind
        {
            const char *name;
            JYWResponse response;
            // What each variant shows: show-des, quietly, ask-to-sign-in, cash-password.
            QString shown[4];
        };
        const QString des = u"overlay:请先认证"_s;
        const QString signIn = u"alert:登录已过期|请重新登录|重新登录"_s;
        // Quietly never shows anything, and 700001 is shown like any other des. Only cash-password
        // raises alerts for 700002 and 600002, and the balance alert ignores the des 请先认证.
        // Ask-to-sign-in and cash-password both turn 700003 into the sign-in alert.
        const Kind kinds[] = {
            {"clean", answer(0, QString()), {{}, {}, {}, {}}},
            {"des", answer(1, u"请先认证"_s), {des, {}, des, des}},
            {"700001 password exists", answer(700001, u"请先认证"_s), {des, {}, des, des}},
            {"700002 balance", answer(700002, u"请先认证"_s), {des, {}, des, u"alert:温馨提示|钱包余额不足|知道了"_s}},
            {"700003 sign in again", answer(700003, u"登录已过期"_s),
             {u"overlay:登录已过期"_s, {}, signIn, signIn}},
            {"600002 wrong password", answer(600002, u"请先认证"_s), {des, {}, des, u"alert: |请先认证|重试,忘记密码"_s}},
            {"transport failure", JYWResponse::fromFailure(QString(), JYWResponse::ErrorTimedOut, u"timed out"_s),
             {{}, {}, {}, {}}},
        };
        const std::pair<Variant, const char *> variants[] = {{Variant::ShowDes, "show des"},
                                                             {Variant::Quietly, "quietly"},
                                                             {Variant::AskToSignIn, "ask to sign in"},
                                                             {Variant::CashPassword, "cash password"}};
        for (const Kind &kind : kinds) {
            for (int v = 0; v < 4; ++v) {
                const bool clean = QByteArray(kind.name) == "clean";
                // A row name joins kind and variant, e.g. "700002 balance, cash password". The
                // shown cell comes from the same index v as the variant.
                QTest::addRow("%s, %s", kind.name, variants[v].second)
                    << kind.response << variants[v].first << clean << kind.shown[v];
            }
        }
    }

    void variants()
    {
        QFETCH(JYWResponse, response);
        QFETCH(Variant, variant);
        QFETCH(bool, goesOn);
        QFETCH(QString, shown);

        QCOMPARE(check(variant, response), goesOn);
        QCOMPARE(shownNow(), shown);
        // Nothing is acted on before a tap.
        QCOMPARE(m_presenter.signOuts, 0);
        QCOMPARE(m_retries + m_forgotten, 0);
    }

    // The cash-password mapping the refund and the withdrawal share.
    void cashPasswordMapping_data()
    {
        QTest::addColumn<JYWResponse>("response");
        QTest::addColumn<AnswerCheck::CashPasswordAnswer>("meaning");

        using A = AnswerCheck::CashPasswordAnswer;
        QTest::newRow("clean") << answer(0, QString()) << A::Accepted;
        QTest::newRow("sign in again") << answer(700003, u"x"_s) << A::SignInAgain;
        QTest::newRow("wrong password") << answer(600002, u"x"_s) << A::WrongPassword;
        QTest::newRow("balance too low") << answer(700002, u"x"_s) << A::BalanceTooLow;
        QTest::newRow("password exists") << answer(700001, u"x"_s) << A::Refused;
        QTest::newRow("qr notice") << answer(100400, u"x"_s) << A::Refused;
        QTest::newRow("other des") << answer(0, u"x"_s) << A::Refused;
        QTest::newRow("transport failure")
            << JYWResponse::fromFailure(QString(), JYWResponse::ErrorNetworkConnectionLost, u"lost"_s) << A::Refused;
        // The status is read before the "des": an answer that passes as a
        // success with one of these statuses moved no money. Only the
        // success status did; any other without a "des" says nothing.
        const std::pair<int, A> read[] = {
            {700003, A::SignInAgain}, {600002, A::WrongPassword}, {700002, A::BalanceTooLow},
            {0, A::Accepted},         {700001, A::Refused},       {100400, A::Refused},
            {1, A::Refused}};
        // Three ways an answer carries no words: the key is absent, null, or an empty string,
        // spliced in after the status. Example: 600002 with "null des" becomes
        // {"status":600002,"des":null}.
        const std::pair<const char *, const char *> withoutDes[] = {
            {"no des", ""}, {"null des", R"(,"des":null)"}, {"empty des", R"(,"des":"")"}};
        // Seven statuses times three forms gives 21 rows beside the eight named ones. Status 0
        // without words is Accepted here, while the "other des" row shows that status 0 with a des
        // is Refused.
        for (const auto &[status, meaning] : read) {
            for (const auto &[name, des] : withoutDes) {
                QTest::addRow("%d, %s", status, name)
                    << JYWResponse::fromAnswer(u"{\"status\":%1%2}"_s.arg(status).arg(QLatin1StringView(des)))
                    << meaning;
            }
        }
    }

    void cashPasswordMapping()
    {
        QFETCH(JYWResponse, response);
        QFETCH(AnswerCheck::CashPasswordAnswer, meaning);
        QCOMPARE(AnswerCheck::cashPasswordAnswer(response), meaning);
    }

    // What the cash-password alerts say when the answer brought no words.
    void cashPasswordAlertsWithoutDes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Without a des the texts fall back. The 700003 alert is titled 温馨提示 rather than the des,
        // and the 600002 message becomes 现金密码错误. The 700002 alert reads the same as it does with a
        // des.
        QTest::newRow("700003, no des") << u"{\"status\":700003}"_s << u"alert:温馨提示|请重新登录|重新登录"_s;
        QTest::newRow("700003, null des") << u"{\"status\":700003,\"des\":null}"_s
                                          << u"alert:温馨提示|请重新登录|重新登录"_s;
        QTest::newRow("600002, no des") << u"{\"status\":600002}"_s << u"alert: |现金密码错误|重试,忘记密码"_s;
        QTest::newRow("600002, empty des") << u"{\"status\":600002,\"des\":\"\"}"_s
                                           << u"alert: |现金密码错误|重试,忘记密码"_s;
        QTest::newRow("700002, no des") << u"{\"status\":700002}"_s << u"alert:温馨提示|钱包余额不足|知道了"_s;
    }

    void cashPasswordAlertsWithoutDes()
    {
        QFETCH(QString, text);
        QFETCH(QString, shown);
        // Every row stops the screen, and the alert is read before cleanup dismisses it.
        QVERIFY(!check(Variant::CashPassword, JYWResponse::fromAnswer(text)));
        QCOMPARE(shownNow(), shown);
    }

    // The words of the one status a screen reads, and nothing for another.
    void desOfStatus()
    {
        // The des comes back only when the answer's status equals the one asked for. Another
        // status, a clean answer or a transport failure each give an empty string.
        QCOMPARE(AnswerCheck::desOfStatus(answer(700001, u"暂不可修改"_s), 700001), u"暂不可修改"_s);
        QCOMPARE(AnswerCheck::desOfStatus(answer(700003, u"登录已过期"_s), 700001), QString());
        QCOMPARE(AnswerCheck::desOfStatus(answer(0, QString()), 700001), QString());
        QCOMPARE(AnswerCheck::desOfStatus(JYWResponse::fromFailure(QString(), JYWResponse::ErrorTimedOut, u"t"_s), 700001),
                 QString());
    }

    // The alerts' buttons do what they say, each once.
    void cashPasswordActions_data()
    {
        // Each row raises the alert for one status, taps one button by its title, and expects
        // exactly these three counts.
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("action");
        QTest::addColumn<int>("signOuts");
        QTest::addColumn<int>("retries");
        QTest::addColumn<int>("forgotten");

        QTest::newRow("重新登录 signs out") << 700003 << u"重新登录"_s << 1 << 0 << 0;
        QTest::newRow("重试 retries") << 600002 << u"重试"_s << 0 << 1 << 0;
        QTest::newRow("忘记密码 opens the reset") << 600002 << u"忘记密码"_s << 0 << 0 << 1;
        QTest::newRow("知道了 only closes") << 700002 << u"知道了"_s << 0 << 0 << 0;
    }

    void cashPasswordActions()
    {
        QFETCH(int, status);
        QFETCH(QString, action);
        QFETCH(int, signOuts);
        QFETCH(int, retries);
        QFETCH(int, forgotten);

        QVERIFY(!check(Variant::CashPassword, answer(status, u"不行"_s)));
        // clickAlertAction reports whether a visible alert had a button with that title, so the
        // first tap must find one.
        QVERIFY(UiProbe::clickAlertAction(action));
        QCOMPARE(m_presenter.signOuts, signOuts);
        QCOMPARE(m_retries, retries);
        QCOMPARE(m_forgotten, forgotten);
        QVERIFY(!UiProbe::clickAlertAction(action)); // closed: a second tap finds nothing
    }
};

APP_TEST_MAIN(AnswerCheckTest)
#include "tst_answercheck.moc"

// Requests in the real window with the app's presenter: the one shared
// loading overlay, error texts replacing it, the -103 alert and its sign-out,
// and the message badge reaching the tab bar.
#include "app/AppStatusPresenter.h"
#include "app/NavigationController.h"
#include "app/PlaceholderScreens.h"
#include "app/TabBarController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/UserDataHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/LoadingOverlay.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kLoading = u"正在拼命加载中。。。"_s;

QJsonObject merchantInfo(int msgCount)
{
    return {{u"id"_s, 10086}, {u"name"_s, u"澄禾体验店"_s}, {u"phone"_s, u"13800138000"_s}, {u"msgCount"_s, msgCount}};
}

} // namespace

class TestOverlay : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;
    AppStatusPresenter presenter;
    int mostOverlays = 0;
    QMetaObject::Connection watch;

    // Follows the number of overlays on the window at every turn of the event loop.
    void startWatching()
    {
        mostOverlays = UiProbe::overlayCount();
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [this] { mostOverlays = qMax(mostOverlays, UiProbe::overlayCount()); });
        timer->start();
    }
    void stopWatching()
    {
        for (QTimer *timer : findChildren<QTimer *>())
            delete timer;
    }

private Q_SLOTS:
    void initTestCase()
    {
        registerPlaceholderScreens();
        StatusPresenter::install(&presenter);
    }
    void init()
    {
        sandbox->clearOverrides();
        sandbox->clearRequests();
        TestKit::resetDevice();
    }
    void cleanup()
    {
        stopWatching();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
    }
    void cleanupTestCase() { StatusPresenter::install(nullptr); }

    void twoPostsShowOneOverlay()
    {
        sandbox->setOverride(u"merchant"_s, u"slow"_s, SandboxOverride::json({{u"status"_s, 0}}).delayed(300));
        startWatching();
        int answers = 0;
        bool overlayAfterFirst = true;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, u"merchant/getMerchantInfo"_s, {}, [&](const JYWResponse &) {
            ++answers;
            // The first answer takes the overlay down although the second request still runs.
            overlayAfterFirst = !UiProbe::overlayTexts().isEmpty()
                                && !LoadingOverlay::allHUDsForView(nullptr).constFirst()->isHiding();
        });
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, u"slow"_s, {}, [&](const JYWResponse &) { ++answers; });
        QCOMPARE(UiProbe::overlayTexts(), QStringList{kLoading});
        QTRY_COMPARE(answers, 2);
        QVERIFY(!overlayAfterFirst);
        QCOMPARE(mostOverlays, 1);
        QTRY_COMPARE(UiProbe::overlayCount(), 0);
    }

    void getDuringAPostsOverlayAddsNone()
    {
        startWatching();
        int answers = 0;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, u"merchant/getMerchantInfo"_s, {},
                                                  [&](const JYWResponse &) { ++answers; });
        JYWNetworkingHelp::getExecuteUrl(nullptr, u"cs"_s, {}, [&](const JYWResponse &) { ++answers; });
        // The POST's overlay is fading out; the GET did not add its own.
        QCOMPARE(UiProbe::overlayCount(), 1);
        QVERIFY(LoadingOverlay::allHUDsForView(nullptr).constFirst()->isHiding());
        QTRY_COMPARE(answers, 2);
        QCOMPARE(mostOverlays, 1);
        QTRY_COMPARE(UiProbe::overlayCount(), 0);
    }

    // A POST sent while a message is up or fading out (the code sent, the
    // success of the last move) still blocks touches and keys, a money POST
    // and any other alike: its overlay waits beneath the message, unseen, so
    // the message keeps its full time, and the answer takes only that
    // overlay away.
    void postUnderAMessageStillBlocks_data()
    {
        QTest::addColumn<bool>("money");
        QTest::addColumn<bool>("fading");
        QTest::newRow("money POST, message up") << true << false;
        QTest::newRow("money POST, message fading out") << true << true;
        QTest::newRow("POST, message up") << false << false;
        QTest::newRow("POST, message fading out") << false << true;
    }
    void postUnderAMessageStillBlocks()
    {
        QFETCH(bool, money);
        QFETCH(bool, fading);
        // A money POST goes to a path of the money-path list.
        const QString path = money ? u"wallet/deleteBankCard"_s : u"slow"_s;
        sandbox->setOverride(u"merchant"_s, path, SandboxOverride::json({{u"status"_s, 0}}).delayed(50));
        QPointer<LoadingOverlay> message = LoadingOverlay::showSuccess(u"删除成功！"_s);
        QVERIFY(message);
        if (fading)
            message->hideAnimated(true);
        bool messageStayedAtAnswer = false;
        bool answered = false;
        const ResponseBlock answer = [&](const JYWResponse &) {
            answered = true;
            messageStayedAtAnswer = message && message->isHiding() == fading;
        };
        if (money)
            JYWNetworkingHelp::executeMoneyUrl(JYWNetworkingHelp::Server::Merchant, nullptr, path, {}, answer, {},
                                               [](const auto &done) { done(true); });
        else
            JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, path, {}, answer);
        const auto overlays = LoadingOverlay::allHUDsForView(nullptr);
        QCOMPARE(overlays.size(), 2);
        LoadingOverlay *loading = overlays.constFirst();
        QCOMPARE(loading->mode(), LoadingOverlay::Mode::Indeterminate);
        QVERIFY(loading->isBlockingKeys());
        QVERIFY(loading->isWaitingUnderMessage());
        QCOMPARE(overlays.constLast(), message.data());
        QTRY_VERIFY(answered);
        QVERIFY(messageStayedAtAnswer);
        QVERIFY(LoadingOverlay::allHUDsForView(nullptr).isEmpty() || !LoadingOverlay::allHUDsForView(nullptr).constFirst()->isBlockingKeys());
        QTRY_COMPARE(UiProbe::overlayCount(), 0);
    }

    // The blocking overlay shows its panel once the message above it is gone.
    void waitingOverlayShowsWhenTheMessageGoes()
    {
        QPointer<LoadingOverlay> message = LoadingOverlay::showInfo(u"退款成功"_s);
        LoadingOverlay *loading = LoadingOverlay::showLoading(JYWNetworkingHelp::loadingText());
        QVERIFY(loading->isWaitingUnderMessage());
        QVERIFY(!loading->findChild<QWidget *>(u"overlayPanel"_s)->isVisible());
        message->hideAnimated(false);
        QTRY_VERIFY(!loading->isWaitingUnderMessage());
        QVERIFY(loading->findChild<QWidget *>(u"overlayPanel"_s)->isVisible());
        QVERIFY(loading->isBlockingKeys());
    }

    // A request that starts while a message is up (the reload after "删除成功！")
    // leaves the message its full time, whether it is a GET or a POST.
    void aRequestLeavesAMessageItsTime_data()
    {
        QTest::addColumn<bool>("get");
        QTest::newRow("GET") << true;
        QTest::newRow("POST") << false;
    }
    void aRequestLeavesAMessageItsTime()
    {
        QFETCH(bool, get);
        QPointer<LoadingOverlay> message = LoadingOverlay::showSuccess(u"删除成功！"_s);
        QElapsedTimer shown;
        shown.start();
        bool answered = false;
        const auto answer = [&](const JYWResponse &) { answered = true; };
        if (get)
            JYWNetworkingHelp::getExecuteUrl(nullptr, u"cs"_s, {}, answer);
        else
            JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, u"merchant/getMerchantInfo"_s, {}, answer);
        QVERIFY(message && !message->isHiding());
        QTRY_VERIFY(answered);
        QTRY_VERIFY(!message || message->isHiding());
        QVERIFY(shown.elapsed() >= LoadingOverlay::kMessageSeconds * 1000 - 50);
    }

    // Failures of requests that run together each show their text for its
    // full time, one after another; the same text twice is shown once.
    void parallelFailuresEachShow()
    {
        const auto failWith = [this](const QString &path, const QString &des, int delay) {
            sandbox->setOverride(u"merchant"_s, path,
                                 SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, des}}).delayed(delay));
            JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, path, {}, {});
        };
        failWith(u"first"_s, u"甲不对"_s, 0);
        failWith(u"second"_s, u"乙不对"_s, 30);
        failWith(u"third"_s, u"甲不对"_s, 60);

        // When each message could be read and for how long.
        struct Seen { QElapsedTimer since; qint64 forMs = -1; };
        QMap<QString, Seen> seen;
        QStringList order;
        auto *timer = new QTimer(this);
        timer->setInterval(0);
        connect(timer, &QTimer::timeout, this, [&] {
            for (LoadingOverlay *overlay : LoadingOverlay::allHUDsForView(nullptr)) {
                if (overlay->mode() != LoadingOverlay::Mode::CustomView || !overlay->isVisible())
                    continue;
                Seen &entry = seen[overlay->text()];
                if (!entry.since.isValid()) {
                    entry.since.start();
                    order << overlay->text();
                }
                if (overlay->isHiding() && entry.forMs < 0)
                    entry.forMs = entry.since.elapsed();
            }
        });
        timer->start();
        QTRY_VERIFY_WITH_TIMEOUT(sandbox->requests().size() == 3 && UiProbe::overlayCount() == 0, 10000);
        delete timer;
        QCOMPARE(order, (QStringList{u"甲不对"_s, u"乙不对"_s}));
        for (const QString &text : order)
            QVERIFY2(seen[text].forMs >= LoadingOverlay::kMessageSeconds * 1000 - 50, qPrintable(text));
    }

    // The server's words replace the overlay; words that show nothing read
    // as the server error they are, never as an empty message.
    void errorTextReplacesTheOverlay_data()
    {
        QTest::addColumn<QString>("des");
        QTest::addColumn<QString>("shown");
        QTest::newRow("markup") << u"<b>请先认证</b>"_s << u"<b>请先认证</b>"_s;
        const QString serverError = JYWNetworkingHelp::serverErrorText();
        QTest::newRow("spaces") << u"   "_s << serverError;
        QTest::newRow("ideographic space and a line break") << u"\u3000\n\t"_s << serverError;
        QTest::newRow("zero-width marks") << u"\u200B\u200D\uFEFF"_s << serverError;
        QTest::newRow("words among blanks") << u"  请先认证 "_s << u"  请先认证 "_s;
    }
    void errorTextReplacesTheOverlay()
    {
        QFETCH(QString, des);
        QFETCH(QString, shown);
        sandbox->setOverride(u"merchant"_s, u"rule"_s, SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, des}}));
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, u"rule"_s, {}, {});
        QTRY_COMPARE(UiProbe::overlayTexts(), QStringList{shown});
        // The server's text is shown as it is, never as markup.
        const auto labels = LoadingOverlay::allHUDsForView(nullptr).constFirst()->findChildren<QLabel *>();
        for (const QLabel *label : labels)
            QVERIFY(label->text().isEmpty() || label->textFormat() == Qt::PlainText);
    }

    void signedOutByAnotherDevice()
    {
        QSettings settings;
        UserDataHelp::saveUserData(JYWResponse::fromAnswer(QString::fromUtf8(QJsonDocument(QJsonObject{
            {u"merchantId"_s, 10086}, {u"token"_s, u"t"_s}, {u"merchantInfo"_s, merchantInfo(0)}}).toJson())));
        QVERIFY(UserDataHelp::isLogin());
        sandbox->setOverride(u"merchant"_s, u"rule"_s,
                             SandboxOverride::json({{u"status"_s, -103}, {u"des"_s, u"登录失效"_s}}));
        QStringList order;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(
            nullptr, u"rule"_s, {}, [&](const JYWResponse &) { order << u"success"_s; },
            [&](const JYWResponse &) { order << (UiProbe::visibleAlert() ? u"failure after alert"_s : u"failure"_s); });
        QTRY_VERIFY(UiProbe::visibleAlert());
        QCOMPARE(order, QStringList{u"failure"_s});
        QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
        QCOMPARE(UiProbe::alertMessage(), u"该帐号已经在其他设备上登录，如不是本人操作请及时修改密码"_s);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
        QVERIFY(UserDataHelp::isLogin()); // nothing happens before the tap
        QVERIFY(UiProbe::clickAlertAction(u"知道了"_s));
        QTRY_VERIFY(!UserDataHelp::isLogin());
        QCOMPARE(UserDataHelp::getUserPhone(), u"13800138000"_s);
        QTRY_COMPARE(UiProbe::topViewController() ? UiProbe::topViewController()->objectName() : QString(), u"LoginViewController"_s);
    }

    void badgeReachesTheMessageTab_data()
    {
        QTest::addColumn<int>("msgCount");
        QTest::addColumn<QString>("badge");
        QTest::newRow("none") << 0 << QString();
        QTest::newRow("999") << 999 << u"999"_s;
        QTest::newRow("1000") << 1000 << u"..."_s;
    }
    void badgeReachesTheMessageTab()
    {
        QFETCH(int, msgCount);
        QFETCH(QString, badge);
        UserDataHelp::saveUserData(JYWResponse::fromAnswer(QString::fromUtf8(QJsonDocument(QJsonObject{
            {u"merchantId"_s, 10086}, {u"token"_s, u"t"_s}, {u"merchantInfo"_s, merchantInfo(3)}}).toJson())));
        auto *tabs = new TabBarController;
        UiProbe::showRoot(tabs);
        sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s,
                             SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, merchantInfo(msgCount)}}));
        bool done = false;
        JYWNetworkingHelp::opiMerchantsExecuteUrl(nullptr, u"merchant/getMerchantInfo"_s, {}, [&](const JYWResponse &r) {
            UserDataHelp::updateUserInfo(r);
            done = true;
        });
        QTRY_VERIFY(done);
        QCOMPARE(tabs->badgeValue(2), badge);
    }
};

APP_TEST_MAIN(TestOverlay)
#include "tst_overlay.moc"

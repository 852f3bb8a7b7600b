/*
 * Drives the wallet's top-up and withdrawal rules through Qt Test. Data-driven slots feed typed
 * amounts, balances, gateway answers and addresses into the free functions of WalletTransferRules,
 * then compare the fen, notice or body they return. The payment slots build a
 * PaymentViewController on a fresh NavigationStack and watch the requests the shared
 * SandboxFixture records. init clears that request log before each slot, and cleanup replaces the
 * shown root so the last page leaves the screen. The timeout slot also takes a manual clock, so
 * the form timer moves only when the test advances it.
 */
#include "money/PaymentViewController.h"
#include "money/WalletTransferRules.h"
#include "support/ManualClock.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"

#include <QJsonArray>
#include <QLabel>
#include <QWebEngineView>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QUrlQuery>

using namespace WalletTransferRules;
using namespace Qt::StringLiterals;

// The rules behind the wallet's top-up and withdrawal: the amount checks of
// both branches with their exact notices and fen, the gateway's form body,
// and where the gateway page may navigate.
class TestTopUp : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // Builds a payment page for the given pay value and gateway answer. setPayModel runs before
    // setResponse, and the page is pushed without animation onto a new stack shown as the root, so
    // it is on screen before the caller's first check. The returned pointer is not deleted here.
    PaymentViewController *openPayment(qint64 value, const QJsonObject &answer)
    {
        auto *page = new PaymentViewController;
        PayModel pay;
        pay.value = value;
        page->setPayModel(pay);
        page->setResponse(answer);
        auto *stack = new NavigationStack(new ViewController);
        UiProbe::showRoot(stack);
        stack->pushViewController(page, false);
        return page;
    }

    // The slots find the requests this address produces with requestsTo under the "pages" group
    // and "gateway.html".
    QString gatewayUrl() { return m_sandbox->rootUrl() + QStringLiteral("gateway.html"); }

private slots:
    // Each slot counts gateway requests from zero, so a load left over from an earlier slot cannot
    // satisfy a size-one check.
    void init() { m_sandbox->clearRequests(); }
    // Showing a new, empty stack as root moves the finished slot's page off screen before the next
    // slot opens its own.
    void cleanup() { UiProbe::showRoot(new NavigationStack(new ViewController)); }

    // Value 1 posts the answer's fields as a standard form to its address.
    void paymentPostsForm()
    {
        // The keys are given out of order, and the order id holds a space and an ampersand. The
        // expected body therefore shows both key sorting and form escaping: the space becomes a
        // plus, the ampersand becomes a percent escape, and the integer amount has no decimal
        // point.
        const QJsonObject info{{u"orderId"_s, u"TU 1&2"_s}, {u"subject"_s, u"澄禾充值"_s}, {u"amount"_s, 500001}};
        auto *page = openPayment(1, QJsonObject{{u"url"_s, gatewayUrl()}, {u"info"_s, info}});
        QCOMPARE(page->title(), QStringLiteral("充值信息"));
        QVERIFY(page->webView());
        QVERIFY(page->postedForm());
        QCOMPARE(page->requestedUrl(), QUrl(gatewayUrl()));
        // The page loads asynchronously, so the test polls for up to twenty seconds until exactly
        // one request has reached the gateway.
        QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->requestsTo(QStringLiteral("pages"), QStringLiteral("gateway.html")).size(),
                                  1, 20000);
        const SandboxRequest request = m_sandbox->requestsTo(QStringLiteral("pages"), QStringLiteral("gateway.html"))
                                           .first();
        QCOMPARE(request.method, QStringLiteral("POST"));
        QVERIFY(request.header("Content-Type").startsWith("application/x-www-form-urlencoded"));
        QCOMPARE(request.body, QByteArray("amount=500001&orderId=TU+1%262&subject=%E6%BE%84%E7%A6%BE%E5%85%85%E5%80%BC"));
    }

    // The form post has five seconds: a gateway that has not answered by
    // then is stopped and the page says so; one that answered stays.
    void paymentFormTimeOut_data()
    {
        QTest::addColumn<bool>("stalls");
        QTest::newRow("gateway answers") << false;
        QTest::newRow("gateway stalls") << true;
    }

    void paymentFormTimeOut()
    {
        QFETCH(bool, stalls);
        // The page's form timer moves only on the advance calls below while this scope is alive.
        ManualClockScope clock;
        // The stalling case delays the gateway's reply by sixty seconds, far past the form
        // timeout, so the request arrives but no answer comes back in time.
        if (stalls)
            m_sandbox->setOverride(QStringLiteral("pages"), QStringLiteral("gateway.html"),
                                   SandboxOverride::text("<html><body>pay</body></html>", "text/html").delayed(60000));
        // The guard removes the delayed reply even when a failing check leaves the slot early, so
        // later slots get the normal gateway page.
        const auto restore = qScopeGuard([this] { m_sandbox->clearOverrides(); });
        auto *page = openPayment(1, QJsonObject{{u"url"_s, gatewayUrl()}, {u"info"_s, QJsonObject{{u"a"_s, u"1"_s}}}});
        auto *view = qobject_cast<QWebEngineView *>(page->webView());
        QVERIFY(view);
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->requestsTo(QStringLiteral("pages"), QStringLiteral("gateway.html")).size(),
                                  1, 20000);
        // In the answering case the slot waits for loadFinished before moving the clock, so the
        // page has loaded before the limit is reached.
        if (!stalls)
            QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // One millisecond short of kFormTimeoutMs nothing may have happened yet. The next single
        // millisecond reaches the limit exactly, which pins the timeout to fire at that value and
        // not later.
        clock.advance(PaymentViewController::kFormTimeoutMs - 1);
        QVERIFY(!page->formTimedOut());
        QVERIFY(!page->noticeLabel());
        clock.advance(1);
        QCOMPARE(page->formTimedOut(), stalls);
        if (stalls) {
            QVERIFY(page->noticeLabel());
            QCOMPARE(page->noticeLabel()->text(), QStringLiteral("支付页面连接超时，请返回后重试"));
            // A timed-out post hides the web view and leaves only the notice.
            QVERIFY(!view->isVisible());
        } else {
            QVERIFY(!page->noticeLabel());
            QVERIFY(view->isVisible());
        }
    }

    // Value 3 opens the address by GET, with no body.
    void paymentOpensAddress()
    {
        auto *page = openPayment(3, QJsonObject{{u"url"_s, gatewayUrl()}, {u"info"_s, QJsonObject{{u"a"_s, u"1"_s}}}});
        QVERIFY(!page->postedForm());
        QTRY_COMPARE_WITH_TIMEOUT(m_sandbox->requestsTo(QStringLiteral("pages"), QStringLiteral("gateway.html")).size(),
                                  1, 20000);
        const SandboxRequest request = m_sandbox->requestsTo(QStringLiteral("pages"), QStringLiteral("gateway.html"))
                                           .first();
        QCOMPARE(request.method, QStringLiteral("GET"));
        QVERIFY(request.body.isEmpty());
    }

    // Without an address that may load, the page says so and loads nothing.
    void paymentRefusesAddress_data()
    {
        QTest::addColumn<qint64>("value");
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("notice");

        // Every bad-address row shares one notice. Value 2 has a valid https address yet gets a
        // different notice, so the pay value is judged apart from the address.
        const QString bad = QStringLiteral("支付地址无效，请稍后再试");
        // The rows cover a missing key, an empty string, a file address, a script address and
        // plain http to a remote host, mixing values 1 and 3.
        QTest::newRow("no url") << qint64(3) << QJsonObject() << bad;
        QTest::newRow("empty url") << qint64(1) << QJsonObject{{u"url"_s, u""_s}} << bad;
        QTest::newRow("file") << qint64(1) << QJsonObject{{u"url"_s, u"file:///etc/passwd"_s}} << bad;
        QTest::newRow("javascript") << qint64(3) << QJsonObject{{u"url"_s, u"javascript:alert(1)"_s}} << bad;
        QTest::newRow("plain http") << qint64(3) << QJsonObject{{u"url"_s, u"http://pay.example.com/"_s}} << bad;
        QTest::newRow("quick pay value") << qint64(2) << QJsonObject{{u"url"_s, u"https://pay.example.com/"_s}}
                                         << QStringLiteral("暂不支持该支付方式");
    }

    void paymentRefusesAddress()
    {
        QFETCH(qint64, value);
        QFETCH(QJsonObject, answer);
        QFETCH(QString, notice);

        auto *page = openPayment(value, answer);
        // Refusal happens before any web view exists, and the empty sandbox log shows nothing was
        // fetched.
        QVERIFY(!page->webView());
        QVERIFY(page->requestedUrl().isEmpty());
        QVERIFY(page->noticeLabel());
        QCOMPARE(page->noticeLabel()->text(), notice);
        QCOMPARE(m_sandbox->requests().size(), 0);
    }

    void topUpAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("fen"); // -1: refused
        QTest::addColumn<QString>("notice");

        // A top-up needs digits with at most two decimals, no leading zero and no trailing point,
        // converted to fen: 12.3 gives 1230 and 5000.01 gives 500001. A well-formed amount below
        // 10, including 0, gets the minimum notice instead of the format notice. 10 itself is
        // accepted as 1000 fen, so the bound is inclusive.
        const QString wrong = QStringLiteral("输入金额有误");
        const QString tooLittle = QStringLiteral("充值金额需要大于10元");
        QTest::newRow("empty") << QString() << qint64(-1) << wrong;
        QTest::newRow("leading zero") << QStringLiteral("010") << qint64(-1) << wrong;
        QTest::newRow("trailing point") << QStringLiteral("10.") << qint64(-1) << wrong;
        QTest::newRow("three decimals") << QStringLiteral("10.005") << qint64(-1) << wrong;
        QTest::newRow("letters") << QStringLiteral("1a") << qint64(-1) << wrong;
        QTest::newRow("negative") << QStringLiteral("-20") << qint64(-1) << wrong;
        QTest::newRow("below ten") << QStringLiteral("9.99") << qint64(-1) << tooLittle;
        QTest::newRow("zero") << QStringLiteral("0") << qint64(-1) << tooLittle;
        QTest::newRow("ten") << QStringLiteral("10") << qint64(1000) << QString();
        QTest::newRow("hundred") << QStringLiteral("100") << qint64(10000) << QString();
        QTest::newRow("cents") << QStringLiteral("5000.01") << qint64(500001) << QString();
        QTest::newRow("one decimal") << QStringLiteral("12.3") << qint64(1230) << QString();
        // Beyond what single precision holds exactly.
        QTest::newRow("large") << QStringLiteral("123456789.07") << qint64(12345678907) << QString();
    }

    void topUpAmount()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, fen);
        QFETCH(QString, notice);

        // accepted() must agree with whether a fen is expected. The fen is read only on accepted
        // rows, and the notice is empty on exactly those rows.
        const AmountCheck check = checkTopUpAmount(typed);
        QCOMPARE(check.accepted(), fen >= 0);
        if (fen >= 0)
            QCOMPARE(*check.fen, fen);
        QCOMPARE(check.notice, notice);
    }

    void withdrawAmount_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("fen"); // -1: refused
        QTest::addColumn<QString>("notice");

        // Withdrawal uses the same format rule but has no minimum, so 0.01 gives 1 fen, while 0
        // and 0.00 are refused as a wrong format rather than as too little.
        const QString wrong = QStringLiteral("输入金额有误");
        const QString tooLow = QStringLiteral("钱包余额不足");
        QTest::newRow("empty") << QString() << qint64(10000) << qint64(-1) << wrong;
        QTest::newRow("leading zero") << QStringLiteral("01") << qint64(10000) << qint64(-1) << wrong;
        QTest::newRow("trailing point") << QStringLiteral("10.") << qint64(10000) << qint64(-1) << wrong;
        QTest::newRow("three decimals") << QStringLiteral("10.005") << qint64(10000) << qint64(-1) << wrong;
        QTest::newRow("zero") << QStringLiteral("0") << qint64(10000) << qint64(-1) << wrong;
        QTest::newRow("zero cents") << QStringLiteral("0.00") << qint64(10000) << qint64(-1) << wrong;
        QTest::newRow("one fen") << QStringLiteral("0.01") << qint64(10000) << qint64(1) << QString();
        QTest::newRow("no minimum") << QStringLiteral("9.99") << qint64(10000) << qint64(999) << QString();
        // The balance in fen is an inclusive ceiling: 5000.01 against 500001 passes, 5000.02 gets
        // the balance notice, and a zero balance refuses even 1.
        QTest::newRow("whole balance") << QStringLiteral("100") << qint64(10000) << qint64(10000) << QString();
        QTest::newRow("balance with cents") << QStringLiteral("5000.01") << qint64(500001) << qint64(500001)
                                            << QString();
        QTest::newRow("one fen above") << QStringLiteral("5000.02") << qint64(500001) << qint64(-1) << tooLow;
        QTest::newRow("above") << QStringLiteral("101") << qint64(10000) << qint64(-1) << tooLow;
        QTest::newRow("no balance yet") << QStringLiteral("1") << qint64(0) << qint64(-1) << tooLow;
    }

    void withdrawAmount()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, balance);
        QFETCH(qint64, fen);
        QFETCH(QString, notice);

        const AmountCheck check = checkWithdrawAmount(typed, balance);
        QCOMPARE(check.accepted(), fen >= 0);
        if (fen >= 0)
            QCOMPARE(*check.fen, fen);
        QCOMPARE(check.notice, notice);
    }

    void formBody_data()
    {
        QTest::addColumn<QJsonValue>("info");
        QTest::addColumn<QByteArray>("body");

        // Any info that is not an object, and an empty object, both yield an empty body.
        QTest::newRow("missing") << QJsonValue() << QByteArray();
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << QByteArray();
        QTest::newRow("text instead of fields") << QJsonValue(QStringLiteral("a=b")) << QByteArray();
        QTest::newRow("empty") << QJsonValue(QJsonObject()) << QByteArray();
        QTest::newRow("one field") << QJsonValue(QJsonObject{{u"orderId"_s, u"A1"_s}}) << QByteArray("orderId=A1");
        // Keys and values are form-encoded. A space becomes a plus, while &, =, %, + and reserved
        // characters get percent escapes, so a literal plus in a value is sent as %2B.
        QTest::newRow("spaces") << QJsonValue(QJsonObject{{u"a b"_s, u"c d"_s}}) << QByteArray("a+b=c+d");
        QTest::newRow("ampersand and equals")
            << QJsonValue(QJsonObject{{u"x&y="_s, u"1&2=3"_s}}) << QByteArray("x%26y%3D=1%262%3D3");
        QTest::newRow("percent and plus") << QJsonValue(QJsonObject{{u"p%"_s, u"5%+1"_s}}) << QByteArray("p%25=5%25%2B1");
        QTest::newRow("slash and colon")
            << QJsonValue(QJsonObject{{u"back"_s, u"https://pay.example/r?a=1"_s}})
            << QByteArray("back=https%3A%2F%2Fpay.example%2Fr%3Fa%3D1");
        QTest::newRow("cjk") << QJsonValue(QJsonObject{{u"商户"_s, u"澄禾"_s}})
                             << QByteArray("%E5%95%86%E6%88%B7=%E6%BE%84%E7%A6%BE");
        // Letters, digits, hyphen, underscore, dot and asterisk pass unchanged, but the tilde is
        // escaped.
        QTest::newRow("unreserved kept") << QJsonValue(QJsonObject{{u"a-b_c.d*"_s, u"~"_s}}) << QByteArray("a-b_c.d*=%7E");
        // Numbers are printed in shortest form, so 12345678907.0 appears with no fraction and 0.5
        // as is. Keys come out sorted (amount, big, rate) whatever their insertion order.
        QTest::newRow("numbers")
            << QJsonValue(QJsonObject{{u"amount"_s, 500001}, {u"rate"_s, 0.5}, {u"big"_s, 12345678907.0}})
            << QByteArray("amount=500001&big=12345678907&rate=0.5");
        // true is written as the word true and null as an empty value. Nested objects and arrays
        // are dropped without trace, and the remaining fields are joined as usual.
        QTest::newRow("bool and null")
            << QJsonValue(QJsonObject{{u"ok"_s, true}, {u"none"_s, QJsonValue::Null}}) << QByteArray("none=&ok=true");
        QTest::newRow("nested skipped")
            << QJsonValue(QJsonObject{{u"a"_s, u"1"_s}, {u"nested"_s, QJsonObject{{u"x"_s, 1}}}, {u"list"_s, QJsonArray{1, 2}},
                                      {u"z"_s, u"2"_s}})
            << QByteArray("a=1&z=2");
    }

    void formBody()
    {
        QFETCH(QJsonValue, info);
        QFETCH(QByteArray, body);
        QCOMPARE(gatewayFormBody(info), body);
    }

    // Whatever the fields hold, a standard form decoder gives them back.
    void formBodyRoundTrip()
    {
        const QJsonObject info{{u"a b&c"_s, u"x=1&y=2 %/+"_s}, {u"名称"_s, u"澄禾 商户"_s}, {u"n"_s, 10000}};
        QByteArray body = gatewayFormBody(info);
        // The encoder writes spaces as pluses, but QUrlQuery does not read a plus as a space, so
        // pluses are turned back into spaces before parsing. A literal plus still survives because
        // it was sent as %2B.
        body.replace('+', ' ');
        const QUrlQuery query(QString::fromUtf8(body));
        // Exactly three items proves that the ampersands and equals signs inside the first key and
        // value did not split into extra pairs.
        QCOMPARE(query.queryItems(QUrl::FullyDecoded).size(), 3);
        QCOMPARE(query.queryItemValue(QStringLiteral("a b&c"), QUrl::FullyDecoded), QStringLiteral("x=1&y=2 %/+"));
        QCOMPARE(query.queryItemValue(QStringLiteral("名称"), QUrl::FullyDecoded), QStringLiteral("澄禾 商户"));
        QCOMPARE(query.queryItemValue(QStringLiteral("n"), QUrl::FullyDecoded), QStringLiteral("10000"));
    }

    void navigation_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("allowed");

        // Only https to a non-empty host passes in general, with the scheme compared regardless of
        // case. Plain http passes only for loopback: any 127.x.y.z address, localhost and ::1.
        QTest::newRow("https") << QStringLiteral("https://pay.example.com/gateway?x=1") << true;
        QTest::newRow("https upper case") << QStringLiteral("HTTPS://pay.example.com/") << true;
        QTest::newRow("http loopback v4") << QStringLiteral("http://127.0.0.1:8080/gateway") << true;
        QTest::newRow("http loopback v4 other") << QStringLiteral("http://127.1.2.3/") << true;
        QTest::newRow("http localhost") << QStringLiteral("http://localhost:9000/") << true;
        QTest::newRow("http loopback v6") << QStringLiteral("http://[::1]:9000/") << true;
        // A remote or LAN http host is refused, as is a host that merely starts with localhost and
        // ftp even to loopback. File, javascript, data, custom schemes and an empty address are
        // refused too.
        QTest::newRow("http remote") << QStringLiteral("http://pay.example.com/") << false;
        QTest::newRow("http lan") << QStringLiteral("http://192.168.1.2/") << false;
        QTest::newRow("http localhost lookalike") << QStringLiteral("http://localhost.example.com/") << false;
        QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
        QTest::newRow("javascript") << QStringLiteral("javascript:alert(1)") << false;
        QTest::newRow("data") << QStringLiteral("data:text/html,<b>x</b>") << false;
        QTest::newRow("custom scheme") << QStringLiteral("alipays://platformapi/startapp") << false;
        QTest::newRow("ftp") << QStringLiteral("ftp://127.0.0.1/") << false;
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("https without host") << QStringLiteral("https:///path") << false;
    }

    void navigation()
    {
        QFETCH(QString, address);
        QFETCH(bool, allowed);
        QCOMPARE(gatewayNavigationAllowed(QUrl(address)), allowed);
    }
};

// APP_TEST_MAIN supplies main for this test object. The moc include that follows provides the
// meta-object code the private slots need, since the class is declared in this source file.
APP_TEST_MAIN(TestTopUp)
#include "tst_topup.moc"

#include "net/URLHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"
#include "ui/ProblemDetailsViewController.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

// The page's web engine view (the engine plugin makes one).
inline QWebEngineView *engineView(ProblemDetailsViewController *page)
{
    return qobject_cast<QWebEngineView *>(page->webView());
}

using namespace Qt::StringLiterals;

namespace {

// The page's visible text, read by script once the page has loaded (in the
// test's own script world, which works where the page's scripts are off).
QString bodyText(QWebEngineView *view)
{
    QString text;
    bool done = false;
    view->page()->runJavaScript(u"document.body ? document.body.innerText : ''"_s, QWebEngineScript::ApplicationWorld,
                                [&](const QVariant &result) {
        text = result.toString();
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, 10000))
        return u"<script did not answer>"_s;
    return text.trimmed();
}

} // namespace

class TestProblemDetails : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"page"_s,
                               SandboxOverride::text("<html><body><p>服务协议正文</p></body></html>",
                                                     "text/html; charset=utf-8"));
        m_sandbox->setOverride(u"app"_s, u"other"_s,
                               SandboxOverride::text("<html><body>second page</body></html>", "text/html"));
    }

    void cleanup() { UiProbe::showRoot(new NavigationStack(new ViewController)); }

    // The web engine is started only when the page opens, and safely.
    void webViewCreatedOnOpenWithLocalAccessOff()
    {
        auto *page = new ProblemDetailsViewController;
        QVERIFY(!page->hasWebView());
        QVERIFY(!page->findChild<QWebEngineView *>());
        page->loadViewIfNeeded();
        QVERIFY(page->hasWebView());
        QWebEngineSettings *settings = engineView(page)->page()->settings();
        QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls));
        QVERIFY(!settings->testAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls));
        QCOMPARE(page->title(), u"查看详情"_s);
        delete page;
    }

    void titleFromName()
    {
        auto *page = new ProblemDetailsViewController;
        page->setName(u"澄禾服务协议"_s);
        page->loadViewIfNeeded();
        QCOMPARE(page->title(), u"澄禾服务协议"_s);
        delete page;
    }

    // A relative page is joined to the application server's root as it is.
    void relativeUrlLoadsFromRoot()
    {
        auto *page = open([](ProblemDetailsViewController *p) { p->setUrl(u"app/v2/page"_s); });
        QCOMPARE(page->requestedUrl(), QUrl(URLHelp::shareUrlHelp()->rootURL() + u"app/v2/page"_s));
        QVERIFY(waitLoaded(page));
        QCOMPARE(bodyText(engineView(page)), u"服务协议正文"_s);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"page"_s).size(), 1);
    }

    void fullUrlLoads()
    {
        const QString address = m_sandbox->rootUrl() + u"app/v2/page"_s;
        auto *page = open([&](ProblemDetailsViewController *p) { p->setFullUrl(address); });
        QVERIFY(waitLoaded(page));
        QCOMPARE(bodyText(engineView(page)), u"服务协议正文"_s);
    }

    // HTML content wins over every address, even when it is empty.
    void contentWins_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("shown");
        QTest::newRow("text") << u"<p>借款协议</p>"_s << u"借款协议"_s;
        QTest::newRow("empty") << u""_s << u""_s;
    }

    void contentWins()
    {
        QFETCH(QString, content);
        QFETCH(QString, shown);
        auto *page = open([&](ProblemDetailsViewController *p) {
            p->setContent(content);
            p->setUrl(u"app/v2/page"_s);
            p->setFullUrl(m_sandbox->rootUrl() + u"app/v2/page"_s);
        });
        QVERIFY(waitLoaded(page));
        QCOMPARE(bodyText(engineView(page)), shown);
        QVERIFY(page->requestedUrl().isEmpty());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"page"_s).size(), 0);
    }

    // HTML from a server answer is shown, its scripts never run.
    void contentRunsNoScript()
    {
        auto *page = open([](ProblemDetailsViewController *p) {
            p->setContent(u"<p id=\"text\">提现与还款协议</p>"
                          "<script>document.getElementById('text').textContent = 'script ran';</script>"_s);
        });
        QVERIFY(waitLoaded(page));
        QCOMPARE(bodyText(engineView(page)), u"提现与还款协议"_s);
        QVERIFY(!engineView(page)->page()->settings()->testAttribute(QWebEngineSettings::JavascriptEnabled));
    }

    // Only http and https addresses are ever loaded.
    void refusedAddresses_data()
    {
        QTest::addColumn<QString>("fullUrl");
        QTest::newRow("file") << u"file:///etc/hostname"_s;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s;
        QTest::newRow("ftp") << u"ftp://example.com/a"_s;
        QTest::newRow("no host") << u"http://"_s;
        QTest::newRow("not an address") << u"::not a url::"_s;
        QTest::newRow("empty") << u""_s;
    }

    void refusedAddresses()
    {
        QFETCH(QString, fullUrl);
        auto *page = open([&](ProblemDetailsViewController *p) { p->setFullUrl(fullUrl); });
        QVERIFY(page->requestedUrl().isEmpty());
        const QUrl shown = engineView(page)->url();
        QVERIFY2(shown.isEmpty() || shown.scheme() == u"about", qPrintable(shown.toString()));
    }

    void nothingSetShowsEmptyPage()
    {
        auto *page = open([](ProblemDetailsViewController *) {});
        QVERIFY(page->requestedUrl().isEmpty());
        QVERIFY(engineView(page)->url().isEmpty() || engineView(page)->url().scheme() == u"about");
        QCOMPARE(m_sandbox->requests().size(), 0);
    }

    // A script in a page cannot walk the view over to a local file: that
    // navigation is refused, and a later web navigation still works.
    void pageCannotNavigateToFiles()
    {
        auto *page = open([](ProblemDetailsViewController *p) { p->setUrl(u"app/v2/page"_s); });
        QVERIFY(waitLoaded(page));
        QList<QUrl> visited;
        connect(engineView(page), &QWebEngineView::urlChanged, page, [&](const QUrl &u) { visited << u; });
        QSignalSpy loaded(engineView(page), &QWebEngineView::loadFinished);
        const QString next = m_sandbox->rootUrl() + u"app/v2/other"_s;
        engineView(page)->page()->runJavaScript(
            u"location.href = 'file:///etc/hostname'; setTimeout(function () { location.href = '%1'; }, 100);"_s.arg(
                next));
        QTRY_VERIFY_WITH_TIMEOUT(m_sandbox->requestsTo(u"app"_s, u"other"_s).size() == 1, 15000);
        QTRY_COMPARE_WITH_TIMEOUT(engineView(page)->url(), QUrl(next), 15000);
        // The address changes when the navigation commits; the text is there
        // only once the new page has finished loading.
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().first().toBool(), 15000);
        QCOMPARE(bodyText(engineView(page)), u"second page"_s);
        for (const QUrl &u : std::as_const(visited))
            QVERIFY2(u.scheme() != u"file", qPrintable(u.toString()));
    }

private:
    template <typename Setup>
    ProblemDetailsViewController *open(Setup setup)
    {
        auto *page = new ProblemDetailsViewController;
        setup(page);
        auto *stack = new NavigationStack(new ViewController);
        UiProbe::showRoot(stack);
        stack->pushViewController(page, false);
        return page;
    }

    bool waitLoaded(ProblemDetailsViewController *page)
    {
        QSignalSpy spy(engineView(page), &QWebEngineView::loadFinished);
        if (spy.isEmpty() && !spy.wait(20000))
            return false;
        return spy.first().first().toBool();
    }

    SandboxFixture m_sandbox;
};

APP_TEST_MAIN(TestProblemDetails)
#include "tst_problemdetails.moc"


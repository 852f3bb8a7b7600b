#include "net/URLHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/WebLoadFailedView.h"

#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include <unistd.h>

// The page's web engine view (the engine plugin makes one).
inline QWebEngineView *engineView(ProblemDetailsViewController *page)
{
    return qobject_cast<QWebEngineView *>(page->webView());
}

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(SandboxOverride)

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
        // A refused navigation is no failed page.
        QVERIFY(!page->loadFailedView() || !page->loadFailedView()->isVisible());
    }

    // A page that cannot be shown leaves our own page in the screen, never the
    // server's raw error text or an empty window; "重试" asks again.
    void failedPageShowsOwnPageAndRetries_data()
    {
        QTest::addColumn<SandboxOverride>("failure");
        QTest::newRow("404 with a JSON body")
            << SandboxOverride::json(QJsonObject{{u"status"_s, 404}, {u"des"_s, u"没有这个页面"_s}}, 404);
        QTest::newRow("500") << SandboxOverride::httpError(500);
        QTest::newRow("dropped") << SandboxOverride::drop();
    }

    void failedPageShowsOwnPageAndRetries()
    {
        QFETCH(SandboxOverride, failure);
        m_sandbox->setOverride(u"app"_s, u"page"_s, failure);
        auto *page = open([](ProblemDetailsViewController *p) { p->setUrl(u"app/v2/page"_s); });
        QTRY_VERIFY_WITH_TIMEOUT(page->loadFailedView() && page->loadFailedView()->isVisible(), 20000);
        QVERIFY(!engineView(page)->isVisible());
        auto *title = page->findChild<QLabel *>(u"lbl_LoadFailed"_s);
        QVERIFY(title && title->isVisible());
        QCOMPARE(title->text(), u"页面加载失败"_s);
        QCOMPARE(page->loadFailedView()->addressLabel()->text(), page->requestedUrl().toDisplayString());
        QCOMPARE(page->loadFailedView()->addressLabel()->textFormat(), Qt::PlainText);

        m_sandbox->setOverride(u"app"_s, u"page"_s,
                               SandboxOverride::text("<html><body><p>服务协议正文</p></body></html>",
                                                     "text/html; charset=utf-8"));
        QSignalSpy loaded(engineView(page), &QWebEngineView::loadFinished);
        QTest::mouseClick(page->loadFailedView()->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty() && loaded.last().first().toBool(), 20000);
        QVERIFY(!page->loadFailedView()->isVisible());
        QVERIFY(engineView(page)->isVisible());
        QCOMPARE(bodyText(engineView(page)), u"服务协议正文"_s);
    }

    // The web engine refuses to start for the root user without its sandbox
    // switch and then ends the whole process; the page must start it the way
    // it can run. The engine is set up once per process, so a child process
    // of this same test opens the page without the test's own switches.
    void pageOpensWhenRunAsRoot()
    {
        if (qEnvironmentVariableIsSet("APP_WEB_ROOT_CHILD")) {
            auto *page = open([](ProblemDetailsViewController *p) { p->setContent(u"<p>根用户</p>"_s); });
            QVERIFY(waitLoaded(page));
            QCOMPARE(bodyText(engineView(page)), u"根用户"_s);
            return;
        }
        if (::geteuid() != 0)
            QSKIP("only the root user meets the engine's refusal");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(u"QTWEBENGINE_DISABLE_SANDBOX"_s);
        environment.insert(u"QTWEBENGINE_CHROMIUM_FLAGS"_s, u"--disable-gpu"_s);
        environment.insert(u"APP_WEB_ROOT_CHILD"_s, u"1"_s);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    {QString::fromLatin1(APP_TEST_SUITE), u"pageOpensWhenRunAsRoot"_s});
        QVERIFY(child.waitForFinished(60000));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(u"PASS   : TestProblemDetails::pageOpensWhenRunAsRoot()"_s), qPrintable(output));
        QVERIFY2(output.contains(u"running as root"_s), qPrintable(output));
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


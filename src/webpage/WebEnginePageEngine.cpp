// The web page screen's engine on Qt WebEngine, built as a plugin so that the
// app starts without loading the engine's libraries.

#include "ui/WebPageEngine.h"

#include <QObject>
#include <QPointer>
#include <QQuickWindow>
#include <QWebEngineHttpRequest>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <QtDebug>

#include <memory>

#include <unistd.h>

namespace {

// The engine's own sandbox refuses to start for the root user, and the
// engine then ends the whole process. A root user (the set-up scripts run as
// root) gets the engine without that sandbox rather than no app at all; the
// console says so once. Read by the engine when its first page is made.
void allowRootOnce()
{
    static const bool done = [] {
        if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
            qInfo("web pages: running as root, so the web engine runs without its sandbox");
        }
        return true;
    }();
    Q_UNUSED(done);
}

// A page that shows an HTML text of the server holds all it may show in that
// text: every request it would make (a style sheet, a picture, a frame, a
// font, an icon) is blocked before it leaves. The text itself, a data
// address, asks nothing of the network.
class ContentOnlyInterceptor final : public QWebEngineUrlRequestInterceptor
{
public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;

    void interceptRequest(QWebEngineUrlRequestInfo &info) override
    {
        if (info.requestUrl().scheme() != u"data")
            info.block(true);
    }
};

// Keeps every navigation of the page on what the screen allows: a link or
// script that tries to open a file, a custom scheme or anything else is refused.
// A page showing an HTML text goes nowhere at all.
class GuardedPage final : public QWebEnginePage
{
public:
    GuardedPage(std::function<bool(const QUrl &)> allowed, QObject *parent)
        : QWebEnginePage(parent)
        , m_allowed(std::move(allowed))
    {
    }

    // The page shows the HTML text the screen sets, and nothing else: the
    // text arrives as a data address, allowed once; no other navigation
    // (a link, a refresh, a frame) and no request for what the text points
    // to is let through.
    void showContentOnly()
    {
        m_contentOnly = true;
        m_allowContentOnce = true;
        setUrlRequestInterceptor(new ContentOnlyInterceptor(this));
    }

protected:
    bool acceptNavigationRequest(const QUrl &address, NavigationType type, bool isMainFrame) override
    {
        if (m_contentOnly) {
            const bool content = address.scheme() == u"data" && m_allowContentOnce && isMainFrame
                                 && type == NavigationTypeTyped;
            m_allowContentOnce = m_allowContentOnce && !content;
            return content;
        }
        return m_allowed && m_allowed(address);
    }

    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }

private:
    std::function<bool(const QUrl &)> m_allowed;
    bool m_contentOnly = false;
    bool m_allowContentOnce = false;
};

} // namespace

class WebEnginePageEngine : public QObject, public WebPageEngine
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID WebPageEngine_iid)
    Q_INTERFACES(WebPageEngine)
public:
    QWidget *createView(QWidget *parent, const QColor &background, std::function<bool(const QUrl &)> allowed,
                        std::function<void(const QUrl &)> failed) override
    {
        allowRootOnce();
        auto *view = new QWebEngineView(parent);
        auto *page = new GuardedPage(std::move(allowed), view);
        if (failed) {
            // A refused navigation stops without a failure: only a page that
            // was asked for and could not be shown counts.
            QObject::connect(page, &QWebEnginePage::loadingChanged, view, [failed](const QWebEngineLoadingInfo &info) {
                if (info.status() == QWebEngineLoadingInfo::LoadFailedStatus)
                    failed(info.url());
            });
            QObject::connect(page, &QWebEnginePage::renderProcessTerminated, view,
                             [failed, page](QWebEnginePage::RenderProcessTerminationStatus status, int) {
                                 if (status != QWebEnginePage::NormalTerminationStatus)
                                     failed(page->url());
                             });
        }
        QWebEngineSettings *settings = page->settings();
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
        settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
        settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
        page->setBackgroundColor(background);
        view->setPage(page);
        return view;
    }

    void setHtml(QWidget *view, const QString &html) override
    {
        auto *engineView = qobject_cast<QWebEngineView *>(view);
        if (!engineView)
            return;
        if (auto *page = dynamic_cast<GuardedPage *>(engineView->page()))
            page->showContentOnly();
        // HTML from a server answer is shown, never run.
        engineView->page()->settings()->setAttribute(QWebEngineSettings::JavascriptEnabled, false);
        engineView->setHtml(html, QUrl());
    }

    void load(QWidget *view, const QUrl &address) override
    {
        if (auto *engineView = qobject_cast<QWebEngineView *>(view))
            engineView->load(address);
    }

    void post(QWidget *view, const QUrl &address, const QByteArray &body, const QByteArray &contentType) override
    {
        auto *engineView = qobject_cast<QWebEngineView *>(view);
        if (!engineView)
            return;
        QWebEngineHttpRequest request(address, QWebEngineHttpRequest::Post);
        request.setHeader(QByteArrayLiteral("Content-Type"), contentType);
        request.setPostData(body);
        engineView->load(request);
    }

    void watchContentHeight(QWidget *view, std::function<void(double height)> changed) override
    {
        auto *engineView = qobject_cast<QWebEngineView *>(view);
        if (!engineView || !changed)
            return;
        QWebEnginePage *page = engineView->page();
        QObject::connect(page, &QWebEnginePage::contentsSizeChanged, engineView,
                         [changed](const QSizeF &size) { changed(size.height()); });
        QPointer<QWebEngineView> guard(engineView);
        QObject::connect(engineView, &QWebEngineView::loadFinished, engineView, [guard, changed](bool ok) {
            if (!ok || !guard)
                return;
            guard->page()->runJavaScript(QStringLiteral("document.body ? document.body.scrollHeight : 0"),
                                         [guard, changed](const QVariant &height) {
                                             if (guard)
                                                 changed(height.toDouble());
                                         });
        });
    }

    void whenLoaded(QWidget *view, std::function<void(bool ok)> done) override
    {
        auto *engineView = qobject_cast<QWebEngineView *>(view);
        if (!engineView || !done)
            return;
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(engineView, &QWebEngineView::loadFinished, engineView,
                                 [once, done = std::move(done)](bool ok) {
                                     QObject::disconnect(*once);
                                     done(ok);
                                 });
    }

    void stop(QWidget *view) override
    {
        if (auto *engineView = qobject_cast<QWebEngineView *>(view))
            engineView->stop();
    }

    // The view draws through Qt Quick, whose default is OpenGL; its
    // software renderer paints the page into the widget as any widget
    // paints, and the engine then composes pages without the GPU.
    void drawWithoutOpenGL() override { QQuickWindow::setGraphicsApi(QSGRendererInterface::Software); }
};

#include "WebEnginePageEngine.moc"

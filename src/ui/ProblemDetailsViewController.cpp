#include "ui/ProblemDetailsViewController.h"

#include "net/URLHelp.h"
#include "ui/ColorHelp.h"

#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace {

// Keeps every navigation of the page on the web: a link or script that tries
// to open a file, a custom scheme or anything else is refused.
class WebPage final : public QWebEnginePage
{
public:
    using QWebEnginePage::QWebEnginePage;

    // The HTML text we set ourselves arrives as a data address; nothing else
    // may use one.
    bool allowContentOnce = false;

protected:
    bool acceptNavigationRequest(const QUrl &address, NavigationType type, bool isMainFrame) override
    {
        if (address.scheme() == u"data" && allowContentOnce && isMainFrame && type == NavigationTypeTyped) {
            allowContentOnce = false;
            return true;
        }
        return ProblemDetailsViewController::isAllowedAddress(address);
    }

    // Pages never open windows of their own.
    QWebEnginePage *createWindow(WebWindowType) override { return nullptr; }
};

} // namespace

ProblemDetailsViewController::ProblemDetailsViewController(QWidget *parent)
    : ViewController(parent)
{
}

ProblemDetailsViewController::~ProblemDetailsViewController() = default;

bool ProblemDetailsViewController::isAllowedAddress(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == u"http" || scheme == u"https";
}

QWebEngineView *ProblemDetailsViewController::webView()
{
    if (m_webView)
        return m_webView;

    auto *view = new QWebEngineView(this);
    view->setObjectName(QStringLiteral("webView"));
    auto *page = new WebPage(view);
    QWebEngineSettings *settings = page->settings();
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessFileUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    settings->setAttribute(QWebEngineSettings::LocalStorageEnabled, false);
    settings->setAttribute(QWebEngineSettings::PluginsEnabled, false);
    page->setBackgroundColor(ColorHelp::getColor(QStringLiteral("f5f5f9")));
    view->setPage(page);

    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    layout->addWidget(view);
    m_webView = view;
    return view;
}

void ProblemDetailsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    QWebEngineView *view = webView();
    setTitle(name.isNull() ? QStringLiteral("查看详情") : name);

    if (!content.isNull()) {
        static_cast<WebPage *>(view->page())->allowContentOnce = true;
        // No base address: relative links in the text lead nowhere.
        view->setHtml(content, QUrl());
        return;
    }

    QString address;
    if (!fullUrl.isNull())
        address = fullUrl;
    else if (!url.isNull())
        address = URLHelp::shareUrlHelp()->rootURL() + url;
    else
        return;

    const QUrl target(address, QUrl::StrictMode);
    if (!isAllowedAddress(target))
        return;
    m_requestedUrl = target;
    view->load(target);
}

/*
 * Builds a web-page screen when it loads. viewDidLoad sets the title and gets the page view
 * through webView. It then shows the HTML content, or loads an address made from the full URL or
 * from the server root plus the relative URL, and only if isAllowedAddress passes. When there is
 * no engine, or the engine reports a failure through its callback, showLoadFailed shows a
 * WebLoadFailedView whose retry reloads m_requestedUrl. ensureLayout creates the layout on demand,
 * with no margins or spacing.
 */
#include "ui/ProblemDetailsViewController.h"

#include "net/URLHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/WebLoadFailedView.h"
#include "ui/WebPageEngine.h"

#include <QVBoxLayout>

ProblemDetailsViewController::ProblemDetailsViewController(QWidget *parent)
    : ViewController(parent)
{
}

ProblemDetailsViewController::~ProblemDetailsViewController() = default;

bool ProblemDetailsViewController::isAllowedAddress(const QUrl &address)
{
    return URLHelp::isWebAddress(address);
}

QWidget *ProblemDetailsViewController::webView()
{
    if (m_webView)
        return m_webView;
    WebPageEngine *engine = WebPageEngine::instance();
    if (!engine)
        return nullptr;

    // The failure callback holds a QPointer, so if it runs after this controller is destroyed it
    // does nothing.
    const QPointer<ProblemDetailsViewController> self(this);
    QWidget *view = engine->createView(this, Palette::color(Palette::background), &isAllowedAddress,
                                       [self](const QUrl &address) {
                                           if (self)
                                               self->showLoadFailed(address);
                                       });
    view->setObjectName(QStringLiteral("webView"));
    ensureLayout()->addWidget(view);
    m_webView = view;
    return view;
}

QVBoxLayout *ProblemDetailsViewController::ensureLayout()
{
    auto *layout = qobject_cast<QVBoxLayout *>(this->layout());
    if (!layout) {
        layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    return layout;
}

void ProblemDetailsViewController::showLoadFailed(const QUrl &address)
{
    if (!m_loadFailedView) {
        ensureLayout();
        // Only an address can be asked for again; without an engine there is
        // nothing to retry with.
        std::function<void()> retry;
        // Retry needs the page view. With HTML content m_requestedUrl stays empty, so retry then
        // does nothing.
        if (m_webView) {
            retry = [this] {
                if (m_requestedUrl.isValid())
                    WebPageEngine::instance()->load(m_webView, m_requestedUrl);
            };
        }
        m_loadFailedView = new WebLoadFailedView(this, m_webView, retry);
    }
    // An empty address, as passed when HTML content has no engine, falls back to the requested
    // address.
    m_loadFailedView->showFor(address.isEmpty() ? m_requestedUrl : address);
}

void ProblemDetailsViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setTitle(m_name.isNull() ? QStringLiteral("查看详情") : m_name);
    QWidget *view = webView();

    if (!m_content.isNull()) {
        if (!view) {
            showLoadFailed(QUrl());
            return;
        }
        WebPageEngine::instance()->setHtml(view, m_content);
        return;
    }

    QString address;
    if (!m_fullUrl.isNull())
        address = m_fullUrl;
    else if (!m_url.isNull())
        address = URLHelp::shareUrlHelp()->rootURL() + m_url;
    else
        return;

    // An address that fails the scheme check leaves m_requestedUrl empty and the page blank, with
    // no failure view.
    const QUrl target(address, QUrl::StrictMode);
    if (!isAllowedAddress(target))
        return;
    m_requestedUrl = target;
    if (!view) {
        showLoadFailed(target);
        return;
    }
    WebPageEngine::instance()->load(view, target);
}

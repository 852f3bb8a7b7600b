#include "ui/ProblemDetailsViewController.h"

#include "net/URLHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Palette.h"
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

    QWidget *view = engine->createView(this, Palette::color(Palette::background), &isAllowedAddress);
    view->setObjectName(QStringLiteral("webView"));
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
    setTitle(m_name.isNull() ? QStringLiteral("查看详情") : m_name);
    QWidget *view = webView();
    if (!view)
        return;

    if (!m_content.isNull()) {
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

    const QUrl target(address, QUrl::StrictMode);
    if (!isAllowedAddress(target))
        return;
    m_requestedUrl = target;
    WebPageEngine::instance()->load(view, target);
}

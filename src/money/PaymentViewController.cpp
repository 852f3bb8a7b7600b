/*
 * Opens a web top-up's gateway page inside the app. viewDidLoad checks the pay method and the
 * answer's address, then builds a web view whose navigation WalletTransferRules limits, and hands
 * the first load to openGateway. A form post also gets a five-second clock that stops the page and
 * shows a notice. A failed load shows the retry page, whose retry calls openGateway again. A
 * failed check puts a text notice where the page would be.
 */
#include "money/PaymentViewController.h"

#include "money/WalletTransferRules.h"
#include "ui/Palette.h"
#include "ui/WebLoadFailedView.h"
#include "ui/WebPageEngine.h"
#include "util/TimeHelp.h"

#include <QLabel>
#include <QVBoxLayout>

PaymentViewController::PaymentViewController(QWidget *parent)
    : ViewController(parent)
{
}

PaymentViewController::~PaymentViewController() = default;

void PaymentViewController::showNotice(const QString &text)
{
    // The notice label is made once and reused, so a later notice only changes its text.
    if (!m_notice) {
        m_notice = new QLabel(this);
        m_notice->setObjectName(QStringLiteral("lbl_Notice"));
        m_notice->setTextFormat(Qt::PlainText);
        m_notice->setAlignment(Qt::AlignCenter);
        m_notice->setWordWrap(true);
        layout()->addWidget(m_notice);
    }
    m_notice->setText(text);
}

void PaymentViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setTitle(QStringLiteral("充值信息"));
    auto *box = qobject_cast<QVBoxLayout *>(layout());
    // Without a vertical layout from the base view, one is set with no margins or spacing, so the
    // web view fills the page.
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    const PayModel &payModel = m_payModel;
    const QJsonObject &response = m_response;

    // Value 1 posts a form and value 3 opens the address; any other value stops here with a notice
    // and no web view.
    const bool form = payModel.value == 1;
    if (!form && payModel.value != 3) {
        showNotice(QStringLiteral("暂不支持该支付方式"));
        return;
    }
    const QUrl address(response.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    // The same rule is handed to the engine below for every later navigation, so the first address
    // must pass it too.
    if (!WalletTransferRules::gatewayNavigationAllowed(address)) {
        showNotice(QStringLiteral("支付地址无效，请稍后再试"));
        return;
    }

    WebPageEngine *engine = WebPageEngine::instance();
    if (!engine) {
        showNotice(QStringLiteral("无法打开支付页面"));
        return;
    }
    // The failure callback may run after the page is gone, and the guarded pointer drops it then;
    // an empty failed address falls back to the one requested.
    const QPointer<PaymentViewController> self(this);
    QWidget *view = engine->createView(this, Palette::color(Palette::background),
                                       &WalletTransferRules::gatewayNavigationAllowed, [self](const QUrl &failed) {
                                           if (self)
                                               self->m_loadFailedView->showFor(failed.isEmpty() ? self->m_requestedUrl
                                                                                                : failed);
                                       });
    view->setObjectName(QStringLiteral("webView"));
    box->addWidget(view);
    m_webView = view;
    m_requestedUrl = address;
    m_postedForm = form;
    if (form)
        m_postedBody = WalletTransferRules::gatewayFormBody(response.value(QLatin1String("info")));
    m_loadFailedView = new WebLoadFailedView(this, view, [this] { openGateway(); });
    openGateway();
}

void PaymentViewController::openGateway()
{
    WebPageEngine *engine = WebPageEngine::instance();
    if (!m_postedForm) {
        engine->load(m_webView, m_requestedUrl);
        return;
    }
    // The form post has its own time-out: a gateway that has not answered it
    // within five seconds is stopped, and the page says so instead of
    // staying blank.
    m_formAnswered = false;
    m_formTimedOut = false;
    // Only the newest post's clock counts ("重试" posts again).
    const int attempt = ++m_formAttempt;
    const QPointer<QWidget> guardedView = m_webView;
    engine->whenLoaded(m_webView, [this](bool) { m_formAnswered = true; });
    TimeHelp::after(kFormTimeoutMs, this, [this, engine, guardedView, attempt] {
        if (m_formAnswered || !guardedView || attempt != m_formAttempt)
            return;
        m_formTimedOut = true;
        engine->stop(guardedView);
        guardedView->hide();
        showNotice(QStringLiteral("支付页面连接超时，请返回后重试"));
    });
    engine->post(m_webView, m_requestedUrl, m_postedBody, WalletTransferRules::gatewayFormContentType);
}

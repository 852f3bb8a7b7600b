#include "money/PaymentViewController.h"

#include "money/WalletTransferRules.h"
#include "ui/Palette.h"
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
    if (!box) {
        box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }

    const bool form = payModel.value == 1;
    if (!form && payModel.value != 3) {
        showNotice(QStringLiteral("暂不支持该支付方式"));
        return;
    }
    const QUrl address(response.value(QLatin1String("url")).toString(), QUrl::StrictMode);
    if (!WalletTransferRules::gatewayNavigationAllowed(address)) {
        showNotice(QStringLiteral("支付地址无效，请稍后再试"));
        return;
    }

    WebPageEngine *engine = WebPageEngine::instance();
    if (!engine) {
        showNotice(QStringLiteral("无法打开支付页面"));
        return;
    }
    QWidget *view = engine->createView(this, Palette::color(Palette::background),
                                       &WalletTransferRules::gatewayNavigationAllowed);
    view->setObjectName(QStringLiteral("webView"));
    box->addWidget(view);
    m_webView = view;
    m_requestedUrl = address;
    if (form) {
        m_postedForm = true;
        m_postedBody = WalletTransferRules::gatewayFormBody(response.value(QLatin1String("info")));
        // The form post has its own time-out: a gateway that has not
        // answered it within five seconds is stopped, and the page says so
        // instead of staying blank.
        const QPointer<QWidget> guardedView = view;
        engine->whenLoaded(view, [this](bool) { m_formAnswered = true; });
        TimeHelp::after(kFormTimeoutMs, this, [this, engine, guardedView] {
            if (m_formAnswered || !guardedView)
                return;
            m_formTimedOut = true;
            engine->stop(guardedView);
            guardedView->hide();
            showNotice(QStringLiteral("支付页面连接超时，请返回后重试"));
        });
        engine->post(view, address, m_postedBody, WalletTransferRules::gatewayFormContentType);
    } else {
        engine->load(view, address);
    }
}

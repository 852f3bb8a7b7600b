/*
 * Builds the voucher detail page as one vertical column: the name, then the ￥ and value centred
 * between stretches, the validity, a one-point line, and the HTML view taking all the spare
 * height. viewDidLoad fills the first three from the RedPacketModel set before it runs, and only
 * then asks red/getRedInfo for the description. Without a model the labels stay empty and no
 * request is sent. A rejected answer, a failed read or a malformed description all lead to
 * infoFailed, whose cover retries through requestInfo. A later good answer hides that cover.
 */
#include "credit/vouchers/DetailsViewController.h"

#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseLabel.h"
#include "ui/BaseView.h"
#include "ui/FontHelp.h"
#include "ui/HtmlTextView.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kNameFontSize = 16;
constexpr int kMoneyFontSize = 50;
constexpr int kSpacing = 10;
} // namespace

DetailsViewController::DetailsViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("DetailsViewController"));
}

void DetailsViewController::viewDidLoad()
{
    setTitle(QStringLiteral("抵扣券详情"));
    ViewExtension::fillBackground(this, Palette::color(Palette::white));

    auto *layout = new QVBoxLayout(this);
    // The top margin is doubled, and there is none at the bottom, so the description runs to the
    // page's lower edge.
    layout->setContentsMargins(Metrics::margin, 2 * Metrics::margin, Metrics::margin, 0);
    layout->setSpacing(kSpacing);

    m_name = new QLabel(this);
    m_name->setObjectName(QStringLiteral("lbl_name"));
    // The voucher's name comes from the server.
    m_name->setTextFormat(Qt::PlainText);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setWordWrap(true);
    FontHelp::applyTextStyle(m_name, Palette::orange, kNameFontSize);

    auto *value = new QHBoxLayout;
    value->setSpacing(2);
    m_rmb = new QLabel(QStringLiteral("￥"), this);
    m_rmb->setObjectName(QStringLiteral("lbl_RMB"));
    FontHelp::applyTextStyle(m_rmb, Palette::orange, kNameFontSize);
    m_money = new QLabel(this);
    m_money->setObjectName(QStringLiteral("lbl_money"));
    m_money->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_money, Palette::orange, kMoneyFontSize);
    value->addStretch(1);
    // The ￥ is aligned to the bottom of the row, so it sits at the foot of the 50-point value
    // rather than at its middle.
    value->addWidget(m_rmb, 0, Qt::AlignBottom);
    value->addWidget(m_money);
    value->addStretch(1);

    m_date = new BaseLabel(this);
    m_date->setObjectName(QStringLiteral("lbl_date"));
    m_date->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_date, Palette::textMiddle, Metrics::captionFontSize);

    auto *line = new BaseView(this);
    line->setFixedHeight(1);

    m_webView = new HtmlTextView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    QPalette web = m_webView->palette();
    web.setColor(QPalette::Base, Palette::color(Palette::white));
    m_webView->setPalette(web);

    layout->addWidget(m_name);
    layout->addLayout(value);
    layout->addWidget(m_date);
    layout->addWidget(line);
    // The stretch factor of 1 gives the description every point the fixed rows above do not use.
    layout->addWidget(m_webView, 1);

    // Returning here leaves the widgets built but blank. requestInfo reads m_redPacketModel
    // without a check, so it must only run past this point.
    if (!m_redPacketModel)
        return;
    m_name->setText(m_redPacketModel->redPacketName);
    m_date->setText(m_redPacketModel->validityText());
    m_money->setText(m_redPacketModel->moneyText());
    requestInfo();
}

void DetailsViewController::requestInfo()
{
    QJsonObject params = getParams();
    // The voucher's id is the only field added to the common parameters.
    params.insert(QStringLiteral("redPacketId"), m_redPacketModel->redPacketId);
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("red/getRedInfo"), params,
        [this](const JYWResponse &response) {
            // A description that is no text (left out, null, a number, a
            // record) came garbled: it is not read, never shown blank.
            const QJsonValue info = response.textDictionary().value(QLatin1String("info"));
            if (!AnswerCheck::acceptQuietly(response) || !info.isString())
                return infoFailed();
            // A retry that succeeds after a failure takes the cover off. m_failedView stays null
            // until the first failure.
            if (m_failedView)
                m_failedView->hide();
            // Rich text without a base address: relative links lead nowhere.
            m_webView->setHtml(info.toString());
        },
        JYWNetworkingHelp::onFailedRead([this] { infoFailed(); }));
}

void DetailsViewController::infoFailed()
{
    // A description that never came is no blank page: the failed state lies
    // over it until the description is read, below the name, value and
    // validity the list handed on.
    NoInfoView::failedCover(m_failedView, [this] { requestInfo(); }, this, m_date);
}

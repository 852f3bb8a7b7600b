#include "merchant/messages/InfoDetailViewController.h"

#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/HtmlTextView.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QUrl>
#include <QVBoxLayout>

InfoDetailViewController::InfoDetailViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("InfoDetailViewController"));
}

void InfoDetailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("消息详情"));
    ViewExtension::fillBackground(this, Palette::color(Palette::white));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(15, 15, 15, 0);
    layout->setSpacing(8);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    FontHelp::applyTextStyle(m_title, Palette::textDark, Metrics::titleFontSize);
    m_createDate = new BaseLabel(this);
    m_createDate->setObjectName(QStringLiteral("lbl_CreateDate"));
    m_createDate->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_createDate, Palette::textLight, Metrics::smallFontSize);
    m_webView = new HtmlTextView(this);
    m_webView->setObjectName(QStringLiteral("webView"));
    layout->addWidget(m_title);
    layout->addWidget(m_createDate);
    layout->addWidget(m_webView, 1);

    // setupClear
    m_title->clear();
    m_createDate->clear();
    if (!m_hasModel)
        return;
    readMessage();
    m_title->setText(m_infoModel.title);
    m_createDate->setText(m_infoModel.createDate);
}

void InfoDetailViewController::readMessage()
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("messageId"), m_infoModel.messageId);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("message/getDetailMessage"), params,
        [this](const JYWResponse &response) {
            // A text that is no text (left out, null, a number, a record)
            // came garbled: the message is not read, never shown blank.
            const QJsonValue content = response.textDictionary().value(QStringLiteral("detailContent"));
            if (!AnswerCheck::acceptQuietly(response) || !content.isString())
                return messageFailed();
            if (m_failedView)
                m_failedView->hide();
            m_webView->setHtml(content.toString());
        },
        JYWNetworkingHelp::onFailedRead([this] { messageFailed(); }));
}

void InfoDetailViewController::messageFailed()
{
    // A message whose text never came is no blank page: the failed state
    // lies over it until the text is read, below the title and date the
    // list handed on.
    NoInfoView::failedCover(m_failedView, [this] { readMessage(); }, this, m_createDate);
}

void InfoDetailViewController::linkClicked(const QUrl &url)
{
    HtmlTextView::openLink(url);
}

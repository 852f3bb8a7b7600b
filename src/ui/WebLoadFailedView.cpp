/*
 * Builds a hidden failure page inside the web screen's layout, holding a title, the failed
 * address, and a retry button shown only when a retry callback exists. showFor swaps it in for the
 * page view. A retry click swaps the page view back and then calls the callback.
 */
#include "ui/WebLoadFailedView.h"

#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPointer>

WebLoadFailedView::WebLoadFailedView(QWidget *screen, QWidget *pageView, std::function<void()> retry)
    : QWidget(screen)
    , m_pageView(pageView)
    , m_retryBlock(std::move(retry))
{
    setObjectName(QStringLiteral("loadFailedView"));
    auto *box = new QVBoxLayout(this);
    box->setContentsMargins(Metrics::margin * 2, 0, Metrics::margin * 2, 0);
    box->setSpacing(Metrics::margin);
    // Stretch 1 above and 2 below splits the free space 1:2, so the block sits above the middle.
    box->addStretch(1);

    auto *title = new QLabel(QStringLiteral("页面加载失败"), this);
    title->setObjectName(QStringLiteral("lbl_LoadFailed"));
    title->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(title, Palette::textDark, Metrics::titleFontSize);
    box->addWidget(title);

    // The address is the page's, not ours: shown as plain text only.
    m_address = new QLabel(this);
    m_address->setObjectName(QStringLiteral("lbl_FailedAddress"));
    m_address->setTextFormat(Qt::PlainText);
    m_address->setAlignment(Qt::AlignCenter);
    m_address->setWordWrap(true);
    m_address->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FontHelp::applyTextStyle(m_address, Palette::textLight, Metrics::captionFontSize);
    box->addWidget(m_address);

    auto *retryButton = new BaseButton(this);
    retryButton->setObjectName(QStringLiteral("btn_Retry"));
    retryButton->setText(QStringLiteral("重试"));
    retryButton->setButtonOrangeStyle();
    retryButton->setFixedHeight(Metrics::buttonHeight);
    m_retry = retryButton;
    box->addWidget(retryButton);
    box->addStretch(2);
    m_retry->setVisible(bool(m_retryBlock));

    const QPointer<WebLoadFailedView> self(this);
    // The guarded pointer and the empty-callback check keep a click from acting on a view or
    // callback that is gone. The page view is shown again before the callback runs.
    connect(m_retry, &QPushButton::clicked, this, [self] {
        if (!self || !self->m_retryBlock)
            return;
        self->hide();
        if (self->m_pageView)
            self->m_pageView->show();
        self->m_retryBlock();
    });

    if (auto *layout = screen->layout())
        layout->addWidget(this);
    hide();
}

void WebLoadFailedView::showFor(const QUrl &address)
{
    // The display form of the address leaves out any password it carries.
    m_address->setText(address.toDisplayString());
    if (m_pageView)
        m_pageView->hide();
    show();
}

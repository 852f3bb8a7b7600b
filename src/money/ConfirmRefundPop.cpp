/*
 * Lays out the refund confirmation as a centred title over a centred, word-wrapped money label
 * that stays empty until setWalletMoney fills it.
 */
#include "money/ConfirmRefundPop.h"

#include "ui/Palette.h"
#include "ui/BaseDarkLabel.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"

#include <QVBoxLayout>

ConfirmRefundPop::ConfirmRefundPop(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("ConfirmRefundPop"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 30, 20, 20);
    layout->setSpacing(20);
    auto *title = new BaseDarkLabel(QStringLiteral("确认退款"), this);
    title->setObjectName(QStringLiteral("lbl_Title"));
    title->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(title, Palette::textDark, Metrics::sheetTitleFontSize);
    layout->addWidget(title);
    m_money = new CellLabel(this);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    // Plain text, so the caller's balance string is never read as markup.
    m_money->setTextFormat(Qt::PlainText);
    m_money->setAlignment(Qt::AlignCenter);
    m_money->setWordWrap(true);
    m_money->setText(QString());
    layout->addWidget(m_money);
    layout->addStretch();
}

void ConfirmRefundPop::setWalletMoney(const QString &walletMoney)
{
    // The figure goes in exactly as given, so the caller must format it, e.g. "1,234.5" becomes
    // "当前钱包余额: 1,234.5 元".
    m_money->setText(QStringLiteral("当前钱包余额: %1 元").arg(walletMoney));
}

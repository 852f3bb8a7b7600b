/*
 * Shows one paid instalment as a single line: a fixed "还款日" caption, the due date, a stretch, and
 * the amount at the right, all filled by setBillItemModel.
 */
#include "credit/repayment/HasBeenPaymentCell.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>

HasBeenPaymentCell::HasBeenPaymentCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HasBeenPaymentCell"));
    m_paymentDate = FontHelp::label(QStringLiteral("lbl_PaymentDate"), Palette::textDark, Metrics::bodyFontSize, this);
    m_money = FontHelp::label(QStringLiteral("lbl_Money"), Palette::orange, Metrics::cellFontSize, this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    // The caption is not kept as a member, since only the date and the amount change with the
    // model.
    QLabel *caption = FontHelp::label(QString(), Palette::textMiddle, Metrics::captionFontSize, this);
    caption->setText(QStringLiteral("还款日"));
    layout->addWidget(caption);
    layout->addWidget(m_paymentDate);
    layout->addStretch();
    layout->addWidget(m_money);
}

void HasBeenPaymentCell::setBillItemModel(const BillItemModel &model)
{
    // The model is stored so that billItemModel() returns what the row shows.
    m_model = model;
    m_paymentDate->setText(model.getEndTime());
    m_money->setText(model.totalMoneyText());
}

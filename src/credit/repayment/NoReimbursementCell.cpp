/*
 * Shows one unpaid instalment: a 40-high top line with the due date and amount, then an overdue
 * box and a due-soon box, each 30 high and each shown only when the instalment says so. The
 * constructor builds all the labels and then clears them. setBillItemModel fills the texts and
 * picks which boxes show, taking the due-soon caption, its colour and its count from
 * FlitBillCell::dueSoonFor so that this row reads like the list's cards.
 */
#include "credit/repayment/NoReimbursementCell.h"

#include "credit/repayment/FlitBillCell.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kLine = 40;
constexpr int kBox = 30;

QLabel *caption(const QString &text, QWidget *parent)
{
    QLabel *label = FontHelp::label(QString(), Palette::textMiddle, Metrics::captionFontSize, parent);
    label->setText(text);
    return label;
}

// A box line under the date: its parts left to right.
QWidget *boxLine(const QString &objectName, const QList<QWidget *> &parts, QWidget *parent)
{
    // Parts are laid out in order with 4 points between them, and the trailing stretch keeps them
    // packed at the left.
    auto *box = new QWidget(parent);
    box->setObjectName(objectName);
    box->setFixedHeight(kBox);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->setSpacing(4);
    for (QWidget *part : parts)
        layout->addWidget(part);
    layout->addStretch();
    return box;
}
} // namespace

NoReimbursementCell::NoReimbursementCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NoReimbursementCell"));
    m_paymentDate = FontHelp::label(QStringLiteral("lbl_PaymentDate"), Palette::textDark, Metrics::bodyFontSize, this);
    m_money = FontHelp::label(QStringLiteral("lbl_Money"), Palette::orange, Metrics::cellFontSize, this);
    m_expectedDay = FontHelp::label(QStringLiteral("lbl_ExpectedDay"), Palette::red, Metrics::captionFontSize, this);
    m_expectedInterest =
        FontHelp::label(QStringLiteral("lbl_ExpectedInterest"), Palette::red, Metrics::captionFontSize, this);
    m_remainPaymentDays =
        FontHelp::label(QStringLiteral("lbl_RemainPaymentDays"), Palette::textMiddle, Metrics::captionFontSize, this);
    m_remainDays = FontHelp::label(QStringLiteral("lbl_RemainDays"), Palette::red, Metrics::captionFontSize, this);

    auto *top = new QWidget(this);
    top->setFixedHeight(kLine);
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    topLayout->addWidget(caption(QStringLiteral("还款日"), top));
    topLayout->addWidget(m_paymentDate);
    topLayout->addStretch();
    topLayout->addWidget(m_money);

    // The overdue box reads as one sentence, with captions around the day-count and fee labels.
    m_beyondView = boxLine(QStringLiteral("beyondView"),
                           {caption(QStringLiteral("已逾期"), this), m_expectedDay, caption(QStringLiteral("天，逾期费用"), this),
                            m_expectedInterest, caption(QStringLiteral("元"), this)},
                           this);
    m_timeLimitView = boxLine(QStringLiteral("TimeLimitView"), {m_remainPaymentDays, m_remainDays}, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(top);
    layout->addWidget(m_beyondView);
    layout->addWidget(m_timeLimitView);
    // The trailing stretch keeps the lines at the top when the row is taller than its visible
    // boxes.
    layout->addStretch();
    // Clearing here means a cell shown before any model has no texts and no count.
    setupClear();
}

void NoReimbursementCell::setupClear()
{
    for (QLabel *label : {m_paymentDate, m_expectedDay, m_expectedInterest, m_remainPaymentDays, m_remainDays, m_money})
        label->clear();
    m_remainDays->hide();
}

void NoReimbursementCell::setBillItemModel(const BillItemModel &model)
{
    m_model = model;
    m_paymentDate->setText(model.getEndTime());
    // The overdue texts are set even when the box is hidden, so they are current whenever beyond
    // turns the box on.
    m_expectedDay->setText(QString::number(model.getOverdueDays()));
    m_expectedInterest->setText(model.overdueMoneyText());
    m_beyondView->setVisible(model.beyond);
    m_timeLimitView->setVisible(model.remainPaymentDays);
    // Without remaining days, the far-off case is asked for, so the caption and count never come
    // from remainPaymentDaysNum while the box is hidden.
    const FlitBillCell::DueSoon dueSoon =
        FlitBillCell::dueSoonFor(model.remainPaymentDays ? model.remainPaymentDaysNum : FlitBillCell::DueSoon::kFarOff);
    m_remainPaymentDays->setText(dueSoon.caption);
    FontHelp::applyTextStyle(m_remainPaymentDays, dueSoon.captionColour, Metrics::captionFontSize);
    m_remainDays->setText(dueSoon.count);
    // The count label shows only when dueSoon says so, which matches the hidden start that
    // setupClear leaves.
    m_remainDays->setVisible(dueSoon.countShown);
    m_money->setText(model.totalMoneyText());
}

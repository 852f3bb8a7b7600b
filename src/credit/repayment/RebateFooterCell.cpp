/*
 * Shows a wrapping note with 5 points of padding above and below. cellHeight measures the note at
 * the phone width less both side margins, so the row can be sized before it is laid out.
 */
#include "credit/repayment/RebateFooterCell.h"

#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/Window.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPadding = 10;
} // namespace

RebateFooterCell::RebateFooterCell(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("RebateFooterCell"));
    m_info = FontHelp::label(QStringLiteral("lbl_info"), Palette::footnote, Metrics::smallFontSize, this);
    m_info->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    // Half the padding above and half below. The full kPadding is what cellHeight adds.
    layout->setContentsMargins(Metrics::margin, kPadding / 2, Metrics::margin, kPadding / 2);
    layout->addWidget(m_info);
}

int RebateFooterCell::cellHeight() const
{
    // The label's width is the phone width less the left and right margins set on the layout.
    const int width = Window::phoneSize().width() - 2 * Metrics::margin;
    return m_info->heightForWidth(width) + kPadding;
}

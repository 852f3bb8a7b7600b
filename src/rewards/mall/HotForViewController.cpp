/*
 * Lays out the exchange preview as a two-column grid of HotForCell cards. placeCells creates the
 * grid layout on its first call, with insets and spacing from HotForFlowLayout, and on every call
 * sizes each cell to the flow layout's item size and puts cell i at row i / 2, column i % 2.
 * contentHeight gives the height of two rows plus the fixed gaps.
 */
#include "rewards/mall/HotForViewController.h"

#include "rewards/mall/HotForCell.h"
#include "rewards/mall/HotForFlowLayout.h"
#include "ui/ScreenMetrics.h"

#include <QGridLayout>
#include <cmath>

namespace {
constexpr int kRows = 2;
// The grid's row is two goods rows, three gaps of 10 and 2 more.
constexpr double kRowGaps = 3 * 10 + 2;
} // namespace

HotForViewController::HotForViewController(QWidget *parent)
    : GoodsStripViewController(GoodsModel::kExchange, parent)
{
    setObjectName(QStringLiteral("HotForViewController"));
}

double HotForViewController::contentHeight(double screenWidth)
{
    // At 375 wide the item height is 145, so 2 × 145 + 32 = 322.
    return kRows * HotForFlowLayout::itemSize(screenWidth).height() + kRowGaps;
}

GoodsCardCell *HotForViewController::makeCell()
{
    return new HotForCell(this);
}

void HotForViewController::placeCells(const QList<GoodsCardCell *> &cells)
{
    const double width = ScreenMetrics::screenWidth();
    const QSizeF item = HotForFlowLayout::itemSize(width);
    const QMarginsF inset = HotForFlowLayout::sectionInset(width);
    if (!m_grid) {
        m_grid = new QGridLayout(this);
        m_grid->setContentsMargins(qRound(inset.left()), qRound(inset.top()), qRound(inset.right()),
                                   qRound(inset.bottom()));
        m_grid->setHorizontalSpacing(int(HotForFlowLayout::sideInset));
        m_grid->setVerticalSpacing(int(HotForFlowLayout::minimumLineSpacing));
        m_grid->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    for (int i = 0; i < cells.size(); ++i) {
        // The width rounds down so two cells and three 15-point gaps fit: at 376, (376 − 45) / 2 =
        // 165.5 becomes 165.
        cells.at(i)->setFixedSize(int(std::floor(item.width())), qRound(item.height()));
        m_grid->addWidget(cells.at(i), i / HotForFlowLayout::columns, i % HotForFlowLayout::columns);
        cells.at(i)->show();
    }
}

/*
 * Sets up the shared goods list for lottery goods, with one LotteryCell per row and a row height
 * scaled from a design height of 200.
 */
#include "rewards/mall/LotteryViewController.h"

#include "rewards/mall/LotteryCell.h"
#include "ui/ScreenMetrics.h"

namespace {
constexpr double kCellDesignHeight = 200;
} // namespace

LotteryViewController::LotteryViewController(QWidget *parent)
    : GoodsListViewController(GoodsModel::kLottery, parent)
{
    setObjectName(QStringLiteral("LotteryViewController"));
    setTitle(QStringLiteral("小积分抽大奖"));
}

double LotteryViewController::cellHeight()
{
    return ScreenMetrics::scaled(kCellDesignHeight);
}

QWidget *LotteryViewController::makeStamp()
{
    return new LotteryCell;
}

void LotteryViewController::fillStamp(QWidget *stamp, const GoodsModel &goods)
{
    // The cast holds only for stamps made by makeStamp. The record always arrives as a value, so
    // setGoodsModel always fills the row.
    static_cast<LotteryCell *>(stamp)->setGoodsModel(goods);
}

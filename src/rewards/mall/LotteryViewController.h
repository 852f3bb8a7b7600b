#pragma once

#include "rewards/mall/GoodsListViewController.h"

// All goods of the points lottery ("小积分抽大奖"), one large picture each.
class LotteryViewController : public GoodsListViewController
{
    Q_OBJECT
public:
    explicit LotteryViewController(QWidget *parent = nullptr);

    // The row height by the screen's width class (200 at 375).
    static double cellHeight();

protected:
    QWidget *makeStamp() override;
    void fillStamp(QWidget *stamp, const GoodsModel &goods) override;
    double rowHeight() const override { return cellHeight(); }
};

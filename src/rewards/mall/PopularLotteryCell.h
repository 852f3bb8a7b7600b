#pragma once

#include "rewards/mall/GoodsCardCell.h"

// One lottery goods item in the mall's sideways strip: picture, name and the
// corner badge.
class PopularLotteryCell : public GoodsCardCell
{
    Q_OBJECT
public:
    explicit PopularLotteryCell(QWidget *parent = nullptr);

    static QString popularLotteryCellID() { return QStringLiteral("PopularLotteryCell"); }

protected:
    void buildTexts(QWidget *card) override;
    void clearTexts() override;
    void fillTexts(const GoodsModel &goods) override;
    int iconHeight() const override;
};

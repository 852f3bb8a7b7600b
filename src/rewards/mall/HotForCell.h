#pragma once

#include "rewards/mall/GoodsCardCell.h"

class QLabel;

// One exchange goods item in the mall's grid: picture, name, subtitle, the
// price in points and the corner badge.
class HotForCell : public GoodsCardCell
{
    Q_OBJECT
public:
    explicit HotForCell(QWidget *parent = nullptr);

    static QString hotForCellID() { return QStringLiteral("hotForCell"); }

    QLabel *lbl_SubTitle() const { return m_subTitle; }
    QLabel *lbl_Money() const { return m_money; }
    QLabel *moneyIcon() const { return m_moneyIcon; }

    // The picture's height by the screen's width class (100 at 375).
    static double iconH();

protected:
    void buildTexts(QWidget *card) override;
    void clearTexts() override;
    void fillTexts(const GoodsModel &goods) override;
    int iconHeight() const override;

private:
    QLabel *m_subTitle = nullptr;
    QLabel *m_money = nullptr;
    QLabel *m_moneyIcon = nullptr;
};

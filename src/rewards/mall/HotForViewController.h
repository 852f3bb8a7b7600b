#pragma once

#include "rewards/mall/GoodsStripViewController.h"

class QGridLayout;

// The mall's grid of four exchange goods, two per row.
class HotForViewController : public GoodsStripViewController
{
    Q_OBJECT
public:
    explicit HotForViewController(QWidget *parent = nullptr);

    // The height the grid needs: two rows of goods, the gaps and the insets.
    static double contentHeight(double screenWidth);

protected:
    GoodsCardCell *makeCell() override;
    void placeCells(const QList<GoodsCardCell *> &cells) override;

private:
    QGridLayout *m_grid = nullptr;
};

#pragma once

#include "rewards/mall/GoodsStripViewController.h"

class QHBoxLayout;
class QScrollArea;

// The mall's sideways strip of lottery goods.
class PopularLotteryViewController : public GoodsStripViewController
{
    Q_OBJECT
public:
    explicit PopularLotteryViewController(QWidget *parent = nullptr);

    // The strip's height: a card, the gap below it and 2 more.
    static double contentHeight() { return 130 + 10 + 2; }

    QScrollArea *collectionView() const { return m_scroll; }

protected:
    GoodsCardCell *makeCell() override;
    void placeCells(const QList<GoodsCardCell *> &cells) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QScrollArea *m_scroll = nullptr;
    QWidget *m_row = nullptr;
    QHBoxLayout *m_rowLayout = nullptr;
};

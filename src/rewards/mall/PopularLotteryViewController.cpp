#include "rewards/mall/PopularLotteryViewController.h"

#include "rewards/mall/PopularLatteryFlowLayout.h"
#include "rewards/mall/PopularLotteryCell.h"
#include "ui/ScrollFeel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

PopularLotteryViewController::PopularLotteryViewController(QWidget *parent)
    : GoodsStripViewController(GoodsModel::kLottery, parent)
{
    setObjectName(QStringLiteral("PopularLotteryViewController"));
}

GoodsCardCell *PopularLotteryViewController::makeCell()
{
    if (!m_scroll) {
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        m_scroll = new QScrollArea(this);
        m_scroll->setObjectName(QStringLiteral("collectionView"));
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_scroll->setWidgetResizable(true);
        m_scroll->viewport()->setAutoFillBackground(false);
        // Dragged sideways, and moved by the wheel, as a finger swipes it.
        SidewaysScroll::attach(m_scroll);
        m_row = new QWidget;
        m_row->setAutoFillBackground(false);
        m_rowLayout = new QHBoxLayout(m_row);
        const QMarginsF inset = PopularLatteryFlowLayout::sectionInset();
        m_rowLayout->setContentsMargins(int(inset.left()), int(inset.top()), int(inset.right()), int(inset.bottom()));
        m_rowLayout->setSpacing(int(PopularLatteryFlowLayout::minimumLineSpacing));
        m_rowLayout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        m_scroll->setWidget(m_row);
        m_row->setFixedHeight(height());
        layout->addWidget(m_scroll);
    }
    return new PopularLotteryCell(m_row);
}

void PopularLotteryViewController::resizeEvent(QResizeEvent *event)
{
    GoodsStripViewController::resizeEvent(event);
    // The strip moves sideways only: its row is exactly as high as the
    // strip (here and when the row is made), even where the mall's row
    // leaves less than the gap below the cards (a wheel would otherwise
    // nudge the cards up and down).
    if (m_row)
        m_row->setFixedHeight(height());
}

void PopularLotteryViewController::placeCells(const QList<GoodsCardCell *> &cells)
{
    const QSize item = PopularLatteryFlowLayout::itemSize().toSize();
    for (GoodsCardCell *cell : cells) {
        cell->setFixedSize(item);
        if (m_rowLayout->indexOf(cell) < 0)
            m_rowLayout->addWidget(cell);
        cell->show();
    }
}

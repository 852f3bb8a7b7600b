#pragma once

#include "rewards/mall/GoodsModel.h"
#include "ui/ViewController.h"

#include <QList>
#include <QPointer>

class GoodsCardCell;
class NoInfoView;

// What the mall's two goods previews share: the first four goods of one kind,
// asked for when the preview is first shown and again every time it shows
// again, one cell
// each (four cells while fewer are held), and a tapped goods item opens its
// prize details on the mall's stack. When the answer fails while no goods
// are held, the failed state lies over the cells, with "重新加载" to ask
// again (never four placeholders that wait for nothing).
class GoodsStripViewController : public ViewController
{
    Q_OBJECT
public:
    explicit GoodsStripViewController(qint64 accessGoodsType, QWidget *parent = nullptr);

    static constexpr int kPage = 1;
    static constexpr int kCount = 4;

    qint64 accessGoodsType() const { return m_accessGoodsType; }
    const QList<GoodsModel> &goods() const { return m_goods; }
    QList<GoodsCardCell *> cells() const;

    // Asks for the goods; the answer replaces the ones shown.
    void loadGoods();
    // The failed state, while it shows.
    NoInfoView *failedView() const;

signals:
    // An answer replaced the goods (the cells show them).
    void goodsLoaded();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

    virtual GoodsCardCell *makeCell() = 0;
    // Puts the cells in their places; called after every change of them.
    virtual void placeCells(const QList<GoodsCardCell *> &cells) = 0;

private:
    void reloadData();
    void showFailed(bool failed);

    qint64 m_accessGoodsType;
    QList<GoodsModel> m_goods;
    QList<QPointer<GoodsCardCell>> m_cells;
    bool m_justLoaded = false;
    QPointer<NoInfoView> m_failedView;
};

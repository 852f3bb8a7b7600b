#pragma once

#include "controls/ADModel.h"
#include "controls/ImagesScroll.h"
#include "rewards/mall/GoodsListViewController.h"

#include <QList>
#include <QPointer>


// All goods that can be exchanged for points ("积分兑换"), under the mall's
// banner (the list's header view).
class MoreIntegralViewController : public GoodsListViewController
{
    Q_OBJECT
public:
    explicit MoreIntegralViewController(QWidget *parent = nullptr);

    // Sizes by the screen's width class.
    static double cellHeight();
    static double bannerHeight();

    const QList<ADModel> &imageArray() const { return m_imageArray; }
    ImagesScroll *imageScroll() const { return m_imageScroll; }
    QWidget *headerView() const { return m_headerView; }

protected:
    QWidget *makeStamp() override;
    void fillStamp(QWidget *stamp, const GoodsModel &goods) override;
    double rowHeight() const override { return cellHeight(); }
    QWidget *makeHeader() override;

private:
    void loadBanner();
    void bannerFailed();

    QList<ADModel> m_imageArray;
    QWidget *m_headerView = nullptr;
    QPointer<ImagesScroll> m_imageScroll;
};

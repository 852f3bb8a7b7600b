#pragma once

#include "rewards/mall/NoPrizeViewDelegate.h"
#include "ui/ViewController.h"

class NoPrizeView;
class PagedList;
class WidgetRowDelegate;

// My prizes ("我的奖品"): the physical goods won or exchanged in the mall,
// ten a page, newest pages appended; while there are none, the points and a
// way back to the mall.
class MePrizeListViewController : public ViewController, public NoPrizeViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    explicit MePrizeListViewController(QWidget *parent = nullptr);

    PagedList *list() const { return m_list; }
    NoPrizeView *noPrizeView() const { return m_noPrizeView; }
    WidgetRowDelegate *rowDelegate() const { return m_delegate; }

    void didBackClick(NoPrizeView *view) override;

protected:
    void viewDidLoad() override;

private:
    PagedList *m_list = nullptr;
    NoPrizeView *m_noPrizeView = nullptr;
    WidgetRowDelegate *m_delegate = nullptr;
};

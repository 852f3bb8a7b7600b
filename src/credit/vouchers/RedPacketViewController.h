#pragma once

#include "controls/DropViews.h"
#include "controls/JYWCoverView.h"
#include "credit/vouchers/RedTypeModel.h"
#include "ui/ViewController.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStringList>

class CouponCell;
class NoInfoView;
class PagedList;
class NoHighlitedButton;
class TopButton;

// "我的红包": the customer's usable vouchers, ten a page, filtered by type and
// sorted by one of two orders chosen from two drop-down lists over a dimmed
// cover. Links to the rules ("红包规则"), to the expired vouchers, and from a
// voucher to its details.
class RedPacketViewController : public ViewController, public LeftDropViewDelegate, public RightDropViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;

    explicit RedPacketViewController(QWidget *parent = nullptr);

    PagedList *tableView() const { return m_tableView; }
    NoInfoView *noView() const { return m_noView; }
    TopButton *btn_All() const { return m_btnAll; }
    TopButton *btn_DefaultSort() const { return m_btnDefaultSort; }
    NoHighlitedButton *btn_PastDue() const { return m_btnPastDue; }
    // The dimmed area under an open list; nullptr until a list first opens.
    JYWCoverView *cover() const { return m_cover; }
    LeftDropView *leftDropView() const { return m_leftDropView; }
    RightDropView *rightDropView() const { return m_rightDropView; }

    // The rows of the type list: "全部" and the types of the last refresh.
    const QList<RedTypeModel> &redTypes() const { return m_redTypes; }
    // The rows of the order list: "默认排序", "时间短".
    QStringList orders() const;
    qint64 redPacketType() const { return m_redPacketType; }
    qint64 redPacketOrder() const { return m_redPacketOrder; }

    // The parameters of the request for one page. A refresh asks with the
    // chosen type and order; a later page with those of the rows held, so a
    // list is never continued with another filter's pages.
    QJsonObject paramsForPage(int page) const;

    // The buttons' actions (the type list, the order list, the expired vouchers).
    void btn_AllClick();
    void btn_DefaultSortClick();
    void btn_PastDueClick();

    void didSelectedLeftDropCell(qint64 index) override;
    void didSelectedRightDropCell(qint64 index) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setupFilterBar();
    void setupList();
    JYWCoverView *coverView();
    void layoutCover();
    // Opens or closes one list: `button` is its button, the other one's list
    // goes away first.
    void toggleList(TopButton *button, bool left);
    void closeOpenList();
    // Takes a list off the cover. It may be the one whose tap is being
    // handled, so it goes once that tap is over.
    static void removeList(QWidget *list);
    void openDetails(int row);
    // A refresh with a new choice failed: the choice goes back to that of the
    // rows still shown.
    void refreshFailed(bool refresh);

    PagedList *m_tableView = nullptr;
    CouponCell *m_cell = nullptr;
    NoInfoView *m_noView = nullptr;
    QWidget *m_filterBar = nullptr;
    TopButton *m_btnAll = nullptr;
    TopButton *m_btnDefaultSort = nullptr;
    NoHighlitedButton *m_btnPastDue = nullptr;
    QPointer<JYWCoverView> m_cover;
    QPointer<LeftDropView> m_leftDropView;
    QPointer<RightDropView> m_rightDropView;
    QList<RedTypeModel> m_redTypes;
    qint64 m_redPacketOrder = 0;
    qint64 m_redPacketType = 0;
    // The type and order of the rows shown (of the last good refresh).
    qint64 m_appliedOrder = 0;
    qint64 m_appliedType = 0;
};

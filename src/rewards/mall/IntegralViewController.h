#pragma once

#include "controls/ADModel.h"
#include "controls/ImagesScroll.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/IntegrateViewDelegate.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

#include <functional>

class HotForViewController;
class JYWResponse;
class IntegralFooterView;
class IntegralTapView;
class PopularLotteryViewController;
class QLabel;

// The points mall ("积分商城"): the user's points, the mall's banner, the
// daily check-in, the entries to the points records and my prizes, and the
// two goods previews (four exchange goods, a strip of lottery goods), each
// under a header row that opens the full list. The points shown are read
// again whenever the mall comes back into view (and after a check-in, once
// its popup is closed).
class IntegralViewController : public BaseTableViewController, public IntegrateViewDelegate
{
    Q_OBJECT
public:
    explicit IntegralViewController(QWidget *parent = nullptr);

    // Row heights by the screen's width (the table's rows round them).
    static double bannerHeight();
    static double pointsRowHeight();
    static double rowHeight(int section, int row);
    static constexpr int kHeaderRowHeight = 44;

    QWidget *scrollContent() const { return m_scrollContent; }
    ImagesScroll *imageScroll() const { return m_imageScroll; }
    const QList<ADModel> &imageArray() const { return m_imageArray; }
    QLabel *lbl_IntegralValue() const { return m_integralValue; }
    IntegralTapView *integralView() const { return m_integralView; }
    IntegralTapView *prizeView() const { return m_prizeView; }
    IntegralTapView *integralRulesView() const { return m_rulesView; }
    QLabel *lbl_CopyRight() const { return m_copyRight; }
    // The green foot below the last section's statement line.
    IntegralFooterView *footerView() const { return m_footerView; }
    HotForViewController *hotFor() const { return m_hotFor; }
    PopularLotteryViewController *popularLottery() const { return m_popularLottery; }
    IntegrateView *integrateView() const { return m_integrateView; }

    // The daily check-in (the check-in area's tap). A lost answer reads the
    // points again and shows them before another check-in can be sent.
    void dailyCheckIn();

    void integrateViewDidCloseClick(IntegrateView *view) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;

    int numberOfSectionsInTableView() override { return 3; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    void buildRows();
    void showCheckInPopup(const JYWResponse &response);
    void showPoints();
    // Reads the points again and shows them; `then` learns whether they were
    // read. `changed`: they may have changed since they were last read, so
    // a read that fails shows them as not known.
    void reloadPoints(std::function<void(bool)> then = {}, bool changed = false);
    void loadBanner();
    // The adverts could not be read: the failed state in the banner's place.
    void bannerFailed();
    void setupScrollView();

    QList<ADModel> m_imageArray;
    QPointer<ImagesScroll> m_imageScroll;
    QWidget *m_scrollContent = nullptr;
    QWidget *m_pointsRow = nullptr;
    QLabel *m_integralValue = nullptr;
    IntegralTapView *m_integralView = nullptr;
    IntegralTapView *m_prizeView = nullptr;
    IntegralTapView *m_rulesView = nullptr;
    QWidget *m_exchangeHeader = nullptr;
    QWidget *m_lotteryHeader = nullptr;
    QWidget *m_hotForRow = nullptr;
    QWidget *m_lotteryRow = nullptr;
    // The last section's footer: the statement line above the green foot.
    QWidget *m_lastFooter = nullptr;
    IntegralFooterView *m_footerView = nullptr;
    QLabel *m_copyRight = nullptr;
    HotForViewController *m_hotFor = nullptr;
    PopularLotteryViewController *m_popularLottery = nullptr;
    QPointer<IntegrateView> m_integrateView;
    // Another screen came over the mall since it last appeared.
    bool m_covered = false;
    // The check-in popup is up: the points it granted wait for its close.
    bool m_checkInUp = false;
};

#pragma once

#include "controls/ADModel.h"
#include "merchant/home/StatisticsModel.h"
#include "ui/BaseTableViewController.h"
#include "util/RequestSerial.h"

#include <QList>
#include <QPointer>

class BaseButton;
class GradientLayer;
class HomeGridView;
class ImagesScroll;
class NoInfoView;
class PageControl;
class QLabel;
class QPushButton;
class QScrollArea;
class VerticalButton;

// The first tab: the shop's header on an orange gradient (picture, name,
// masked phone, the payment-code button), three pages of statistic tiles
// with their page dots and the add and clear buttons, and the advert
// banner. Every appearance asks for the merchant's record, the banner (while
// none is held) and the three tile pages.
class HomeViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 3;

    explicit HomeViewController(QWidget *parent = nullptr);

    // Geometry by screen width W.
    static double bannerHeight(double screenWidth);
    static double tilePageHeight(double screenWidth) { return 0.75 * screenWidth + 1; }
    static double tileRowHeight(double screenWidth) { return tilePageHeight(screenWidth) + 37; }

    // The records of page 1, 2 or 3 from the latest answers, by slot.
    QList<StatisticsModel> items(int page) const;
    // The tile pages now shown, in the order their answers arrived.
    QList<HomeGridView *> homeGridViewArray() const;
    // The failed state shown in place of tile page 1, 2 or 3 whose answer
    // failed ("重新加载" asks for the pages again); null while there is none.
    NoInfoView *failedPage(int page) const;
    QList<ADModel> imageArray() const { return m_imageArray; }
    ImagesScroll *imageScroll() const;

    QWidget *topView() const { return m_topView; }
    QLabel *shopIcon() const { return m_shopIcon; }
    QLabel *lbl_UserName() const { return m_userName; }
    QLabel *lbl_Phone() const { return m_phone; }
    VerticalButton *btn_Scan() const { return m_scan; }
    QPushButton *btn_Add() const { return m_add; }
    BaseButton *btn_Clear() const { return m_clear; }
    QScrollArea *scrollViewContent() const { return m_pager; }
    PageControl *pageControl() const { return m_pageControl; }
    QWidget *scrollContent() const { return m_bannerContainer; }

    void setupData();
    // Asks for the three tile pages again; answers of an earlier reload
    // that arrive later are dropped, so pages never stack.
    void setupHomeGridViewData();
    void btn_ScanClick();
    void btn_AddClick();
    void btn_ClearClick();
    // Offers the store's newer version, when there is one.
    void newVersionInfo();
    // Shows tile page 1, 2 or 3 (what a swipe of the pager does).
    void scrollToPage(int page, bool animated);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int) override { return 1; }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    // The header: the shop picture, name and phone of the merchant record kept.
    void showMerchantRecord();
    void buildHeader();
    void buildTileRow();
    void buildBanner();
    void setupScrollView();
    void readBanner();
    void layoutPager();
    void updatePageIndicator();
    void hideDeleteIcons();
    void addGridView(int page);
    void addFailedPage(int page);
    double screenWidth() const;

    QList<StatisticsModel> m_items[kPageCount];
    QList<QPointer<HomeGridView>> m_gridViews;
    QPointer<NoInfoView> m_failedPages[kPageCount];
    QList<ADModel> m_imageArray;
    RequestSerial m_tileRound;

    QWidget *m_topView = nullptr;
    GradientLayer *m_gradientLayer = nullptr;
    QLabel *m_shopIcon = nullptr;
    QLabel *m_userName = nullptr;
    QLabel *m_phone = nullptr;
    VerticalButton *m_scan = nullptr;
    QWidget *m_tileRow = nullptr;
    QScrollArea *m_pager = nullptr;
    QWidget *m_pagerContent = nullptr;
    PageControl *m_pageControl = nullptr;
    QPushButton *m_add = nullptr;
    BaseButton *m_clear = nullptr;
    QWidget *m_bannerContainer = nullptr;
    QPointer<ImagesScroll> m_imageScroll;
};

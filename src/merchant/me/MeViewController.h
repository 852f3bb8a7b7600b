#pragma once

#include "controls/ShowInfoModel.h"
#include "merchant/me/MeHeaderView.h"
#include "controls/MenuTableViewController.h"

#include <QList>
#include <QPointer>

// The "我" tab: the merchant's header (tap: the profile), the bills and the
// wallet, the settings, and "更多服务" with the screens no tab opens. The
// unlock screen guards the tab: it is pushed when the tab first loads and at
// every return to the foreground, and leaves by itself once the keychain
// says no pattern is stored.
class MeViewController : public MenuTableViewController
{
    Q_OBJECT
public:
    explicit MeViewController(QWidget *parent = nullptr);

    // The sections in order: items1 (bills, wallet), items2 (settings),
    // items3 ("更多服务").
    QList<QList<ShowInfoModel>> data() override;
    QList<ShowInfoModel> &items1();
    QList<ShowInfoModel> &items2();
    QList<ShowInfoModel> &items3();

    MeHeaderView *meHeaderView() const { return m_meHeaderView; }

    // Pushes the unlock screen on this tab's stack unless one is there; it
    // stays while a pattern is stored or the keychain cannot tell.
    void showSecurityGesture();
    // Opens the invitation share panel over the tab (its "分享" bar item).
    void openSharePanel();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    void setupData();
    QWidget *headerView();

    QList<ShowInfoModel> m_items1;
    QList<ShowInfoModel> m_items2;
    QList<ShowInfoModel> m_items3;
    bool m_itemsBuilt = false;
    QPointer<QWidget> m_headerView;
    QPointer<MeHeaderView> m_meHeaderView;
};

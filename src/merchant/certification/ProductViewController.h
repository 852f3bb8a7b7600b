#pragma once

#include "controls/NoInfoView.h"
#include "controls/ShowInfoModel.h"
#include "net/UserAuthInfoModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

#include "merchant/certification/ProductHeaderView.h"


// The certification tab ("认证资料"): how far certification has come, and
// the legal person, the store and the bank cards, each with its state. A
// tap opens what fits the state: the form, the read-only page, the refusal
// alert, or the card screens. States that never came leave the failed state
// over the tab, whose "重新加载" asks again; so do states a card bound since
// has outdated, when their read again fails.
class ProductViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 220;

    explicit ProductViewController(QWidget *parent = nullptr);

    // The last answer of "auth/getMerchantAuthInfo"; the rows read it when tapped.
    const UserAuthInfoModel &userAuthInfoModel() const { return m_userAuthInfoModel; }
    // The three rows (legal person, store, bank cards) built from it.
    const QList<ShowInfoModel> &data() const { return m_data; }
    // Set by the home tab before it selects this tab.
    int tabViewIndex() const { return m_tabViewIndex; }
    void setTabViewIndex(int index) { m_tabViewIndex = index; }

    QWidget *headerView();
    ProductHeaderView *productHeaderView() const { return m_productHeaderView; }
    // The failed state laid over the tab; nullptr before a load failed.
    NoInfoView *failedView() const { return m_failedView; }

    void setupData();
    QList<ShowInfoModel> loadPersonInfo();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    void setupNav();
    void legalPersonTapped();
    void storeTapped();
    template <class Form>
    void openByStatus(qint64 status, const QString &formId, const QString &pageId);
    void bankCardTapped();
    void showRefusal();
    void statesFailed();

    QPointer<QWidget> m_headerView;
    QPointer<ProductHeaderView> m_productHeaderView;
    QPointer<NoInfoView> m_failedView;
    UserAuthInfoModel m_userAuthInfoModel;
    QList<ShowInfoModel> m_data;
    QList<ShowInfoModel> m_personInfo;
    // A card was bound since the states were read: they no longer stand.
    bool m_statesOutdated = false;
    int m_tabViewIndex = 0;
};

#pragma once

#include "controls/ShowInfoModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

// The menu "修改现金密码": change with the old password, or reset by SMS code.
class UpdatePaymentPasswordListViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit UpdatePaymentPasswordListViewController(QWidget *parent = nullptr);

    // The sections in order: items1 ("我记得原现金密码"), items2 ("已忘记原现金密码").
    QList<QList<ShowInfoModel>> data();
    QList<ShowInfoModel> &items1();
    QList<ShowInfoModel> &items2();

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    enum class Road { OldPassword, Forgotten };
    // Asks account/checkPayword, then opens the screen of the road.
    void checkPayword(Road road);

    QList<ShowInfoModel> m_items1;
    QList<ShowInfoModel> m_items2;
    bool m_itemsBuilt = false;
};

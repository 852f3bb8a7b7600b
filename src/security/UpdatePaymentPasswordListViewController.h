#pragma once

#include "controls/ShowInfoModel.h"
#include "controls/MenuTableViewController.h"

#include <QList>

// The menu "修改现金密码": change with the old password, or reset by SMS code.
class UpdatePaymentPasswordListViewController : public MenuTableViewController
{
    Q_OBJECT
public:
    explicit UpdatePaymentPasswordListViewController(QWidget *parent = nullptr);

    // The sections in order: items1 ("我记得原现金密码"), items2 ("已忘记原现金密码").
    QList<QList<ShowInfoModel>> data() override;
    QList<ShowInfoModel> &items1();
    QList<ShowInfoModel> &items2();

protected:
    void viewDidLoad() override;

private:
    enum class Road { OldPassword, Forgotten };
    // Asks account/checkPayword, then opens the screen of the road.
    void checkPayword(Road road);

    QList<ShowInfoModel> m_items1;
    QList<ShowInfoModel> m_items2;
    bool m_itemsBuilt = false;
};

#pragma once

#include "controls/ShowInfoModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

// The settings menu of the me tab: the signed-in account on top, then the
// ways to the common problems, contact us and the about page.
class SettingViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit SettingViewController(QWidget *parent = nullptr);

    // The rows of section 1; section 0 holds the account row of the screen itself.
    QList<ShowInfoModel> &items1();

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    QList<ShowInfoModel> m_items1;
    bool m_itemsBuilt = false;
};

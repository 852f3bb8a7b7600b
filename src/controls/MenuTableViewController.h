#pragma once

#include "controls/ShowInfoModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

// A grouped menu: sections of rows described by ShowInfoModel, each drawn by
// a MenuRowCell of one height; a tap runs the row's operation block. Screens
// give their sections through data() and their row height; every index is
// checked, so a stale tap reaches nothing.
class MenuTableViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit MenuTableViewController(int rowHeight, QWidget *parent = nullptr);

    // The sections in order, built by the screen on first use.
    virtual QList<QList<ShowInfoModel>> data() = 0;

protected:
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    // The row at (section, row), or nothing when either is out of range.
    static const ShowInfoModel *rowAt(const QList<QList<ShowInfoModel>> &sections, int section, int row);

    int m_rowHeight;
};

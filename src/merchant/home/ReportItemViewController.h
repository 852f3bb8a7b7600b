#pragma once

#include "merchant/home/ReportPages.h"
#include "merchant/home/StatisticsModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

class ReportCell;

// The list of one period in the data options editor: the period's types,
// current period first, each placed row with its page and slot. Ticking
// places a type in the first free slot of the shared pages; unticking
// clears its slot.
class ReportItemViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    ReportItemViewController(int startIndex, int endCount, ReportPages *pages, QWidget *parent = nullptr);

    int startIndex() const { return m_startIndex; }
    int endCount() const { return m_endCount; }
    QList<StatisticsModel> dataList() const { return m_dataList; }
    // The row widgets after the rows were built (on first show).
    QList<ReportCell *> cells() const;

    void reportCellDidSelected(ReportCell *cell, int row, bool isSelected);

    static QString fullText() { return QStringLiteral("数据已填满，如要继续，请删除部分数据再添加"); }

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override { return 1; }
    int numberOfRowsInSection(int) override { return int(m_dataList.size()); }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int, int) override { return 50; }
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int) override { return 60; }

private:
    void refreshCells();

    int m_startIndex = 0;
    int m_endCount = 0;
    ReportPages *m_pages = nullptr;
    QList<StatisticsModel> m_dataList;
    QList<QPointer<ReportCell>> m_cells;
};

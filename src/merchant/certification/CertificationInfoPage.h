#pragma once

#include "controls/NoInfoView.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>
#include <QPair>
#include <QString>

class CellValueLabel;

// A read-only page of what was submitted for review: one row per field,
// filled from "auth/getMerchantAuthFullInfo". A failed load lays the failed
// state over the page, whose "重新加载" asks again.
class CertificationInfoPage : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit CertificationInfoPage(QWidget *parent = nullptr);

    // The failed state laid over the page; nullptr before a load failed.
    NoInfoView *failedView() const { return m_failedView; }

protected:
    // Adds a row: its title, the label's outlet name and the answer's key.
    CellValueLabel *addRow(const QString &title, const QString &outlet, const QString &key);
    void setupClear();
    void setupData();

    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;

private:
    void loadFailed();

    struct Row
    {
        QWidget *cell;
        CellValueLabel *label;
        QString key;
    };
    QList<Row> m_rows;
    QPointer<NoInfoView> m_failedView;
};

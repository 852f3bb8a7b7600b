#pragma once

#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPair>
#include <QString>

class CellValueLabel;

// A read-only page of what was submitted for review: one row per field,
// filled from "auth/getMerchantAuthFullInfo". A failed load leaves the
// values empty.
class CertificationInfoPage : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit CertificationInfoPage(QWidget *parent = nullptr);

protected:
    // Adds a row: its title, the label's outlet name and the answer's key.
    CellValueLabel *addRow(const QString &title, const QString &outlet, const QString &key);
    void setupClear();
    void setupData();

    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;

private:
    struct Row
    {
        QWidget *cell;
        CellValueLabel *label;
        QString key;
    };
    QList<Row> m_rows;
};

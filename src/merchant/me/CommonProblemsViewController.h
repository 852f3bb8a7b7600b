#pragma once

#include "ui/BaseTableViewController.h"

#include <QStringList>

// A fixed list of common questions; each opens the shared web page, which
// has no answer page to show yet.
class CommonProblemsViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit CommonProblemsViewController(QWidget *parent = nullptr);

    const QStringList &items();

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    QStringList m_items;
};

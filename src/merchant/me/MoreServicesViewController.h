#pragma once

#include "app/MoreServices.h"
#include "controls/NoInfoView.h"
#include "ui/BaseTableViewController.h"

#include <QPointer>

// "更多服务": one row per entry that the modules added to MoreServices, each
// opening its screen through the registry. With no entry yet the list shows
// the empty state.
class MoreServicesViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit MoreServicesViewController(QWidget *parent = nullptr);

    QList<MoreServiceEntry> entries() const { return m_entries; }
    NoInfoView *noView() const { return m_noView; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    QList<MoreServiceEntry> m_entries;
    QPointer<NoInfoView> m_noView;
};

#pragma once

#include "credit/personal/ProvinceModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

// "省份": the provinces, municipalities and regions in the order of the
// bundled list. A tap posts "province"; a place without a city step then
// goes back, any other opens its cities.
class ProvinceViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit ProvinceViewController(QWidget *parent = nullptr);

    // Loaded on first use.
    const QList<ProvinceModel> &provinces();
    // True for the seven places without a city step.
    static bool isMunicipalities(const QString &name);
    bool isMunicipalities(const QWidget *cell) const;

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    QList<ProvinceModel> m_provinces;
    bool m_loaded = false;
};

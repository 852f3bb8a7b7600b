#pragma once

#include "credit/personal/CityModel.h"
#include "credit/personal/ProvinceModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

// "城市": the cities of the province chosen in the province list. A tap
// posts "city" and goes back, without animation, past the province list to
// the screen below it.
class CityViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // The province list and this one lie above the screen to return to.
    static constexpr int kReturnDepth = 3;

    explicit CityViewController(QWidget *parent = nullptr);

    ProvinceModel province() const { return m_province; }
    void setProvince(const ProvinceModel &province) { m_province = province; }
    // Built on first use.
    const QList<CityModel> &cities();

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    ProvinceModel m_province;
    QList<CityModel> m_cities;
    bool m_built = false;
};

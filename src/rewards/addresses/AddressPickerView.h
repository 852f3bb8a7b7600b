#pragma once

#include "controls/PickerView.h"
#include "rewards/addresses/Address.h"

#include <QObject>

// The three columns of the area sheet (province, city, district) over the
// area tree, and the current choice in each. Not a view: it serves any
// picker it is handed to as data source and delegate, and keeps its choice
// from one opening of the sheet to the next. A level without entries shows
// one "-" row, which is then the choice of that column and of every column
// below it.
class AddressPickerView : public QObject, public PickerViewDataSource, public PickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kProvinceColumn = 0;
    static constexpr int kCityColumn = 1;
    static constexpr int kCountyColumn = 2;

    explicit AddressPickerView(QObject *parent = nullptr);

    // Fills the columns from the province list and chooses the first row of
    // each; an empty list leaves every column empty with no choice.
    AddressPickerView *initAddressArray(const AreaList &provinces);

    const AreaList &provinceArray() const { return m_provinceArray; }
    const AreaList &cityArray() const { return m_cityArray; }
    const AreaList &countyArray() const { return m_countyArray; }
    AddressPtr province() const { return m_province; }
    AddressPtr city() const { return m_city; }
    AddressPtr county() const { return m_county; }

    // A new placeholder node on every call: the name "-", nothing else.
    static AddressPtr noData();
    static bool isNoData(const AddressPtr &node);

    // The list a column shows (an empty one for any other column).
    const AreaList &column(int component) const;

    int numberOfComponentsInPickerView(PickerView *picker) override;
    int numberOfRowsInComponent(PickerView *picker, int component) override;
    QString titleForRow(PickerView *picker, int row, int component) override;
    QWidget *viewForRow(PickerView *picker, int row, int component, QWidget *reusingView) override;
    void didSelectRow(PickerView *picker, int row, int component) override;

private:
    // The city and district columns for a province, their first rows chosen.
    void fillCities(const AddressPtr &province);
    void fillCounties(const AddressPtr &city);

    AreaList m_provinceArray;
    AreaList m_cityArray;
    AreaList m_countyArray;
    AddressPtr m_province;
    AddressPtr m_city;
    AddressPtr m_county;
};

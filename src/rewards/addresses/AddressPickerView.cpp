/*
 * Keeps three area columns and the current choice in each, fed from a province list and served to
 * a picker as its data source and delegate. initAddressArray and every selection cascade downward
 * through fillCities and fillCounties, so a column is always refilled from the choice above it,
 * with a fresh "-" placeholder wherever a level has no children. A selection that changes a column
 * also reloads the picker's lower columns and selects their first row.
 */
#include "rewards/addresses/AddressPickerView.h"

#include "controls/ChoosePickerView.h"

#include <QLabel>

namespace {
const QString kNoDataName = QStringLiteral("-");
} // namespace

AddressPickerView::AddressPickerView(QObject *parent)
    : QObject(parent)
{
}

AddressPtr AddressPickerView::noData()
{
    // A fresh node on each call, so no two columns ever share one placeholder object.
    auto node = std::make_shared<Address>();
    node->name = kNoDataName;
    return node;
}

bool AddressPickerView::isNoData(const AddressPtr &node)
{
    // A null node also counts as no data, as the choices are after an empty province list.
    return !node || node->name == kNoDataName;
}

AddressPickerView *AddressPickerView::initAddressArray(const AreaList &provinces)
{
    m_provinceArray = provinces;
    m_cityArray.clear();
    m_countyArray.clear();
    // All choices are cleared before the new list, so no city or district from an earlier list
    // survives an empty one.
    m_province.reset();
    m_city.reset();
    m_county.reset();
    if (!m_provinceArray.isEmpty()) {
        m_province = m_provinceArray.constFirst();
        fillCities(m_province);
    }
    return this;
}

void AddressPickerView::fillCities(const AddressPtr &province)
{
    // A null province, or one without cities, puts a placeholder in both the city and the district
    // column.
    if (province && !province->sonAddress.isEmpty()) {
        m_cityArray = province->sonAddress;
        m_city = m_cityArray.constFirst();
        fillCounties(m_city);
        return;
    }
    m_cityArray = {noData()};
    m_city = m_cityArray.constFirst();
    m_countyArray = {noData()};
    m_county = m_countyArray.constFirst();
}

void AddressPickerView::fillCounties(const AddressPtr &city)
{
    // A placeholder city has no districts either.
    if (city && !city->sonAddress.isEmpty())
        m_countyArray = city->sonAddress;
    else
        m_countyArray = {noData()};
    // Safe: both branches above leave at least one entry in the list.
    m_county = m_countyArray.constFirst();
}

const AreaList &AddressPickerView::column(int component) const
{
    switch (component) {
    case kProvinceColumn:
        return m_provinceArray;
    case kCityColumn:
        return m_cityArray;
    case kCountyColumn:
        return m_countyArray;
    default: {
        // Made (and taken apart at exit) only once a wheel asks for it.
        static const AreaList noColumn;
        return noColumn;
    }
    }
}

int AddressPickerView::numberOfComponentsInPickerView(PickerView *)
{
    // Always three columns, even while the province list is empty.
    return 3;
}

int AddressPickerView::numberOfRowsInComponent(PickerView *, int component)
{
    return int(column(component).size());
}

QString AddressPickerView::titleForRow(PickerView *, int row, int component)
{
    const AreaList &list = column(component);
    // An out-of-range row gives empty text rather than failing.
    if (row < 0 || row >= list.size())
        return QString(QLatin1String(""));
    return list.at(row)->name;
}

QWidget *AddressPickerView::viewForRow(PickerView *picker, int row, int component, QWidget *reusingView)
{
    // The text is set only when the reusable view is a label; any other view comes back unchanged.
    QWidget *view = ChoosePickerView::showReusingView(reusingView);
    if (auto *label = qobject_cast<QLabel *>(view))
        label->setText(titleForRow(picker, row, component));
    return view;
}

void AddressPickerView::didSelectRow(PickerView *picker, int row, int component)
{
    const AreaList &list = column(component);
    // A row outside the column is ignored, and the choice stays as it was.
    if (row < 0 || row >= list.size())
        return;
    const AddressPtr chosen = list.at(row);
    switch (component) {
    case kProvinceColumn:
        m_province = chosen;
        fillCities(m_province);
        if (picker) {
            // Each column is reloaded before its first row is selected, so the picker shows the
            // lists fillCities has just replaced.
            picker->reloadComponent(kCityColumn);
            picker->selectRow(0, kCityColumn, true);
            picker->reloadComponent(kCountyColumn);
            picker->selectRow(0, kCountyColumn, true);
        }
        break;
    case kCityColumn:
        m_city = chosen;
        fillCounties(m_city);
        if (picker) {
            picker->reloadComponent(kCountyColumn);
            picker->selectRow(0, kCountyColumn, true);
        }
        break;
    case kCountyColumn:
        // A district has nothing below it, so only its own choice changes.
        m_county = chosen;
        break;
    default:
        break;
    }
}

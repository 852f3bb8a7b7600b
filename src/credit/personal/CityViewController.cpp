/*
 * Lists the cities of the chosen province. cities() reads the list from m_province.sub through
 * SchoolData::namedEntries on its first call and caches it, so setProvince must come before the
 * table first asks for rows; a later setProvince does not rebuild the list. A tap on a valid row
 * posts the city under kCityModelKey and pops to kReturnDepth.
 */
#include "credit/personal/CityViewController.h"

#include "credit/CreditScreens.h"
#include "credit/personal/ProfessionCell.h"
#include "credit/personal/SchoolData.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"

CityViewController::CityViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("CityViewController"));
}

void CityViewController::viewDidLoad()
{
    setTitle(QStringLiteral("城市"));
    BaseTableViewController::viewDidLoad();
}

const QList<CityModel> &CityViewController::cities()
{
    if (!m_built) {
        m_built = true;
        for (const QJsonValue &entry : SchoolData::namedEntries(m_province.sub))
            m_cities.append(CityModel::cityWithDict(entry.toObject()));
    }
    return m_cities;
}

int CityViewController::numberOfRowsInSection(int)
{
    return int(cities().size());
}

QWidget *CityViewController::cellForRowAtIndexPath(int, int row)
{
    // value(row) gives an empty city for a row out of range instead of failing.
    return new ProfessionCell(cities().value(row).name);
}

void CityViewController::didSelectRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= cities().size())
        return;
    NotificationCenter::post(CreditScreens::kCityNotification,
                             QVariantMap{{CreditScreens::kCityModelKey, QVariant::fromValue(cities().at(row))}});
    // The province list leaves with this one: back to the screen under it.
    if (NavigationStack *stack = navigationController())
        stack->popToDepth(kReturnDepth, false);
}

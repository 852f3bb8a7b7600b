#include "credit/personal/ProvinceViewController.h"

#include "app/CommonHelp.h"
#include "credit/personal/CityViewController.h"
#include "credit/CreditScreens.h"
#include "credit/personal/ProfessionCell.h"
#include "credit/personal/SchoolData.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"

#include <QLabel>

ProvinceViewController::ProvinceViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("ProvinceViewController"));
}

void ProvinceViewController::viewDidLoad()
{
    setTitle(QStringLiteral("省份"));
    BaseTableViewController::viewDidLoad();
}

bool ProvinceViewController::isMunicipalities(const QString &name)
{
    static const QStringList places{QStringLiteral("北京市"), QStringLiteral("天津市"), QStringLiteral("上海市"),
                                    QStringLiteral("重庆市"), QStringLiteral("香港"),   QStringLiteral("澳门"),
                                    QStringLiteral("台湾")};
    return places.contains(name);
}

bool ProvinceViewController::isMunicipalities(const QWidget *cell) const
{
    const auto *row = qobject_cast<const ProfessionCell *>(cell);
    return row && isMunicipalities(row->textLabel()->text());
}

const QList<ProvinceModel> &ProvinceViewController::provinces()
{
    if (!m_loaded) {
        m_loaded = true;
        for (const QJsonValue &entry : SchoolData::namedEntries(SchoolData::resource(QStringLiteral("school-area")).array()))
            m_provinces.append(ProvinceModel::provinceWithDict(entry.toObject()));
    }
    return m_provinces;
}

int ProvinceViewController::numberOfRowsInSection(int)
{
    return int(provinces().size());
}

QWidget *ProvinceViewController::cellForRowAtIndexPath(int, int row)
{
    const QString name = provinces().value(row).name;
    return new ProfessionCell(name, !isMunicipalities(name));
}

void ProvinceViewController::didSelectRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= provinces().size())
        return;
    const ProvinceModel province = provinces().at(row);
    NotificationCenter::post(CreditScreens::kProvinceNotification,
                             QVariantMap{{CreditScreens::kProvinceModelKey, QVariant::fromValue(province)}});
    if (isMunicipalities(province.name)) {
        if (NavigationStack *stack = navigationController())
            stack->popViewControllerAnimated(true);
        return;
    }
    CommonHelp::pushRegistered<CityViewController>(this, CommonHelp::kClassNames, CreditScreens::kCityViewController,
                                                   [&](CityViewController *cities) { cities->setProvince(province); });
}

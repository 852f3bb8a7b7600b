#include "credit/personal/PersonalDataViewController.h"

#include "app/CommonHelp.h"
#include "credit/CreditScreens.h"
#include "credit/personal/DegreeCell.h"
#include "credit/personal/InstituteViewController.h"
#include "credit/personal/SchoolViewController.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NotificationCenter.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

namespace {
const QString kChoose = QStringLiteral("请选择");

DegreeCell *row(const QString &objectName, const QString &title)
{
    auto *cell = new DegreeCell;
    cell->setObjectName(objectName);
    cell->setTitle(title);
    ViewExtension::fillBackground(cell, Palette::color(Palette::white));
    FormBuilder::keep(cell);
    return cell;
}
} // namespace

PersonalDataViewController::PersonalDataViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("PersonalDataViewController"));
}

void PersonalDataViewController::viewDidLoad()
{
    setTitle(QStringLiteral("个人资料"));
    m_areaRow = row(QStringLiteral("areaRow"), QStringLiteral("所在地区"));
    m_schoolRow = row(QStringLiteral("schoolRow"), QStringLiteral("学校"));
    m_instituteRow = row(QStringLiteral("instituteRow"), QStringLiteral("院系"));
    showChoices();
    connect(NotificationCenter::defaultCenter(), &NotificationCenter::postedWithInfo, this,
            &PersonalDataViewController::posted);
    BaseTableViewController::viewDidLoad();
}

QWidget *PersonalDataViewController::cellForRowAtIndexPath(int, int r)
{
    return r == 0 ? m_areaRow : r == 1 ? m_schoolRow : m_instituteRow;
}

int PersonalDataViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

void PersonalDataViewController::posted(const QString &name, const QVariantMap &userInfo)
{
    using namespace CreditScreens;
    if (name == kProvinceNotification) {
        m_province = userInfo.value(kProvinceModelKey).value<ProvinceModel>();
        m_city.reset();
        m_school.clear();
        m_institute.clear();
    } else if (name == kCityNotification) {
        m_city = userInfo.value(kCityModelKey).value<CityModel>();
        m_school.clear();
        m_institute.clear();
    } else if (name == kSchoolNotification) {
        m_school = userInfo.value(kSchoolNameKey).toString();
        m_institute.clear();
    } else if (name == kInstituteNotification) {
        m_institute = userInfo.value(kInstituteNameKey).toString();
    } else {
        return;
    }
    showChoices();
}

void PersonalDataViewController::showChoices()
{
    QString area = m_province ? m_province->name : kChoose;
    if (m_city)
        area += u' ' + m_city->name;
    m_areaRow->setAccount(area);
    m_schoolRow->setAccount(m_school.isEmpty() ? kChoose : m_school);
    m_instituteRow->setAccount(m_institute.isEmpty() ? kChoose : m_institute);
}

void PersonalDataViewController::didSelectRowAtIndexPath(int, int r)
{
    using namespace CreditScreens;
    if (r == 0) {
        CommonHelp::pushRegistered(this, CommonHelp::kClassNames, kProvinceViewController);
        return;
    }
    if (r == 1) {
        if (!m_province) {
            LoadingOverlay::showInfo(QStringLiteral("请先选择所在地区"));
            return;
        }
        CommonHelp::pushRegistered<SchoolViewController>(this, CommonHelp::kClassNames, kSchoolViewController,
                                                         [this](SchoolViewController *schools) {
                                                             schools->setProvinceModel(*m_province);
                                                             if (m_city)
                                                                 schools->setCityModel(*m_city);
                                                         });
        return;
    }
    if (m_school.isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("请先选择学校"));
        return;
    }
    CommonHelp::pushRegistered<InstituteViewController>(
        this, CommonHelp::kClassNames, kInstituteViewController, [this](InstituteViewController *institutes) { institutes->setSchoolName(m_school); });
}

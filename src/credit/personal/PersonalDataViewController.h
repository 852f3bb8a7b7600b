#pragma once

#include "credit/personal/CityModel.h"
#include "credit/personal/ProvinceModel.h"
#include "ui/BaseTableViewController.h"

#include <optional>

class DegreeCell;

// "个人资料": the school data a customer fills in through the choosers:
// the province (and city), the school and the department. Each row opens
// its chooser and shows what the chooser posted; a later row needs the one
// before it.
class PersonalDataViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit PersonalDataViewController(QWidget *parent = nullptr);

    DegreeCell *areaRow() const { return m_areaRow; }
    DegreeCell *schoolRow() const { return m_schoolRow; }
    DegreeCell *instituteRow() const { return m_instituteRow; }

protected:
    void viewDidLoad() override;
    int numberOfRowsInSection(int section) override { Q_UNUSED(section) return 3; }
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    void posted(const QString &name, const QVariantMap &userInfo);
    void showChoices();

    std::optional<ProvinceModel> m_province;
    std::optional<CityModel> m_city;
    QString m_school;
    QString m_institute;
    DegreeCell *m_areaRow = nullptr;
    DegreeCell *m_schoolRow = nullptr;
    DegreeCell *m_instituteRow = nullptr;
};

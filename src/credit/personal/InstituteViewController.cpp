#include "credit/personal/InstituteViewController.h"

#include "credit/CreditScreens.h"
#include "credit/personal/ProfessionCell.h"
#include "credit/personal/SchoolData.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"
#include "ui/TableView.h"

#include <QJsonObject>
#include <QLabel>

InstituteViewController::InstituteViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("InstituteViewController"));
}

void InstituteViewController::viewDidLoad()
{
    setTitle(QStringLiteral("院系"));
    BaseTableViewController::viewDidLoad();
}

const QList<InstituteModel> &InstituteViewController::institutes()
{
    if (!m_loaded) {
        m_loaded = true;
        const QJsonObject bySchool = SchoolData::resource(QStringLiteral("school-institute")).object();
        for (const QJsonValue &entry : SchoolData::namedEntries(bySchool.value(m_schoolName).toArray()))
            m_institutes.append(InstituteModel::nameWithDict(entry.toObject()));
    }
    return m_institutes;
}

int InstituteViewController::numberOfRowsInSection(int)
{
    return int(institutes().size());
}

QWidget *InstituteViewController::cellForRowAtIndexPath(int, int row)
{
    return new ProfessionCell(institutes().value(row).name);
}

void InstituteViewController::didSelectRowAtIndexPath(int section, int row)
{
    auto *cell = qobject_cast<ProfessionCell *>(tableView()->cellForRow(section, row));
    if (!cell)
        return;
    NotificationCenter::post(CreditScreens::kInstituteNotification,
                             QVariantMap{{CreditScreens::kInstituteNameKey, cell->textLabel()->text()}});
    if (NavigationStack *stack = navigationController())
        stack->popViewControllerAnimated(true);
}

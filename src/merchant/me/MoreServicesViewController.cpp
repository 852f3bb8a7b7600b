/*
 * Lists the entries that MoreServices holds as one table section, one row per entry. Tapping a row
 * pushes the entry's screen through the registry by its storyboard and identifier. When there are
 * no entries, an empty-state view covers the whole screen and follows its size.
 */
#include "merchant/me/MoreServicesViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "controls/ShowInfoModel.h"
#include "controls/MenuRowCell.h"
#include "ui/BaseDarkLabel.h"
#include "ui/Metrics.h"

MoreServicesViewController::MoreServicesViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("MoreServicesViewController"));
}

void MoreServicesViewController::viewDidLoad()
{
    setTitle(QStringLiteral("更多服务"));
    // The entries are copied once per load, so entries added to MoreServices afterwards only
    // appear in a newly built screen.
    m_entries = MoreServices::entries();
    BaseTableViewController::viewDidLoad();
    for (const MoreServiceEntry &entry : std::as_const(m_entries)) {
        // The prepare hook is optional; each one runs once per load, in list order.
        if (entry.prepare)
            entry.prepare();
    }
    if (m_entries.isEmpty()) {
        // The empty list's look, with a text of its own.
        m_noView = NoInfoView::viewFromXibWithNoDataType(-1, this);
        m_noView->setObjectName(QStringLiteral("noView"));
        m_noView->setIconName(QStringLiteral("gengduo"));
        m_noView->lbl_Title()->setText(QStringLiteral("暂无更多服务"));
        m_noView->setGeometry(rect());
        m_noView->show();
        m_noView->raise();
    }
}

void MoreServicesViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    if (m_noView)
        m_noView->setGeometry(rect());
}

int MoreServicesViewController::numberOfRowsInSection(int)
{
    return int(m_entries.size());
}

QWidget *MoreServicesViewController::cellForRowAtIndexPath(int, int row)
{
    // An index outside the copied list gets no cell.
    if (row < 0 || row >= m_entries.size())
        return nullptr;
    const MoreServiceEntry &entry = m_entries.at(row);
    // The cell has no tap action of its own; taps arrive through didSelectRowAtIndexPath.
    return new MenuRowCell(ShowInfoModel::initWithTitle(entry.title, entry.iconNamed));
}

int MoreServicesViewController::heightForRowAtIndexPath(int, int)
{
    return Metrics::formRowHeight;
}

void MoreServicesViewController::didSelectRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= m_entries.size())
        return;
    const MoreServiceEntry &entry = m_entries.at(row);
    CommonHelp::pushRegistered(this, entry.storyboard, entry.identifier);
}

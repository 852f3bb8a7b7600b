#include "credit/repayment/RebateViewController.h"

#include "credit/repayment/RebateCell.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TableView.h"

RebateViewController::RebateViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("RebateViewController"));
    // Voucher rows are costly: beyond the first screenful they are made on
    // the next turns of the event loop, however few they are.
    tableView()->setRowsAtOnce(0);
}

void RebateViewController::viewDidLoad()
{
    setTitle(QStringLiteral("抵扣券"));
    // The last flagged voucher is the choice; none flagged, no choice.
    if (m_redModels) {
        for (qsizetype i = 0; i < m_redModels->size(); ++i) {
            if (m_redModels->at(i).isChoose())
                m_redModel = i;
        }
    }
    BaseTableViewController::viewDidLoad();
    // The cards are set apart by the gap under each, not by lines (the
    // lines of the rows just built take the colour too).
    tableView()->setSeparatorColor(Palette::color(Palette::background));
}

void RebateViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    if (m_rebateListBlcok)
        m_rebateListBlcok(redModel());
}

std::optional<RedPacketModel> RebateViewController::redModel() const
{
    if (!m_redModel || !m_redModels || *m_redModel < 0 || *m_redModel >= m_redModels->size())
        return std::nullopt;
    return m_redModels->at(*m_redModel);
}

int RebateViewController::voucherCount() const
{
    return m_redModels ? int(m_redModels->size()) : 0;
}

int RebateViewController::numberOfRowsInSection(int)
{
    return voucherCount() + 1;
}

QWidget *RebateViewController::cellForRowAtIndexPath(int, int row)
{
    if (row == 0)
        return RebateCell::noVoucherCell();
    auto *cell = RebateCell::viewFromXib();
    if (row - 1 < voucherCount())
        cell->setRedModel(m_redModels->at(row - 1));
    return cell;
}

int RebateViewController::heightForRowAtIndexPath(int, int)
{
    return RebateCell::kRowHeight;
}

RebateCell *RebateViewController::cellAt(int row) const
{
    if (row < 1)
        return nullptr;
    return qobject_cast<RebateCell *>(tableView()->cellForRow(0, row));
}

void RebateViewController::didSelectRowAtIndexPath(int, int row)
{
    // One choice per chooser: a second tap while it leaves changes nothing.
    if (m_closing || row < 0 || row > voucherCount())
        return;
    if (m_redModels) {
        for (RedPacketModel &red : *m_redModels)
            red.setChoose(false);
    }
    if (row == 0) {
        m_redModel.reset();
    } else {
        (*m_redModels)[row - 1].setChoose(true);
        m_redModel = row - 1;
    }
    // The tick moves on the rows made so far while the chooser slides away
    // (a row still to be made reads the choice as it is now).
    for (int i = 0; i < voucherCount(); ++i) {
        auto *cell = qobject_cast<RebateCell *>(tableView()->madeCellForRow(0, i + 1));
        if (cell && cell->redModel().isChoose() != m_redModels->at(i).isChoose())
            cell->setRedModel(m_redModels->at(i));
    }
    m_closing = true;
    if (NavigationStack *stack = navigationController())
        stack->popViewControllerAnimated(true);
}

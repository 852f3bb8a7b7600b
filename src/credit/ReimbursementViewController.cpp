/*
 * Gives the repayment screen its registry name as its object name, and sets its title before the
 * base table setup runs.
 */
#include "credit/ReimbursementViewController.h"

#include "credit/CreditScreens.h"

ReimbursementViewController::ReimbursementViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(CreditScreens::kReimbursementVC);
}

void ReimbursementViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我要还款"));
    BaseTableViewController::viewDidLoad();
}

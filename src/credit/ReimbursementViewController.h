/*
 * The repayment screen, a table screen that holds its own copy of the bill it repays.
 */
#pragma once

#include "net/BillModel.h"
#include "ui/BaseTableViewController.h"

// "我要还款": repays one or more instalments of one bill.
class ReimbursementViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit ReimbursementViewController(QWidget *parent = nullptr);

    const BillModel &billModel() const { return m_billModel; }
    void setBillModel(const BillModel &bill) { m_billModel = bill; }

protected:
    void viewDidLoad() override;

private:
    // setBillModel assigns a copy, so the caller's later changes to its bill do not reach this
    // screen.
    BillModel m_billModel;
};

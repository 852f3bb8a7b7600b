/*
 * A certification info page holding four value labels for the store's name, telephone, register
 * and address, handed out through getters so other code can fill them; the labels start null and
 * the page's load step is overridden.
 */
#pragma once

#include "merchant/certification/CertificationInfoPage.h"

// What was submitted for the store, shown while it is under review.
class StoreUpdateViewController : public CertificationInfoPage
{
    Q_OBJECT
public:
    explicit StoreUpdateViewController(QWidget *parent = nullptr);

    CellValueLabel *lbl_Name() const { return m_lblName; }
    CellValueLabel *lbl_Telephone() const { return m_lblTelephone; }
    CellValueLabel *lbl_Register() const { return m_lblRegister; }
    CellValueLabel *lbl_Address() const { return m_lblAddress; }

protected:
    void viewDidLoad() override;

private:
    CellValueLabel *m_lblName = nullptr;
    CellValueLabel *m_lblTelephone = nullptr;
    CellValueLabel *m_lblRegister = nullptr;
    CellValueLabel *m_lblAddress = nullptr;
};

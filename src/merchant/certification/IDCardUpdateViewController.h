#pragma once

#include "merchant/certification/CertificationInfoPage.h"

// What was submitted for the legal person, shown while it is under review.
class IDCardUpdateViewController : public CertificationInfoPage
{
    Q_OBJECT
public:
    explicit IDCardUpdateViewController(QWidget *parent = nullptr);

    CellValueLabel *lbl_Name() const { return m_lblName; }
    CellValueLabel *lbl_IDCard() const { return m_lblIDCard; }
    CellValueLabel *lbl_Telephone() const { return m_lblTelephone; }

protected:
    void viewDidLoad() override;

private:
    CellValueLabel *m_lblName = nullptr;
    CellValueLabel *m_lblIDCard = nullptr;
    CellValueLabel *m_lblTelephone = nullptr;
};

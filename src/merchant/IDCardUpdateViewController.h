#pragma once

#include "merchant/CertificationInfoPage.h"

// What was submitted for the legal person, shown while it is under review.
class IDCardUpdateViewController : public CertificationInfoPage
{
    Q_OBJECT
public:
    explicit IDCardUpdateViewController(QWidget *parent = nullptr);

    CellValueLabel *lbl_Name = nullptr;
    CellValueLabel *lbl_IDCard = nullptr;
    CellValueLabel *lbl_Telephone = nullptr;

protected:
    void viewDidLoad() override;
};

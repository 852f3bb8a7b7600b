#pragma once

#include "merchant/CertificationInfoPage.h"

// What was submitted for the store, shown while it is under review.
class StoreUpdateViewController : public CertificationInfoPage
{
    Q_OBJECT
public:
    explicit StoreUpdateViewController(QWidget *parent = nullptr);

    CellValueLabel *lbl_Name = nullptr;
    CellValueLabel *lbl_Telephone = nullptr;
    CellValueLabel *lbl_Register = nullptr;
    CellValueLabel *lbl_Address = nullptr;

protected:
    void viewDidLoad() override;
};

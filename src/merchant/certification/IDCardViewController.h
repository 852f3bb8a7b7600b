#pragma once

#include "merchant/certification/CertificationForm.h"

class BaseButton;
class BaseTextField;

// The legal person's form ("法人信息"): name, ID-card number, a contact
// phone, and photos of the card's front and back and of the person holding
// it. Opened for a first submission and after a refusal that may be mended.
class IDCardViewController : public CertificationForm
{
    Q_OBJECT
public:
    static constexpr int kNameCap = 10;
    static constexpr int kIDCardCap = 18;

    explicit IDCardViewController(QWidget *parent = nullptr);

    BaseTextField *txt_Name() const { return m_txtName; }
    BaseTextField *txt_IDCard() const { return m_txtIDCard; }
    BaseTextField *lbl_UserPhone() const { return m_lblUserPhone; }
    BaseButton *btn_Front() const { return m_btnFront; }
    BaseButton *btn_Reverse() const { return m_btnReverse; }
    BaseButton *btn_Hold() const { return m_btnHold; }

    // Side of one photo slot: three fit across the screen.
    static int photoSide();

    void validateConfrim() override;
    void btn_ConfirmClick() override;

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    void setupUI();
    void setupEvent();

    QWidget *m_rows[3] = {};
    QWidget *m_photoTitleRow = nullptr;
    QWidget *m_photoRow = nullptr;

    BaseTextField *m_txtName = nullptr;
    BaseTextField *m_txtIDCard = nullptr;
    BaseTextField *m_lblUserPhone = nullptr;
    BaseButton *m_btnFront = nullptr;
    BaseButton *m_btnReverse = nullptr;
    BaseButton *m_btnHold = nullptr;
};

#pragma once

#include "merchant/certification/CertificationForm.h"
#include "merchant/certification/PlaceModel.h"

#include <optional>

class BaseButton;
class BaseTextField;
class QPlainTextEdit;

// The store's form ("商铺信息"): name, phone, registration number, the
// typed address, a photo of the business licence, and the shop's position
// picked on the map. Opened for a first submission and after a refusal that
// may be mended.
class StoreInformationViewController : public CertificationForm
{
    Q_OBJECT
public:
    static constexpr int kNameCap = 10;
    static constexpr int kPhoneCap = 11;
    static constexpr int kMapRowHeight = 60;

    explicit StoreInformationViewController(QWidget *parent = nullptr);

    BaseTextField *txt_Name() const { return m_txtName; }
    BaseTextField *txt_Phone() const { return m_txtPhone; }
    BaseTextField *txt_Register() const { return m_txtRegister; }
    BaseTextField *txt_Address() const { return m_txtAddress; }
    QPlainTextEdit *txt_mapAddress() const { return m_txtMapAddress; }
    BaseButton *btn_Photo() const { return m_btnPhoto; }
    // The place picked on the map; none until the merchant picks one.
    const std::optional<PlaceModel> &placeModel() const { return m_placeModel; }

    static int photoSide();

    void validateConfrim() override;
    void btn_ConfirmClick() override;
    // What the map picker hands back.
    void setPlace(const PlaceModel &place);

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override { return 3; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    void setupUI();
    void setupEvent();
    // Opens the map when the location service may be used; otherwise says
    // how to allow it.
    void openMapIfAllowed();

    QWidget *m_rows[4] = {};
    QWidget *m_photoTitleRow = nullptr;
    QWidget *m_photoRow = nullptr;
    QWidget *m_mapRow = nullptr;
    std::optional<PlaceModel> m_placeModel;

    BaseTextField *m_txtName = nullptr;
    BaseTextField *m_txtPhone = nullptr;
    BaseTextField *m_txtRegister = nullptr;
    BaseTextField *m_txtAddress = nullptr;
    QPlainTextEdit *m_txtMapAddress = nullptr;
    BaseButton *m_btnPhoto = nullptr;
};

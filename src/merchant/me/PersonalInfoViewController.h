#pragma once

#include "controls/ImagePickerController.h"
#include "net/MerchantModel.h"
#include "ui/BaseTableViewController.h"

#include <QImage>
#include <QPointer>

class BaseButton;
class MenuRowCell;
class PhotoViewController;
class QLabel;

// "商家资料": the merchant's picture (tap: a new one through the photo
// sheet), name (tap: the one-field editor), masked phone number, the login
// password, cash password and gesture lock, and sign-out. A sub-merchant has
// no cash-password row.
class PersonalInfoViewController : public BaseTableViewController, public ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    explicit PersonalInfoViewController(QWidget *parent = nullptr);

    const MerchantModel &merchantModel() const { return m_merchantModel; }
    QLabel *headerImageView() const { return m_headerImageView; }
    QLabel *lbl_NickName() const;
    QLabel *lbl_Phone() const;
    BaseButton *btn_LoginOut() const { return m_loginOut; }
    // The photo sheet, made once per profile.
    PhotoViewController *photoAlert();

    void uploadWithImage(const QImage &image);
    void btn_LoginOutClick();

    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                            const PickedMediaInfo &info) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSectionsInTableView() override { return 3; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    enum class Row { Name, Phone, LoginPassword, CashPassword, Gesture };
    // The rows of section 1 for this merchant, in order.
    QList<Row> rows() const;
    void setupData();

    MerchantModel m_merchantModel;
    QWidget *m_avatarRow = nullptr;
    QLabel *m_headerImageView = nullptr;
    MenuRowCell *m_rowCells[5] = {};
    QWidget *m_loginOutRow = nullptr;
    BaseButton *m_loginOut = nullptr;
    QPointer<PhotoViewController> m_photoAlert;
};

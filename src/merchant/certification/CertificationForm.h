#pragma once

#include "controls/ImagePickerController.h"
#include "net/UserAuthInfoModel.h"
#include "ui/BaseTableViewController.h"

#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QPointer>

#include "ui/BaseButton.h"
class BaseTextField;
#include "controls/PhotoViewController.h"
class QLineEdit;

// What the legal-person and store forms share: the floating submit button,
// the photo slots with their dashed frames and the photo sheet, the refusal
// header, the typing limits, and the submission that pops back to the tab.
class CertificationForm : public BaseTableViewController, public ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kFooterHeight = 90;
    static constexpr int kLeaveDelayMs = 1000;

    explicit CertificationForm(QWidget *parent = nullptr);

    // Passed in by the certification tab.
    const UserAuthInfoModel &userAuthInfoModel() const { return m_userAuthInfoModel; }
    void setUserAuthInfoModel(const UserAuthInfoModel &model) { m_userAuthInfoModel = model; }

    BaseButton *btn_Confirm() const { return m_btnConfirm; }
    // The photo button last tapped: it receives the next picked photo.
    BaseButton *selectedButton() const { return m_selectedButton; }
    void setSelectedButton(BaseButton *button) { m_selectedButton = button; }
    QWidget *footerView();
    PhotoViewController *photoAlert();

    // The photo a slot holds (null until one is picked).
    QImage photoOf(const BaseButton *button) const { return m_photos.value(button); }
    // A slot is filled once it is in the selected state.
    static bool isFilled(const BaseButton *button);

    virtual void validateConfrim() = 0;
    virtual void btn_ConfirmClick() = 0;

    void btn_AddPhotoClick(BaseButton *button);
    void setButtonImage(const QImage &image);

    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                            const PickedMediaInfo &info) override;

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

    // An empty photo slot of the given side with its caption and dashed frame.
    BaseButton *photoButton(const QString &objectName, const QString &caption, int side);
    // A form row holding a text field; capped fields take at most `cap` characters.
    QWidget *fieldRow(const QString &title, BaseTextField *field, int cap = 0);
    // The refusal header for state 2 (with its reason), else nothing.
    QWidget *refusalHeader(qint64 state, const QString &reason);
    double refusalHeaderHeight(qint64 state) const;
    // The photos as upload text (JPEG at the lowest quality, base64).
    static QString encodedPhoto(const QImage &image);

    // Sends the form; a plain success says "资料提交成功！" and pops back to
    // the tab a second later. Anything else leaves the form as it is.
    void submit(const QString &path, const QJsonObject &params);

private:
    void placeFooter();

    QPointer<QWidget> m_footerView;
    QPointer<PhotoViewController> m_photoAlert;
    QPointer<QWidget> m_refusalHeader;
    QHash<const BaseButton *, QImage> m_photos;
    UserAuthInfoModel m_userAuthInfoModel;
    QPointer<BaseButton> m_selectedButton;

    BaseButton *m_btnConfirm = nullptr;
};

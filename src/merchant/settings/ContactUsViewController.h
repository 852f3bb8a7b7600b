#pragma once

#include "controls/ImagePickerController.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

class BaseButton;
class BaseLabel;
class JYWResponse;
class NoInfoView;
class BaseTextField;
class QPlainTextEdit;
class QPushButton;
class QScrollArea;

// "联系我们": the service's customer-service channels with a call on the
// telephone row, and a feedback form (a text, up to five photos and a
// contact detail) sent to the merchant server. Channels that could not be
// read give their place to the failed state, whose "重新加载" asks again.
class ContactUsViewController : public BaseTableViewController, public ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    explicit ContactUsViewController(QWidget *parent = nullptr);

    BaseLabel *lbl_WeChatID() const { return m_lblWeChatID; }
    BaseLabel *lbl_QQ() const { return m_lblQQ; }
    BaseLabel *lbl_Telphone() const { return m_lblTelphone; }
    BaseLabel *lbl_WortTime() const { return m_lblWortTime; }
    QPlainTextEdit *txt_Advice() const { return m_txtAdvice; }
    BaseTextField *txt_Contact() const { return m_txtContact; }
    BaseButton *btn_Submit() const { return m_btnSubmit; }
    QScrollArea *photoView() const { return m_photoView; }

    QPushButton *btn_AddPhoto();
    // One button per chosen photo, in the order chosen.
    const QList<QPushButton *> &photoArray() const { return m_photoArray; }

    static constexpr int kMaxPhotos = 5;
    static constexpr int kContactCap = 30;
    static constexpr int kPhotoStripHeight = 60;
    static constexpr int kTelephoneRow = 2;
    static constexpr int kChannelRows = 4;

    // The failed state in the channels' place; nullptr before a load failed.
    NoInfoView *failedView() const;

    // The number the telephone row dials: the "phone" of the last answer,
    // when it holds only digits, "+", "-" and spaces (and at least one
    // digit); empty otherwise, and then the row does nothing.
    QString dialableNumber() const;
    // The call address for a number of that kind ("tel:" and the number
    // without spaces); empty for any other text.
    static QUrl telephoneUrl(const QString &number);

    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                            const PickedMediaInfo &info) override;

public slots:
    void btn_AddPhotoClick();
    void btn_SubmitClick();

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    void setupClear();
    void setupUI();
    void setupData();
    void channelsArrived(const JYWResponse &response);
    void channelsFailed();
    void setupEvent();
    void setButtonImage(const QImage &image);
    void btn_RemoveClick(QPushButton *photo);
    void setImageViewFrame();
    void callTelephone();
    QWidget *adviceView();

    QWidget *m_channelRows[kChannelRows] = {};
    QPointer<NoInfoView> m_failedView;
    bool m_channelsFailed = false;
    QWidget *m_adviceRow = nullptr;
    QWidget *m_contactRow = nullptr;
    QWidget *m_submitRow = nullptr;
    QWidget *m_photoContent = nullptr;
    QPointer<QPushButton> m_addPhoto;
    QList<QPushButton *> m_photoArray;
    QPointer<QWidget> m_adviceView;
    QString m_phone;

    BaseLabel *m_lblWeChatID = nullptr;
    BaseLabel *m_lblQQ = nullptr;
    BaseLabel *m_lblTelphone = nullptr;
    BaseLabel *m_lblWortTime = nullptr;
    QPlainTextEdit *m_txtAdvice = nullptr;
    BaseTextField *m_txtContact = nullptr;
    BaseButton *m_btnSubmit = nullptr;
    QScrollArea *m_photoView = nullptr;
};

#pragma once

#include "controls/HZNPasswordInputView.h"
#include "credit/scan/InstallmentDetailView.h"
#include "credit/scan/InstallmentModel.h"
#include "net/MerchantModel.h"
#include "ui/ViewController.h"

#include <QMetaObject>
#include <QPixmap>
#include <QPointer>

#include <functional>
#include <optional>

class BaseButton;
class JYWResponse;
class QLabel;
class QLineEdit;
class QScrollArea;
class QVariantAnimation;

// Pays the shop whose code the scanner has just read, by instalments: the
// shop, the credit still available (as the amount's placeholder), the amount
// on the number pad, a plan from the plan sheet, the cash password on the
// password sheet, then "opi/applyInstallment" to the instalment server and
// the success page. Amounts are whole fen.
class InstallmentViewController : public ViewController, public InstallmentDetailDelegate, public HZNPasswordInputDelegate
{
    Q_OBJECT
public:
    // Heights of the fixed blocks of the page; the gap above the hint takes
    // what is left above the number pad, but never less than
    // kInfoTopMinimum while the pad is up.
    static constexpr int kShopInfoHeight = 180;
    static constexpr int kInfoHeight = 20;
    static constexpr int kBottomViewHeight = 100;
    static constexpr int kInfoBottomGap = 15;
    static constexpr int kInfoTopMinimum = 50;

    explicit InstallmentViewController(QWidget *parent = nullptr);
    ~InstallmentViewController() override;

    // The scanned merchant code, set before the screen is shown.
    QString qrCode() const { return m_qrCode; }
    void setQrCode(const QString &code) { m_qrCode = code; }

    // The gap above the hint for a screen of height H with the keyboard of
    // height k up (keyboardUp) or down.
    static int infoTop(int screenHeight, int keyboardHeight, bool keyboardUp);

    // What the answers left: the available amount in fen, the scanned shop,
    // the plan and price of the current attempt.
    std::optional<qint64> opiInfoMoney() const { return m_opiInfoMoney; }
    std::optional<MerchantModel> merchantModel() const { return m_merchantModel; }
    // What the merchant is told when the scanned shop's record could not be read.
    static QString noShopText() { return QStringLiteral("未能获取商户信息，请重新扫码"); }
    // What the payment says when the credit it is checked against could not
    // be read, with "重新读取".
    static QString noCreditText() { return QStringLiteral("可用额度读取失败，无法付款，请重新读取"); }
    std::optional<InstallmentModel> installmentModel() const { return m_installmentModel; }
    std::optional<qint64> installmentMoney() const { return m_installmentMoney; }
    InstallmentDetailView *detailView() const { return m_detailView; }
    HZNPasswordInputView *passwordView() const { return m_passwordView; }

    QLineEdit *txt_Money() const { return m_txtMoney; }
    BaseButton *btn_Payment() const { return m_payment; }
    QScrollArea *scrollView() const { return m_scrollView; }
    QLabel *shopImageView() const { return m_shopImageView; }
    QLabel *lbl_ShopName() const { return m_shopName; }
    QLabel *lbl_ShopAccount() const { return m_shopAccount; }
    QWidget *shopInfoView() const { return m_shopInfoView; }
    QLabel *lbl_Info() const { return m_info; }
    QWidget *bottomView() const { return m_bottomView; }
    int bottomConstraint() const { return m_bottomConstraint; }
    int infoTopConstraint() const { return m_infoTopConstraint; }

    // The password sheet's and the plan sheet's answers.
    void HZNPasswordInputHide(HZNPasswordInputView *sheet) override;
    void HZNPasswordInputDidConfirmButton(HZNPasswordInputView *sheet, const QString &password) override;
    void InstallmentDetailDidConfirmButton(InstallmentDetailView *sheet, const InstallmentModel &selectedInstallmentdModel,
                                           std::optional<qint64> installmentMoney) override;
    void InstallmentDetailDidCancelButton(InstallmentDetailView *sheet) override;

public slots:
    void btn_PaymentClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPixmap loadImage();
    // Reads the credit still available; `then` learns whether it was read.
    void requestOpiInfo(std::function<void(bool)> then = {});
    void requestMerchantInfo();
    // True when the answer held a credit that could be read.
    bool opiInfoArrived(const JYWResponse &response);
    void merchantInfoArrived(const JYWResponse &response);
    void txt_EditingChanged();
    void textFieldDidEndEditing();
    // The typed amount in whole fen; none for a text that is no amount of
    // at most two decimals.
    std::optional<qint64> typedMoney() const;
    void addKeyboardObservers();
    void removeKeyboardObservers();
    void keyboardWillShow(const QRect &endFrame, double duration);
    void keyboardWillHide(double duration);
    // Moves the page to the new constraints over the keyboard's slide.
    void animateConstraints(int bottom, int infoTop, double duration);
    void layoutPage();
    // True while a sheet or a request of the payment is under way.
    bool paymentUnderWay() const;
    void applyInstallment(const QString &password);
    void paymentFailed(const JYWResponse &response);
    void reloadAfterLostAnswer(const std::function<void(bool)> &done);

    QString m_qrCode;
    std::optional<qint64> m_opiInfoMoney;
    std::optional<MerchantModel> m_merchantModel;
    std::optional<InstallmentModel> m_installmentModel;
    std::optional<qint64> m_installmentMoney;
    QPointer<InstallmentDetailView> m_detailView;
    QPointer<HZNPasswordInputView> m_passwordView;
    QPixmap m_loadImage;

    QScrollArea *m_scrollView = nullptr;
    QWidget *m_content = nullptr;
    QWidget *m_shopInfoView = nullptr;
    QLabel *m_shopImageView = nullptr;
    QLabel *m_shopName = nullptr;
    QLabel *m_shopAccount = nullptr;
    QWidget *m_shopLine = nullptr;
    QLabel *m_moneyTitle = nullptr;
    QLabel *m_yuan = nullptr;
    QLineEdit *m_txtMoney = nullptr;
    QLabel *m_info = nullptr;
    QWidget *m_bottomView = nullptr;
    BaseButton *m_payment = nullptr;
    int m_bottomConstraint = 0;
    int m_infoTopConstraint = 0;
    QPointer<QVariantAnimation> m_keyboardMotion;
    QMetaObject::Connection m_willShow;
    QMetaObject::Connection m_willHide;
    QMetaObject::Connection m_didEndEditing;
};

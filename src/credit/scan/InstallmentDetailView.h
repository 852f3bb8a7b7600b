#pragma once

#include "credit/scan/InstallmentModel.h"
#include "ui/TwoPageSheet.h"
#include "util/RequestSerial.h"
#include "util/WeakDelegate.h"

#include <QList>

#include <optional>

class BaseButton;
class BaseDarkLabel;
class BaseLabel;
class CellLabel;
class InstallmentDetailView;
class JYWResponse;
class QAbstractButton;
class QLabel;
class TableView;

// What the plan sheet tells its owner; both optional.
class InstallmentDetailDelegate
{
public:
    virtual ~InstallmentDetailDelegate() = default;
    // Confirm with the chosen plan and its price per period in fen (none
    // while the price has not arrived); the sheet stays up.
    virtual void InstallmentDetailDidConfirmButton(InstallmentDetailView *sheet, const InstallmentModel &selectedInstallmentdModel,
                                                   std::optional<qint64> installmentMoney)
    {
        Q_UNUSED(sheet) Q_UNUSED(selectedInstallmentdModel) Q_UNUSED(installmentMoney)
    }
    // Cancel: the sheet has begun to go.
    virtual void InstallmentDetailDidCancelButton(InstallmentDetailView *sheet) { Q_UNUSED(sheet) }
};

// The instalment plan sheet: asks the instalment server which plans exist
// for the amount, chooses the first one (or the one the server marks), asks
// the price of one period and shows it with the total. The second page lists
// the plans. It only reports the choice; the payment is its owner's.
//
//     auto *sheet = new InstallmentDetailView;
//     sheet->setDelegate(this);
//     sheet->setPayingMoney(fen);   // asks for the plans
//     sheet->showSheet();
//
// The host deletes it once it has gone: keep it in a QPointer.
class InstallmentDetailView : public TwoPageSheet
{
    Q_OBJECT
public:
    explicit InstallmentDetailView(QWidget *parent = nullptr);

    InstallmentDetailDelegate *delegate() const { return m_delegate.get(); }
    void setDelegate(InstallmentDetailDelegate *delegate) { m_delegate.set(delegate); }

    // The amount to pay, in whole fen. Asks for the plans of that amount;
    // the price shows "--" until one is read.
    qint64 payingMoney() const { return m_payingMoney; }
    void setPayingMoney(qint64 fen);

    const QList<InstallmentModel> &dataItems() const { return m_dataItems; }
    std::optional<InstallmentModel> selctedInstallmentModel() const { return m_selctedInstallmentModel; }
    // The price of one period of the chosen plan in fen, as the server sent it.
    std::optional<qint64> installmentMoney() const { return m_installmentMoney; }

    // Shows the plan (none: "选择分期信息") and asks its price.
    void setupPayModel(const std::optional<InstallmentModel> &model);

    BaseButton *btn_Submit() const { return m_submit; }
    // What the plan line says when the plans could not be read.
    static QString plansFailedText() { return QStringLiteral("分期方式读取失败，点击重新加载"); }
    // What the line below the price says when the chosen plan's price could
    // not be read; a tap on it asks again.
    static QString priceFailedText() { return QStringLiteral("分期价格读取失败，点击重新读取"); }
    QAbstractButton *btn_PriceFailed() const { return m_priceFailed; }
    QAbstractButton *btn_Cancel() const { return m_cancel; }
    QAbstractButton *btn_PaymentStyle() const { return m_paymentRow; }
    QAbstractButton *btn_Back() const { return m_back; }
    BaseDarkLabel *lbl_DetailTitle() const { return m_detailTitle; }
    BaseDarkLabel *lbl_PaymentTitle() const { return m_paymentTitle; }
    QLabel *lbl_BankName() const { return m_bankName; }
    QLabel *lbl_Paying() const { return m_paying; }
    QLabel *lbl_UnitPayment() const { return m_unitPayment; }
    TableView *tableView() const { return m_table; }

public slots:
    void btn_PaymentStyleClick();
    void btn_BackClick();
    void btn_SubmitClick();
    void btn_CancelClick();

private:
    void requestPlans();
    void plansArrived(const JYWResponse &response);
    void plansFailed();
    void priceArrived(const JYWResponse &response);
    // No price to show: "--" for the period and the total, and nothing to
    // confirm. `failed` says so on the line below, which reads it again.
    void unpriced(bool failed);
    void didSelectRow(int row);
    QWidget *cellForRow(int row);

    WeakDelegate<InstallmentDetailDelegate> m_delegate;
    qint64 m_payingMoney = 0;
    QList<InstallmentModel> m_dataItems;
    std::optional<InstallmentModel> m_selctedInstallmentModel;
    std::optional<qint64> m_installmentMoney;
    // Only the answer to the latest price request is shown: a slow answer
    // for a plan chosen before never stands beside another plan's name.
    RequestSerial m_priceSerial;
    bool m_plansFailed = false;

    BaseButton *m_submit = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QAbstractButton *m_paymentRow = nullptr;
    QAbstractButton *m_back = nullptr;
    BaseDarkLabel *m_detailTitle = nullptr;
    BaseDarkLabel *m_paymentTitle = nullptr;
    QLabel *m_bankIcon = nullptr;
    QLabel *m_bankName = nullptr;
    QLabel *m_paying = nullptr;
    QLabel *m_unitPayment = nullptr;
    QAbstractButton *m_priceFailed = nullptr;
    TableView *m_table = nullptr;
};

#pragma once

#include "net/BankCardModel.h"
#include "ui/TwoPageSheet.h"

#include <QList>
#include <optional>

class BaseButton;
class BaseDarkLabel;
class QAbstractButton;
class QLabel;
class TableView;

// The repayment's card sheet: the first page shows the amount to pay and the
// card that will pay it, with "确认还款"; the card row slides to the second
// page, the customer's cards and the row that adds one (at most three cards).
// Choosing a card slides back. Confirming hands the chosen card on and leaves
// the sheet up (the SMS check is pushed over it). While the cards are being
// read, or after their read failed, the card line and the card page say so
// and confirming hands nothing on; a tap on the failed line or row asks for
// the cards again (cardsReloadRequested). Amounts are whole fen.
class BorrowPaygingDetailView : public TwoPageSheet
{
    Q_OBJECT
public:
    explicit BorrowPaygingDetailView(QWidget *parent = nullptr);

    qint64 payingMoney() const { return m_payingMoney; }
    void setPayingMoney(qint64 fen);
    const QList<BankCardModel> &bankCardArray() const { return m_bankCardArray; }
    void setBankCardArray(const QList<BankCardModel> &cards);
    std::optional<BankCardModel> selctedBankModel() const { return m_selctedBankModel; }
    // Also shows the card on the first page.
    void setSelctedBankModel(const std::optional<BankCardModel> &card);

    // The sheet goes up with showSheet() and away with hideSheet() (a tap
    // beside it does the same as "取消").
    // The first page's card line.
    void setupPayModel(const std::optional<BankCardModel> &card);

    BaseDarkLabel *lbl_DetailTitle() const { return m_detailTitle; }
    QLabel *lbl_Paying() const { return m_paying; }
    QLabel *bankIconImageView() const { return m_bankIcon; }
    QLabel *lbl_BankName() const { return m_bankName; }
    BaseButton *btn_Submit() const { return m_submit; }
    QAbstractButton *btn_Cancel() const { return m_cancel; }
    QAbstractButton *btn_PaymentStyle() const { return m_paymentStyle; }
    QAbstractButton *btn_Back() const { return m_back; }
    BaseDarkLabel *lbl_PaymentTitle() const { return m_paymentTitle; }
    TableView *tableView() const { return m_table; }

public slots:
    void btn_CancelClick();
    void btn_PaymentStyleClick();
    void btn_BackClick();
    void btn_SubmitClick();

signals:
    void BorrowPaygingDetailDidConfirmButton(BorrowPaygingDetailView *sheet,
                                             const std::optional<BankCardModel> &selectedBankCardModel);
    void BorrowPaygingAddBankCard();

protected:
    void cardsStateChanged() override;

private:
    QWidget *cellForRow(int row);
    void didSelectRow(int row);

    qint64 m_payingMoney = 0;
    QList<BankCardModel> m_bankCardArray;
    std::optional<BankCardModel> m_selctedBankModel;

    BaseDarkLabel *m_detailTitle = nullptr;
    QLabel *m_paying = nullptr;
    QLabel *m_bankIcon = nullptr;
    QLabel *m_bankName = nullptr;
    BaseButton *m_submit = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QAbstractButton *m_paymentStyle = nullptr;
    QAbstractButton *m_back = nullptr;
    BaseDarkLabel *m_paymentTitle = nullptr;
    TableView *m_table = nullptr;
};

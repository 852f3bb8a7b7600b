#pragma once

#include "net/BankCardModel.h"
#include "net/PayModel.h"
#include "ui/TwoPageSheet.h"

#include <QList>

#include <optional>

class BaseButton;
class BaseDarkLabel;
class QAbstractButton;
class QLabel;
class TableView;

// What the wallet's top-up and withdraw sheets share: the detail page with
// the amount, the balance after the transfer, the pay method (top-up only)
// and the card, and the choice page listing the cards (with the row that
// adds one, at most three cards) or the pay methods. While the cards are
// being read, or after their read failed, the card line and the card list
// say so (a tap on them after a failure asks for the cards again) and the
// sheets confirm nothing. The top-up's pay methods are read by the wallet the
// same way: while they are being read, or after their read failed, the pay
// line says so, a tap on it after a failure asks for them again, the choice
// page does not open and the top-up confirms nothing. Amounts are whole fen.
class WalletDetailSheet : public TwoPageSheet
{
    Q_OBJECT
public:
    struct Texts
    {
        QString detailTitle;  // "充值详情"
        QString amountTitle;  // "充值金额"
        QString balanceTitle; // "充值后余额"
        QString submitTitle;  // "确认充值"
    };

    WalletDetailSheet(const Texts &texts, bool showsPayment, QWidget *parent = nullptr);

    qint64 payingMoney() const { return m_payingMoney; }
    void setPayingMoney(qint64 fen);
    qint64 walletMoney() const { return m_walletMoney; }
    void setWalletMoney(qint64 fen);

    const QList<BankCardModel> &bankCardArray() const { return m_bankCardArray; }
    // The cards offered. A chosen card that is still among them stays chosen;
    // otherwise the first card is (none without cards).
    void setBankCardArray(const QList<BankCardModel> &cards);
    const QList<PayModel> &paymentArray() const { return m_paymentArray; }
    void setPaymentArray(const QList<PayModel> &methods);
    std::optional<BankCardModel> selectedBankModel() const { return m_selectedBankModel; }
    void setSelectedBankModel(const std::optional<BankCardModel> &card);
    std::optional<PayModel> selectedPayModel() const { return m_selectedPayModel; }
    void setSelectedPayModel(const std::optional<PayModel> &method);

    // How far the pay methods offered are known (known by default); the pay
    // line shows it at once. Only a list the server answered is known.
    CardsState paymentsState() const { return m_paymentsState; }
    void setPaymentsState(CardsState state);
    // What the pay line says while the pay methods are not known.
    static QString paymentsReadingText(); // "正在读取支付方式…"
    static QString paymentsFailedText();  // "支付方式读取失败，点击重新加载"

    // The lines of the detail page.
    void setupBankModel(const std::optional<BankCardModel> &card);
    void setupPayModel(const std::optional<PayModel> &method);

    // YES while the choice page lists cards, NO while it lists pay methods.
    bool isBank() const { return m_isBank; }

    BaseButton *btn_Submit() const { return m_submit; }
    QAbstractButton *btn_Cancel() const { return m_cancel; }
    QAbstractButton *btn_Bank() const { return m_bankRow; }
    QAbstractButton *btn_PaymentStyle() const { return m_paymentRow; }
    QAbstractButton *btn_Back() const { return m_back; }
    BaseDarkLabel *lbl_DetailTitle() const { return m_detailTitle; }
    BaseDarkLabel *lbl_PaymentTitle() const { return m_paymentTitle; }
    QLabel *lbl_InputMoney() const { return m_inputMoney; }
    QLabel *lbl_Money() const { return m_money; }
    QLabel *lbl_BankName() const { return m_bankName; }
    QLabel *lbl_PaymentName() const { return m_paymentName; }
    QLabel *bankIconImageView() const { return m_bankIcon; }
    QLabel *paymentIconImageView() const { return m_paymentIcon; }
    TableView *tableView() const { return m_table; }

public slots:
    void btn_BankClick();
    void btn_PaymentStyleClick();
    void btn_BackClick();
    virtual void btn_SubmitClick() = 0;
    virtual void btn_CancelClick() = 0;

signals:
    // The add-card row was chosen with room for another card.
    void BorrowPaygingAddBankCard();
    // The merchant asked for the pay methods again after their read failed.
    void paymentsReloadRequested();

protected:
    // The balance after the transfer, in fen.
    virtual qint64 balanceAfter() const = 0;
    void didShow() override;
    void cardsStateChanged() override;
    // True once the pay methods are known; otherwise the merchant is told
    // why nothing goes out and false.
    bool paymentsKnownForConfirm() const;

private:
    void updateAmountLines();
    void didSelectRow(int row);
    QWidget *cellForRow(int row);

    bool m_showsPayment = false;
    qint64 m_payingMoney = 0;
    qint64 m_walletMoney = 0;
    QList<BankCardModel> m_bankCardArray;
    QList<PayModel> m_paymentArray;
    std::optional<BankCardModel> m_selectedBankModel;
    std::optional<PayModel> m_selectedPayModel;
    CardsState m_paymentsState = CardsState::Known;
    bool m_isBank = true;
    bool m_linesShown = false;

    BaseButton *m_submit = nullptr;
    QAbstractButton *m_cancel = nullptr;
    QAbstractButton *m_bankRow = nullptr;
    QAbstractButton *m_paymentRow = nullptr;
    QAbstractButton *m_back = nullptr;
    BaseDarkLabel *m_detailTitle = nullptr;
    BaseDarkLabel *m_paymentTitle = nullptr;
    QLabel *m_inputMoney = nullptr;
    QLabel *m_money = nullptr;
    QLabel *m_bankName = nullptr;
    QLabel *m_paymentName = nullptr;
    QLabel *m_bankIcon = nullptr;
    QLabel *m_paymentIcon = nullptr;
    TableView *m_table = nullptr;
};

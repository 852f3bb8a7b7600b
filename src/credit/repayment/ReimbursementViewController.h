#pragma once

#include "controls/NoInfoView.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/repayment/RebateFooterCell.h"
#include "credit/vouchers/RedPacketModel.h"
#include "credit/vouchers/RedTypeModel.h"
#include "net/BankCardModel.h"
#include "net/BillModel.h"
#include "ui/BaseTableViewController.h"
#include "util/RequestSerial.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class BaseButton;
class CardListRead;
class DWRStepper;
class GradientLayer;
class JYWResponse;
class PhoneVerifiViewController;
class QLabel;

// "我要还款": repays one or more instalments (months) of one bill. Every
// change of the month count (the stepper or a typed count) asks for the
// price of that many months, then for the vouchers usable against it (one
// preselected), then for the price with the voucher. "确认还款" opens the
// card sheet; its confirm opens the SMS check, which repays. The customer's
// cards are read as the screen opens (CardListRead): a failed read shows on
// the sheet, which confirms nothing until the cards are known.
//
// Every price and voucher answer belongs to one request of the pricing
// chain; only the answers of the newest request are used, so the amount
// shown and handed on is always the one of the month count and the voucher
// shown: while a price is on its way, or after it failed, no amount shows and
// "确认还款" stays off. Amounts are whole fen (vouchers in whole yuan).
//
// A price that fails before any came (no answer, a server error, a refusal,
// a price or charge that cannot be read) leaves no half-made screen: the
// failed state covers it below the bill's amount and period (which came with
// the bill), and its "重新加载" asks for the price of the month count shown
// again. Vouchers that could not be read are no "无可用抵扣券": the voucher
// line says so and a tap on it reads them again; meanwhile the amount is the
// price without a voucher, which is what confirming pays (no voucher is sent).
// Vouchers are never asked for while their price has not come: the line then
// shows "--", never "无可用抵扣券". Once a price has come, a later failed one
// shows in the amount's place (priceFailedText) with "确认还款" off, and a tap
// on it asks for that price again (as does another month count).
class ReimbursementViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kHeaderHeight = 150;
    static constexpr int kMonthsRowHeight = 55;
    static constexpr int kRevealMs = 500;
    // Typing stops at this many characters (deleting still works).
    static constexpr int kCountCap = 5;

    explicit ReimbursementViewController(QWidget *parent = nullptr);
    ~ReimbursementViewController() override;

    const BillModel &billModel() const { return m_billModel; }
    void setBillModel(const BillModel &bill) { m_billModel = bill; }

    // The month count of the stepper, a whole number.
    int month() const;
    // The amount to pay for the month count shown (and the voucher it was
    // priced with); none before its price has come.
    std::optional<qint64> payingMoney() const;
    std::optional<qint64> pricedRedPacketId() const;

    const RedPacketList &rebateItems() const { return m_rebateItems; }
    const QList<RedTypeModel> &redTypes() const { return m_redTypes; }
    const std::optional<RedPacketModel> &selectRedModel() const { return m_selectRedModel; }
    const QList<BankCardModel> &bankCardArray() const { return m_bankCardArray; }
    const std::optional<BankCardModel> &selctedBankModel() const { return m_selctedBankModel; }
    CardListRead *cardListRead() const { return m_cards; }
    // The failed state laid over the screen while no price ever came;
    // nullptr before a price failed.
    NoInfoView *failedView() const { return m_failedView; }
    BorrowPaygingDetailView *payingDetailView() const { return m_payingDetailView; }

    // What the amount's line says when its price could not be read; a tap
    // on the line reads it again.
    static QString priceFailedText() { return QStringLiteral("价格读取失败，点击重试"); }

    // The row of section 0 that holds the voucher line (1, or 2 for an
    // overdue bill, whose overdue row comes first).
    int voucherRow() const;

    QWidget *headerBgView() const { return m_headerBgView; }
    QWidget *headerLine() const { return m_headerLine; }
    QLabel *lbl_refundMoney() const { return m_lblRefundMoney; }
    QLabel *lbl_LoanTimeLimit() const { return m_lblLoanTimeLimit; }
    QLabel *lbl_Payging() const { return m_lblPayging; }
    QLabel *lbl_DelinquencyDays() const { return m_lblDelinquencyDays; }
    QLabel *lbl_Delinquency() const { return m_lblDelinquency; }
    DWRStepper *stepper() const { return m_stepper; }
    BaseButton *btn_Cash() const { return m_btnCash; }
    QLabel *lbl_retabeRemind() const { return m_lblRetabeRemind; }
    BaseButton *btn_Confirm() const { return m_btnConfirm; }
    RebateFooterCell *rebateFooterCell() const { return m_rebateFooterCell; }

public slots:
    void btn_ConfirmClick();
    void getBillRefundPrice();
    void getRedPackageRefundPrice();
    void getBankCardList();
    // Asks for the bill and then its price again (after the answer of the
    // SMS check was lost); the card sheet goes. `done` learns whether the
    // bill was read again.
    void reloadBill(std::function<void(bool)> done = {});

protected:
    void viewDidLoad() override;
    void viewWillDisappear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfSectionsInTableView() override { return 2; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    struct Priced
    {
        qint64 fen = 0;
        std::optional<qint64> redPacketId;
    };
    // The voucher question of the price shown: its price without a voucher
    // and the limit asked with.
    struct VoucherQuery
    {
        qint64 plainFen = 0;
        qint64 limitYuan = 0;
    };
    // Whether the usable vouchers of the price shown are not known yet (no
    // price to ask them for, or their list on its way), were read, or their
    // read failed.
    enum class Vouchers { Pending, Read, Failed };

    void setupUI();
    void setupData();
    void setupRebate();
    void typedCountEnded();
    void unpriced();
    void setPriced(const Priced &priced);
    // The price of the request `serial` did not come; `readAgain` asks for
    // it again.
    void priceFailed(quint64 serial, std::function<void()> readAgain);
    // The price of an answer; none, shown as "--", for one that cannot be read.
    std::optional<qint64> priceOf(const QJsonValue &value);
    void updateConfirm();
    void getRefundUsableRedList(quint64 serial, qint64 plainFen, qint64 limitYuan);
    void vouchersAnswered(const JYWResponse &response, qint64 plainFen);
    void vouchersFailed();
    // A tap on the failed voucher line.
    void readVouchersAgain();
    // True when the answer held the bill, which is shown now.
    bool billAnswered(const QJsonObject &answer);
    // The bill could not be read again after a lost answer.
    void billNotRead();
    void openChooser();
    void cardsChanged();
    void BorrowPaygingDetailDidConfirmButton(const std::optional<BankCardModel> &card);
    void BorrowPaygingAddBankCard();
    QWidget *makeHeader();
    QWidget *makeRow(const QString &objectName, const QString &caption, const QList<QWidget *> &trailing);

    BillModel m_billModel;
    // The newest request of the pricing chain; answers of older ones are dropped.
    RequestSerial m_priceSerial;
    std::optional<Priced> m_priced;
    // Whether any price came since the screen opened.
    bool m_everPriced = false;
    QPointer<NoInfoView> m_failedView;
    RedPacketList m_rebateItems;
    Vouchers m_vouchers = Vouchers::Pending;
    // Asks again for the price that failed after one had come; none while
    // no such failure shows.
    std::function<void()> m_readPriceAgain;
    std::optional<VoucherQuery> m_voucherQuery;
    QList<RedTypeModel> m_redTypes;
    std::optional<RedPacketModel> m_selectRedModel;
    QList<BankCardModel> m_bankCardArray;
    std::optional<BankCardModel> m_selctedBankModel;
    CardListRead *m_cards = nullptr;
    QPointer<BorrowPaygingDetailView> m_payingDetailView;
    // The SMS check of the latest confirm, while it lives.
    QPointer<PhoneVerifiViewController> m_check;

    QWidget *m_headerBgView = nullptr;
    GradientLayer *m_gradientLayer = nullptr;
    QWidget *m_headerLine = nullptr;
    QLabel *m_lblRefundMoney = nullptr;
    QLabel *m_lblLoanTimeLimit = nullptr;
    QLabel *m_lblPayging = nullptr;
    QLabel *m_lblDelinquencyDays = nullptr;
    QLabel *m_lblDelinquency = nullptr;
    QWidget *m_stepperContentView = nullptr;
    DWRStepper *m_stepper = nullptr;
    BaseButton *m_btnCash = nullptr;
    QLabel *m_lblRetabeRemind = nullptr;
    QPointer<QWidget> m_overdueRow;
    QPointer<QWidget> m_monthsRow;
    QPointer<QWidget> m_voucherRow;
    QPointer<QWidget> m_payingRow;
    QPointer<RebateFooterCell> m_rebateFooterCell;
    QPointer<QWidget> m_footerView;
    BaseButton *m_btnConfirm = nullptr;
};

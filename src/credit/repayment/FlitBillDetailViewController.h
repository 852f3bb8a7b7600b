#pragma once

#include "controls/NoInfoView.h"
#include "credit/repayment/BillItemModel.h"
#include "net/BillModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class BaseButton;
class JYWResponse;
class QLabel;

// "我的借款": one instalment bill of the customer: the amount to repay, the
// loan's total, instalment count and date, the shop, and the instalments in
// an unpaid and a paid section. "立即还款" opens the repayment; "申请退款" the
// refund application, offered only while the server says the bill may be
// refunded. Every time it comes into view it asks for the bill again, so a
// refund or a repayment made meanwhile shows. A bill the server refuses to
// show ("账单不存在") gets the empty state with the server's words, and no
// button; a bill that never came (no answer, a server error, an unreadable
// answer) the failed state, whose "重新加载" asks again.
class FlitBillDetailViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kSectionHeaderHeight = 40;

    explicit FlitBillDetailViewController(QWidget *parent = nullptr);

    qint64 billId() const { return m_billId; }
    void setBillId(qint64 billId) { m_billId = billId; }
    const BillModel &billModel() const { return m_billModel; }
    void setBillModel(const BillModel &bill) { m_billModel = bill; }

    const QList<BillItemModel> &noReimbursementItems() const { return m_noReimbursementItems; }
    const QList<BillItemModel> &hasBeenPaymentItems() const { return m_hasBeenPaymentItems; }

    // What the instalment sections are, top first: "未还款(期) n" and
    // "已还款(期) n", each only while it has instalments.
    QStringList sectionTitles() const;

    QLabel *lbl_Money() const { return m_lblMoney; }
    QLabel *lbl_BorrowMoney() const { return m_lblBorrowMoney; }
    QLabel *lbl_LoanPeriods() const { return m_lblLoanPeriods; }
    QLabel *lbl_BorrowDate() const { return m_lblBorrowDate; }
    QLabel *shopImageView() const { return m_shopImageView; }
    QLabel *lbl_ShopName() const { return m_lblShopName; }
    QLabel *lbl_ShopAccount() const { return m_lblShopAccount; }
    QLabel *lbl_ShopTelephone() const { return m_lblShopTelephone; }
    BaseButton *btn_CashLoans() const { return m_btnCashLoans; }
    BaseButton *btn_Paying() const { return m_btnPaying; }
    BaseButton *btn_ApplyRefund() const { return m_btnApplyRefund; }
    QLabel *lbl_RefundStatus() const { return m_lblRefundStatus; }
    // The empty state of a bill the server refused to show; nullptr before.
    NoInfoView *noView() const { return m_noView; }
    // The failed state laid over the screen while no bill came; nullptr
    // before a load failed.
    NoInfoView *failedView() const;

    // The refund reason of an application whose answer was lost, ticked in
    // the next one; none before.
    std::optional<int> refundReason() const { return m_refundReason; }

public slots:
    // Reads the bill and shows it; `then` learns whether it was read.
    void setupData(std::function<void(bool)> then = {});
    void btn_PayingClick();
    void btn_ApplyRefundClick();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    enum class Kind { Card, Unpaid, Paid };
    // The table's sections: the card first, then the instalment sections.
    QList<Kind> sections() const;
    Kind kindOf(int section) const;
    QWidget *makeCard();
    // True when the answer held a bill that is shown now.
    bool fill(const JYWResponse &response);
    void showRefusal(const QString &des);
    void billFailed();

    qint64 m_billId = 0;
    BillModel m_billModel;
    QList<BillItemModel> m_noReimbursementItems;
    QList<BillItemModel> m_hasBeenPaymentItems;

    QPointer<QWidget> m_card;
    QLabel *m_lblMoney = nullptr;
    QLabel *m_lblBorrowMoney = nullptr;
    QLabel *m_lblLoanPeriods = nullptr;
    QLabel *m_lblBorrowDate = nullptr;
    QLabel *m_shopImageView = nullptr;
    QLabel *m_lblShopName = nullptr;
    QLabel *m_lblShopAccount = nullptr;
    QLabel *m_lblShopTelephone = nullptr;
    BaseButton *m_btnCashLoans = nullptr;
    BaseButton *m_btnPaying = nullptr;
    BaseButton *m_btnApplyRefund = nullptr;
    QLabel *m_lblRefundStatus = nullptr;
    QPointer<NoInfoView> m_noView;
    QPointer<NoInfoView> m_failedView;
    bool m_billShown = false;
    std::optional<int> m_refundReason;
};

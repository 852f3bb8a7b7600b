#pragma once

#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTableViewController.h"
#include "ui/CellLabel.h"

#include <QLabel>
#include <QPointer>

#include <functional>

class JYWResponse;

// "账单详情": one bill with its amount, customer, state and times, laid out
// by its state. A bill whose customer applied for a refund (state 3) also
// shows the reason and the two decisions: agreeing asks for the wallet
// balance, a confirmation and the cash password; refusing asks once.
class BillDetailViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    static constexpr int kSuccessPopMs = 1000;

    explicit BillDetailViewController(QWidget *parent = nullptr);

    // The opener's only input, before the screen is shown.
    void setBillModel(const BillModel &bill) { m_billModel = bill; }
    const BillModel &billModel() const { return m_billModel; }
    // How the bills the detail came from are read again when a decision's
    // answer is lost (the list below reads its rows; `done` learns whether
    // it could, and what it read for the notice to name). Without one, a
    // lost decision leaves the bills unread.
    using ReadBills = std::function<void(JYWNetworkingHelp::ReadAgainDone done)>;
    void setReadBillsAgain(ReadBills read) { m_readBillsAgain = std::move(read); }

    QLabel *lbl_Money() const { return m_lblMoney; }
    BaseLabel *lbl_Status() const { return m_lblStatus; }
    BaseLabel *lbl_StatusTitle() const { return m_lblStatusTitle; }
    QWidget *statusView() const { return m_statusView; }
    QWidget *headerView() const { return m_headerView; }
    BaseButton *btn_AgreeRefund() const { return m_agree; }
    BaseButton *btn_RefusedRefund() const { return m_refuse; }
    // The header's height for the bill's state: 220 without the state row, 260 with it.
    int headerHeight() const;
    // The state its rows show for a bill whose refund was just agreed, or
    // refused, until the bills are read again.
    static QString refundedText();
    static QString refusedText();

public slots:
    void btn_AgreeRefundClick();
    void btn_RefusedRefundClick();
    // The password alert, for the balance text of the confirmation (also "重试").
    void confirmPayment(const QString &walletMoney);

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

private:
    QWidget *makeHeaderView();
    void fillTexts();
    void sendAgree(const QString &password, const QString &walletMoney);
    void agreeAnswered(const JYWResponse &response, const QString &walletMoney);
    void sendRefuse();
    // Whether the refusal's answer says it was made; explains any other.
    bool refusalMade(const JYWResponse &response);
    void endDecisions();
    // A decision whose answer was lost: nothing more is decided here, and
    // the bills are read again.
    void decisionUnknown(const JYWNetworkingHelp::ReadAgainDone &done);
    void popSoon();
    // A bill whose refund this app has just decided shows none, whatever
    // the state it was read in.
    bool showsDecision() const { return m_billModel.getStatus() == 3 && !m_billModel.isSettled(); }

    BillModel m_billModel;
    // Set once a decision was made or may have been made: none is sent again.
    bool m_decided = false;
    ReadBills m_readBillsAgain;
    QPointer<QWidget> m_headerView;
    QPointer<QLabel> m_lblMoney;
    QPointer<BaseLabel> m_lblShopName;
    QPointer<BaseLabel> m_lblShopTelephone;
    QPointer<BaseLabel> m_lblStatus;
    QPointer<BaseLabel> m_lblStatusTitle;
    QPointer<BaseLabel> m_lblStatusDate;
    QPointer<QWidget> m_statusView;
    QPointer<BaseLabel> m_lblBillDate;
    QPointer<CellLabel> m_lblRefundReason;
    QPointer<BaseButton> m_agree;
    QPointer<BaseButton> m_refuse;
};

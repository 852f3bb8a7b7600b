#pragma once

#include "net/BankCardModel.h"
#include "net/BillModel.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MerchantModel.h"
#include "net/PayModel.h"
#include "ui/Metrics.h"
#include "ui/TwoPageSheet.h"
#include "ui/ViewController.h"
#include "util/RequestSerial.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

class BaseButton;
class CardListRead;
class QAbstractButton;
#include "ui/BaseDarkLabel.h"
class JYWResponse;
#include "controls/NoInfoView.h"
class PagedList;
class QLabel;
class QLineEdit;
class HZNNumberPad;
class MyWalletPayingDetailView;
class MyWalletWithdrawDetailView;
class SixBoxPasswordView;
class SmsCodeRow;

// One incoming payment of the wallet: the amount in yuan (orange), the state
// words and a "详情" button that opens the bill. Rows are 50 points high.
class MyWalletCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = Metrics::formRowHeight;

    explicit MyWalletCell(QObject *parent = nullptr);

    static QString lbl_MoneyText(const BillModel &bill);
    static QRect detailButtonRect(const QRect &row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void myWalletCellDidDetailClick(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

// "我的钱包": the balance, the top-up and withdraw buttons (not for a
// sub-merchant), the reminder to set a cash password, and the incoming
// payments ten a page. It also keeps the merchant's cards and the top-up pay
// methods for the top-up and withdraw sheets, and hides an open sheet while
// another screen covers the wallet, bringing it back on return. The cards are
// read with CardListRead: a sheet shows a read under way or failed, and
// confirms nothing until the cards are known. A balance that never came (no
// answer, a server error, a refusal) is no empty header: the failed state
// stands in the header's place (balance, top-up and withdrawal, which both
// need the balance), its "重新加载" asks again, and the payments below stay
// in use; a balance read before stays on a later failed read.
class MyWalletViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kCount = 10;
    static constexpr int kHeaderHeight = 260;
    static constexpr int kSubMerchantHeaderHeight = 156;
    static constexpr int kRemindHidden = -25;
    static constexpr int kRemindShown = 5;

    explicit MyWalletViewController(QWidget *parent = nullptr);
    ~MyWalletViewController() override;

    // Where the empty-state view sits on a screen of that size: under the
    // header, down to the tab bar's edge (a 480-high screen has no room to
    // leave for it).
    static QRect noViewFrame(const QSize &screen, int headerHeight = kHeaderHeight);
    // The cash-password reminder shows only for a clean answer whose
    // "result" says no password is set, or that carries no "result".
    static bool remindShown(const JYWResponse &response);

    QWidget *headerView() const { return m_header; }
    QLabel *lbl_Money() const { return m_money; }
    BaseButton *btn_TopUp() const { return m_topUp; }
    BaseButton *btn_WithDrawal() const { return m_withdrawal; }
    QLabel *lbl_remind() const { return m_remind; }
    BaseDarkLabel *lbl_PayInfo() const { return m_payInfo; }
    int remindTopConstraint() const { return m_remindTop; }
    PagedList *list() const { return m_list; }
    QWidget *noView() const { return m_noView; }
    // The failed state over the header while no balance came; nullptr
    // before its read failed.
    NoInfoView *failedView() const { return m_failedView; }
    // Over that failed state after a withdrawal or top-up the server made
    // (whose balance could not be read again): that the step went through,
    // until a balance is read.
    QLabel *lbl_StepDone() const { return m_stepDone; }

    // What that line says after each of the two steps.
    static QString withdrawalDoneText();
    static QString topUpDoneText();

    MerchantModel merchantModel() const { return m_merchantModel; }
    // The balance in exact fen; nullopt before it is read, or when the
    // server's figure is no fen amount (the label then shows "--").
    std::optional<qint64> balanceFen() const { return m_balanceFen; }
    const QList<BankCardModel> &bankList() const { return m_bankList; }
    CardListRead *cardListRead() const { return m_cards; }
    std::optional<BankCardModel> selectedBankModel() const { return m_selectedBankModel; }
    const QList<PayModel> &paymentList() const { return m_paymentList; }
    // How far the pay methods are known: Reading until "wallet/getTopUpList"
    // answers with a list, Failed after a read that brought none (the
    // top-up sheet says so and reads them again on a tap).
    TwoPageSheet::CardsState paymentsState() const { return m_paymentsState; }
    std::optional<PayModel> selectedPayModel() const { return m_selectedPayModel; }

    // The sheets of the top-up and the withdrawal: the wallet keeps the last
    // one of each and which of them the amount bar serves.
    bool isPaying() const { return m_isPaying; }
    void setIsPaying(bool paying) { m_isPaying = paying; }
    QWidget *payingDetailView() const { return m_payingDetailView; }
    void setPayingDetailView(QWidget *sheet) { m_payingDetailView = sheet; }
    QWidget *withdrawDetailView() const { return m_withdrawDetailView; }
    void setWithdrawDetailView(QWidget *sheet) { m_withdrawDetailView = sheet; }
    // The sheet the wallet hides and brings back, or nullptr.
    QWidget *currentSheet() const;

    void myWalletCellDidDetailClick(int row);
    void showCurrent();

    // The amount bar over the number pad, shared by the top-up and the
    // withdrawal: the merchant types into the hidden field, the bar's field
    // shows the amount, and its "确定" checks it by the branch in isPaying().
    QLineEdit *txt_MoneyHide();
    QWidget *contentView();
    QLineEdit *txt_Money();
    QAbstractButton *btn_Done();
    // The quick-pay code bar: the code sent by SMS, a new one after the
    // 60-second wait, and "确定".
    QLineEdit *txt_ValidateHide();
    QWidget *validateView();
    QLineEdit *txt_Validate();
    QAbstractButton *btn_Validate();
    BaseButton *btn_SendCode();
    SmsCodeRow *smsCodeRow();
    QJsonValue tempId() const { return m_tempId; }
    QString vaildatePhone() const { return m_vaildatePhone; }
    // The withdrawal's cash-password bar: six boxes over the number pad; the
    // sixth digit sends.
    QWidget *inputPasswordView();
    SixBoxPasswordView *passwordView();
    QLineEdit *hideTextField();

    void btn_TopUpClick();
    void btn_WithDrawalClick();
    void btn_DoneClick();
    void btn_ValidateClick();
    void BorrowPaygingAddBankCard();

signals:
    // The cards were reloaded for this open sheet (on the wallet's return).
    void sheetBankCardsChanged(QWidget *sheet);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QLineEdit *hiddenField(const QString &name);
    static QAbstractButton *addButton(const QString &title, QWidget *parent, const QRect &frame);
    void endEditing();
    // The amount bar over the pad, empty, for a top-up (paying) or a withdrawal.
    void openAmountBar(bool paying, const QString &placeholder);
    void amountNotice(const QString &text);
    void showPayingSheet(qint64 fen);
    void showWithdrawSheet(qint64 fen);
    void payingConfirmed(const std::optional<BankCardModel> &card, const std::optional<PayModel> &method);
    void requestWebTopUp(const PayModel &method);
    void requestQuickPay();
    void raiseCodeBar();
    void raisePasswordBar();
    void submit(const QString &password);
    void withdrawAnswered(const JYWResponse &response);
    void reloadAfterLostAnswer(const JYWNetworkingHelp::ReadAgainDone &done);
    // A withdrawal or top-up the server made: the bars go down and the
    // balance is read again. Its success shows only in that balance, so a
    // read that fails says beside its failed state what went through
    // (`done`), or the merchant would take the step for failed and repeat it.
    void moneyMoved(const QString &done);
    void setStepDone(const QString &done);
    // The balance and the payments read again after money moved or may
    // have; `done` learns whether both came.
    void readAgain(const JYWNetworkingHelp::ReadAgainDone &done);

    // Reads the balance; `then` learns whether it was read (and shown).
    void loadMerchantInfo(std::function<void(bool)> then = {});
    // The same for a balance that money has changed since it was read (or
    // may have): a failed read shows the failed state, not the old figure.
    void readBalanceAgain(std::function<void(bool)> then = {});
    void setBalance(const QJsonValue &money);
    void balanceFailed();
    void loadBankCards(QWidget *sheet);
    void cardsChanged();
    void loadTopUpList();
    void setPaymentsState(TwoPageSheet::CardsState state);
    // The pay methods the top-up sheet offers, and the one it starts with.
    QList<PayModel> offeredPayments() const;
    std::optional<PayModel> startingPayment(const QList<PayModel> &offered) const;
    void checkPayword();
    void setRemindShown(bool shown);
    void layoutHeader();

    QWidget *m_header = nullptr;
    QLabel *m_money = nullptr;
    BaseButton *m_topUp = nullptr;
    BaseButton *m_withdrawal = nullptr;
    QLabel *m_remind = nullptr;
    BaseDarkLabel *m_payInfo = nullptr;
    int m_remindTop = kRemindHidden;
    PagedList *m_list = nullptr;
    MyWalletCell *m_cell = nullptr;
    NoInfoView *m_noView = nullptr;
    QPointer<NoInfoView> m_failedView;
    QLabel *m_stepDone = nullptr;
    // Whether the merchant's record (the balance) was read since the wallet opened.
    bool m_balanceRead = false;

    MerchantModel m_merchantModel;
    std::optional<qint64> m_balanceFen;
    QList<BankCardModel> m_bankList;
    std::optional<BankCardModel> m_selectedBankModel;
    CardListRead *m_cards = nullptr;
    // The open sheet the cards are being read again for.
    QPointer<QWidget> m_cardsFor;
    QList<PayModel> m_paymentList;
    std::optional<PayModel> m_selectedPayModel;
    TwoPageSheet::CardsState m_paymentsState = TwoPageSheet::CardsState::Reading;
    // Only the newest read of the pay methods counts.
    RequestSerial m_paymentsSerial;
    bool m_isPaying = false;
    bool m_appeared = false;
    QPointer<QWidget> m_payingDetailView;
    QPointer<QWidget> m_withdrawDetailView;

    QLineEdit *m_moneyHide = nullptr;
    QWidget *m_contentView = nullptr;
    QLineEdit *m_txtMoney = nullptr;
    QAbstractButton *m_done = nullptr;
    HZNNumberPad *m_amountPad = nullptr;
    QLineEdit *m_validateHide = nullptr;
    QWidget *m_validateView = nullptr;
    SmsCodeRow *m_smsCodeRow = nullptr;
    QAbstractButton *m_validateDone = nullptr;
    QWidget *m_inputPasswordView = nullptr;
    SixBoxPasswordView *m_passwordView = nullptr;
    // The amount accepted by the bar, in fen, for the sheet and the requests.
    qint64 m_amountFen = 0;
    // Whether the amount bar keeps its amount on its next opening: for a
    // top-up (true) or a withdrawal (false) whose answer was lost.
    std::optional<bool> m_amountKeptFor;
    QJsonValue m_tempId;
    QString m_vaildatePhone;
};

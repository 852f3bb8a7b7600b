#pragma once

#include "controls/ChoosePickerView.h"
#include "controls/PickerView.h"
#include "credit/borrow/ProductModel.h"
#include "credit/borrow/UseModel.h"
#include "net/BankCardModel.h"
#include "net/BankTypeModel.h"
#include "ui/BaseTableViewController.h"
#include "util/RequestSerial.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class BaseButton;
class DDProgressView;
class JYWResponse;
class MenuRowCell;
class NoHighlitedButton;
class NoInfoView;
class QLabel;
class QLineEdit;

// "借款申请": borrowing cash against the credit line. The customer types an
// amount (whole hundreds, up to the available amount), picks a term and a
// purpose, chooses the card that receives the money, reads the price,
// accepts the agreement and submits; "提交成功" follows.
//
// Submitting sends exactly the amount the field shows: a text that is no
// whole number is refused as typed, one above the available amount gets the
// over-limit alert, and one that whole hundreds would change is shown
// changed, not sent. Below 100 available the form says that nothing can be
// borrowed. Then, each step on a clean answer only: the price,
// the application, the refresh of the user's record; the result page comes
// a second after the application succeeded and the refresh has answered,
// whatever that answer was. The application goes out only at the price the
// customer saw when tapping 提交: a price that came changed, or that cannot
// be read, is shown instead and nothing is sent. When the application's
// answer is lost the lasting notice says so; the form keeps what was filled
// in and reads the available amount again (the notice says whether it
// could).
class BorrowApplyTableViewController : public BaseTableViewController,
                                       public ChoosePickerViewDelegate,
                                       public PickerViewDataSource,
                                       public PickerViewDelegate
{
    Q_OBJECT
public:
    static constexpr int kAmountCap = 11;
    // The smallest amount that can be borrowed, and the step of every amount.
    static constexpr qint64 kSmallestAmount = 100;

    explicit BorrowApplyTableViewController(QWidget *parent = nullptr);

    // The amount the field is set to when its editing ends: 100 below 100,
    // otherwise the smaller of the typed and the available amount (at least
    // 100) rounded down to whole hundreds.
    static qint64 normalisedAmount(qint64 typed, qint64 available);
    // The whole yuan of a typed amount: digits only (nothing typed is 0);
    // none for any other text, which is refused, never read as a number.
    static std::optional<qint64> wholeYuan(const QString &text);

    // The available amount of the last data answer in fen; none before it
    // came, or when it could not be read.
    std::optional<qint64> availableFen() const { return m_availableFen; }

    QList<ProductModel> borrowDayItems() const { return m_borrowDayItems; }
    QList<UseModel> spendMoneyItems() const { return m_spendMoneyItems; }
    QList<BankCardModel> bankCardItems() const { return m_bankCardItems; }
    QList<BankTypeModel> bankTypeItems() const { return m_bankTypeItems; }
    std::optional<ProductModel> selectedProdcutModel() const { return m_selectedProdcutModel; }
    std::optional<UseModel> selectedUseModel() const { return m_selectedUseModel; }
    std::optional<BankCardModel> selectedBankCarModel() const { return m_selectedBankCarModel; }
    ChoosePickerView *borrowPickerView() const { return m_borrowPickerView; }
    ChoosePickerView *spendMoneyPickerView() const { return m_spendMoneyPickerView; }

    BaseButton *btn_Submit() const { return m_btnSubmit; }
    NoHighlitedButton *btn_Agree() const { return m_btnAgree; }
    NoHighlitedButton *btn_Protocol() const { return m_btnProtocol; }
    QLabel *lbl_AvailableCredit() const { return m_lblAvailableCredit; }
    QWidget *headerContent() const { return m_headerContent; }
    QLabel *lbl_BorrowDay() const { return m_lblBorrowDay; }
    QLabel *lbl_SpendMoney() const { return m_lblSpendMoney; }
    QLabel *CashWithdrawalImage() const { return m_cashWithdrawalImage; }
    QLabel *lbl_CashWithdrawalTitle() const { return m_lblCashWithdrawalTitle; }
    QLineEdit *txt_BorrowMoney() const { return m_txtBorrowMoney; }
    QLabel *lbl_Price() const { return m_lblPrice; }
    QLabel *lbl_Month() const { return m_lblMonth; }
    DDProgressView *progressView() const { return m_progress; }
    // The failed state over the form while its data did not come; nullptr
    // (or hidden) once it came.
    NoInfoView *failedView() const;

public slots:
    void btn_SubmitClick();
    void btn_AgreeClick();
    void btn_ProtocolClick();
    void rightItemClick();

protected:
    void viewDidLoad() override;
    int numberOfSectionsInTableView() override { return 4; }
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;
    QWidget *viewForFooterInSection(int section) override;
    double heightForFooterInSection(int section) override;

    // The pickers.
    void pickerViewDidDoneClick(PickerView *pickerView) override;
    int numberOfComponentsInPickerView(PickerView *picker) override;
    int numberOfRowsInComponent(PickerView *picker, int component) override;
    QWidget *viewForRow(PickerView *picker, int row, int component, QWidget *reusingView) override;

private:
    void buildViews();
    // Reads the form's data and the available amount; `then` learns whether
    // the available amount was read (and is shown).
    void loadData(std::function<void(bool)> then = {});
    // True when the answer held the form's data and an available amount
    // that could be read.
    bool dataAnswer(const JYWResponse &response);
    void dataFailed();
    void showCard();
    void amountEditingEnded();
    // The available amount shown, and the amount field that follows it.
    void showAvailable(std::optional<qint64> fen);
    std::optional<qint64> availableYuan() const;
    // Puts an amount the form set in the field.
    void showAmount(qint64 amount);
    void getProductPrice();
    void openPicker(bool terms);
    // The price of a price answer in fen: read exactly and bounded, never
    // below zero; none when it cannot be read.
    static std::optional<qint64> priceOf(const JYWResponse &response);
    void showPrice(std::optional<qint64> fen);
    void submitChain(qint64 amount);
    void refreshAndShowResult();
    void showResult();
    void submitEnded();
    void reloadAfterLostAnswer(const std::function<void(bool)> &done);

    QList<ProductModel> m_borrowDayItems;
    QList<UseModel> m_spendMoneyItems;
    QList<BankCardModel> m_bankCardItems;
    QList<BankTypeModel> m_bankTypeItems;
    std::optional<ProductModel> m_selectedProdcutModel;
    std::optional<UseModel> m_selectedUseModel;
    std::optional<BankCardModel> m_selectedBankCarModel;
    QPointer<ChoosePickerView> m_borrowPickerView;
    QPointer<ChoosePickerView> m_spendMoneyPickerView;
    // Only the newest price request may set the price.
    RequestSerial m_priceSerial;
    // The amount text the last normalisation set.
    QString m_normalisedText;
    std::optional<qint64> m_availableFen;
    // The term and amount of the price request under way, and of the price
    // shown: neither is asked for again.
    QString m_pendingPriceKey;
    QString m_pricedKey;
    // The price lbl_Price shows, in fen; none while it shows "--".
    std::optional<qint64> m_priceFen;
    bool m_submitting = false;

    BaseButton *m_btnSubmit = nullptr;
    // Switches the submit button on while an amount is typed and every
    // choice and the price are there (FormBuilder::requireFields).
    std::function<void()> m_recheckSubmit = [] {};
    NoHighlitedButton *m_btnAgree = nullptr;
    NoHighlitedButton *m_btnProtocol = nullptr;
    QLabel *m_lblAvailableCredit = nullptr;
    QWidget *m_headerContent = nullptr;
    DDProgressView *m_progress = nullptr;
    QLabel *m_lblBorrowDay = nullptr;
    QLabel *m_lblSpendMoney = nullptr;
    QLabel *m_cashWithdrawalImage = nullptr;
    QLabel *m_lblCashWithdrawalTitle = nullptr;
    QLineEdit *m_txtBorrowMoney = nullptr;
    QLabel *m_lblPrice = nullptr;
    QLabel *m_lblMonth = nullptr;
    QWidget *m_amountRow = nullptr;
    MenuRowCell *m_termRow = nullptr;
    MenuRowCell *m_purposeRow = nullptr;
    MenuRowCell *m_cardRow = nullptr;
    QWidget *m_monthRow = nullptr;
    QWidget *m_priceRow = nullptr;
    QWidget *m_adviceView = nullptr;
    QLabel *m_advice = nullptr;
    QWidget *m_footer = nullptr;
    QPointer<NoInfoView> m_failedView;
};

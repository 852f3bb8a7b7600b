#pragma once

#include "controls/NoInfoView.h"
#include "net/BankCardModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class AddCardsCell;

// "银行卡" as a chooser: the cards the cash service offers, the caller's
// current card ticked. A tap hands the card to the caller once and closes.
// Cards that could not be read (no answer, a server error, a refusal, an
// unreadable list) are no "no cards": the failed state covers the list and
// its add row, and its "重新加载" asks again; a list that came back empty
// offers the add row.
class ChooseBankCardViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    using OperationBlock = std::function<void(const BankCardModel &)>;

    explicit ChooseBankCardViewController(QWidget *parent = nullptr);

    void setLastBankCardModel(const std::optional<BankCardModel> &card) { m_lastBankCardModel = card; }
    void setOperationBlock(OperationBlock block) { m_operationBlock = std::move(block); }

    const QList<BankCardModel> &bankCardList() const { return m_bankCardList; }
    AddCardsCell *cardCell(int row) const;
    QWidget *addRow() const;
    // The failed state laid over the list while its cards are not read;
    // nullptr before a read failed.
    NoInfoView *failedView() const { return m_failedView; }

    void setupData();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    void cardsFailed();

    std::optional<BankCardModel> m_lastBankCardModel;
    OperationBlock m_operationBlock;
    QList<BankCardModel> m_bankCardList;
    QPointer<NoInfoView> m_failedView;
    bool m_closing = false;
};

#pragma once

#include "controls/NoInfoView.h"
#include "net/BankCardModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>
#include <QPointer>

#include <functional>
#include <optional>

class AddCardsCell;

// "银行卡": the merchant's bound cards. Tapping a card marks it and shows its
// delete button; the add row starts a binding when the certification allows
// another card. The list reloads whenever it comes into view; a list that
// could not be read lies under the failed state, whose "重新加载" asks again.
class AddCardsViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    // Three cards fill the list: the add row goes.
    static constexpr int kMaxCards = 3;
    // How long a list answer without cards waits before the list leaves.
    static constexpr int kEmptyAnswerPopMs = 1000;

    explicit AddCardsViewController(QWidget *parent = nullptr);

    const QList<BankCardModel> &bankCardList() const { return m_bankCardList; }
    // The marked row, or -1.
    int lastIndexPath() const { return m_lastRow; }

    void setupData();
    void deleteBtnClick();

    // The cell of a card row after the last reload, or nullptr.
    AddCardsCell *cardCell(int row) const;
    // The add row, or nullptr when the list is full.
    QWidget *addRow() const;
    // The failed state laid over the list; nullptr before a load failed.
    NoInfoView *failedView() const { return m_failedView; }

    // The certification gate of an add row: asks `path`; the first card can
    // always be bound, a further one only with a certified legal person
    // (legalPersonStatus 3). Otherwise the notice with `refusal`.
    static void addCardGate(ViewController *screen, const QString &path, const QString &refusal);
    // Whether a list of that many cards has the add row.
    static bool hasAddRow(int cards) { return cards != kMaxCards; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    int numberOfSectionsInTableView() override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;

private:
    // Reads the cards; the card `marked` stays marked while it is listed,
    // and `then` learns whether they were read.
    void loadCards(std::optional<qint64> marked, std::function<void(bool)> then);
    void cardsFailed();

    QPointer<NoInfoView> m_failedView;
    QList<BankCardModel> m_bankCardList;
    int m_lastRow = -1;
};

/*
 * Loads the cash service's card list each time the screen appears and lists it in section 0, with
 * the add row in section 1 when AddCardsViewController::hasAddRow allows it for the current count.
 * setupData empties the list and redraws before it asks, so the old cards are gone while the
 * request runs. A good answer hides the failed state and replaces the list; any failure hands over
 * to cardsFailed. A tap on a card marks only that card, passes a copy to the operation block and
 * pops the screen; a tap on the add row goes through the add-card gate.
 */
#include "money/ChooseBankCardViewController.h"

#include "money/AddCardsViewController.h"
#include "money/BankCardCells.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/TableView.h"

#include <QJsonArray>

ChooseBankCardViewController::ChooseBankCardViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

void ChooseBankCardViewController::viewDidLoad()
{
    setTitle(QStringLiteral("银行卡"));
    BaseTableViewController::viewDidLoad();
}

void ChooseBankCardViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Runs on every appearance, not only the first, so cards bound on a screen pushed above this
    // one show when it is popped.
    setupData();
}

void ChooseBankCardViewController::setupData()
{
    m_bankCardList.clear();
    reloadData();
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("service/getExtractCashInfo"), getParams(),
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptQuietly(response))
                return cardsFailed();
            // An empty optional means the list could not be read, which is treated the same way as
            // a refused answer.
            const auto cards = BankCardModel::cardsOfAnswer(response.textDictionary());
            if (!cards)
                return cardsFailed();
            if (m_failedView)
                m_failedView->hide();
            m_bankCardList = *cards;
            reloadData();
        },
        JYWNetworkingHelp::onFailedRead([this] { cardsFailed(); }));
}

void ChooseBankCardViewController::cardsFailed()
{
    // The add row of an empty list is not offered for cards that were
    // never read: the failed state covers the list until they are.
    NoInfoView::failedCover(m_failedView, [this] { setupData(); }, this);
}

int ChooseBankCardViewController::numberOfSectionsInTableView()
{
    // Each section after the first has exactly one row (see numberOfRowsInSection), so a second
    // section is the add row.
    return AddCardsViewController::hasAddRow(int(m_bankCardList.size())) ? 2 : 1;
}

int ChooseBankCardViewController::numberOfRowsInSection(int section)
{
    return section == 0 ? int(m_bankCardList.size()) : 1;
}

QWidget *ChooseBankCardViewController::cellForRowAtIndexPath(int section, int row)
{
    // Any index outside the card list, section 1 included, falls through to the add row.
    if (section == 0 && row >= 0 && row < m_bankCardList.size()) {
        BankCardModel &card = m_bankCardList[row];
        // No current card counts as id 0, as a card without an id does.
        const qint64 lastId = m_lastBankCardModel ? m_lastBankCardModel->bankCardId : 0;
        // The flag is written into the stored card, so the tick survives later redraws until
        // didSelectRowAtIndexPath clears every flag.
        if (card.bankCardId == lastId)
            card.choose = true;
        auto *cell = AddCardsCell::viewFromXib();
        cell->setModel(card);
        cell->setSelectedIcon(true);
        return cell;
    }
    return CardRowParts::addCardRow(Palette::textDark, Metrics::bodyFontSize);
}

int ChooseBankCardViewController::heightForRowAtIndexPath(int, int)
{
    return AddCardsCell::kRowHeight;
}

AddCardsCell *ChooseBankCardViewController::cardCell(int row) const
{
    // Returns nullptr when the table holds no AddCardsCell at that row.
    return qobject_cast<AddCardsCell *>(tableView()->cellForRow(0, row));
}

QWidget *ChooseBankCardViewController::addRow() const
{
    // Returns nullptr when the table has only the card section, so no add row exists.
    return tableView()->numberOfSections() > 1 ? tableView()->cellForRow(1, 0) : nullptr;
}

void ChooseBankCardViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (section == 0) {
        // One choice per chooser: a second tap while it closes runs nothing.
        if (m_closing || row < 0 || row >= m_bankCardList.size())
            return;
        for (BankCardModel &card : m_bankCardList)
            card.choose = false;
        m_bankCardList[row].choose = true;
        // The card is copied before reloadData, so the block gets it however the list changes
        // afterwards.
        const BankCardModel chosen = m_bankCardList.at(row);
        reloadData();
        // Set before the block runs, so a tap that arrives while the block or the pop is under way
        // is dropped.
        m_closing = true;
        if (m_operationBlock)
            m_operationBlock(chosen);
        if (NavigationStack *stack = navigationController())
            stack->popViewControllerAnimated(true);
        return;
    }
    // The count is checked again at tap time, so a tap on an add row that no longer applies does
    // nothing.
    if (AddCardsViewController::hasAddRow(int(m_bankCardList.size())))
        AddCardsViewController::addCardGate(this, QStringLiteral("auth/getUserAuthInfo"),
                                            QStringLiteral("身份认证未完成，不可添加多张银行卡，请稍后再试~~"));
}

/*
 * Builds and drives the two-page sheet shared by the wallet's top-up and withdrawal: a detail page
 * with the amount, the balance after, the pay-method and card lines and the confirm button, and a
 * choice page whose single table lists either cards or pay methods, as m_isBank says. The setters
 * store amounts and lists, and the selection setters keep the choose flag on the matching entries
 * and on the stored copy. The detail lines are filled only after didShow; later card or pay-method
 * state changes refill them. A chosen row updates the selection and its cell, then returns to the
 * detail page and fills the line. Subclasses supply balanceAfter, submit and cancel.
 */
#include "money/WalletDetailSheet.h"

#include "money/BankCardCells.h"
#include "money/PaymentStyleCell.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/UrlImageLoader.h"
#include "util/MoneyHelp.h"

#include <QLabel>

WalletDetailSheet::WalletDetailSheet(const Texts &texts, bool showsPayment, QWidget *parent)
    : TwoPageSheet(parent)
    , m_showsPayment(showsPayment)
{
    // ---- detail page
    QWidget *page = mainPage();
    m_detailTitle = titleLabel(page, QStringLiteral("lbl_DetailTitle"), texts.detailTitle);
    m_cancel = barButton(page, QStringLiteral("btn_Cancel"), QStringLiteral("取消"));

    m_inputMoney = new CellLabel(page);
    m_inputMoney->setObjectName(QStringLiteral("lbl_InputMoney"));
    m_inputMoney->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::textDark));
    m_money = new QLabel(page);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    m_money->setTextFormat(Qt::PlainText);
    m_money->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    m_money->setStyleSheet(QStringLiteral("color: #%1;").arg(Palette::orange));

    m_paymentRow = choiceRow(page, QStringLiteral("btn_PaymentStyle"), QStringLiteral("支付方式"), &m_paymentIcon,
                             &m_paymentName);
    m_paymentIcon->setObjectName(QStringLiteral("paymentIconImageView"));
    m_paymentName->setObjectName(QStringLiteral("lbl_PaymentName"));
    m_bankRow = choiceRow(page, QStringLiteral("btn_Bank"), QStringLiteral("银行卡"), &m_bankIcon, &m_bankName);
    m_bankIcon->setObjectName(QStringLiteral("bankIconImageView"));
    m_bankName->setObjectName(QStringLiteral("lbl_BankName"));
    // The pay row is still handed to layoutMainPage below; it is only hidden for a sheet that
    // shows no pay method.
    m_paymentRow->setVisible(m_showsPayment);

    m_submit = submitButton(page, QStringLiteral("btn_Submit"), texts.submitTitle);
    layoutMainPage(m_detailTitle, m_cancel,
                   {lineRow(page, texts.amountTitle, m_inputMoney), lineRow(page, texts.balanceTitle, m_money),
                    m_paymentRow, m_bankRow},
                   m_submit);

    // ---- choice page
    QWidget *choice = choicePage();
    m_paymentTitle = titleLabel(choice, QStringLiteral("lbl_PaymentTitle"));
    m_back = barButton(choice, QStringLiteral("btn_Back"), QStringLiteral("‹ 返回"));
    m_table = layoutChoicePage(m_paymentTitle, m_back,
                               {[this] {
                                    // Pay methods give one row each; cards give one row per card
                                    // plus the add-card row once known (2 cards give 3 rows, row 2
                                    // adds), and a single row for the state note otherwise.
                                    if (!m_isBank)
                                        return int(m_paymentArray.size());
                                    return cardsState() == CardsState::Known ? int(m_bankCardArray.size() + 1) : 1;
                                },
                                [this](int row) { return cellForRow(row); },
                                [this] { return m_isBank ? AddBankCardsCell::kRowHeight : PaymentStyleCell::kRowHeight; }});
    // The section is dropped: the table has one column of rows.
    connect(m_table, &TableView::didSelectRow, this, [this](int, int row) { didSelectRow(row); });

    connect(m_cancel, &QAbstractButton::clicked, this, &WalletDetailSheet::btn_CancelClick);
    connect(m_submit, &QAbstractButton::clicked, this, &WalletDetailSheet::btn_SubmitClick);
    connect(m_bankRow, &QAbstractButton::clicked, this, &WalletDetailSheet::btn_BankClick);
    connect(m_paymentRow, &QAbstractButton::clicked, this, &WalletDetailSheet::btn_PaymentStyleClick);
    connect(m_back, &QAbstractButton::clicked, this, &WalletDetailSheet::btn_BackClick);

    // The keys press the buttons of the page in view, as a tap would (a
    // button switched off stays off): on the detail page Escape is "取消"
    // and Return the confirmation; on the choice page Escape goes back, and
    // a list has no default for Return.
    setKeys([this] { (isShowingChoicePage() ? m_back : m_cancel)->click(); },
            [this] {
                // Return is ignored on the choice page, so it never confirms from a list.
                if (!isShowingChoicePage())
                    m_submit->click();
            });
}

void WalletDetailSheet::setPayingMoney(qint64 fen)
{
    m_payingMoney = fen;
    // Both setters refresh both lines, because the second line comes from balanceAfter(), which
    // the subclass computes from these amounts.
    updateAmountLines();
}

void WalletDetailSheet::setWalletMoney(qint64 fen)
{
    m_walletMoney = fen;
    updateAmountLines();
}

void WalletDetailSheet::updateAmountLines()
{
    m_inputMoney->setText(MoneyHelp::groupedYuanFromFen(m_payingMoney));
    // The second line shows balanceAfter(), not m_walletMoney itself.
    m_money->setText(MoneyHelp::groupedYuanFromFen(balanceAfter()));
}

void WalletDetailSheet::setBankCardArray(const QList<BankCardModel> &cards)
{
    m_bankCardArray = cards;
    std::optional<BankCardModel> keep;
    for (const BankCardModel &card : cards) {
        // The match is by bankCardId, and the copy from the new list is kept, so a reread card
        // brings its fresh fields. With card 5 chosen, ids 3,5 keep card 5; ids 3,4 fall to card
        // 3; an empty list gives nullopt.
        if (m_selectedBankModel && card.bankCardId == m_selectedBankModel->bankCardId)
            keep = card;
    }
    // A card that is no longer bound is never sent; a newly bound first card
    // is chosen at once.
    if (!keep && !cards.isEmpty())
        keep = cards.first();
    // This also rewrites every choose flag in the new list to match.
    setSelectedBankModel(keep);
    // The open card list is rebuilt so its ticks and rows follow the new cards.
    if (isShowingChoicePage() && m_isBank)
        m_table->reloadData();
}

void WalletDetailSheet::setPaymentArray(const QList<PayModel> &methods)
{
    m_paymentArray = methods;
    // Reapplying the current choice retickes the new list; if no entry matches it, nothing is
    // ticked but the choice stays.
    setSelectedPayModel(m_selectedPayModel);
}

void WalletDetailSheet::setSelectedBankModel(const std::optional<BankCardModel> &card)
{
    m_selectedBankModel = card;
    // The tick follows the chosen card.
    for (BankCardModel &each : m_bankCardArray)
        each.choose = card && each.bankCardId == card->bankCardId;
    // The stored copy is marked chosen even when no entry of the list matched it.
    if (m_selectedBankModel)
        m_selectedBankModel->choose = true;
}

void WalletDetailSheet::setSelectedPayModel(const std::optional<PayModel> &method)
{
    m_selectedPayModel = method;
    for (PayModel &each : m_paymentArray)
        each.choose = method && each.value == method->value && each.index == method->index;
    if (m_selectedPayModel)
        m_selectedPayModel->choose = true;
}

void WalletDetailSheet::setupBankModel(const std::optional<BankCardModel> &card)
{
    // The icon is cleared first so a previous logo never lingers while a new one loads or when
    // there is none.
    m_bankIcon->clear();
    const QString icon = card ? card->bankTypeModel().icon : QString();
    m_bankIcon->setVisible(!icon.isEmpty());
    if (!icon.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(m_bankIcon, icon, QPixmap());
    const QString note = cardsStateText();
    // A card-state note overrides the card: the icon is hidden and the note replaces the name.
    if (!note.isEmpty()) {
        m_bankIcon->hide();
        m_bankName->setText(note);
        return;
    }
    m_bankName->setText(card ? card->displayName() : QStringLiteral("未选择银行卡"));
}

void WalletDetailSheet::cardsStateChanged()
{
    // The lines are filled once the content is up.
    if (m_linesShown)
        setupBankModel(m_selectedBankModel);
    // The table is rebuilt whenever it is set to cards, since its row count and note depend on the
    // card state.
    if (m_isBank)
        m_table->reloadData();
}

QString WalletDetailSheet::paymentsReadingText()
{
    return QStringLiteral("正在读取支付方式…");
}

QString WalletDetailSheet::paymentsFailedText()
{
    return QStringLiteral("支付方式读取失败，点击重新加载");
}

void WalletDetailSheet::setPaymentsState(CardsState state)
{
    m_paymentsState = state;
    // The lines are filled once the content is up.
    if (m_linesShown && m_showsPayment)
        setupPayModel(m_selectedPayModel);
    // The list of a read under way or failed is no list to choose from.
    if (state != CardsState::Known && isShowingChoicePage() && !m_isBank)
        showMainPage();
}

bool WalletDetailSheet::paymentsKnownForConfirm() const
{
    switch (m_paymentsState) {
    case CardsState::Reading:
        // Reading and Failed each show their own notice and refuse; only Known falls through to
        // true.
        LoadingOverlay::showInfo(QStringLiteral("正在读取支付方式，请稍候"));
        return false;
    case CardsState::Failed:
        LoadingOverlay::showInfo(QStringLiteral("支付方式读取失败，请点击支付方式重新加载"));
        return false;
    case CardsState::Known:
        break;
    }
    return true;
}

void WalletDetailSheet::setupPayModel(const std::optional<PayModel> &method)
{
    m_paymentIcon->clear();
    // An unknown state hides the icon and shows the reading or failed text in place of any method.
    if (m_paymentsState != CardsState::Known) {
        m_paymentIcon->hide();
        m_paymentName->setText(m_paymentsState == CardsState::Reading ? paymentsReadingText() : paymentsFailedText());
        return;
    }
    const QString icon = method ? method->icon : QString();
    m_paymentIcon->setVisible(!icon.isEmpty());
    if (!icon.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(m_paymentIcon, icon, QPixmap());
    m_paymentName->setText(method ? method->name : QStringLiteral("未选择支付方式"));
}

void WalletDetailSheet::didShow()
{
    // The flag is set first so later state changes also refresh the lines.
    m_linesShown = true;
    setupBankModel(m_selectedBankModel);
    if (m_showsPayment)
        setupPayModel(m_selectedPayModel);
}

void WalletDetailSheet::btn_BankClick()
{
    // A tap while the cards are not known does not open the list.
    if (cardsNotKnownTap())
        return;
    m_isBank = true;
    m_paymentTitle->setText(QStringLiteral("选择银行卡"));
    m_table->reloadData();
    showChoicePage();
}

void WalletDetailSheet::btn_PaymentStyleClick()
{
    if (m_paymentsState != CardsState::Known) {
        // A tap while reading does nothing; after a failure it asks for the methods again, but
        // only while the sheet is open.
        if (m_paymentsState == CardsState::Failed && isOpen())
            emit paymentsReloadRequested();
        return;
    }
    m_isBank = false;
    m_paymentTitle->setText(QStringLiteral("选择支付方式"));
    m_table->reloadData();
    showChoicePage();
}

void WalletDetailSheet::btn_BackClick()
{
    showMainPage();
}

QWidget *WalletDetailSheet::cellForRow(int row)
{
    if (m_isBank) {
        // A new cell is made for each row on every call.
        auto *cell = new AddBankCardsCell;
        // While the cards are not known the single row carries the state note.
        if (const QString note = cardsStateText(); !note.isEmpty())
            cell->setNote(note);
        else if (row < m_bankCardArray.size())
            cell->setModel(m_bankCardArray.at(row));
        else
            cell->setModel(std::nullopt);
        return cell;
    }
    auto *cell = PaymentStyleCell::viewFromXib();
    if (row >= 0 && row < m_paymentArray.size())
        cell->setModel(m_paymentArray.at(row));
    return cell;
}

void WalletDetailSheet::didSelectRow(int row)
{
    if (m_isBank) {
        if (cardsNotKnownTap())
            return;
        if (row >= 0 && row < m_bankCardArray.size()) {
            setSelectedBankModel(m_bankCardArray.at(row));
            // The visible cell is updated in place so its tick shows before the page changes.
            if (auto *cell = qobject_cast<AddBankCardsCell *>(m_table->cellForRow(0, row)))
                cell->setModel(m_bankCardArray.at(row));
            // The card line is filled once the detail page is back in view.
            showMainPage([this] { setupBankModel(m_selectedBankModel); });
            return;
        }
        // Rows beyond the add-card row are ignored.
        if (row != m_bankCardArray.size())
            return;
        // The add request goes out only when mayAddCard allows another card for the current count.
        if (mayAddCard(m_bankCardArray.size()))
            emit BorrowPaygingAddBankCard();
        return;
    }
    // Out-of-range pay rows are ignored.
    if (row < 0 || row >= m_paymentArray.size())
        return;
    setSelectedPayModel(m_paymentArray.at(row));
    if (auto *cell = qobject_cast<PaymentStyleCell *>(m_table->cellForRow(0, row)))
        cell->setModel(m_paymentArray.at(row));
    showMainPage([this] { setupPayModel(m_selectedPayModel); });
}

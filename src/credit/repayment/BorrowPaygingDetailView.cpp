/*
 * Builds both pages of the repayment sheet and keeps the card line, the card list and the chosen
 * card in step. The chosen card is held in m_selctedBankModel. Each card's choose flag marks the
 * tapped row, and on confirm the last ticked card replaces the chosen one. Taps and confirm pass
 * through the base sheet's checks on the cards' state. cardsStateChanged redraws the line and the
 * list whenever that state moves.
 */
#include "credit/repayment/BorrowPaygingDetailView.h"

#include "money/MoneyScreens.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/UrlImageLoader.h"
#include "util/MoneyHelp.h"

#include <QAbstractButton>
#include <QLabel>

BorrowPaygingDetailView::BorrowPaygingDetailView(QWidget *parent)
    : TwoPageSheet(parent)
{
    setObjectName(QStringLiteral("BorrowPaygingDetailView"));
    setHidesOnBackgroundTap(true);

    // ---- first page: amount, card, confirm
    QWidget *page = mainPage();
    m_detailTitle = titleLabel(page, QStringLiteral("lbl_DetailTitle"), QStringLiteral("还款详情"));
    m_cancel = barButton(page, QStringLiteral("btn_Cancel"), QStringLiteral("取消"));
    m_paying = new QLabel(QStringLiteral(" "), page);
    m_paying->setObjectName(QStringLiteral("lbl_Paying"));
    m_paying->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_paying, Palette::orange, Metrics::cellFontSize);
    m_paymentStyle = choiceRow(page, QStringLiteral("btn_PaymentStyle"), QStringLiteral("银行卡"), &m_bankIcon, &m_bankName);
    m_bankIcon->setObjectName(QStringLiteral("bankIconImageView"));
    m_bankName->setObjectName(QStringLiteral("lbl_BankName"));
    m_submit = submitButton(page, QStringLiteral("btn_Submit"), QStringLiteral("确认还款"));
    layoutMainPage(m_detailTitle, m_cancel, {lineRow(page, QStringLiteral("还款金额"), m_paying), m_paymentStyle},
                   m_submit);

    // ---- second page: the cards and the add-card row
    QWidget *choice = choicePage();
    m_paymentTitle = titleLabel(choice, QStringLiteral("lbl_PaymentTitle"), QStringLiteral("选择银行卡"));
    m_back = barButton(choice, QStringLiteral("btn_Back"), QStringLiteral("‹ 返回"));
    m_table = layoutChoicePage(m_paymentTitle, m_back,
                               {[this] { return cardsState() == CardsState::Known ? int(m_bankCardArray.size() + 1) : 1; },
                                [this](int row) { return cellForRow(row); },
                                [] { return MoneyScreens::kBankCardRowHeight; }});
    connect(m_table, &TableView::didSelectRow, this, [this](int, int row) { didSelectRow(row); });

    connect(m_cancel, &QAbstractButton::clicked, this, &BorrowPaygingDetailView::btn_CancelClick);
    connect(m_paymentStyle, &QAbstractButton::clicked, this, &BorrowPaygingDetailView::btn_PaymentStyleClick);
    connect(m_back, &QAbstractButton::clicked, this, &BorrowPaygingDetailView::btn_BackClick);
    connect(m_submit, &QAbstractButton::clicked, this, &BorrowPaygingDetailView::btn_SubmitClick);
    // Fills the card line before any card is given, so it shows the state note or "未添加银行卡".
    setupPayModel(std::nullopt);
}

void BorrowPaygingDetailView::setPayingMoney(qint64 fen)
{
    m_payingMoney = fen;
    m_paying->setText(MoneyHelp::groupedYuanFromFen(fen));
}

void BorrowPaygingDetailView::setBankCardArray(const QList<BankCardModel> &cards)
{
    m_bankCardArray = cards;
    // The rows are built from m_bankCardArray, so the table is reloaded for every new list.
    m_table->reloadData();
}

void BorrowPaygingDetailView::setSelctedBankModel(const std::optional<BankCardModel> &card)
{
    m_selctedBankModel = card;
    setupPayModel(card);
}

void BorrowPaygingDetailView::setupPayModel(const std::optional<BankCardModel> &card)
{
    // Clears the old picture first, so a card without an icon does not keep the previous bank's
    // image.
    m_bankIcon->clear();
    const QString icon = card ? card->bankTypeModel().icon : QString();
    m_bankIcon->setVisible(!icon.isEmpty());
    if (!icon.isEmpty())
        UrlImageLoader::shared()->setImageWithURL(m_bankIcon, icon, QPixmap());
    const QString note = cardsStateText();
    // A state note takes precedence over the card: the icon is hidden even when a load was just
    // started above, and the note replaces the card's name.
    if (!note.isEmpty()) {
        m_bankIcon->hide();
        m_bankName->setText(note);
        return;
    }
    m_bankName->setText(card ? card->displayName() : QStringLiteral("未添加银行卡"));
}

void BorrowPaygingDetailView::cardsStateChanged()
{
    setupPayModel(m_selctedBankModel);
    m_table->reloadData();
}

void BorrowPaygingDetailView::btn_CancelClick()
{
    hideSheet();
}

void BorrowPaygingDetailView::btn_PaymentStyleClick()
{
    // Ignored when the sheet is not open, or when the base check stops taps because the cards are
    // not known.
    if (!isOpen() || cardsNotKnownTap())
        return;
    m_table->reloadData();
    showChoicePage();
}

void BorrowPaygingDetailView::btn_BackClick()
{
    showMainPage();
}

QWidget *BorrowPaygingDetailView::cellForRow(int row)
{
    // While the cards are not known, the single row carries the state note.
    if (const QString note = cardsStateText(); !note.isEmpty())
        return MoneyScreens::bankCardNoteRow(note);
    if (row < m_bankCardArray.size())
        return MoneyScreens::bankCardRow(m_bankCardArray.at(row));
    // The row just past the cards is the add-card row.
    return MoneyScreens::bankCardRow(std::nullopt);
}

void BorrowPaygingDetailView::didSelectRow(int row)
{
    if (!isOpen() || cardsNotKnownTap())
        return;
    // Leaves exactly one card ticked. The card line is redrawn from the chosen card once the first
    // page is back.
    if (row >= 0 && row < m_bankCardArray.size()) {
        for (BankCardModel &card : m_bankCardArray)
            card.choose = false;
        m_bankCardArray[row].choose = true;
        m_selctedBankModel = m_bankCardArray.at(row);
        m_table->reloadData();
        showMainPage([this] { setupPayModel(m_selctedBankModel); });
        return;
    }
    // Any other row index, such as a negative one, is ignored.
    if (row != m_bankCardArray.size())
        return;
    // Asks for a new card only when mayAddCard allows it for the current card count.
    if (mayAddCard(m_bankCardArray.size()))
        emit BorrowPaygingAddBankCard();
}

void BorrowPaygingDetailView::btn_SubmitClick()
{
    if (!isOpen() || !cardsKnownForConfirm())
        return;
    // The last ticked card pays; without a tick the opener's card stays.
    for (const BankCardModel &card : std::as_const(m_bankCardArray)) {
        if (card.isChoose())
            m_selctedBankModel = card;
    }
    // The sheet stays up. The receiver gets the sheet itself and the optional card, which may be
    // empty when none was ever set.
    emit BorrowPaygingDetailDidConfirmButton(this, m_selctedBankModel);
}

/*
 * Runs the cash-borrowing form: it loads the terms, purposes, banks, cards and available amount,
 * lays them out as a four-section table, prices each term and amount the customer settles on, and
 * submits the application. Data flows from loadData into dataAnswer and showAvailable, which fill
 * the lists and decide whether the amount field takes input. Picker choices, card choices and
 * amount edits each end in getProductPrice, and every price or choice change calls m_recheckSubmit
 * so the submit button follows the form. Submitting goes btn_SubmitClick, submitChain,
 * refreshAndShowResult, showResult. m_submitting stays set from the tap until a step fails or is
 * refused.
 */
#include "credit/borrow/BorrowApplyTableViewController.h"

#include "app/CommonHelp.h"
#include "app/WebPage.h"
#include "controls/DDProgressView.h"
#include "controls/MenuRowCell.h"
#include "controls/NoInfoView.h"
#include "controls/ShowInfoModel.h"
#include "credit/CreditAmounts.h"
#include "credit/CreditScreens.h"
#include "money/MoneyScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MoneyPaths.h"
#include "net/ListAnswer.h"
#include "net/ParamsExtension.h"
#include "net/MerchantInfoRefresh.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/CellLabel.h"
#include "ui/CellValueLabel.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/UIBarButtonItem.h"
#include "ui/UrlImageLoader.h"
#include "ui/ViewExtension.h"
#include "ui/Window.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shown in the month and price labels while they hold no value; the submit check compares against
// this exact text.
const QString kNoValue = QStringLiteral("--");
const QString kChoose = QStringLiteral("请选择");
const QString kNoCard = QStringLiteral("请选择银行卡");
const QString kOverLimit = QStringLiteral("\n\n借款金额不可超过当前可用额度\n\n");
const QString kWholeHundredsAdvice = QStringLiteral("请输入100元的整数倍");
const QString kBelowSmallest = QStringLiteral("当前可用额度不足100元，暂不能借款");
const QString kBelowSmallestShort = QStringLiteral("可用额度不足100元");

// Height of the first row of section 0, which holds the available amount and the progress bar
// along its bottom edge.
constexpr int kHeaderHeight = 110;
constexpr int kProgressHeight = 5;
constexpr int kAdviceHeight = 25;
constexpr int kSectionFooter = 5;
constexpr int kFooterHeight = 140;
constexpr int kCardIconSize = 22;
// Wait between the record refresh answering and the result page being pushed.
constexpr int kResultDelayMs = 1000;

// Builds a tappable row with an arrow whose detail label carries `valueName` as its object name.
// The caller keeps that label to write the chosen value into it later.
MenuRowCell *choiceRow(const QString &title, const QString &value, const QString &valueName)
{
    ShowInfoModel model;
    model.title = title;
    model.desc = value;
    model.arrow = true;
    auto *row = new MenuRowCell(model);
    row->detailTextLabel()->setObjectName(valueName);
    FormBuilder::keep(row);
    return row;
}

// A row of a title and a value on the right.
QWidget *valueRow(const QString &title, QLabel *value)
{
    // The row gets a filled white background and horizontal margins only; its height comes from
    // heightForRowAtIndexPath.
    auto *row = new QWidget;
    ViewExtension::fillBackground(row, Palette::color(Palette::white));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->addWidget(new CellLabel(title));
    layout->addStretch();
    layout->addWidget(value);
    return FormBuilder::keep(row);
}

} // namespace

BorrowApplyTableViewController::BorrowApplyTableViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("BorrowApplyTableViewController"));
}

// Text longer than kAmountCap is refused before any digit check. An 11-digit text is at most
// 99,999,999,999, so later multiplying by 100 for fen stays well inside qint64.
std::optional<qint64> BorrowApplyTableViewController::wholeYuan(const QString &text)
{
    // Digits only, as many as the field holds: "500.5", "5 00" or "5a00"
    // are no amount to turn into another one.
    if (text.size() > kAmountCap)
        return std::nullopt;
    // An empty field reads as 0, not as a refusal. Callers that must not price or send nothing
    // check isEmpty themselves.
    if (text.isEmpty())
        return 0;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // Only ASCII digits reach this point, so the conversion cannot meet a sign or a separator.
    return text.toLongLong();
}

// Worked values: typed 50 gives 100; typed 1250 with 5000 available gives 1200; typed 1234 with
// 800 available gives 800. Integer division does the rounding down to whole hundreds.
qint64 BorrowApplyTableViewController::normalisedAmount(qint64 typed, qint64 available)
{
    if (typed < kSmallestAmount)
        return kSmallestAmount;
    return std::min(typed, available) / kSmallestAmount * kSmallestAmount;
}

// Truncates fen to whole yuan: 123456 fen gives 1234. It is empty exactly when m_availableFen is
// empty, and callers rely on that.
std::optional<qint64> BorrowApplyTableViewController::availableYuan() const
{
    if (!m_availableFen)
        return std::nullopt;
    return *m_availableFen / 100;
}

// The views must exist before the base class builds the table from them, because the cell and
// header callbacks return these widgets.
void BorrowApplyTableViewController::viewDidLoad()
{
    setTitle(QStringLiteral("借款申请"));
    auto *rules = UIBarButtonItem::initWithTitle(QStringLiteral("借款规则"), QString(), this, [this] { rightItemClick(); });
    rules->setObjectName(QStringLiteral("rightItem"));
    setRightBarButtonItem(rules);
    buildViews();
    BaseTableViewController::viewDidLoad();
    // Fills the bar under the header to its full length once the table is up, before the data is
    // asked for.
    m_progress->setProgress(1, 1, true);
    loadData();
}

// Creates every widget the table callbacks hand out. Each is created once and reused, so the table
// never owns fresh copies.
void BorrowApplyTableViewController::buildViews()
{
    // The available amount, with the bar that grows across the header once.
    m_headerContent = FormBuilder::keep(new QWidget);
    m_headerContent->setObjectName(QStringLiteral("headerContent"));
    ViewExtension::fillBackground(m_headerContent, Palette::color(Palette::white));
    auto *headerLayout = new QVBoxLayout(m_headerContent);
    headerLayout->setContentsMargins(Metrics::margin, Metrics::margin, Metrics::margin, Metrics::margin);
    auto *caption = new BaseLabel(QStringLiteral("当前可用额度(元)"), m_headerContent);
    m_lblAvailableCredit = new QLabel(m_headerContent);
    m_lblAvailableCredit->setObjectName(QStringLiteral("lbl_AvailableCredit"));
    m_lblAvailableCredit->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_lblAvailableCredit, Palette::orange, Metrics::largeAmountFontSize);
    headerLayout->addWidget(caption);
    headerLayout->addWidget(m_lblAvailableCredit);
    const int width = Window::phoneSize().width();
    // Placed by absolute geometry at the bottom of the header row: y = 110 - 5 = 105, across the
    // full phone width.
    m_progress = new DDProgressView(QRect(0, kHeaderHeight - kProgressHeight, width, kProgressHeight),
                                    Palette::color(Palette::orange), m_headerContent);
    m_progress->setObjectName(QStringLiteral("progressView"));

    m_txtBorrowMoney = FormBuilder::field(QStringLiteral("txt_BorrowMoney"), QString());
    // Digits and the point: a typed "500.5" stays as typed and is refused,
    // rather than losing its point and becoming 5005.
    FormBuilder::numberKeys(m_txtBorrowMoney, FormBuilder::Keypad::Amount);
    // The cap matches kAmountCap, so wholeYuan refuses only texts that reach it by other means
    // than typing.
    FormBuilder::capField(m_txtBorrowMoney, kAmountCap);
    auto *unit = new CellValueLabel(QStringLiteral("元"));
    m_amountRow = FormBuilder::row(QStringLiteral("借款金额"), m_txtBorrowMoney, unit, FormBuilder::TitleLook::Cell);
    // Amount normalisation and repricing happen only when editing ends, not on each keystroke.
    connect(m_txtBorrowMoney, &QLineEdit::editingFinished, this, &BorrowApplyTableViewController::amountEditingEnded);

    m_termRow = choiceRow(QStringLiteral("借款期限"), kChoose, QStringLiteral("lbl_BorrowDay"));
    m_lblBorrowDay = m_termRow->detailTextLabel();
    m_purposeRow = choiceRow(QStringLiteral("借款用途"), kChoose, QStringLiteral("lbl_SpendMoney"));
    m_lblSpendMoney = m_purposeRow->detailTextLabel();
    m_cardRow = choiceRow(QStringLiteral("收款银行卡"), kNoCard, QStringLiteral("lbl_CashWithdrawalTitle"));
    m_lblCashWithdrawalTitle = m_cardRow->detailTextLabel();
    // The bank icon is a child of the card row and goes into its layout just left of the card
    // name. If the row's layout is not a QHBoxLayout, the icon stays unplaced.
    m_cashWithdrawalImage = new QLabel(m_cardRow);
    m_cashWithdrawalImage->setObjectName(QStringLiteral("CashWithdrawalImage"));
    m_cashWithdrawalImage->setFixedSize(kCardIconSize, kCardIconSize);
    m_cashWithdrawalImage->setScaledContents(true);
    if (auto *layout = qobject_cast<QHBoxLayout *>(m_cardRow->layout()))
        layout->insertWidget(layout->indexOf(m_lblCashWithdrawalTitle), m_cashWithdrawalImage);

    // Month and price start at "--", which keeps the submit button off until a term is chosen and
    // priced.
    m_lblMonth = new CellValueLabel(kNoValue);
    m_lblMonth->setObjectName(QStringLiteral("lbl_Month"));
    m_lblPrice = new CellValueLabel(kNoValue);
    m_lblPrice->setObjectName(QStringLiteral("lbl_Price"));
    m_lblPrice->setTextFormat(Qt::PlainText);
    m_monthRow = valueRow(QStringLiteral("借款月数"), m_lblMonth);
    m_priceRow = valueRow(QStringLiteral("借款费用(元)"), m_lblPrice);

    m_adviceView = FormBuilder::keep(new QWidget);
    m_adviceView->setObjectName(QStringLiteral("adviceView"));
    m_advice = new BaseLabel(kWholeHundredsAdvice, m_adviceView);
    m_advice->setObjectName(QStringLiteral("lbl_Advice"));
    m_advice->adjustSize();
    // Centres the advice text vertically in the 25-pixel section header: (25 - label height) / 2.
    m_advice->move(Metrics::margin, (kAdviceHeight - m_advice->height()) / 2);

    // The agreement line over the submit button.
    m_btnAgree = new NoHighlitedButton(QStringLiteral("☐ 我已阅读并同意"));
    m_btnAgree->setObjectName(QStringLiteral("btn_Agree"));
    // The selected state carries the ticked-box title. btn_AgreeClick toggles between the two
    // titles, and submitting checks only this state.
    m_btnAgree->setTitle(QStringLiteral("☑ 我已阅读并同意"), StatefulButton::State::Selected);
    m_btnAgree->setTitleColor(Palette::color(Palette::textMiddle));
    m_btnAgree->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    connect(m_btnAgree, &QAbstractButton::clicked, this, &BorrowApplyTableViewController::btn_AgreeClick);
    m_btnProtocol = new NoHighlitedButton(QStringLiteral("《提现与还款协议》"));
    m_btnProtocol->setObjectName(QStringLiteral("btn_Protocol"));
    m_btnProtocol->setTitleColor(Palette::color(Palette::blue));
    m_btnProtocol->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    connect(m_btnProtocol, &QAbstractButton::clicked, this, &BorrowApplyTableViewController::btn_ProtocolClick);
    m_btnSubmit = FormBuilder::submitButton(QStringLiteral("btn_Submit"), QStringLiteral("提交申请"));
    m_btnSubmit->setButtonOrangeStyle();
    // A tap on it leaves the amount field's editing to the submission,
    // which normalises the amount itself.
    m_btnSubmit->setFocusPolicy(Qt::NoFocus);
    connect(m_btnSubmit, &QAbstractButton::clicked, this, &BorrowApplyTableViewController::btn_SubmitClick);
    // The predicate runs again on every m_recheckSubmit call. It needs a term, a purpose, a card,
    // a month and a price that are not "--", and text in the amount field.
    m_recheckSubmit = FormBuilder::requireFields(m_btnSubmit, {m_txtBorrowMoney}, [this] {
        return m_selectedProdcutModel && m_selectedUseModel && m_lblMonth->text() != kNoValue
               && m_lblPrice->text() != kNoValue && m_selectedBankCarModel;
    });
    m_footer = FormBuilder::keep(new QWidget);
    auto *footerLayout = new QVBoxLayout(m_footer);
    footerLayout->setContentsMargins(Metrics::margin, Metrics::margin, Metrics::margin, 0);
    footerLayout->setSpacing(Metrics::margin);
    auto *agreement = new QHBoxLayout;
    agreement->setSpacing(0);
    agreement->addWidget(m_btnAgree);
    agreement->addWidget(m_btnProtocol);
    agreement->addStretch();
    footerLayout->addLayout(agreement);
    footerLayout->addWidget(m_btnSubmit);
    footerLayout->addStretch();
}

// Section 2 holds only the card row; sections 0, 1 and 3 hold two rows each.
int BorrowApplyTableViewController::numberOfRowsInSection(int section)
{
    return section == 2 ? 1 : 2;
}

// Section 0 is header and amount, section 1 is term and purpose, section 2 is the card, and any
// other section (3) is month and price.
QWidget *BorrowApplyTableViewController::cellForRowAtIndexPath(int section, int row)
{
    switch (section) {
    case 0:
        return row == 0 ? m_headerContent : m_amountRow;
    case 1:
        return row == 0 ? static_cast<QWidget *>(m_termRow) : m_purposeRow;
    case 2:
        return m_cardRow;
    default:
        return row == 0 ? m_monthRow : m_priceRow;
    }
}

int BorrowApplyTableViewController::heightForRowAtIndexPath(int section, int row)
{
    if (section == 0 && row == 0)
        return kHeaderHeight;
    // Only the month and price section uses the plain row height; the form rows use the taller
    // one.
    return section == 3 ? Metrics::rowHeight : Metrics::formRowHeight;
}

QWidget *BorrowApplyTableViewController::viewForHeaderInSection(int section)
{
    // The whole-hundreds advice, or the below-smallest notice, sits above the term and purpose
    // rows.
    return section == 1 ? m_adviceView : nullptr;
}

double BorrowApplyTableViewController::heightForHeaderInSection(int section)
{
    // Every other section gets a 10-pixel gap with no view in it.
    return section == 1 ? kAdviceHeight : 10;
}

QWidget *BorrowApplyTableViewController::viewForFooterInSection(int section)
{
    // The agreement line and submit button sit under the last section only; the others get a
    // 5-pixel gap.
    return section == 3 ? m_footer : nullptr;
}

double BorrowApplyTableViewController::heightForFooterInSection(int section)
{
    return section == 3 ? kFooterHeight : kSectionFooter;
}

void BorrowApplyTableViewController::didSelectRowAtIndexPath(int section, int row)
{
    // Row 0 of section 1 opens the term picker; row 1 opens the purpose picker.
    if (section == 1) {
        openPicker(row == 0);
        return;
    }
    if (section != 2 || row != 0)
        return;
    // The card screen answers later. The guarded pointer makes the callback do nothing if this
    // controller has been destroyed by then.
    QPointer<BorrowApplyTableViewController> self = this;
    MoneyScreens::chooseBankCard(this, m_selectedBankCarModel, [self](const BankCardModel &card) {
        if (!self)
            return;
        self->m_selectedBankCarModel = card;
        self->showCard();
        // Choosing a card can be the last missing requirement, so the submit button is checked
        // again.
        self->m_recheckSubmit();
    });
}

void BorrowApplyTableViewController::rightItemClick()
{
    WebPage::open(this, QStringLiteral("借款规则"), QStringLiteral("jiekuan.html"));
}

// `then` may be empty; `told` wraps it so both answer paths can call it unconditionally.
void BorrowApplyTableViewController::loadData(std::function<void(bool)> then)
{
    const auto told = [then = std::move(then)](bool read) {
        if (then)
            then(read);
    };
    // A read answer reports whatever dataAnswer decides. A failed one covers the form first and
    // then reports false.
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("service/getExtractCashInfo"), getParams(),
        [this, told](const JYWResponse &response) { told(dataAnswer(response)); },
        [this, told](const JYWResponse &) {
            dataFailed();
            told(false);
        });
}

NoInfoView *BorrowApplyTableViewController::failedView() const
{
    return m_failedView;
}

// Also reached from dataAnswer when an answer is refused or one of its lists is malformed.
// Retrying through the cover calls loadData with no callback.
void BorrowApplyTableViewController::dataFailed()
{
    // Without its data the form holds nothing to borrow against: the
    // failed state lies over it, and nothing under it takes a tap or a key,
    // until an answer comes.
    endEditing();
    // Disabling the table keeps taps away from rows whose lists may be empty or stale.
    tableView()->setEnabled(false);
    NoInfoView::failedCover(m_failedView, [this] { loadData(); }, this);
}

bool BorrowApplyTableViewController::dataAnswer(const JYWResponse &response)
{
    // A refused answer has already shown its message, so the failed cover is its only other
    // effect.
    if (!AnswerCheck::acceptOrShowDes(response)) {
        dataFailed();
        return false;
    }
    // Each list is read only when the previous one was read. The first malformed list leaves every
    // later optional empty, and `cards` empty means failure.
    const QJsonObject answer = response.textDictionary();
    // A list of the wrong type makes the whole answer a failed one (the
    // merchant has been told once), shown as any failed load is.
    const auto terms = ListAnswer::records(answer, QLatin1StringView("productList"), ProductModel::productWithDictionary);
    const auto uses =
        terms ? ListAnswer::records(answer, QLatin1StringView("useList"), UseModel::useWithDictionary) : std::nullopt;
    const auto banks =
        uses ? ListAnswer::records(answer, QLatin1StringView("bankTypeList"), BankTypeModel::bankWithDict) : std::nullopt;
    const auto cards = banks ? BankCardModel::cardsOfAnswer(answer) : std::nullopt;
    if (!cards) {
        dataFailed();
        return false;
    }
    // The cover may never have been created if every load so far succeeded.
    if (m_failedView)
        m_failedView->hide();
    tableView()->setEnabled(true);
    m_borrowDayItems = *terms;
    m_spendMoneyItems = *uses;
    // A picker that is already open would otherwise keep counting rows from the old lists.
    for (ChoosePickerView *sheet : {m_borrowPickerView.data(), m_spendMoneyPickerView.data()}) {
        if (sheet)
            sheet->pickerView()->reloadAllComponents();
    }
    m_bankTypeItems = *banks;
    m_bankCardItems = *cards;
    // A reload keeps the card the customer chose while the list still has it.
    const auto kept = std::find_if(m_bankCardItems.cbegin(), m_bankCardItems.cend(), [this](const BankCardModel &card) {
        return m_selectedBankCarModel && card.bankCardId == m_selectedBankCarModel->bankCardId;
    });
    if (kept != m_bankCardItems.cend())
        m_selectedBankCarModel = *kept;
    else if (m_bankCardItems.isEmpty())
        m_selectedBankCarModel.reset();
    else
        m_selectedBankCarModel = m_bankCardItems.constFirst();
    showCard();

    // A missing or null limit leaves the shown available amount and m_availableFen as they were,
    // and the load still reports false.
    const QJsonValue limit = answer.value(QLatin1String("useableLimit"));
    const bool limitSent = !limit.isUndefined() && !limit.isNull();
    if (limitSent)
        showAvailable(CreditAmounts::availableFromYuan(limit));
    // Re-run because a card may have been chosen or cleared, and the available amount may have
    // changed.
    m_recheckSubmit();
    return limitSent && m_availableFen.has_value();
}

// Fen is compared with 100 yuan × 100 = 10000: 9999 fen is not borrowable, 10000 is.
void BorrowApplyTableViewController::showAvailable(std::optional<qint64> fen)
{
    m_availableFen = fen;
    m_lblAvailableCredit->setText(CreditAmounts::plainText(fen));
    // Below the smallest amount (or unread) there is nothing to borrow: the
    // field says so and takes no amount, rather than making one up.
    const bool borrowable = fen && *fen >= kSmallestAmount * 100;
    // Read-only and unfocusable together mean neither a tap nor a key reaches the field.
    // amountEditingEnded also skips a read-only field.
    m_txtBorrowMoney->setReadOnly(!borrowable);
    m_txtBorrowMoney->setFocusPolicy(borrowable ? Qt::StrongFocus : Qt::NoFocus);
    // An unreadable amount keeps the whole-hundreds advice; only a readable amount under 100 yuan
    // shows the below-smallest text.
    m_advice->setText(fen && !borrowable ? kBelowSmallest : kWholeHundredsAdvice);
    m_advice->adjustSize();
    if (!fen) {
        m_txtBorrowMoney->setPlaceholderText(QString());
        CreditAmounts::sayUnreadable();
    } else if (!borrowable) {
        m_txtBorrowMoney->setPlaceholderText(kBelowSmallestShort);
    } else {
        m_txtBorrowMoney->setPlaceholderText(QStringLiteral("本次最多可借%1元").arg(CreditAmounts::plainText(fen)));
    }
    // An amount typed under an earlier, larger limit is dropped, and repricing an empty field
    // clears the price.
    if (!borrowable && !m_txtBorrowMoney->text().isEmpty()) {
        m_txtBorrowMoney->clear();
        getProductPrice();
    }
}

// Keeps the card row's icon and title in step with m_selectedBankCarModel. It is called after
// every load and every card choice.
void BorrowApplyTableViewController::showCard()
{
    if (!m_selectedBankCarModel) {
        m_cashWithdrawalImage->clear();
        m_cashWithdrawalImage->hide();
        m_lblCashWithdrawalTitle->setText(kNoCard);
        return;
    }
    m_cashWithdrawalImage->show();
    // The icon is loaded from the bank type's address with an empty placeholder while it loads.
    UrlImageLoader::shared()->setImageWithURL(m_cashWithdrawalImage, m_selectedBankCarModel->bankTypeModel().icon,
                                              QPixmap());
    m_lblCashWithdrawalTitle->setText(m_selectedBankCarModel->displayName());
}

void BorrowApplyTableViewController::btn_AgreeClick()
{
    // Only the button's state changes. The submit button's enabled state does not depend on it;
    // btn_SubmitClick checks it at tap time.
    m_btnAgree->setSelected(!m_btnAgree->isSelected());
}

void BorrowApplyTableViewController::btn_ProtocolClick()
{
    // The agreement text comes from the server each time it is tapped, and is shown as HTML in a
    // web page.
    JYWNetworkingHelp::getHTMLExecutePublicUrl(this, QStringLiteral("protocol/getProtocolDetails"), getParams(),
                                               [this](const JYWResponse &response) {
                                                   // An answer with no text is an agreement not
                                                   // read: it fails as a dropped one does, and
                                                   // the customer may tap again.
                                                   if (response.htmlContent().trimmed().isEmpty()) {
                                                       LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                                                       return;
                                                   }
                                                   WebPage::openHtml(this, QStringLiteral("提现与还款协议"),
                                                                     response.htmlContent());
                                               });
}

// Remembering the exact text lets amountEditingEnded recognise a field it set itself and skip it.
void BorrowApplyTableViewController::showAmount(qint64 amount)
{
    m_normalisedText = QString::number(amount);
    m_txtBorrowMoney->setText(m_normalisedText);
}

// Worked case: typed 1250 with 5000 available becomes 1200 and is priced. Typing 1250 again later
// differs from "1200" and is normalised again.
void BorrowApplyTableViewController::amountEditingEnded()
{
    // A submission checks and prices the amount itself; an amount that is
    // still the one set when the editing last ended is left alone.
    if (m_submitting || m_txtBorrowMoney->isReadOnly()
        || (!m_normalisedText.isNull() && m_txtBorrowMoney->text() == m_normalisedText))
        return;
    const std::optional<qint64> typed = wholeYuan(m_txtBorrowMoney->text());
    const std::optional<qint64> available = availableYuan();
    // A text that is not whole yuan is not priced: getProductPrice below sees the same text and
    // clears the price.
    if (!typed) {
        // Kept as typed, unpriced, and said why.
        LoadingOverlay::showError(kWholeHundredsAdvice);
    } else if (available) {
        // With no available amount read yet, the typed amount stays as it is but is still priced.
        showAmount(normalisedAmount(*typed, *available));
    }
    getProductPrice();
}

// Prices the current product and field amount, at most one request per term and amount. Only the
// newest request's answer may touch the price.
void BorrowApplyTableViewController::getProductPrice()
{
    // Nothing typed, or no whole amount (kept as typed to be corrected), has
    // no price.
    const std::optional<qint64> typed = wholeYuan(m_txtBorrowMoney->text());
    if (m_txtBorrowMoney->text().isEmpty() || !typed || !m_selectedProdcutModel) {
        // Advancing the serial makes any request still under way stale, so its late answer cannot
        // bring back a price for an amount that is gone.
        m_priceSerial.next();
        m_pendingPriceKey.clear();
        m_pricedKey.clear();
        showPrice(std::nullopt);
        return;
    }
    const qint64 money = *typed;
    // A key of product id and amount, such as productId P3 with 1200 yuan giving "P3:1200".
    const QString key = QStringLiteral("%1:%2").arg(m_selectedProdcutModel->productId).arg(money);
    // The price of these is on its way, or shown already.
    if (key == m_pendingPriceKey || (key == m_pricedKey && m_lblPrice->text() != kNoValue))
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("productId"), m_selectedProdcutModel->productId);
    params.insert(QStringLiteral("money"), money);
    // The new serial makes every earlier price request stale, and the pending key blocks a
    // duplicate request for the same key.
    const quint64 serial = m_priceSerial.next();
    m_pendingPriceKey = key;
    // Only the newest request clears the pending key. A stale answer leaves the key of the request
    // that replaced it.
    auto settled = [this, serial] {
        if (m_priceSerial.isCurrent(serial))
            m_pendingPriceKey.clear();
    };
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("service/getProductPrice"), params,
        [this, serial, key, settled](const JYWResponse &response) {
            settled();
            if (!m_priceSerial.isCurrent(serial))
                return;
            // A refused price is no price either: the one shown was another
            // amount's or term's.
            if (!AnswerCheck::acceptOrShowDes(response))
                return showPrice(std::nullopt);
            showPrice(priceOf(response));
            // Recorded only after a clean answer, so a refused or failed request is asked again on
            // the next edit.
            m_pricedKey = key;
        },
        JYWNetworkingHelp::onFailedRead([this, serial, settled] {
            settled();
            if (m_priceSerial.isCurrent(serial))
                showPrice(std::nullopt);
        }));
}

std::optional<qint64> BorrowApplyTableViewController::priceOf(const JYWResponse &response)
{
    return MoneyHelp::amountFromValue(response.textDictionary().value(QLatin1String("price")));
}

// `fen` empty shows the unreadable text instead of a figure. That text differs from "--", so the
// submit check alone does not catch it; submitChain refuses an unreadable price.
void BorrowApplyTableViewController::showPrice(std::optional<qint64> fen)
{
    // The yuan as a plain number, as the price is written: "30", "60.5"; a
    // price that cannot be read is no price, and nothing is borrowed on it.
    m_priceFen = fen;
    m_lblPrice->setText(fen ? MoneyHelp::plainYuanByFen(*fen) : MoneyHelp::unreadableText());
    // Re-run after the label is set, because the submit predicate reads the price label's text.
    m_recheckSubmit();
}

// Builds a fresh sheet on each open. The guarded pointer for its kind is replaced, and the picker
// callbacks tell terms from purposes by it.
void BorrowApplyTableViewController::openPicker(bool terms)
{
    endEditing();
    auto *sheet = new ChoosePickerView;
    sheet->setObjectName(terms ? QStringLiteral("borrowPickerView") : QStringLiteral("spendMoneyPickerView"));
    // Known before the picker asks for its rows.
    (terms ? m_borrowPickerView : m_spendMoneyPickerView) = sheet;
    sheet->setDelegate(this);
    sheet->pickerView()->setDataSource(this);
    sheet->pickerView()->setDelegate(this);
    sheet->setTitle(terms ? QStringLiteral("请选择借款天数") : QStringLiteral("请选择怎么花"));
    // Open on the row that is chosen now.
    const QString shown = (terms ? m_lblBorrowDay : m_lblSpendMoney)->text();
    // Scans for the first item whose name equals the shown value. With "请选择" shown, no item
    // usually matches and the picker opens on its default row.
    int row = -1;
    if (terms) {
        for (int i = 0; i < m_borrowDayItems.size() && row < 0; ++i)
            row = m_borrowDayItems.at(i).name == shown ? i : -1;
    } else {
        for (int i = 0; i < m_spendMoneyItems.size() && row < 0; ++i)
            row = m_spendMoneyItems.at(i).name == shown ? i : -1;
    }
    if (row >= 0)
        sheet->pickerView()->selectRow(row, 0, false);
    sheet->show();
}

int BorrowApplyTableViewController::numberOfComponentsInPickerView(PickerView *)
{
    return 1;
}

// Any picker other than the current term picker is counted as the purpose picker.
int BorrowApplyTableViewController::numberOfRowsInComponent(PickerView *picker, int)
{
    if (m_borrowPickerView && picker == m_borrowPickerView->pickerView())
        return int(m_borrowDayItems.size());
    return int(m_spendMoneyItems.size());
}

QWidget *BorrowApplyTableViewController::viewForRow(PickerView *picker, int row, int, QWidget *reusingView)
{
    QWidget *view = ChoosePickerView::showReusingView(reusingView);
    const bool terms = m_borrowPickerView && picker == m_borrowPickerView->pickerView();
    // QList::value returns a default item outside the list, so an out-of-range row shows an empty
    // name instead of reading past the end.
    const QString name = terms ? m_borrowDayItems.value(row).name : m_spendMoneyItems.value(row).name;
    if (auto *label = qobject_cast<QLabel *>(view)) {
        // Plain text keeps a server-sent name from being read as markup.
        label->setTextFormat(Qt::PlainText);
        label->setText(name);
    }
    return view;
}

void BorrowApplyTableViewController::pickerViewDidDoneClick(PickerView *pickerView)
{
    // A row outside the current list, such as after a reload shrank it, is ignored and leaves the
    // previous choice.
    const int row = pickerView->selectedRowInComponent(0);
    if (m_borrowPickerView && pickerView == m_borrowPickerView->pickerView()) {
        if (row < 0 || row >= m_borrowDayItems.size())
            return;
        m_selectedProdcutModel = m_borrowDayItems.at(row);
        m_lblBorrowDay->setText(m_selectedProdcutModel->name);
        // A term without a month shows "--", which keeps the submit button off.
        m_lblMonth->setText(m_selectedProdcutModel->month.isNull() ? kNoValue : m_selectedProdcutModel->month);
        // A new term changes the price key, so it is priced again; a purpose choice does not
        // affect the price.
        getProductPrice();
    } else {
        if (row < 0 || row >= m_spendMoneyItems.size())
            return;
        m_selectedUseModel = m_spendMoneyItems.at(row);
        m_lblSpendMoney->setText(m_selectedUseModel->name);
    }
    m_recheckSubmit();
}

// Checks the tap against the agreement, the amount's form and the limit before anything is sent,
// then hands a checked amount to submitChain.
void BorrowApplyTableViewController::btn_SubmitClick()
{
    // Ignores taps while a submission runs, while any request of this controller is pending, or
    // while the button is off.
    if (m_submitting || JYWNetworkingHelp::isPending(this) || !m_btnSubmit->isEnabled())
        return;
    if (!m_btnAgree->isSelected()) {
        LoadingOverlay::showError(QStringLiteral("请先阅读并同意提现与还款协议！"));
        return;
    }
    // What is sent is what the field shows: a text that is no whole amount
    // is refused as typed, one above the limit gets the alert, and one that
    // whole hundreds would change is shown changed (and priced) for the
    // customer to confirm with another tap.
    const std::optional<qint64> typed = wholeYuan(m_txtBorrowMoney->text());
    if (!typed) {
        LoadingOverlay::showError(kWholeHundredsAdvice);
        return;
    }
    const std::optional<qint64> available = availableYuan();
    // Compared in fen so a fractional limit counts: 1235 yuan is 123500 fen, which is over a
    // 123456-fen limit, so it gets the alert.
    if (!m_availableFen || *typed * 100 > *m_availableFen) {
        AlertController::knowShowWithTarget(this, kOverLimit);
        return;
    }
    // `available` cannot be empty here, because m_availableFen was checked just above. Typed 1250
    // with 5000 available gives 1200, which differs from 1250, so 1200 is shown and priced and
    // nothing is sent.
    const qint64 amount = normalisedAmount(*typed, *available);
    if (amount != *typed) {
        showAmount(amount);
        getProductPrice();
        LoadingOverlay::showError(kWholeHundredsAdvice);
        return;
    }
    // Set before the field loses focus, so the editing-ended handler that this may trigger returns
    // at once.
    m_submitting = true;
    endEditing();
    submitChain(amount);
}

void BorrowApplyTableViewController::submitEnded()
{
    m_submitting = false;
}

// Takes copies of the chosen term, purpose and card, so a reload or a new choice during the
// requests does not change what is sent.
void BorrowApplyTableViewController::submitChain(qint64 amount)
{
    const ProductModel product = *m_selectedProdcutModel;
    const UseModel use = *m_selectedUseModel;
    const BankCardModel card = *m_selectedBankCarModel;
    QJsonObject priceParams = getParams();
    priceParams.insert(QStringLiteral("productId"), product.productId);
    priceParams.insert(QStringLiteral("money"), amount);
    // A new serial makes any earlier price request stale, so only this one may show a price from
    // here on. The cleared pending key lets a later edit ask again.
    const quint64 serial = m_priceSerial.next();
    m_pendingPriceKey.clear();
    // What the customer agreed to borrow at.
    const std::optional<qint64> seenPrice = m_priceFen;
    auto ended = [this](const JYWResponse &) { submitEnded(); };
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("service/getProductPrice"), priceParams,
        [this, serial, product, use, card, amount, seenPrice, ended](const JYWResponse &priced) {
            if (!AnswerCheck::acceptOrShowDes(priced))
                return submitEnded();
            const std::optional<qint64> price = priceOf(priced);
            // The price and its key are shown only if no newer price request has started
            // meanwhile. The comparison below uses this answer either way.
            if (m_priceSerial.isCurrent(serial)) {
                showPrice(price);
                m_pricedKey = QStringLiteral("%1:%2").arg(product.productId).arg(amount);
            }
            // Nobody borrows at a price they were not shown: a price that
            // changed since the tap (or cannot be read) is on the screen now,
            // the form keeps what was filled in, and only another tap
            // borrows at it.
            if (!price || price != seenPrice)
                return submitEnded();
            QJsonObject params = getParams();
            params.insert(QStringLiteral("productId"), product.productId);
            params.insert(QStringLiteral("money"), amount);
            params.insert(QStringLiteral("use"), use.name);
            params.insert(QStringLiteral("bankCardId"), card.bankCardId);
            // Each failure path ends the submission. On success m_submitting stays set, so further
            // taps and amount edits are ignored until the result page follows.
            const bool sent = JYWNetworkingHelp::executeMoneyUrl(
                JYWNetworkingHelp::Server::Application, this, QStringLiteral("service/applyExtractCash"), params,
                [this](const JYWResponse &applied) {
                    if (!AnswerCheck::acceptOrShowDes(applied))
                        return submitEnded();
                    refreshAndShowResult();
                },
                ended, [this](const auto &done) {
                    // The notice names the credit read again.
                    reloadAfterLostAnswer([this, done](bool read) {
                        if (read && m_availableFen)
                            done(JYWNetworkingHelp::ReadAgainResult(
                                MoneyPaths::yuanFigure(u"可用额度", *m_availableFen)));
                        else
                            done(false);
                    });
                });
            // A request that could not be sent ends the submission so the customer can tap again.
            if (!sent)
                submitEnded();
        },
        ended);
}

void BorrowApplyTableViewController::reloadAfterLostAnswer(const std::function<void(bool)> &done)
{
    // The cash may have been lent: nothing is claimed (the lasting notice is
    // up). The form keeps the amount, term, purpose and card, and the
    // available amount is asked again under the blocking overlay, so the
    // customer sees what the server holds now before sending anything more.
    loadData(done);
}

// The bool from the refresh is ignored, and the result page is pushed one second after any answer.
void BorrowApplyTableViewController::refreshAndShowResult()
{
    // The application stands: the result page follows whatever the refresh
    // of the user's record answers.
    MerchantInfoRefresh::fromApplicationServer(
        this, [this](bool) { TimeHelp::after(kResultDelayMs, this, [this] { showResult(); }); });
}

// Opens the screen registered under the borrow-apply name; this controller stays beneath it.
void BorrowApplyTableViewController::showResult()
{
    CommonHelp::pushRegistered(this, CommonHelp::kClassNames, CreditScreens::kBorrowApplyViewController);
}

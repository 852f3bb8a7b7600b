/*
 * Shows one bill as a table of one or two sections. Section 0 has no rows; its header is a white
 * card holding the amount and caption/value rows. Section 1 exists only while showsDecision holds:
 * its single row is the refund reason and its footer holds the refuse and agree buttons. Agreeing
 * reads the merchant info for a balance, asks for confirmation, then the cash password, and sends
 * merchant/handleRefund with agree true; refusing asks for confirmation and sends it with agree
 * false. A decision that is made, or whose answer is lost, goes through endDecisions so nothing is
 * sent twice; a decision that is made also posts billSettled and pops the screen after
 * kSuccessPopMs.
 */
#include "money/BillDetailViewController.h"

#include "controls/HZNAlertController.h"
#include "money/ConfirmRefundPop.h"
#include "money/BillViewController.h"
#include "money/InputCashPasswordPop.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"
#include "security/SecurityScreens.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/CellLabel.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMoneyAreaHeight = 100;
// Height of every caption/value row in the header card. fillTexts also gives the state row this
// height back when it shows it.
constexpr int kRowHeight = 40;
constexpr int kSideMargin = 15;
constexpr int kReasonHeaderHeight = 50;
constexpr int kReasonRowHeight = 80;
constexpr int kButtonsHeight = 90;
constexpr int kButtonHeight = 40;

// A fixed caption, in the middle text tone, for the left side of a header row.
BaseLabel *captionLabel(const QString &text, QWidget *parent)
{
    auto *label = new BaseLabel(text, parent);
    FontHelp::applyTextStyle(label, Palette::textMiddle, Metrics::formFontSize);
    return label;
}

// The object name lets the label be found by name. Plain text keeps server strings from being read
// as rich text. Right alignment puts the value against the row's right margin.
BaseLabel *valueLabel(const char *name, QWidget *parent)
{
    auto *label = new BaseLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FontHelp::applyTextStyle(label, Palette::textDark, Metrics::formFontSize);
    return label;
}

// One caption / value row of the header card.
QWidget *headerRow(BaseLabel *caption, BaseLabel *value, QWidget *parent)
{
    // The stretch between caption and value pushes the value to the right edge of the row.
    auto *row = new QWidget(parent);
    row->setFixedHeight(kRowHeight);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(kSideMargin, 0, kSideMargin, 0);
    layout->addWidget(caption);
    layout->addStretch();
    layout->addWidget(value);
    return row;
}

} // namespace

BillDetailViewController::BillDetailViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
}

int BillDetailViewController::headerHeight() const
{
    // The two heights differ by exactly kRowHeight (40), the state row that fillTexts hides for
    // state 1.
    return m_billModel.getStatus() == 1 ? 220 : 260;
}

void BillDetailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("账单详情"));
    BaseTableViewController::viewDidLoad();
    // fillTexts writes to the header labels without checking them, apart from the reason label, so
    // makeHeaderView must have run before this call.
    fillTexts();
}

QWidget *BillDetailViewController::makeHeaderView()
{
    auto *outer = new QWidget;
    outer->setObjectName(QStringLiteral("headerView"));
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    // The table clears section headers' backgrounds; the card inside keeps white.
    auto *header = new QWidget(outer);
    ViewExtension::fillBackground(header, Palette::color(Palette::white));
    outerLayout->addWidget(header);
    auto *layout = new QVBoxLayout(header);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_lblMoney = new QLabel(header);
    m_lblMoney->setObjectName(QStringLiteral("lbl_Money"));
    m_lblMoney->setTextFormat(Qt::PlainText);
    m_lblMoney->setAlignment(Qt::AlignCenter);
    // The amount gets a fixed 100-px band at the top of the card.
    m_lblMoney->setFixedHeight(kMoneyAreaHeight);
    FontHelp::applyTextStyle(m_lblMoney, Palette::orange, Metrics::largeAmountFontSize);
    layout->addWidget(m_lblMoney);

    m_lblShopName = valueLabel("lbl_ShopName", header);
    m_lblShopTelephone = valueLabel("lbl_ShopTelephone", header);
    m_lblStatus = valueLabel("lbl_Status", header);
    m_lblStatusDate = valueLabel("lbl_StatusDate", header);
    m_lblBillDate = valueLabel("lbl_BillDate", header);
    // The state caption is kept in a member because fillTexts replaces its text by state. States
    // other than 2, 3 and 4 keep "状态时间".
    m_lblStatusTitle = captionLabel(QStringLiteral("状态时间"), header);
    m_lblStatusTitle->setObjectName(QStringLiteral("lbl_StatusTitle"));

    layout->addWidget(headerRow(captionLabel(QStringLiteral("用户姓名"), header), m_lblShopName, header));
    layout->addWidget(headerRow(captionLabel(QStringLiteral("手机号码"), header), m_lblShopTelephone, header));
    layout->addWidget(headerRow(captionLabel(QStringLiteral("账单状态"), header), m_lblStatus, header));
    // The state row is kept in a member so that fillTexts can hide it and collapse it.
    m_statusView = headerRow(m_lblStatusTitle, m_lblStatusDate, header);
    m_statusView->setObjectName(QStringLiteral("statusView"));
    layout->addWidget(m_statusView);
    layout->addWidget(headerRow(captionLabel(QStringLiteral("账单时间"), header), m_lblBillDate, header));
    // The trailing stretch keeps the rows at the top when the section header is taller than they
    // are.
    layout->addStretch();
    m_headerView = outer;
    return outer;
}

void BillDetailViewController::fillTexts()
{
    const BillModel &bill = m_billModel;
    m_lblShopName->setText(bill.userName);
    m_lblShopTelephone->setText(bill.userPhone);
    m_lblBillDate->setText(bill.createTime);
    m_lblStatusDate->setText(bill.statusTime);
    m_lblMoney->setText(bill.moneyDisplayText());
    m_lblStatus->setText(bill.statusDesc);
    // The reason label exists only after section 1's row has been built, so it is filled only when
    // present.
    if (m_lblRefundReason)
        m_lblRefundReason->setText(bill.reason);

    const qint64 status = bill.getStatus();
    // Both visibility and a fixed height are set: for state 1 the row takes no space, and any
    // other state restores it to kRowHeight.
    m_statusView->setVisible(status != 1);
    m_statusView->setFixedHeight(status == 1 ? 0 : kRowHeight);
    if (status == 2)
        m_lblStatusTitle->setText(QStringLiteral("到账时间"));
    else if (status == 3)
        m_lblStatusTitle->setText(QStringLiteral("申请时间"));
    else if (status == 4)
        m_lblStatusTitle->setText(QStringLiteral("退款时间"));
    // States 3 and 4 draw the state words in the failure colour; other states keep the dark text
    // that valueLabel set.
    if (status == 3 || status == 4)
        FontHelp::applyTextStyle(m_lblStatus, Palette::failure, Metrics::formFontSize);
}

int BillDetailViewController::numberOfSectionsInTableView()
{
    // Section 0 carries the header card; the refund reason and the
    // decisions only exist while a refund is applied for.
    return showsDecision() ? 2 : 1;
}

int BillDetailViewController::numberOfRowsInSection(int section)
{
    // Section 0 is only its header; section 1 has the single reason row.
    return section == 1 ? 1 : 0;
}

QWidget *BillDetailViewController::cellForRowAtIndexPath(int section, int)
{
    if (section != 1)
        return nullptr;
    auto *cell = new QWidget;
    auto *layout = new QVBoxLayout(cell);
    layout->setContentsMargins(kSideMargin, 10, kSideMargin, 10);
    // Each built cell replaces m_lblRefundReason. Because it is a QPointer, it becomes null if
    // that cell is destroyed.
    m_lblRefundReason = new CellLabel(cell);
    m_lblRefundReason->setObjectName(QStringLiteral("lbl_RefundReason"));
    m_lblRefundReason->setTextFormat(Qt::PlainText);
    m_lblRefundReason->setWordWrap(true);
    m_lblRefundReason->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(m_lblRefundReason);
    return cell;
}

int BillDetailViewController::heightForRowAtIndexPath(int, int)
{
    // Section 1 has only one row, so every row is 80 px high.
    return kReasonRowHeight;
}

QWidget *BillDetailViewController::viewForHeaderInSection(int section)
{
    // Each call builds a new header card, and makeHeaderView points every label member at the new
    // widgets.
    if (section == 0)
        return makeHeaderView();
    auto *header = new QWidget;
    auto *title = new BaseLabel(QStringLiteral("退款理由"), header);
    title->setObjectName(QStringLiteral("lbl_ReasonTitle"));
    title->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    title->adjustSize();
    // The header has no layout, so the title is sized by adjustSize and placed by hand, centred in
    // the 50-px height. A 20-px-high title lands at y = 15.
    title->move(kSideMargin, (kReasonHeaderHeight - title->height()) / 2);
    return header;
}

double BillDetailViewController::heightForHeaderInSection(int section)
{
    return section == 0 ? headerHeight() : kReasonHeaderHeight;
}

QWidget *BillDetailViewController::viewForFooterInSection(int section)
{
    if (section != 1)
        return nullptr;
    auto *footer = new QWidget;
    auto *layout = new QHBoxLayout(footer);
    // Margins of 25 px above and below a 40-px button add up to kButtonsHeight (90).
    layout->setContentsMargins(kSideMargin, 25, kSideMargin, 25);
    layout->setSpacing(kSideMargin);
    m_refuse = new BaseButton(QStringLiteral("拒绝退款"), footer);
    m_refuse->setObjectName(QStringLiteral("btn_RefusedRefund"));
    m_refuse->setButtonOrangeBorderStyle();
    m_agree = new BaseButton(QStringLiteral("同意退款"), footer);
    m_agree->setObjectName(QStringLiteral("btn_AgreeRefund"));
    m_agree->setButtonOrangeBorderStyle();
    m_refuse->setFixedHeight(kButtonHeight);
    m_agree->setFixedHeight(kButtonHeight);
    // A footer built again after a decision comes back with both buttons disabled.
    m_refuse->setEnabled(!m_decided);
    m_agree->setEnabled(!m_decided);
    layout->addWidget(m_refuse);
    layout->addWidget(m_agree);
    connect(m_agree, &QAbstractButton::clicked, this, &BillDetailViewController::btn_AgreeRefundClick);
    connect(m_refuse, &QAbstractButton::clicked, this, &BillDetailViewController::btn_RefusedRefundClick);
    return footer;
}

double BillDetailViewController::heightForFooterInSection(int section)
{
    return section == 1 ? kButtonsHeight : 0;
}

void BillDetailViewController::btn_AgreeRefundClick()
{
    // Nothing starts once a decision is made, or while isPending reports a request for this
    // screen, so a double tap cannot begin a second sequence.
    if (m_decided || JYWNetworkingHelp::isPending(this))
        return;
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("merchant/getMerchantInfo"), getParams(),
                                              [this](const JYWResponse &response) {
        // No balance, no confirmation: an answer with a text is shown, not acted on.
        if (!AnswerCheck::acceptOrAskToSignIn(this, response))
            return;
        UserDataHelp::updateUserInfo(response);
        // If merchantInfo or its money is missing, fenFromValue gives no value and the balance
        // shows as the unreadable text.
        const QJsonObject info = response.textDictionary().value(QLatin1String("merchantInfo")).toObject();
        // A balance that cannot be read is "--", never a balance of 0.
        const std::optional<qint64> balance = MoneyHelp::fenFromValue(info.value(QLatin1String("money")));
        const QString walletMoney = balance ? MoneyHelp::groupedYuanFromFen(*balance) : MoneyHelp::unreadableText();
        auto *pop = new ConfirmRefundPop;
        pop->setWalletMoney(walletMoney);
        auto *alert = new HZNAlertController(pop, ConfirmRefundPop::kHeight);
        alert->setObjectName(QStringLiteral("confirmRefundAlert"));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确认退款"),
                                                    [this, walletMoney] { confirmPayment(walletMoney); }));
        alert->show(this);
    });
}

void BillDetailViewController::confirmPayment(const QString &walletMoney)
{
    auto *pop = new InputCashPasswordPop;
    pop->setWalletMoney(walletMoney);
    // The refund amount is the header's amount text if the header exists, and otherwise the same
    // display text taken from the model.
    pop->setRefundMoney(m_lblMoney ? m_lblMoney->text() : m_billModel.moneyDisplayText());
    auto *alert = new HZNAlertController(pop, InputCashPasswordPop::kHeight);
    alert->setObjectName(QStringLiteral("inputCashPasswordAlert"));
    alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
    // A weak pointer: if the pop is destroyed before "确定" runs, the action does nothing instead of
    // reading it.
    const QPointer<InputCashPasswordPop> weakPop(pop);
    alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确定"), [this, weakPop, walletMoney] {
        if (!weakPop)
            return;
        const QString password = weakPop->takePassword();
        // An empty password sends nothing.
        if (password.isEmpty())
            return;
        sendAgree(password, walletMoney);
    }));
    alert->show(this);
    // "确定" acts only on six digits: it stays disabled until the boxes hold them.
    if (QPushButton *send = alert->sendButton()) {
        send->setEnabled(false);
        // completeChanged drives the button's enabled state directly.
        connect(pop, &InputCashPasswordPop::completeChanged, send, &QPushButton::setEnabled);
    }
    pop->tap();
}

void BillDetailViewController::sendAgree(const QString &password, const QString &walletMoney)
{
    // Checked again here because time passes between the first tap and entering the password, and
    // a decision may have ended in between.
    if (m_decided)
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billModel.id);
    params.insert(QStringLiteral("agree"), true);
    params.insert(QStringLiteral("payPassword"), password);
    // The third handler gets a done callback when the answer does not arrive; it goes to
    // decisionUnknown, which reads the bills again.
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("merchant/handleRefund"), params,
        [this, walletMoney](const JYWResponse &response) { agreeAnswered(response, walletMoney); }, {},
        [this](const auto &done) { decisionUnknown(done); });
}

void BillDetailViewController::agreeAnswered(const JYWResponse &response, const QString &walletMoney)
{
    // Only a plain answer is a refund made; any other answer is explained and
    // the screen stays.
    const bool made = AnswerCheck::acceptCashPasswordAnswer(
        this, response, [this, walletMoney] { confirmPayment(walletMoney); },
        [this] {
            // As on the profile: 700001 means a password exists.
            SecurityScreens::checkPaywordAndOpen(this, SecurityScreens::CashPasswordCaller::Profile);
        });
    // When the answer is not accepted, the retry callback reopens the password alert with the same
    // balance.
    if (!made)
        return;
    LoadingOverlay::showInfo(QStringLiteral("退款成功"));
    // Decisions end before the notice is posted and the screen pops, so the buttons are already
    // disabled during the kSuccessPopMs wait.
    endDecisions();
    // Rows for this bill id in any list that follows settled bills show "已退款" until the bills are
    // read again.
    BillViewController::billSettled(m_billModel.id, refundedText());
    popSoon();
}

QString BillDetailViewController::refundedText()
{
    return QStringLiteral("已退款");
}

QString BillDetailViewController::refusedText()
{
    return QStringLiteral("已拒绝退款");
}

void BillDetailViewController::btn_RefusedRefundClick()
{
    if (m_decided || JYWNetworkingHelp::isPending(this))
        return;
    // Only "确定" sends the refusal; "取消" does nothing.
    AlertController::alertShowWithTarget(this, QStringLiteral("温馨提示"), QStringLiteral("确认是否拒绝退款"),
                                         QStringLiteral("取消"), {}, QStringLiteral("确定"), [this] { sendRefuse(); });
}

void BillDetailViewController::sendRefuse()
{
    if (m_decided)
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billModel.id);
    params.insert(QStringLiteral("agree"), false);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Merchant, this, QStringLiteral("merchant/handleRefund"), params,
        [this](const JYWResponse &response) {
            if (!refusalMade(response))
                return;
            LoadingOverlay::showInfo(QStringLiteral("用户将会收拒绝退款消息"));
            endDecisions();
            BillViewController::billSettled(m_billModel.id, refusedText());
            popSoon();
        },
        {}, [this](const auto &done) { decisionUnknown(done); });
}

bool BillDetailViewController::refusalMade(const JYWResponse &response)
{
    // The refusal shares its request with the agreement, so its answer may
    // carry the statuses of the cash password too: only the success status
    // without "des" refused the refund, as the agreement reads it.
    switch (AnswerCheck::cashPasswordAnswer(response)) {
    case AnswerCheck::CashPasswordAnswer::Accepted:
        return true;
    case AnswerCheck::CashPasswordAnswer::SignInAgain:
        AnswerCheck::askToSignInAgain(this, response.statusDes());
        return false;
    default:
        break;
    }
    // A status without words says nothing that was done: the refund stays
    // open, and the merchant is told the answer could not be used.
    const QString refusal = AnswerCheck::refusalText(response);
    // If the answer gives no refusal words, the generic server error text is shown instead.
    LoadingOverlay::showError(refusal.isEmpty() ? JYWNetworkingHelp::serverErrorText() : refusal);
    return false;
}

void BillDetailViewController::decisionUnknown(const JYWNetworkingHelp::ReadAgainDone &done)
{
    // The decision may have reached the server, so the buttons are locked first. The bills are
    // then read again to find out what the server holds.
    endDecisions();
    // Without a reader, done learns at once that nothing was read.
    if (m_readBillsAgain)
        m_readBillsAgain(done);
    else
        done(false);
}

void BillDetailViewController::endDecisions()
{
    // The bill is decided, or may have been (an answer lost on the way):
    // nothing more is sent from here. The lists the detail is opened from
    // reload the bills (and the wallet its balance) when they show again, so
    // a second decision always starts from the bill's state as the server
    // has it.
    m_decided = true;
    // Both buttons are QPointers, so a button destroyed with its footer is skipped.
    for (BaseButton *button : {m_agree.data(), m_refuse.data()}) {
        if (button)
            button->setEnabled(false);
    }
}

void BillDetailViewController::popSoon()
{
    // The pop waits kSuccessPopMs so the success notice stays visible. Tying the timer to this
    // screen as context means it is dropped if the screen goes first.
    TimeHelp::after(kSuccessPopMs, this, [this] {
        // The list below reads the bills (and the wallet its balance) as it
        // shows: a read that fails says so in its own failed state, never
        // in a text that would read as if the decision had failed.
        const JYWNetworkingHelp::QuietFailures quiet;
        // A screen that is not on a navigation stack stays where it is.
        if (NavigationStack *stack = navigationController())
            stack->popViewControllerAnimated(true);
    });
}

/*
 * The detail screen of one instalment bill: section 0 has no rows and its header is a card with
 * the amount to repay, the totals, the shop and the pay and refund controls; after it come
 * sections for unpaid and paid instalments, each present only when it has rows. setupData reads
 * opi/getBillInfo for m_billId. An accepted answer goes to fill, a refusal to showRefusal's empty
 * state, and a failure to billFailed's retry cover when no bill is shown yet. The pay and refund
 * controls stay hidden until fill decides them, and a settled-bill notice for this bill hides them
 * again. The refund button opens the refund form with a callback that reads the bill again and
 * keeps the ticked reason in m_refundReason.
 */
#include "credit/repayment/FlitBillDetailViewController.h"

#include "app/CommonHelp.h"
#include "credit/CreditAmounts.h"
#include "credit/CreditScreens.h"
#include "controls/NoInfoView.h"
#include "credit/repayment/FlitApplyRefundViewController.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/HasBeenPaymentCell.h"
#include "credit/repayment/NoReimbursementCell.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/repayment/RepaymentViews.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ListAnswer.h"
#include "net/MerchantModel.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/NotificationCenter.h"
#include "ui/ImageViewExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/ViewExtension.h"
#include "util/MoneyHelp.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kTagW = 64;
constexpr int kTagH = 22;
constexpr int kShopIcon = 40;
constexpr int kButtonW = 100;
constexpr int kButtonH = 32;

// A figure of the card: its caption above its value, centred.
QWidget *figure(const QString &caption, QLabel *value, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    QLabel *title = FontHelp::label(QString(), Palette::textLight, Metrics::smallFontSize, box);
    title->setText(caption);
    title->setAlignment(Qt::AlignCenter);
    value->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    layout->addWidget(value);
    return box;
}

// A one-point line in the separator colour, used between the card's groups.
QWidget *hairline(QWidget *parent)
{
    auto *line = new QWidget(parent);
    line->setFixedHeight(1);
    ViewExtension::fillBackground(line, Palette::color(Palette::separator));
    return line;
}
} // namespace

FlitBillDetailViewController::FlitBillDetailViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(CreditScreens::kFlitBillDetailVC);
}

void FlitBillDetailViewController::viewDidLoad()
{
    setTitle(QStringLiteral("我的借款"));
    // Built before the base load so that m_card exists whenever the table asks for section 0's
    // header or its height.
    makeCard();
    BaseTableViewController::viewDidLoad();
    // The card and the instalments fill the width, as on a phone; the list
    // still scrolls by wheel and drag.
    tableView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // This bill repaid, or a refund applied for, from here: what is shown
    // is from before, and nothing is offered on it until the bill is read
    // again (a read that fails then covers it, as one that never came).
    connect(NotificationCenter::defaultCenter(), &NotificationCenter::postedWithInfo, this,
            [this](const QString &name, const QVariantMap &info) {
                // Only a notice about this screen's bill counts; notices for other bills, or with
                // other names, are ignored.
                const auto settled = FlitBillsViewController::settledBill(name, info);
                if (!settled || settled->first != m_billId)
                    return;
                // With m_billShown false, a later read that fails shows the failed cover instead
                // of leaving the old figures up.
                m_billShown = false;
                m_btnPaying->hide();
                m_btnApplyRefund->hide();
                m_lblRefundStatus->hide();
            });
}

void FlitBillDetailViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    if (m_noView)
        m_noView->setGeometry(rect());
}

void FlitBillDetailViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // A read under way (the one a lost refund application asked for as it
    // came back) is the one that shows the bill.
    if (!JYWNetworkingHelp::isPending(this))
        setupData();
}

QWidget *FlitBillDetailViewController::makeCard()
{
    // The table clears its headers' backgrounds; the card inside stays white.
    auto *outer = new QWidget;
    outer->setObjectName(QStringLiteral("headerCard"));
    auto *outerLayout = new QVBoxLayout(outer);
    // Half a margin below the card separates it from the first instalment header.
    outerLayout->setContentsMargins(0, 0, 0, Metrics::margin / 2);
    QWidget *card = RepaymentViews::whitePanel(QStringLiteral("card"), outer);
    outerLayout->addWidget(card);
    auto *layout = new QVBoxLayout(card);
    layout->setContentsMargins(Metrics::margin, 10, Metrics::margin, Metrics::margin);
    layout->setSpacing(8);

    m_btnCashLoans = new BaseButton(QStringLiteral("分期账单"), card);
    m_btnCashLoans->setObjectName(QStringLiteral("btn_CashLoans"));
    m_btnCashLoans->setButtonBlueStyle();
    m_btnCashLoans->setFixedSize(kTagW, kTagH);
    // The tag is a label styled as a button, never a control to focus or press.
    m_btnCashLoans->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(m_btnCashLoans, 0, Qt::AlignLeft);

    QLabel *moneyCaption = FontHelp::label(QString(), Palette::textMiddle, Metrics::captionFontSize, card);
    moneyCaption->setText(QStringLiteral("应还金额(元)"));
    moneyCaption->setAlignment(Qt::AlignCenter);
    m_lblMoney = FontHelp::label(QStringLiteral("lbl_Money"), Palette::orange, Metrics::largeAmountFontSize, card);
    m_lblMoney->setAlignment(Qt::AlignCenter);
    layout->addWidget(moneyCaption);
    layout->addWidget(m_lblMoney);

    m_lblBorrowMoney = FontHelp::label(QStringLiteral("lbl_BorrowMoney"), Palette::orange, Metrics::bodyFontSize, card);
    m_lblLoanPeriods = FontHelp::label(QStringLiteral("lbl_LoanPeriods"), Palette::orange, Metrics::bodyFontSize, card);
    m_lblBorrowDate = FontHelp::label(QStringLiteral("lbl_BorrowDate"), Palette::textDark, Metrics::bodyFontSize, card);
    auto *figures = new QHBoxLayout;
    figures->addWidget(figure(QStringLiteral("借款总额"), m_lblBorrowMoney, card), 1);
    figures->addWidget(figure(QStringLiteral("分期期数"), m_lblLoanPeriods, card), 1);
    figures->addWidget(figure(QStringLiteral("借款日期"), m_lblBorrowDate, card), 1);
    layout->addLayout(figures);
    layout->addWidget(hairline(card));

    m_shopImageView = new QLabel(card);
    m_shopImageView->setObjectName(QStringLiteral("shopImageView"));
    m_shopImageView->setFixedSize(kShopIcon, kShopIcon);
    m_shopImageView->setScaledContents(true);
    m_lblShopName = FontHelp::label(QStringLiteral("lbl_ShopName"), Palette::textDark, Metrics::formFontSize, card);
    m_lblShopAccount = FontHelp::label(QStringLiteral("lbl_ShopAccount"), Palette::textLight, Metrics::captionFontSize, card);
    m_lblShopTelephone =
        FontHelp::label(QStringLiteral("lbl_ShopTelephone"), Palette::textLight, Metrics::captionFontSize, card);
    auto *shopText = new QVBoxLayout;
    shopText->setSpacing(2);
    shopText->addWidget(m_lblShopName);
    shopText->addWidget(m_lblShopAccount);
    auto *shop = new QHBoxLayout;
    shop->setSpacing(10);
    shop->addWidget(m_shopImageView);
    shop->addLayout(shopText, 1);
    shop->addWidget(m_lblShopTelephone);
    layout->addLayout(shop);
    layout->addWidget(hairline(card));

    m_btnPaying = new BaseButton(QStringLiteral("立即还款"), card);
    m_btnPaying->setObjectName(QStringLiteral("btn_Paying"));
    m_btnPaying->setButtonOrangeBorderStyle();
    m_btnPaying->setFixedSize(kButtonW, kButtonH);
    // Its place is kept while it waits for the bill to be read.
    QSizePolicy keepPlace = m_btnPaying->sizePolicy();
    // Keeps the button row's layout from shifting when the pay button is hidden and then shown.
    keepPlace.setRetainSizeWhenHidden(true);
    m_btnPaying->setSizePolicy(keepPlace);
    m_btnApplyRefund = new BaseButton(QStringLiteral("申请退款"), card);
    m_btnApplyRefund->setObjectName(QStringLiteral("btn_ApplyRefund"));
    m_btnApplyRefund->setButtonOrangeBorderStyle();
    m_btnApplyRefund->setFixedSize(kButtonW, kButtonH);
    // Shown instead of the refund button when the answer does not mark the bill refundable.
    m_lblRefundStatus = FontHelp::label(QStringLiteral("lbl_RefundStatus"), Palette::orange, Metrics::bodyFontSize, card);
    m_lblRefundStatus->setText(QStringLiteral("暂不可退款"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_lblRefundStatus);
    buttons->addWidget(m_btnApplyRefund);
    buttons->addSpacing(10);
    buttons->addWidget(m_btnPaying);
    layout->addLayout(buttons);
    layout->addStretch();

    connect(m_btnPaying, &QAbstractButton::clicked, this, &FlitBillDetailViewController::btn_PayingClick);
    connect(m_btnApplyRefund, &QAbstractButton::clicked, this, &FlitBillDetailViewController::btn_ApplyRefundClick);

    // Until the server has said whether the bill may be refunded, neither the
    // refund button nor the refusal shows; nor is a bill it has not shown
    // repaid from here.
    m_btnPaying->hide();
    m_btnApplyRefund->hide();
    m_lblRefundStatus->hide();
    // The shop icon stays empty until fill loads it from the merchant's icon address.
    m_shopImageView->clear();
    // Kept in m_card, which is the header returned for section 0 and measured for its height.
    m_card = FormBuilder::keep(outer);
    return outer;
}

void FlitBillDetailViewController::setupData(std::function<void(bool)> then)
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billId);
    // then is optional; wrapping it lets each path report without checking for null.
    const auto told = [then = std::move(then)](bool read) {
        if (then)
            then(read);
    };
    JYWNetworkingHelp::opiExecuteUrl(
        this, QStringLiteral("opi/getBillInfo"), params,
        [this, told](const JYWResponse &response) {
            // A refused answer counts as a read that did not succeed, so the caller's callback
            // hears false.
            if (!AnswerCheck::acceptOrShowDes(response)) {
                showRefusal(AnswerCheck::refusalText(response));
                return told(false);
            }
            // fill itself returns false when the instalments are of the wrong type.
            told(fill(response));
        },
        [this, told](const JYWResponse &response) {
            switch (JYWNetworkingHelp::failureOf(response)) {
            case JYWNetworkingHelp::Failure::Refused:
                showRefusal(AnswerCheck::refusalText(response));
                break;
            case JYWNetworkingHelp::Failure::NotSent:
            case JYWNetworkingHelp::Failure::Lost:
                billFailed();
                break;
            // This case returns without calling told, so then is not called from this handler.
            case JYWNetworkingHelp::Failure::ReadBySuccess:
                return;
            }
            // The refused, not-sent and lost cases all report the read as failed.
            told(false);
        });
}

NoInfoView *FlitBillDetailViewController::failedView() const
{
    return m_failedView;
}

void FlitBillDetailViewController::billFailed()
{
    // A bill shown before stays (what went wrong has been said); without
    // one the card is no empty skeleton but the failed state, which asks
    // again.
    if (m_billShown)
        return;
    m_btnPaying->hide();
    m_btnApplyRefund->hide();
    m_lblRefundStatus->hide();
    // The cover's retry reads again with no callback, as a fresh setupData does.
    NoInfoView::failedCover(m_failedView, [this] { setupData(); }, this);
}

void FlitBillDetailViewController::showRefusal(const QString &des)
{
    // A bill the server will not show is nothing to repay or refund: the
    // empty state says why, and the way on is back.
    m_btnPaying->hide();
    m_btnApplyRefund->hide();
    m_lblRefundStatus->hide();
    // Made once and reused; later refusals only update its title.
    if (!m_noView) {
        m_noView = NoInfoView::viewFromXibWithNoDataType(FlitBillsViewController::kNoBillsType, this);
        m_noView->setObjectName(QStringLiteral("noView"));
    }
    if (m_failedView)
        m_failedView->hide();
    // An empty description keeps the empty view's own title.
    if (!des.isEmpty())
        m_noView->lbl_Title()->setText(des);
    // Covers the whole screen; resizeEvent keeps it matched to the screen's size.
    m_noView->setGeometry(rect());
    m_noView->raise();
    m_noView->show();
}

bool FlitBillDetailViewController::fill(const JYWResponse &response)
{
    const QJsonObject answer = response.textDictionary();
    // Instalments of the wrong type make a failed answer: what is shown
    // stays (the merchant has been told).
    const auto items =
        ListAnswer::records(answer, QLatin1StringView("billList"), BillItemModel::itemWithDictionary);
    if (!items) {
        billFailed();
        return false;
    }
    // Exact fen; an amount that cannot be read shows "--", never 0.
    const auto refundMoney = MoneyHelp::amountFromValue(answer.value(QLatin1String("refundMoney")));
    const auto totalMoney = MoneyHelp::amountFromValue(answer.value(QLatin1String("totalMoney")));
    m_lblMoney->setText(CreditAmounts::groupedText(refundMoney));
    m_lblBorrowMoney->setText(totalMoney ? MoneyHelp::groupedYuanFromFen(*totalMoney) + QStringLiteral("元")
                                         : CreditAmounts::unreadableText());
    m_lblLoanPeriods->setText(JsonValueHelp::textValue(answer.value(QLatin1String("totalMonth"))));
    m_lblBorrowDate->setText(JsonValueHelp::textValue(answer.value(QLatin1String("createTime"))));

    const auto merchant =
        BaseModel::modelWithDictionary<MerchantModel>(answer.value(QLatin1String("merchantInfo")).toObject());
    m_lblShopName->setText(merchant.name);
    m_lblShopAccount->setText(merchant.phone);
    ImageViewExtension::setCircleImageWithUrlString(m_shopImageView, merchant.icon, QStringLiteral("face100"), 0,
                                                    Qt::transparent);

    // From here on a later failed read leaves this bill on screen instead of covering it.
    m_billShown = true;
    if (m_noView)
        m_noView->hide();
    if (m_failedView)
        m_failedView->hide();
    // An amount to repay that cannot be read ("--") is no amount to pay.
    m_btnPaying->setVisible(refundMoney.has_value());
    // Only a bill the answer says is refundable offers the refund.
    const bool refundable = JsonValueHelp::flagValue(answer.value(QLatin1String("isRefund"))).value_or(false);
    m_btnApplyRefund->setVisible(refundable);
    m_lblRefundStatus->setVisible(!refundable);

    // Both lists are rebuilt on each read; instalments with any other status go into neither list.
    m_noReimbursementItems.clear();
    m_hasBeenPaymentItems.clear();
    for (const BillItemModel &item : *items) {
        if (item.itemStatus == BillItemModel::kUnpaid)
            m_noReimbursementItems.append(item);
        else if (item.itemStatus == BillItemModel::kPaid)
            m_hasBeenPaymentItems.append(item);
    }
    reloadData();
    return true;
}

QList<FlitBillDetailViewController::Kind> FlitBillDetailViewController::sections() const
{
    // The card is always section 0; for example, no unpaid and three paid instalments give [Card,
    // Paid], so section 1 is the paid list.
    QList<Kind> kinds{Kind::Card};
    if (!m_noReimbursementItems.isEmpty())
        kinds.append(Kind::Unpaid);
    if (!m_hasBeenPaymentItems.isEmpty())
        kinds.append(Kind::Paid);
    return kinds;
}

FlitBillDetailViewController::Kind FlitBillDetailViewController::kindOf(int section) const
{
    // A section past the end counts as the card, which has no rows.
    return sections().value(section, Kind::Card);
}

QStringList FlitBillDetailViewController::sectionTitles() const
{
    // The card has no title, so title i belongs to section i + 1.
    QStringList titles;
    for (Kind kind : sections()) {
        if (kind == Kind::Unpaid)
            titles << QStringLiteral("未还款(期) %1").arg(m_noReimbursementItems.size());
        else if (kind == Kind::Paid)
            titles << QStringLiteral("已还款(期) %1").arg(m_hasBeenPaymentItems.size());
    }
    return titles;
}

int FlitBillDetailViewController::numberOfSectionsInTableView()
{
    return int(sections().size());
}

int FlitBillDetailViewController::numberOfRowsInSection(int section)
{
    switch (kindOf(section)) {
    case Kind::Unpaid:
        return int(m_noReimbursementItems.size());
    case Kind::Paid:
        return int(m_hasBeenPaymentItems.size());
    case Kind::Card:
        break;
    }
    return 0;
}

QWidget *FlitBillDetailViewController::cellForRowAtIndexPath(int section, int row)
{
    if (kindOf(section) == Kind::Unpaid) {
        auto *cell = new NoReimbursementCell;
        cell->setBillItemModel(m_noReimbursementItems.value(row));
        return cell;
    }
    // Any section that is not the unpaid one gets a paid cell; the card has no rows, so it is
    // never asked.
    auto *cell = new HasBeenPaymentCell;
    cell->setBillItemModel(m_hasBeenPaymentItems.value(row));
    return cell;
}

int FlitBillDetailViewController::heightForRowAtIndexPath(int section, int row)
{
    if (kindOf(section) == Kind::Unpaid)
        return int(m_noReimbursementItems.value(row).installCellHeight());
    return HasBeenPaymentCell::kRowHeight;
}

QWidget *FlitBillDetailViewController::viewForHeaderInSection(int section)
{
    if (section == 0)
        return m_card;
    const QStringList titles = sectionTitles();
    return RepaymentViews::sectionHeader(titles.value(section - 1), Palette::textDark, Metrics::cellFontSize);
}

double FlitBillDetailViewController::heightForHeaderInSection(int section)
{
    // The card is as high as its content needs.
    return section == 0 ? (m_card ? m_card->sizeHint().height() : 0) : kSectionHeaderHeight;
}

void FlitBillDetailViewController::btn_PayingClick()
{
    // The callback configures the new repayment screen with this screen's m_billModel before it is
    // shown.
    CommonHelp::pushRegistered<ReimbursementViewController>(
        this, MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC,
        [this](ReimbursementViewController *repay) { repay->setBillModel(m_billModel); });
}

void FlitBillDetailViewController::btn_ApplyRefundClick()
{
    // The amount is passed exactly as shown, including the unreadable text when the amount could
    // not be read.
    const QString shown = m_lblMoney->text();
    CommonHelp::pushRegistered<FlitApplyRefundViewController>(
        this, SecurityScreens::kInstallmentStoryboard, CreditScreens::kFlitApplyRefundVC,
        [this, &shown](FlitApplyRefundViewController *refund) {
            refund->setBillId(m_billId);
            refund->setTotalMoney(shown);
            // A reason kept from an earlier application whose answer was lost is ticked again.
            refund->setChosenReason(m_refundReason);
            // A guarded pointer, because the form may already be destroyed when the read-again
            // callback runs; its reason is kept only while it still exists.
            refund->setReadBillAgain([this, refund = QPointer<FlitApplyRefundViewController>(refund)](auto done) {
                // An application whose answer was lost: its reason is the
                // one to tick if the customer applies again.
                if (refund)
                    m_refundReason = refund->chosenReason();
                // done is passed on, so the form's callback learns whether this read succeeded.
                setupData(std::move(done));
            });
        });
}

#include "credit/repayment/ReimbursementViewController.h"

#include "app/CommonHelp.h"
#include "controls/DWRStepper.h"
#include "controls/HZNNumberPad.h"
#include "credit/repayment/BillItemModel.h"
#include "credit/repayment/BorrowPaygingDetailView.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/RebateFooterCell.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/repayment/RepaymentViews.h"
#include "money/MoneyScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ListAnswer.h"
#include "net/ParamsExtension.h"
#include "net/UserAuthInfoModel.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/CardListRead.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/GradientLayer.h"
#include "ui/InputManager.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/ViewExtension.h"
#include "util/MoneyHelp.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {
constexpr int kStepperWidth = 150;
constexpr int kStepperHeight = 35;
constexpr int kStepperRight = 20;
constexpr int kTagHeight = 20;
// Voucher type codes and the words of their tag.
constexpr qint64 kGeneral = 1;
constexpr qint64 kCash = 2;

QLabel *whiteLabel(const QString &objectName, const QString &text, int size, QWidget *parent)
{
    QLabel *label = FontHelp::label(objectName, Palette::white, size, parent);
    label->setText(text);
    return label;
}
} // namespace

ReimbursementViewController::ReimbursementViewController(QWidget *parent)
    : BaseTableViewController(parent)
    , m_rebateItems(std::make_shared<QList<RedPacketModel>>())
    , m_cards(new CardListRead(JYWNetworkingHelp::Server::Application, this, CardListRead::Refusal::ShowDes))
{
    setObjectName(CreditScreens::kReimbursementVC);
    connect(m_cards, &CardListRead::changed, this, &ReimbursementViewController::cardsChanged);
}

ReimbursementViewController::~ReimbursementViewController()
{
    // The sheet lives on the window: it goes with the repayment it belongs to.
    if (m_payingDetailView)
        m_payingDetailView->deleteLater();
}

int ReimbursementViewController::month() const
{
    return m_stepper ? static_cast<int>(m_stepper->value()) : 0;
}

std::optional<qint64> ReimbursementViewController::payingMoney() const
{
    return m_priced ? std::optional(m_priced->fen) : std::nullopt;
}

std::optional<qint64> ReimbursementViewController::pricedRedPacketId() const
{
    return m_priced ? m_priced->redPacketId : std::nullopt;
}

int ReimbursementViewController::voucherRow() const
{
    return m_billModel.getOverdueDays() == 0 ? 1 : 2;
}

void ReimbursementViewController::viewDidLoad()
{
    setupUI();
    // The screen had its size before its views were built: the wash under
    // the header takes it now, and follows it on every resize.
    m_gradientLayer->setGeometry(0, 0, width(), kHeaderHeight);
    setupData();
}

QWidget *ReimbursementViewController::makeHeader()
{
    m_headerBgView = new QWidget(this);
    m_headerBgView->setObjectName(QStringLiteral("headerBgView"));
    m_headerBgView->setFixedHeight(kHeaderHeight);
    m_gradientLayer = GradientLayer::setOrangeGradient(m_headerBgView);
    m_gradientLayer->setObjectName(QStringLiteral("gradientLayer"));
    m_gradientLayer->lower();
    auto *layout = new QVBoxLayout(m_headerBgView);
    layout->setContentsMargins(Metrics::margin, Metrics::margin, Metrics::margin, Metrics::margin);
    layout->setSpacing(6);
    layout->addWidget(whiteLabel(QString(), QStringLiteral("应还金额(元)"), Metrics::bodyFontSize, m_headerBgView));
    m_lblRefundMoney = whiteLabel(QStringLiteral("lbl_refundMoney"), QString(), Metrics::largeAmountFontSize, m_headerBgView);
    layout->addWidget(m_lblRefundMoney);
    layout->addStretch();
    m_headerLine = new QWidget(m_headerBgView);
    m_headerLine->setObjectName(QStringLiteral("headerLine"));
    m_headerLine->setFixedHeight(1);
    ViewExtension::fillBackground(m_headerLine, Palette::color(Palette::headerLine));
    layout->addWidget(m_headerLine);
    auto *period = new QHBoxLayout;
    period->addWidget(whiteLabel(QString(), QStringLiteral("借款期限"), Metrics::captionFontSize, m_headerBgView));
    m_lblLoanTimeLimit = whiteLabel(QStringLiteral("lbl_LoanTimeLimit"), QString(), Metrics::captionFontSize, m_headerBgView);
    period->addStretch();
    period->addWidget(m_lblLoanTimeLimit);
    layout->addLayout(period);
    return m_headerBgView;
}

QWidget *ReimbursementViewController::makeRow(const QString &objectName, const QString &caption,
                                             const QList<QWidget *> &trailing)
{
    // The screen owns the row until the table takes it: the overdue row of a
    // bill that is not overdue never goes into the table.
    QWidget *row = FormBuilder::keep(RepaymentViews::whitePanel(objectName, this));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    layout->setSpacing(4);
    layout->addWidget(new CellLabel(caption, row));
    layout->addStretch();
    for (QWidget *widget : trailing) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    return row;
}

void ReimbursementViewController::setupUI()
{
    setTitle(QStringLiteral("我要还款"));
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, makeHeader());

    m_footerView = FormBuilder::bigFooter(this, QStringLiteral("btn_Confirm"), QStringLiteral("确认还款"),
                                          [this] { btn_ConfirmClick(); });
    m_btnConfirm = m_footerView->findChild<BaseButton *>(QStringLiteral("btn_Confirm"));
    updateConfirm();

    // The overdue row: days and charge.
    m_lblDelinquencyDays = FontHelp::label(QStringLiteral("lbl_DelinquencyDays"), Palette::red, Metrics::formFontSize);
    m_lblDelinquency = FontHelp::label(QStringLiteral("lbl_Delinquency"), Palette::red, Metrics::formFontSize);
    QLabel *daysUnit = FontHelp::label(QString(), Palette::textMiddle, Metrics::formFontSize);
    daysUnit->setText(QStringLiteral("天，逾期费用"));
    m_overdueRow = makeRow(QStringLiteral("overdueRow"), QStringLiteral("已逾期"),
                           {m_lblDelinquencyDays, daysUnit, m_lblDelinquency});

    // The months row with the stepper.
    m_stepperContentView = new QWidget;
    m_stepperContentView->setObjectName(QStringLiteral("stepperContentView"));
    auto *stepperLayout = new QHBoxLayout(m_stepperContentView);
    stepperLayout->setContentsMargins(0, 0, kStepperRight - Metrics::margin, 0);
    m_stepper = new DWRStepper(m_stepperContentView);
    m_stepper->setObjectName(QStringLiteral("stepper"));
    m_stepper->setFixedSize(kStepperWidth, kStepperHeight);
    stepperLayout->addStretch();
    stepperLayout->addWidget(m_stepper, 0, Qt::AlignVCenter);
    m_monthsRow = makeRow(QStringLiteral("monthsRow"), QStringLiteral("还款期数"), {m_stepperContentView});

    // The voucher row: the type tag, the line and the way to the chooser.
    m_btnCash = new BaseButton(QStringLiteral("通用"));
    m_btnCash->setObjectName(QStringLiteral("btn_Cash"));
    m_btnCash->setButtonYellowStyle();
    m_btnCash->setFixedHeight(kTagHeight);
    m_btnCash->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_lblRetabeRemind = FontHelp::label(QStringLiteral("lbl_retabeRemind"), Palette::textLight, Metrics::formFontSize);
    QLabel *arrow = FontHelp::label(QString(), Palette::textLight, Metrics::arrowFontSize);
    arrow->setText(QStringLiteral("›"));
    m_voucherRow = makeRow(QStringLiteral("voucherRow"), QStringLiteral("抵扣券"), {m_btnCash, m_lblRetabeRemind, arrow});

    m_lblPayging = FontHelp::label(QStringLiteral("lbl_Payging"), Palette::orange, Metrics::cellFontSize);
    m_payingRow = makeRow(QStringLiteral("payingRow"), QStringLiteral("本次应还"), {m_lblPayging});

    m_rebateFooterCell = RebateFooterCell::viewFromXib();
    FormBuilder::keep(m_rebateFooterCell);
    m_rebateFooterCell->lbl_info()->setText(QStringLiteral("温馨提示：确认还款后将从所选银行卡扣款，每次还款可使用一张抵扣券"));

    BaseTableViewController::viewDidLoad();

    // The count field: digits from the pad, at most five characters; what
    // is typed counts when editing ends.
    QLineEdit *count = m_stepper->countText();
    auto *pad = HZNNumberPad::numberPadWithDelegate(nullptr);
    pad->setObjectName(QStringLiteral("countPad"));
    InputManager::setInputView(count, pad);
    FormBuilder::capField(count, kCountCap);
    FormBuilder::numberKeys(count, FormBuilder::Keypad::Digits);
    // The pad rises for a tap on the field only: the focus handed on by a
    // control switched off or hidden ("确认还款" while the bill is read
    // again, the rows laid out anew) passes it by.
    count->setFocusPolicy(Qt::ClickFocus);
    connect(count, &QLineEdit::editingFinished, this, &ReimbursementViewController::typedCountEnded);
    // The pad covers "确认还款": a tap beside the field puts it down.
    setTapEndsEditing(true);
    m_stepper->setMinimum(1);
    m_stepper->setValue(1);
    m_stepper->valueChangedCallback = [this](DWRStepper *, float value) {
        m_stepper->countText()->setText(QString::number(static_cast<int>(value)));
        getBillRefundPrice();
    };
    m_stepper->setup();
    FormBuilder::placeFooter(m_footerView);
}

void ReimbursementViewController::setupData()
{
    m_lblRefundMoney->setText(MoneyHelp::strWithFen(m_billModel.refundMoney));
    // A day the bill does not hold is unknown, never a blank beside "至".
    const auto day = [](const QString &date) {
        return date.trimmed().isEmpty() ? MoneyHelp::unreadableText() : date;
    };
    m_lblLoanTimeLimit->setText(QStringLiteral("%1至%2").arg(day(m_billModel.startTime), day(m_billModel.endTime)));
    m_lblDelinquencyDays->setText(QString::number(m_billModel.getOverdueDays()));
    m_lblDelinquency->setText(MoneyHelp::strWithFen(m_billModel.overdueMoney));
    // A bill with nothing left still repays one month at the least.
    m_stepper->setMaximum(float(qMax<qint64>(1, m_billModel.totalMonth - m_billModel.refundMonth)));
    setupRebate();
    getBankCardList();
}

void ReimbursementViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    if (m_gradientLayer)
        m_gradientLayer->setGeometry(0, 0, width(), kHeaderHeight);
    FormBuilder::placeFooter(m_footerView);
    // The footer keeps its place at the bottom, under the failed state.
    if (m_failedView && m_failedView->isVisible())
        m_failedView->raise();
}

void ReimbursementViewController::typedCountEnded()
{
    bool ok = false;
    const int typed = m_stepper->countText()->text().toInt(&ok);
    const int minimum = static_cast<int>(m_stepper->minimum());
    const int maximum = static_cast<int>(m_stepper->maximum());
    const int step = qMax(1, static_cast<int>(m_stepper->stepInterval()));
    int value = 0;
    if (!ok || typed < minimum)
        value = step;
    else if (typed > maximum)
        value = maximum;
    else
        value = typed - typed % step;
    // The same count asks for no price again (nor forgets the vouchers the
    // customer is about to choose from), unless its price failed.
    if (value != month() || (!m_priced && !JYWNetworkingHelp::isPending(this)))
        m_stepper->setValue(float(value));
    m_stepper->countText()->setText(QString::number(value));
}

// ---------------------------------------------------------------- pricing

void ReimbursementViewController::unpriced()
{
    // Nothing is priced for what the screen shows now: no amount, and
    // "确认还款" waits for the price that comes.
    m_priced.reset();
    m_lblPayging->clear();
    updateConfirm();
}

void ReimbursementViewController::setPriced(const Priced &priced)
{
    m_priced = priced;
    m_everPriced = true;
    if (m_failedView)
        m_failedView->hide();
    m_lblPayging->setText(MoneyHelp::strWithFen(priced.fen));
    updateConfirm();
}

void ReimbursementViewController::priceFailed(quint64 serial)
{
    // Only the newest request counts; once a price has come, the stepper
    // asks again (what went wrong has been said).
    if (!m_priceSerial.isCurrent(serial) || m_everPriced)
        return;
    // The bill's amount and period came with the bill: they stay in sight.
    NoInfoView::failedCover(m_failedView, [this] { getBillRefundPrice(); }, this, m_headerBgView);
}

std::optional<qint64> ReimbursementViewController::priceOf(const QJsonValue &value)
{
    // Read exactly and bounded: a price below zero, absurd or no number at
    // all is no price (nothing is priced, "确认还款" stays off) and shows "--".
    const std::optional<qint64> price = MoneyHelp::amountFromValue(value);
    if (!price)
        m_lblPayging->setText(MoneyHelp::unreadableText());
    return price;
}

void ReimbursementViewController::updateConfirm()
{
    if (m_btnConfirm)
        m_btnConfirm->setEnabled(m_priced.has_value());
}

void ReimbursementViewController::getBillRefundPrice()
{
    const quint64 serial = m_priceSerial.next();
    // Nothing of another month count stays: no amount, no vouchers.
    unpriced();
    m_rebateItems->clear();
    m_selectRedModel.reset();
    m_vouchers = Vouchers::Read;
    m_voucherQuery.reset();
    setupRebate();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billModel.billId);
    params.insert(QStringLiteral("month"), month());
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("service/getBillRefundPrice"), params,
        [this, serial](const JYWResponse &response) {
            if (!m_priceSerial.isCurrent(serial))
                return;
            if (!AnswerCheck::acceptOrShowDes(response))
                return priceFailed(serial);
            const QJsonObject answer = response.textDictionary();
            const auto price = priceOf(answer.value(QLatin1String("price")));
            const QJsonValue overdueValue = answer.value(QLatin1String("overdueMoney"));
            const auto overdue = overdueValue.isUndefined() || overdueValue.isNull()
                                     ? std::optional<qint64>(0)
                                     : MoneyHelp::amountFromValue(overdueValue);
            m_lblDelinquency->setText(overdue ? MoneyHelp::strWithFen(*overdue) : MoneyHelp::unreadableText());
            // Without a price (or with a charge that cannot be read) there
            // is nothing to pay or to ask vouchers for.
            if (!overdue)
                m_lblPayging->setText(MoneyHelp::unreadableText());
            if (!price || !overdue)
                return priceFailed(serial);
            // Whole yuan, cut toward zero.
            getRefundUsableRedList(serial, *price, (*price - *overdue) / 100);
        },
        JYWNetworkingHelp::onFailedRead([this, serial] { priceFailed(serial); }));
}

void ReimbursementViewController::getRefundUsableRedList(quint64 serial, qint64 plainFen, qint64 limitYuan)
{
    m_voucherQuery = VoucherQuery{plainFen, limitYuan};
    QJsonObject params = getParams();
    params.insert(QStringLiteral("limit"), limitYuan);
    params.insert(QStringLiteral("billId"), m_billModel.billId);
    const auto failed = [this, serial] {
        if (m_priceSerial.isCurrent(serial))
            vouchersFailed();
    };
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("red/getRefundUsableRedList"), params,
        [this, serial, plainFen, failed](const JYWResponse &response) {
            if (!m_priceSerial.isCurrent(serial))
                return;
            if (AnswerCheck::acceptOrShowDes(response))
                vouchersAnswered(response, plainFen);
            else
                failed();
        },
        JYWNetworkingHelp::onFailedRead(failed));
}

void ReimbursementViewController::vouchersFailed()
{
    // Whether a voucher could lower the price is not known. What confirming
    // pays now is the price without a voucher (no voucher is sent with it):
    // that is the amount shown, and the voucher line says the vouchers were
    // not read, never that there are none; a tap on it reads them again.
    m_rebateItems->clear();
    m_selectRedModel.reset();
    m_vouchers = Vouchers::Failed;
    setupRebate();
    if (m_voucherQuery)
        setPriced(Priced{m_voucherQuery->plainFen, std::nullopt});
}

void ReimbursementViewController::readVouchersAgain()
{
    if (!m_voucherQuery || JYWNetworkingHelp::isPending(this))
        return;
    // A round of its own: a month count chosen meanwhile drops its answers.
    // The price without a voucher stays the one to pay until a voucher is
    // applied, and nothing is confirmed while the list is on its way.
    const quint64 serial = m_priceSerial.next();
    m_vouchers = Vouchers::Read;
    setupRebate();
    getRefundUsableRedList(serial, m_voucherQuery->plainFen, m_voucherQuery->limitYuan);
}

void ReimbursementViewController::vouchersAnswered(const JYWResponse &response, qint64 plainFen)
{
    const QJsonObject answer = response.textDictionary();
    // A garbled list is a failed answer (the merchant is told), as a lost
    // one is: the voucher line says so.
    const auto reds = RedPacketModel::redPacketsOfAnswer(answer);
    const auto types = reds ? RedTypeModel::typesOfAnswer(answer) : std::nullopt;
    if (!types) {
        vouchersFailed();
        return;
    }
    m_vouchers = Vouchers::Read;
    m_rebateItems->clear();
    std::optional<qsizetype> chosen;
    for (qsizetype i = 0; i < reds->size(); ++i) {
        RedPacketModel red = reds->at(i);
        if (red.isChoose()) {
            // The voucher the server marks replaces the first one as the
            // choice; one voucher only carries the tick.
            if (chosen)
                (*m_rebateItems)[*chosen].setChoose(false);
            chosen = i;
        } else if (i == 0) {
            red.setChoose(true);
            chosen = 0;
        }
        m_rebateItems->append(red);
    }
    m_selectRedModel = chosen ? std::optional(m_rebateItems->at(*chosen)) : std::nullopt;
    m_redTypes = *types;
    setupRebate();
    // Without a voucher the price just answered is already the price to pay:
    // asking it again would send the same question twice.
    if (m_selectRedModel)
        getRedPackageRefundPrice();
    else
        setPriced(Priced{plainFen, std::nullopt});
}

void ReimbursementViewController::getRedPackageRefundPrice()
{
    const quint64 serial = m_priceSerial.next();
    // The amount shown is never one of another voucher.
    unpriced();
    const std::optional<qint64> redPacketId =
        m_selectRedModel ? std::optional(m_selectRedModel->redPacketId) : std::nullopt;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billModel.billId);
    params.insert(QStringLiteral("month"), month());
    if (redPacketId)
        params.insert(QStringLiteral("redPacketId"), *redPacketId);
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("service/getBillRefundPrice"), params,
        [this, serial, redPacketId](const JYWResponse &response) {
            if (!m_priceSerial.isCurrent(serial))
                return;
            if (!AnswerCheck::acceptOrShowDes(response))
                return priceFailed(serial);
            const auto price = priceOf(response.textDictionary().value(QLatin1String("price")));
            if (!price)
                return priceFailed(serial);
            setPriced(Priced{*price, redPacketId});
        },
        JYWNetworkingHelp::onFailedRead([this, serial] { priceFailed(serial); }));
}

void ReimbursementViewController::setupRebate()
{
    if (m_vouchers == Vouchers::Failed) {
        m_lblRetabeRemind->setText(QStringLiteral("抵扣券读取失败，点击重试"));
        FontHelp::applyTextStyle(m_lblRetabeRemind, Palette::red, Metrics::formFontSize);
        m_btnCash->hide();
    } else if (m_rebateItems->isEmpty()) {
        m_lblRetabeRemind->setText(QStringLiteral("无可用抵扣券"));
        FontHelp::applyTextStyle(m_lblRetabeRemind, Palette::textLight, Metrics::formFontSize);
        m_btnCash->show();
    } else if (m_selectRedModel && m_selectRedModel->isChoose()) {
        m_lblRetabeRemind->setText(u'-' + m_selectRedModel->moneyText());
        FontHelp::applyTextStyle(m_lblRetabeRemind, Palette::orange, Metrics::formFontSize);
        m_btnCash->show();
        if (m_selectRedModel->type == kGeneral)
            m_btnCash->setTitle(QStringLiteral("通用"));
        else if (m_selectRedModel->type == kCash)
            m_btnCash->setTitle(QStringLiteral("现金"));
    } else {
        m_lblRetabeRemind->setText(QStringLiteral("未使用"));
        FontHelp::applyTextStyle(m_lblRetabeRemind, Palette::textLight, Metrics::formFontSize);
        m_btnCash->hide();
    }
}

void ReimbursementViewController::openChooser()
{
    if (m_vouchers == Vouchers::Failed)
        return readVouchersAgain();
    if (m_rebateItems->isEmpty())
        return;
    QPointer<ReimbursementViewController> self = this;
    CommonHelp::pushRegistered<RebateViewController>(
        this, CommonHelp::kClassNames, CreditScreens::kRebateViewController, [this, self](RebateViewController *chooser) {
            chooser->returnFrontVC([self](const std::optional<RedPacketModel> &red) {
                // The chooser also leaves when its whole stack goes (a new root after
                // a sign-out): nothing is priced then, under a session that is gone.
                if (!self || !self->navigationController() || !self->navigationController()->isVisible())
                    return;
                self->m_selectRedModel = red;
                self->setupRebate();
                self->getRedPackageRefundPrice();
            });
            chooser->setRedModels(m_rebateItems);
        });
}

// ---------------------------------------------------------------- cards and the sheet

void ReimbursementViewController::getBankCardList()
{
    m_cards->read();
}

void ReimbursementViewController::cardsChanged()
{
    if (!m_cards->isKnown()) {
        // The sheet says the cards are being read, or that their read
        // failed; the cards it had are not offered meanwhile.
        if (m_payingDetailView)
            m_payingDetailView->setCardsState(m_cards->state());
        return;
    }
    QList<BankCardModel> cards = m_cards->cards();
    // The last card pays until another is chosen.
    if (!m_selctedBankModel && !cards.isEmpty()) {
        cards.last().choose = true;
        m_selctedBankModel = cards.last();
    }
    m_bankCardArray = cards;
    if (!m_payingDetailView)
        return;
    // The sheet's own choice keeps its tick among the new cards.
    const std::optional<BankCardModel> chosen =
        m_payingDetailView->selctedBankModel() ? m_payingDetailView->selctedBankModel() : m_selctedBankModel;
    for (BankCardModel &card : cards)
        card.choose = chosen && card.bankCardId == chosen->bankCardId;
    if (!m_payingDetailView->selctedBankModel())
        m_payingDetailView->setSelctedBankModel(m_selctedBankModel);
    m_payingDetailView->setBankCardArray(cards);
    m_payingDetailView->setCardsState(m_cards->state());
}

void ReimbursementViewController::btn_ConfirmClick()
{
    // Only the amount priced for the months and the voucher shown is paid; a
    // price on its way decides it first.
    if (!m_priced || JYWNetworkingHelp::isPending(this) || (m_payingDetailView && m_payingDetailView->isOpen()))
        return;
    auto *sheet = new BorrowPaygingDetailView;
    m_payingDetailView = sheet;
    sheet->setSelctedBankModel(m_selctedBankModel);
    sheet->setPayingMoney(m_priced->fen);
    // The card chosen last carries the tick.
    QList<BankCardModel> cards = m_bankCardArray;
    for (BankCardModel &each : cards)
        each.choose = m_selctedBankModel && each.bankCardId == m_selctedBankModel->bankCardId;
    sheet->setBankCardArray(cards);
    sheet->setCardsState(m_cards->state());
    connect(sheet, &BorrowPaygingDetailView::cardsReloadRequested, this,
            &ReimbursementViewController::getBankCardList);
    connect(sheet, &BorrowPaygingDetailView::BorrowPaygingDetailDidConfirmButton, this,
            [this](BorrowPaygingDetailView *, const std::optional<BankCardModel> &card) {
                BorrowPaygingDetailDidConfirmButton(card);
            });
    connect(sheet, &BorrowPaygingDetailView::BorrowPaygingAddBankCard, this,
            &ReimbursementViewController::BorrowPaygingAddBankCard);
    sheet->showSheet();
}

void ReimbursementViewController::BorrowPaygingDetailDidConfirmButton(const std::optional<BankCardModel> &card)
{
    // One SMS check per confirm: a second click, key or tap that reaches the
    // sheet while its check is on the way in (or up) asks no second code.
    // The voucher the amount was priced with goes with it.
    // Only a card of a list the server answered pays (no card at all when
    // that list is empty).
    NavigationStack *stack = navigationController();
    if (!m_priced || m_check || !m_cards->isKnown() || !stack || stack->topViewController() != this)
        return;
    const std::optional<qint64> redPacketId = m_priced->redPacketId;
    // The card confirmed pays again, should the customer come back to
    // repay (after a lost answer, or from the check's "‹").
    if (card)
        m_selctedBankModel = card;
    m_check = CommonHelp::pushRegistered<PhoneVerifiViewController>(
        this, MoneyScreens::kBorrowStoryboard, CreditScreens::kPhoneVerifiVC,
        [this, &card, redPacketId](PhoneVerifiViewController *check) {
            check->setBillModel(m_billModel);
            check->setMonth(month());
            check->setRedPacketId(redPacketId);
            check->setBankCardModel(card);
            connect(check, &PhoneVerifiViewController::outcomeUnknown, this, &ReimbursementViewController::reloadBill);
        });
}

void ReimbursementViewController::reloadBill()
{
    // A repayment whose answer was lost may have gone through: the sheet
    // with its amount goes, and the bill and its amount are asked for again
    // before "确认还款" can open a sheet again.
    if (m_payingDetailView)
        SheetHost::hide(m_payingDetailView);
    sayOutcome(QStringLiteral("上次还款的结果未能确认，可能已经扣款，正在重新读取账单…"));
    // A price still on its way belongs to the bill as it was.
    m_priceSerial.next();
    unpriced();
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billModel.billId);
    JYWNetworkingHelp::opiExecuteUrl(
        this, QStringLiteral("opi/getBillInfo"), params,
        [this](const JYWResponse &response) {
            if (AnswerCheck::acceptOrShowDes(response))
                billAnswered(response.textDictionary());
            else
                billNotRead();
        },
        // The price is asked all the same: it is the amount to pay.
        JYWNetworkingHelp::onFailedRead([this] { billNotRead(); }));
}

void ReimbursementViewController::billNotRead()
{
    sayOutcome(QStringLiteral("上次还款的结果未能确认，可能已经扣款，账单未能重新读取，请稍后在还款账单中核对，不要重复还款"));
    getBillRefundPrice();
}

void ReimbursementViewController::sayOutcome(const QString &text)
{
    // The notice heads the rows until the screen goes: whatever the
    // customer does next, it is done knowing the last repayment may stand.
    if (!m_lblOutcome) {
        m_lblOutcome = FontHelp::label(QStringLiteral("lbl_outcome"), Palette::red, Metrics::captionFontSize);
        m_lblOutcome->setWordWrap(true);
        m_lblOutcome->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
        FormBuilder::keep(m_lblOutcome);
    }
    m_lblOutcome->setText(text);
    reloadData();
}

void ReimbursementViewController::billAnswered(const QJsonObject &answer)
{
    // Instalments of the wrong type make a failed answer (the merchant has
    // been told): the bill stays as it was, and the price is asked all the
    // same, as after any failed answer.
    const auto items =
        ListAnswer::records(answer, QLatin1StringView("billList"), BillItemModel::itemWithDictionary);
    // An amount to repay that cannot be read is no bill read again either:
    // the one shown would be the amount from before the repayment.
    const auto refund = MoneyHelp::fenFromValue(answer.value(QLatin1String("refundMoney")));
    if (!items || !refund) {
        billNotRead();
        return;
    }
    sayOutcome(QStringLiteral("上次还款的结果未能确认，可能已经扣款，账单已重新读取，请核对应还金额后再还款"));
    m_billModel.refundMoney = *refund;
    if (answer.contains(QLatin1String("billList"))) {
        qint64 paid = 0;
        qint64 all = 0;
        for (const BillItemModel &item : *items) {
            all += item.itemStatus == BillItemModel::kPaid || item.itemStatus == BillItemModel::kUnpaid ? 1 : 0;
            paid += item.itemStatus == BillItemModel::kPaid ? 1 : 0;
        }
        m_billModel.totalMonth = all;
        m_billModel.refundMonth = paid;
    }
    m_lblRefundMoney->setText(MoneyHelp::strWithFen(m_billModel.refundMoney));
    // The months left may be fewer now: the count stays within them, and
    // setting it asks for its price.
    const auto maximum = float(qMax<qint64>(1, m_billModel.totalMonth - m_billModel.refundMonth));
    m_stepper->setMaximum(maximum);
    m_stepper->setValue(qMin(m_stepper->value(), maximum));
}

void ReimbursementViewController::BorrowPaygingAddBankCard()
{
    if (JYWNetworkingHelp::isPending(this))
        return;
    JYWNetworkingHelp::executeUrl(this, QStringLiteral("auth/getUserAuthInfo"), getParams(),
                                  [this](const JYWResponse &response) {
                                      if (!AnswerCheck::acceptOrShowDes(response))
                                          return;
                                      const auto info =
                                          BaseModel::modelWithDictionary<UserAuthInfoModel>(response.textDictionary());
                                      Q_UNUSED(info)
                                      MoneyScreens::bindCard(this);
                                  });
}

void ReimbursementViewController::viewWillDisappear(bool animated)
{
    BaseTableViewController::viewWillDisappear(animated);
    // The sheet stays for the way back, out of sight and out of the way.
    if (m_payingDetailView)
        SheetHost::conceal(m_payingDetailView);
}

void ReimbursementViewController::viewDidAppear(bool animated)
{
    BaseTableViewController::viewDidAppear(animated);
    if (!m_payingDetailView || SheetHost::isHiding(m_payingDetailView))
        return;
    SheetHost::reveal(m_payingDetailView, kRevealMs);
    // A card bound meanwhile shows in the sheet.
    getBankCardList();
}

// ---------------------------------------------------------------- table

int ReimbursementViewController::numberOfRowsInSection(int section)
{
    if (section != 0)
        return 1;
    return voucherRow() + 1;
}

QWidget *ReimbursementViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section != 0)
        return m_payingRow;
    if (row == voucherRow())
        return m_voucherRow;
    if (row == voucherRow() - 1)
        return m_monthsRow;
    return m_overdueRow;
}

int ReimbursementViewController::heightForRowAtIndexPath(int section, int row)
{
    return section == 0 && row == voucherRow() - 1 ? kMonthsRowHeight : Metrics::formRowHeight;
}

void ReimbursementViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (section == 0 && row == voucherRow())
        openChooser();
}

QWidget *ReimbursementViewController::viewForHeaderInSection(int section)
{
    return section == 0 ? m_lblOutcome.data() : BaseTableViewController::viewForHeaderInSection(section);
}

double ReimbursementViewController::heightForHeaderInSection(int section)
{
    if (section == 0)
        return m_lblOutcome ? m_lblOutcome->heightForWidth(width()) + Metrics::margin : 0;
    return BaseTableViewController::heightForHeaderInSection(section);
}

QWidget *ReimbursementViewController::viewForFooterInSection(int section)
{
    return section == 1 ? m_rebateFooterCell.data() : nullptr;
}

double ReimbursementViewController::heightForFooterInSection(int section)
{
    return section == 1 && m_rebateFooterCell ? m_rebateFooterCell->cellHeight()
                                                : BaseTableViewController::heightForFooterInSection(section);
}

/*
 * A two-section refund form: section 0 is one row showing the amount text the opener passed in,
 * and section 1 lists four fixed reasons made in the constructor. Tapping a reason moves the tick,
 * records its row in m_selected and enables the confirm button unless an application has already
 * been made. Confirming posts the bill id and the reason's words to opi/applyRefund. An accepted
 * answer marks the bill settled for the bills list and pops after kSuccessPopMs. A lost answer
 * disables the form, posts the bills-changed notice, asks the opener to read the bill again and
 * pops at once; m_applied, set on both paths, stops a second application.
 */
#include "credit/repayment/FlitApplyRefundViewController.h"


#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/repayment/FlitRefundCell.h"
#include "credit/repayment/RepaymentViews.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NotificationCenter.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "util/TimeHelp.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Section indices as the table asks for them; any section other than kReasonSection is treated as
// the amount row.
constexpr int kAmountSection = 0;
constexpr int kReasonSection = 1;
constexpr int kAmountHeaderHeight = 30;
constexpr int kReasonHeaderHeight = 40;
} // namespace

FlitApplyRefundViewController::FlitApplyRefundViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(CreditScreens::kFlitApplyRefundVC);
    // The list order fixes each reason's row, which setChosenReason and chosenReason use; the text
    // itself is what is sent as "reason".
    const QStringList reasons{QStringLiteral("填错金额"), QStringLiteral("商品质量问题"), QStringLiteral("不想要了"),
                              QStringLiteral("其他原因")};
    for (const QString &reason : reasons) {
        FlitRefundModel model;
        model.name = reason;
        m_dataItems.append(model);
    }
}

std::optional<FlitRefundModel> FlitApplyRefundViewController::selectedModel() const
{
    // -1 (nothing ticked) and any row past the list both give no reason.
    if (m_selected < 0 || m_selected >= m_dataItems.size())
        return std::nullopt;
    return m_dataItems.at(m_selected);
}

void FlitApplyRefundViewController::viewDidLoad()
{
    setTitle(QStringLiteral("申请退款"));

    m_amountRow = FormBuilder::keep(new QWidget);
    auto *row = new QHBoxLayout(m_amountRow);
    row->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    QLabel *caption = FontHelp::label(QString(), Palette::textMiddle, Metrics::cellFontSize, m_amountRow);
    caption->setText(QStringLiteral("退款金额(元)"));
    m_lblMoney = FontHelp::label(QStringLiteral("lbl_Money"), Palette::orange, Metrics::cellFontSize, m_amountRow);
    // setTotalMoney must come before the view loads: the label copies the text only here.
    m_lblMoney->setText(m_totalMoney);
    row->addWidget(caption);
    row->addStretch();
    row->addWidget(m_lblMoney);

    m_footerView = FormBuilder::bigFooter(this, QStringLiteral("btn_Confirm"), QStringLiteral("确认退款"),
                                          [this] { btn_ConfirmClick(); });
    // Found by the object name given to bigFooter just above; if the two names differ,
    // m_btnConfirm is null and the next line dereferences it.
    m_btnConfirm = m_footerView->findChild<BaseButton *>(QStringLiteral("btn_Confirm"));
    // A reason preset through setChosenReason before loading turns the button on at once.
    m_btnConfirm->setEnabled(m_selected >= 0);

    BaseTableViewController::viewDidLoad();
    FormBuilder::placeFooter(m_footerView);
}

void FlitApplyRefundViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    FormBuilder::placeFooter(m_footerView);
}

int FlitApplyRefundViewController::numberOfRowsInSection(int section)
{
    // The amount section always has one row; the reason section has one per reason, four here.
    return section == kReasonSection ? int(m_dataItems.size()) : 1;
}

QWidget *FlitApplyRefundViewController::cellForRowAtIndexPath(int section, int row)
{
    if (section != kReasonSection)
        return m_amountRow;
    auto *cell = new FlitRefundCell;
    cell->setModel(m_dataItems.value(row));
    return cell;
}

void FlitApplyRefundViewController::didSelectRowAtIndexPath(int section, int row)
{
    // Taps on the amount row, or rows outside the list, change nothing.
    if (section != kReasonSection || row < 0 || row >= m_dataItems.size())
        return;
    // Exactly one reason carries the tick.
    for (FlitRefundModel &model : m_dataItems)
        model.choose = false;
    m_dataItems[row].choose = true;
    m_selected = row;
    // The tick moves on the rows shown; nothing is built again.
    for (int i = 0; i < m_dataItems.size(); ++i) {
        if (auto *cell = qobject_cast<FlitRefundCell *>(tableView()->cellForRow(kReasonSection, i)))
            cell->setModel(m_dataItems.at(i));
    }
    // Once an application has gone through or its answer was lost, ticking another reason does not
    // turn the button back on.
    m_btnConfirm->setEnabled(!m_applied);
}

QWidget *FlitApplyRefundViewController::viewForHeaderInSection(int section)
{
    if (section == kAmountSection)
        return RepaymentViews::sectionHeader(QStringLiteral("退款金额不包括利息和手续费"), Palette::textMiddle,
                                             Metrics::bodyFontSize);
    return RepaymentViews::sectionHeader(QStringLiteral("退款理由"), Palette::textDark, Metrics::cellFontSize);
}

double FlitApplyRefundViewController::heightForHeaderInSection(int section)
{
    return section == kAmountSection ? kAmountHeaderHeight : kReasonHeaderHeight;
}

void FlitApplyRefundViewController::btn_ConfirmClick()
{
    const std::optional<FlitRefundModel> reason = selectedModel();
    // Also ignores a tap while this screen's request is still pending, so a double tap sends one
    // application.
    if (!reason || m_applied || JYWNetworkingHelp::isPending(this))
        return;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("billId"), m_billId);
    params.insert(QStringLiteral("reason"), reason->name);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Instalment, this, QStringLiteral("opi/applyRefund"), params,
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // Applied: no second application in the second before the pop.
            m_applied = true;
            m_btnConfirm->setEnabled(false);
            FlitBillsViewController::billSettled(m_billId, FlitBillsViewController::refundAppliedText());
            LoadingOverlay::showSuccess(QStringLiteral("退款成功！"));
            // The pop runs with this screen as context, so it does not fire if the screen is gone
            // first.
            TimeHelp::after(kSuccessPopMs, this, [this] {
                if (NavigationStack *stack = navigationController())
                    stack->popViewControllerAnimated(true);
            });
        },
        {}, [this](const auto &done) { returnAfterLostAnswer(done); });
}

void FlitApplyRefundViewController::returnAfterLostAnswer(const std::function<void(bool)> &done)
{
    // The refund may have been applied for: nothing is claimed (the lasting
    // notice is up) and this screen sends nothing more. Back on the loan
    // detail, which reads the bill again, the customer sees whether a
    // refund is under way before applying again (with the reason ticked
    // here, which the detail keeps for its next application).
    m_applied = true;
    m_btnConfirm->setEnabled(false);
    NotificationCenter::post(CreditScreens::kBillsChangedNotification);
    // Without an opener's callback, done is told at once that the bill was not read.
    if (m_readBillAgain)
        m_readBillAgain(done);
    else
        done(false);
    // The pop does not wait for the read to finish; the opener shows its result.
    if (NavigationStack *stack = navigationController())
        stack->popViewControllerAnimated(true);
}

void FlitApplyRefundViewController::setChosenReason(std::optional<int> row)
{
    // For example, row 5 with four reasons, or no row, leaves m_selected at -1 and nothing ticked.
    m_selected = row && *row >= 0 && *row < m_dataItems.size() ? *row : -1;
    for (int i = 0; i < m_dataItems.size(); ++i)
        m_dataItems[i].choose = i == m_selected;
}

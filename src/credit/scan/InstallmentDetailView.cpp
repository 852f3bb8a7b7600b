#include "credit/scan/InstallmentDetailView.h"

#include "credit/scan/InstallmentCell.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ListAnswer.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseDarkLabel.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "util/MoneyHelp.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtNumeric>

namespace {

QString noPlanText()
{
    return QStringLiteral("选择分期信息");
}

} // namespace

InstallmentDetailView::InstallmentDetailView(QWidget *parent)
    : TwoPageSheet(parent)
{
    setObjectName(QStringLiteral("InstallmentDetailView"));

    // ---- page one: the chosen plan, the price per period and the total
    QWidget *page = mainPage();
    m_detailTitle = titleLabel(page, QStringLiteral("lbl_DetailTitle"), QStringLiteral("分期详情"));
    m_cancel = barButton(page, QStringLiteral("btn_Cancel"), QStringLiteral("取消"));
    m_paymentRow = choiceRow(page, QStringLiteral("btn_PaymentStyle"), QStringLiteral("分期方式"), &m_bankIcon,
                             &m_bankName);
    m_bankName->setObjectName(QStringLiteral("lbl_BankName"));
    m_unitPayment = new CellLabel(page);
    m_unitPayment->setObjectName(QStringLiteral("lbl_UnitPayment"));
    FontHelp::applyTextStyle(m_unitPayment, Palette::textDark, Metrics::cellFontSize);
    m_paying = FontHelp::label(QStringLiteral("lbl_Paying"), Palette::orange, Metrics::cellFontSize, page);
    m_submit = submitButton(page, QStringLiteral("btn_Submit"), QStringLiteral("确认付款"));
    // A second tap on it while the password sheet comes up must not take the
    // focus from the password's field: its pad would go, and the sheet with it.
    m_submit->setFocusPolicy(Qt::NoFocus);
    auto *priceFailed = new QPushButton(priceFailedText(), page);
    m_priceFailed = priceFailed;
    priceFailed->setObjectName(QStringLiteral("btn_PriceFailed"));
    priceFailed->setFlat(true);
    priceFailed->setCursor(Qt::PointingHandCursor);
    priceFailed->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    priceFailed->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; }")
                                   .arg(Palette::css(Palette::red)));
    priceFailed->hide();
    layoutMainPage(m_detailTitle, m_cancel,
                   {m_paymentRow, lineRow(page, QStringLiteral("每期应付(元)"), m_unitPayment),
                    lineRow(page, QStringLiteral("总计(元)"), m_paying), priceFailed},
                   m_submit);
    connect(priceFailed, &QAbstractButton::clicked, this, [this] { setupPayModel(m_selctedInstallmentModel); });

    // ---- page two: the plans
    QWidget *choice = choicePage();
    m_paymentTitle = titleLabel(choice, QStringLiteral("lbl_PaymentTitle"), QStringLiteral("选择分期方式"));
    m_back = barButton(choice, QStringLiteral("btn_Back"), QStringLiteral("‹ 返回"));
    m_table = layoutChoicePage(m_paymentTitle, m_back,
                               {[this] { return int(m_dataItems.size()); }, [this](int row) { return cellForRow(row); },
                                [] { return InstallmentCell::kRowHeight; }});
    connect(m_table, &TableView::didSelectRow, this, [this](int, int row) { didSelectRow(row); });

    connect(m_cancel, &QAbstractButton::clicked, this, &InstallmentDetailView::btn_CancelClick);
    connect(m_submit, &QAbstractButton::clicked, this, &InstallmentDetailView::btn_SubmitClick);
    connect(m_paymentRow, &QAbstractButton::clicked, this, &InstallmentDetailView::btn_PaymentStyleClick);
    connect(m_back, &QAbstractButton::clicked, this, &InstallmentDetailView::btn_BackClick);

    setupPayModel(std::nullopt);
}

void InstallmentDetailView::setPayingMoney(qint64 fen)
{
    m_payingMoney = fen;
    // No price until the server has priced a plan: the amount typed is no
    // price per period, and a plan may carry fees.
    unpriced(false);
    requestPlans();
}

void InstallmentDetailView::requestPlans()
{
    m_plansFailed = false;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("money"), m_payingMoney);
    JYWNetworkingHelp::opiExecuteUrl(
        this, QStringLiteral("opi/getInstallmentInfo"), params,
        [this](const JYWResponse &response) { plansArrived(response); },
        JYWNetworkingHelp::onFailedRead([this] { plansFailed(); }));
}

void InstallmentDetailView::plansFailed()
{
    // Plans never read leave nothing to confirm; the plan line says so and
    // a tap on it reads them again. Plans shown before stay.
    if (!m_dataItems.isEmpty())
        return;
    m_plansFailed = true;
    m_bankName->setText(plansFailedText());
    m_submit->setEnabled(false);
}

void InstallmentDetailView::plansArrived(const JYWResponse &response)
{
    if (!AnswerCheck::acceptOrShowDes(response))
        return plansFailed();
    // Plans of the wrong type make a failed answer (the customer has been
    // told): the sheet keeps what it shows.
    const auto plans = ListAnswer::records(response.textDictionary(), QLatin1StringView("installmentList"),
                                           BaseModel::modelWithDictionary<InstallmentModel>);
    if (!plans)
        return plansFailed();
    m_dataItems = *plans;
    int chosen = -1;
    for (int i = 0; i < m_dataItems.size(); ++i) {
        // The server may choose for the customer; the last mark counts.
        if (m_dataItems.at(i).isChoose())
            chosen = i;
    }
    const bool chosenByServer = chosen >= 0;
    if (!chosenByServer && !m_dataItems.isEmpty())
        chosen = 0;
    // Exactly one tick, on the chosen plan.
    for (int i = 0; i < m_dataItems.size(); ++i)
        m_dataItems[i].choose = i == chosen;
    if (chosen >= 0)
        m_selctedInstallmentModel = m_dataItems.at(chosen);
    else
        m_selctedInstallmentModel.reset();
    m_table->reloadData();
    // A plan the server chose waits for the customer's pick before its
    // price is asked.
    if (chosen >= 0 && !chosenByServer)
        setupPayModel(m_selctedInstallmentModel);
}

void InstallmentDetailView::setupPayModel(const std::optional<InstallmentModel> &model)
{
    // A price asked before belongs to another plan.
    m_priceSerial.next();
    unpriced(false);
    if (!model) {
        m_bankName->setText(noPlanText());
        return;
    }
    m_bankName->setText(model->name);
    QJsonObject params = getParams();
    params.insert(QStringLiteral("installmentId"), model->id);
    params.insert(QStringLiteral("money"), m_payingMoney);
    const quint64 serial = m_priceSerial.next();
    JYWNetworkingHelp::opiExecuteUrl(
        this, QStringLiteral("opi/calculatePrice"), params,
        [this, serial](const JYWResponse &response) {
            if (m_priceSerial.isCurrent(serial))
                priceArrived(response);
        },
        JYWNetworkingHelp::onFailedRead([this, serial] {
            if (m_priceSerial.isCurrent(serial))
                unpriced(true);
        }));
}

void InstallmentDetailView::unpriced(bool failed)
{
    m_installmentMoney.reset();
    m_unitPayment->setText(MoneyHelp::unreadableText());
    m_paying->setText(MoneyHelp::unreadableText());
    m_priceFailed->setVisible(failed);
    m_submit->setEnabled(false);
}

void InstallmentDetailView::priceArrived(const JYWResponse &response)
{
    if (!AnswerCheck::acceptOrShowDes(response))
        return unpriced(true);
    const QJsonObject answer = response.textDictionary();
    // Read exactly and bounded: a price below zero, absurd or no number at
    // all is no price, and nothing is paid on it; nor on a price whose total
    // could not be shown beside it.
    const std::optional<qint64> price = MoneyHelp::amountFromValue(answer.value(QStringLiteral("price")));
    const std::optional<qint64> months = MoneyHelp::amountFromValue(answer.value(QStringLiteral("month")));
    qint64 total = 0;
    if (!price || !months || qMulOverflow(*price, *months, &total))
        return unpriced(true);
    m_installmentMoney = price;
    m_priceFailed->hide();
    m_unitPayment->setText(MoneyHelp::groupedYuanFromFen(*price));
    m_paying->setText(MoneyHelp::groupedYuanFromFen(total));
    m_submit->setEnabled(true);
}

void InstallmentDetailView::btn_PaymentStyleClick()
{
    if (m_plansFailed) {
        m_bankName->setText(noPlanText());
        requestPlans();
        return;
    }
    // The rows already show the plans and the tick.
    showChoicePage();
}

void InstallmentDetailView::btn_BackClick()
{
    showMainPage();
}

void InstallmentDetailView::btn_SubmitClick()
{
    // Without a plan there is nothing to pay by instalments, nor without a
    // price the customer has seen.
    if (!m_selctedInstallmentModel || !m_installmentMoney || !m_submit->isEnabled())
        return;
    if (InstallmentDetailDelegate *d = delegate())
        d->InstallmentDetailDidConfirmButton(this, *m_selctedInstallmentModel, m_installmentMoney);
}

void InstallmentDetailView::btn_CancelClick()
{
    QPointer<InstallmentDetailView> self(this);
    hideSheet();
    if (self)
        if (InstallmentDetailDelegate *d = delegate())
            d->InstallmentDetailDidCancelButton(this);
}

QWidget *InstallmentDetailView::cellForRow(int row)
{
    auto *cell = new InstallmentCell;
    if (row >= 0 && row < m_dataItems.size())
        cell->setModel(m_dataItems.at(row));
    return cell;
}

void InstallmentDetailView::didSelectRow(int row)
{
    if (row < 0 || row >= m_dataItems.size())
        return;
    for (InstallmentModel &plan : m_dataItems)
        plan.choose = false;
    m_dataItems[row].choose = true;
    m_selctedInstallmentModel = m_dataItems.at(row);
    // The tick moves on the rows made so far; nothing is built again, and a
    // row still to be made reads the choice as it is now.
    for (int i = 0; i < m_dataItems.size(); ++i) {
        if (auto *cell = qobject_cast<InstallmentCell *>(m_table->madeCellForRow(0, i)))
            cell->setModel(m_dataItems.at(i));
    }
    // The new plan's price is asked once page one is back in view.
    const InstallmentModel chosen = m_dataItems.at(row);
    showMainPage([this, chosen] { setupPayModel(chosen); });
}

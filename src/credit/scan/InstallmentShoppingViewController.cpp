/*
 * Shows the customer's instalment limit inside a bordered circle over an animated wave, the amount
 * still available and a borrow button, as a three-section table whose rows are built once and kept
 * across table reloads. viewDidLoad builds the rows and empties their texts. Each viewWillAppear
 * asks "opi/getOpiInfo" again and starts the wave. creditArrived uses the answer's status to
 * choose between the estimated and the granted limit, fills the labels and enables borrowing.
 * creditFailed covers the page with a retry view, but only while no credit has been shown yet. The
 * borrow button asks "auth/getUserAuthInfo" first and then pushes the borrowing form, if that
 * screen is registered.
 */
#include "credit/scan/InstallmentShoppingViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "controls/WaterWaveView.h"
#include "credit/CreditAmounts.h"
#include "credit/CreditScreens.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/CellLabel.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/TableView.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Row heights by section: section 0 holds the circle, section 2 the borrow button. Section 1 takes
// Metrics::formRowHeight instead.
constexpr int kCreditRowHeight = 240;
constexpr int kBorrowRowHeight = 90;
constexpr int kBorrowWidth = 200;
constexpr int kBorrowHeight = 40;
constexpr int kBorrowRadius = 20;
constexpr int kCircleBorder = 2;
// The limit keeps this far from the circle's sides at its widest line.
constexpr int kCircleTextInset = 16;
// Room between the limit and the highest crest of the wave.
constexpr int kCrestGap = 2;
// What the table answers for every section header: next to nothing.
constexpr double kHeaderHeight = double(0.01f);

// The stylesheet selector names the row's own object name, so the white background paints this
// widget only, not its children. WA_StyledBackground lets a plain QWidget paint that background.
QWidget *whiteRow(const QString &name)
{
    auto *row = new QWidget;
    row->setObjectName(name);
    row->setAttribute(Qt::WA_StyledBackground);
    row->setStyleSheet(QStringLiteral("#%1 { background: %2; }").arg(name, Palette::css(Palette::white)));
    // The rows are the page's own views: a reload of the table keeps them.
    FormBuilder::keep(row);
    return row;
}

} // namespace

InstallmentShoppingViewController::InstallmentShoppingViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("InstallmentShoppingViewController"));
}

void InstallmentShoppingViewController::viewDidLoad()
{
    // buildRows must run first, because the three labels cleared next exist only once it has made
    // them.
    buildRows();
    m_credit->clear();
    m_availableCredit->clear();
    m_creditTitle->clear();
    setTitle(QStringLiteral("分期购物"));
    BaseTableViewController::viewDidLoad();
}

void InstallmentShoppingViewController::buildRows()
{
    // The limit in a circle of water.
    m_creditRow = whiteRow(QStringLiteral("creditRow"));
    m_waterWaveContent = new QWidget(m_creditRow);
    m_waterWaveContent->setObjectName(QStringLiteral("waterWaveContent"));
    m_waterWaveContent->setAttribute(Qt::WA_StyledBackground);
    // A fixed 180 px square with a border radius of half its side (90) draws the border as a
    // circle.
    m_waterWaveContent->setFixedSize(kCircleSide, kCircleSide);
    m_waterWaveContent->setStyleSheet(QStringLiteral("#waterWaveContent { border: %1px solid %2; border-radius: %3px; }")
                                          .arg(kCircleBorder)
                                          .arg(Palette::css(Palette::infoBlue))
                                          .arg(kCircleSide / 2));
    m_creditTitle = new BaseLabel(m_waterWaveContent);
    m_creditTitle->setObjectName(QStringLiteral("lbl_CreditTItle"));
    auto *alert = new NoHighlitedButton(m_waterWaveContent);
    alert->setObjectName(QStringLiteral("btn_Alert"));
    alert->setImage(ImageExtension::imageNamed(QStringLiteral("tishi22"), QSize(16, 16)));
    alert->setFixedHeight(kAlertWidth);
    m_alert = alert;
    connect(m_alert, &QAbstractButton::clicked, this, &InstallmentShoppingViewController::btn_AlertClick);
    m_credit = new QLabel(m_waterWaveContent);
    m_credit->setObjectName(QStringLiteral("lbl_Credit"));
    m_credit->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_credit, Palette::infoBlue, Metrics::largeAmountFontSize);

    auto *caption = new QHBoxLayout;
    caption->setSpacing(2);
    caption->addStretch(1);
    caption->addWidget(m_creditTitle);
    caption->addWidget(m_alert);
    caption->addStretch(1);
    // The caption and the limit stand on the water's highest crest, so the
    // wave never runs over the figure.
    const int side = kCircleSide - 2 * kWaveInset;
    // The wave fills a 172 px square (180 minus 4 on each side). The bottom margin, 180 - crest +
    // 2, ends the layout 2 px above the wave's highest point. The top stretch then pushes the
    // caption and the limit down onto that line.
    const int crest = kWaveInset + int(std::floor(WaterWaveView::highestWaterY(side, kWavePercent)));
    auto *inCircle = new QVBoxLayout(m_waterWaveContent);
    inCircle->setContentsMargins(kWaveInset, kWaveInset, kWaveInset, kCircleSide - crest + kCrestGap);
    inCircle->setSpacing(4);
    inCircle->addStretch(1);
    inCircle->addLayout(caption);
    inCircle->addWidget(m_credit);
    auto *rowLayout = new QVBoxLayout(m_creditRow);
    rowLayout->addStretch(1);
    rowLayout->addWidget(m_waterWaveContent, 0, Qt::AlignHCenter);
    rowLayout->addStretch(1);
    // The info button starts at 25 px and visible; creditArrived hides it again for a granted
    // limit.
    setAlertWidth(kAlertWidth);

    // What is left of it.
    m_availableRow = whiteRow(QStringLiteral("availableRow"));
    auto *available = new QHBoxLayout(m_availableRow);
    available->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    available->addWidget(new CellLabel(QStringLiteral("可用额度(元)"), m_availableRow));
    m_availableCredit = new QLabel(m_availableRow);
    m_availableCredit->setObjectName(QStringLiteral("lbl_AvailableCredit"));
    m_availableCredit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    FontHelp::applyTextStyle(m_availableCredit, Palette::textDark, Metrics::cellFontSize);
    available->addWidget(m_availableCredit, 1);

    // The way to borrowing.
    m_borrowRow = new QWidget;
    m_borrowRow->setObjectName(QStringLiteral("borrowRow"));
    FormBuilder::keep(m_borrowRow);
    m_borrow = new BaseButton(QStringLiteral("我要借款"), m_borrowRow);
    m_borrow->setObjectName(QStringLiteral("btn_Borrow"));
    m_borrow->setButtonBlueBorderStyle();
    m_borrow->setCornerRound(kBorrowRadius);
    m_borrow->setFixedSize(kBorrowWidth, kBorrowHeight);
    connect(m_borrow, &QAbstractButton::clicked, this, &InstallmentShoppingViewController::btn_BorrowApplyClick);
    // The way on opens once the credit has come.
    m_borrow->setEnabled(false);
    auto *borrow = new QHBoxLayout(m_borrowRow);
    borrow->addWidget(m_borrow, 0, Qt::AlignCenter);
}

// Made lazily on the first viewWillAppear and reused on later ones. It is sized from the circle's
// fixed width: a 172 px square at (4,4) with radius 86. lower() keeps it beneath the caption and
// the limit labels.
WaterWaveView *InstallmentShoppingViewController::waterWaveView()
{
    if (!m_waterWaveView) {
        m_waterWaveView = new WaterWaveView(m_waterWaveContent);
        m_waterWaveView->setObjectName(QStringLiteral("waterWaveView"));
        m_waterWaveView->setPercent(kWavePercent);
        m_waterWaveView->setFirstWaveColor(Palette::color(Palette::waveLightBlue));
        m_waterWaveView->setSecondWaveColor(Palette::color(Palette::infoBlue));
        const int side = m_waterWaveContent->width() - 2 * kWaveInset;
        m_waterWaveView->setGeometry(kWaveInset, kWaveInset, side, side);
        m_waterWaveView->setCornerRadius(side / 2.0);
        // Below the texts of the circle.
        m_waterWaveView->lower();
        m_waterWaveView->show();
    }
    return m_waterWaveView;
}

void InstallmentShoppingViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // The credit is asked afresh on every appearance, so a limit changed elsewhere shows when the
    // user returns.
    loadCredit();
    waterWaveView()->startWave();
}

void InstallmentShoppingViewController::loadCredit()
{
    // The failure callback ignores the response and goes straight to the failed state.
    JYWNetworkingHelp::opiExecuteUrl(
        this, QStringLiteral("opi/getOpiInfo"), getParams(),
        [this](const JYWResponse &response) { creditArrived(response); }, [this](const JYWResponse &) { creditFailed(); });
}

NoInfoView *InstallmentShoppingViewController::failedView() const
{
    return m_failedView;
}

void InstallmentShoppingViewController::creditFailed()
{
    // A credit shown before stays (what went wrong has been said); without
    // one the page is no empty circle and no way on, but the failed state.
    if (m_creditShown)
        return;
    m_borrow->setEnabled(false);
    // The cover's retry simply runs loadCredit again; a later success hides the cover in
    // creditArrived.
    NoInfoView::failedCover(m_failedView, [this] { loadCredit(); }, this);
}

void InstallmentShoppingViewController::creditArrived(const JYWResponse &response)
{
    // A refused answer is handled like a failed load.
    if (!AnswerCheck::acceptOrShowDes(response))
        return creditFailed();
    // Limits arrive in yuan and are shown exactly, grouped; one that cannot
    // be read shows "--" and is said so, never as another number.
    const QJsonObject opiInfo = response.textDictionary().value(QStringLiteral("opiInfo")).toObject();
    const std::optional<qint64> available =
        CreditAmounts::availableFromYuan(opiInfo.value(QStringLiteral("useableLimit")));
    const qint64 status = JsonValueHelp::integerValue(opiInfo.value(QStringLiteral("userLimitStatus")));
    // For status 1 the limit comes from "estimate", and for status 2 from "officialLimit". With
    // any other status there is no limit: only the available amount is written, and the circle's
    // title and figure keep whatever they held before.
    const bool withLimit = status == kLimitEstimated || status == kLimitGranted;
    const bool estimated = status == kLimitEstimated;
    const std::optional<qint64> limit =
        withLimit ? CreditAmounts::fromYuan(opiInfo.value(estimated ? QStringLiteral("estimate")
                                                                    : QStringLiteral("officialLimit")))
                  : std::nullopt;
    // This case includes a status other than 1 or 2 combined with an unreadable "useableLimit".
    if (!available && !limit) {
        // Nothing of it can be read: no credit came, as when the load failed.
        CreditAmounts::sayUnreadable();
        return creditFailed();
    }
    m_creditShown = true;
    m_borrow->setEnabled(true);
    if (m_failedView)
        m_failedView->hide();
    m_availableCredit->setText(CreditAmounts::groupedText(available));
    if (withLimit) {
        // The score tip makes sense only for an estimate, so a granted limit hides the info button
        // by setting its width to 0.
        setAlertWidth(estimated ? kAlertWidth : 0);
        setCreditText(CreditAmounts::groupedText(limit));
        m_creditTitle->setText(estimated ? QStringLiteral("预估额度(元)") : QStringLiteral("消费额度(元)"));
    }
    // On a partial read, the parts that could be read are still shown. The unreadable parts show
    // groupedText's placeholder, and the problem is reported once.
    if (!available || (withLimit && !limit))
        CreditAmounts::sayUnreadable();
}

void InstallmentShoppingViewController::setCreditText(const QString &text)
{
    m_credit->setText(text);
    // A long limit gets a smaller font rather than leaving the circle.
    const int room = kCircleSide - 2 * kCircleTextInset;
    QFont font = FontHelp::systemFont(Metrics::largeAmountFontSize);
    while (QFontMetrics(font).horizontalAdvance(text) > room && font.pixelSize() > Metrics::bodyFontSize)
        font.setPixelSize(font.pixelSize() - 1);
    m_credit->setFont(font);
}

void InstallmentShoppingViewController::setAlertWidth(int width)
{
    // m_alertWidth is what btn_AlertWithConstraint reports; a width of 0 also hides the button.
    m_alertWidth = width;
    m_alert->setFixedWidth(width);
    m_alert->setVisible(width > 0);
}

void InstallmentShoppingViewController::btn_AlertClick()
{
    AlertController::knowShowWithTarget(this, QStringLiteral("补全您的信息，可以更好的为您进行信用评分，很有可能会涨分哦！"));
}

void InstallmentShoppingViewController::btn_BorrowApplyClick()
{
    // While a request of this page is pending, a second tap sends nothing.
    if (JYWNetworkingHelp::isPending(this))
        return;
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, QStringLiteral("auth/getUserAuthInfo"), getParams(),
                                              [this](const JYWResponse &response) {
                                                  // A refused authentication answer opens nothing.
                                                  if (!AnswerCheck::acceptOrShowDes(response))
                                                      return;
                                                  openBorrowing();
                                              });
}

void InstallmentShoppingViewController::openBorrowing()
{
    // The borrowing form, where this build has one.
    if (!CommonHelp::isClassRegistered(CreditScreens::kBorrowApplyTableViewController)) {
        LoadingOverlay::showInfo(QStringLiteral("借款服务暂未开放"));
        return;
    }
    CommonHelp::pushRegistered(this, CommonHelp::kClassNames, CreditScreens::kBorrowApplyTableViewController);
}

int InstallmentShoppingViewController::numberOfRowsInSection(int)
{
    // Each of the three sections holds exactly one row.
    return 1;
}

QWidget *InstallmentShoppingViewController::cellForRowAtIndexPath(int section, int)
{
    // Any section index past 1 gets the borrow row.
    switch (section) {
    case 0:
        return m_creditRow;
    case 1:
        return m_availableRow;
    default:
        return m_borrowRow;
    }
}

int InstallmentShoppingViewController::heightForRowAtIndexPath(int section, int)
{
    switch (section) {
    case 0:
        return kCreditRowHeight;
    case 1:
        return Metrics::formRowHeight;
    default:
        return kBorrowRowHeight;
    }
}

double InstallmentShoppingViewController::heightForHeaderInSection(int)
{
    // A header height of almost zero keeps the sections stacked with no visible gaps.
    return kHeaderHeight;
}

#include "rewards/mall/IntegralViewController.h"

#include "app/CommonHelp.h"
#include "app/WebPage.h"
#include "controls/ImagesScroll.h"
#include "controls/JYWCoverView.h"
#include "net/JsonValueHelp.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MoneyPaths.h"
#include "net/MerchantInfoRefresh.h"
#include "net/ParamsExtension.h"
#include "net/URLHelp.h"
#include "rewards/mall/HotForViewController.h"
#include "rewards/mall/IntegralFooterView.h"
#include "rewards/mall/IntegralTapView.h"
#include "rewards/mall/IntegrateView.h"
#include "rewards/mall/LotteryViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/MoreIntegralViewController.h"
#include "rewards/mall/PopularLotteryViewController.h"
#include "rewards/RewardsScreens.h"
#include "rewards/mall/ScoreViewController.h"
#include "rewards/mall/UserPoints.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseDarkLabel.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/ImageExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ScreenMetrics.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>

namespace {
constexpr double kBannerDesignHeight = 113;
constexpr double kPointsRowDesignHeight = 55;
// Section 0 starts at the top edge; the others keep the table's gap.
constexpr double kFirstHeaderHeight = 0.0001;
constexpr double kHeaderHeight = 10;
constexpr int kCopyRightHeight = 40;
// Rows the table keeps for the screen's life instead of rebuilding them.
QWidget *keptRow(const QString &name)
{
    auto *row = FormBuilder::keep(new QWidget);
    row->setObjectName(name);
    return row;
}

// A header row of a goods section: its title, and "更多" leading to the list.
QWidget *headerRow(const QString &name, const QString &title)
{
    QWidget *row = keptRow(name);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    auto *label = new BaseDarkLabel(title, row);
    label->setFont(FontHelp::systemFont(Metrics::cellFontSize));
    auto *more = new QLabel(QStringLiteral("更多 >"), row);
    FontHelp::applyTextStyle(more, Palette::textLight, Metrics::bodyFontSize);
    layout->addWidget(label);
    layout->addStretch();
    layout->addWidget(more);
    return row;
}

// One of the three areas of the points row: a caption over a line.
IntegralTapView *tapArea(const QString &name, const QString &caption, QLabel *value, QWidget *parent)
{
    auto *area = new IntegralTapView(parent);
    area->setObjectName(name);
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, Metrics::margin / 3, 0, Metrics::margin / 3);
    layout->setSpacing(2);
    auto *title = new QLabel(caption, area);
    title->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(title, Palette::textMiddle, Metrics::captionFontSize);
    layout->addWidget(title);
    if (value) {
        value->setParent(area);
        layout->addWidget(value);
    }
    return area;
}
} // namespace

IntegralViewController::IntegralViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("IntegralViewController"));
}

double IntegralViewController::bannerHeight()
{
    return ScreenMetrics::scaled(kBannerDesignHeight);
}

double IntegralViewController::pointsRowHeight()
{
    return ScreenMetrics::scaled(kPointsRowDesignHeight);
}

double IntegralViewController::rowHeight(int section, int row)
{
    if (section == 0)
        return row == 0 ? bannerHeight() : pointsRowHeight();
    if (row == 0)
        return kHeaderRowHeight;
    return section == 1 ? HotForViewController::contentHeight(ScreenMetrics::screenWidth())
                        : PopularLotteryViewController::contentHeight();
}

void IntegralViewController::viewDidLoad()
{
    setTitle(QStringLiteral("积分商城"));
    buildRows();
    BaseTableViewController::viewDidLoad();
    // The mall starts at the top edge and ends with its statement line.
    tableView()->setBottomInset(0);
    m_integralValue->clear();
    loadBanner();
}

void IntegralViewController::buildRows()
{
    m_scrollContent = keptRow(QStringLiteral("scrollContent"));

    m_pointsRow = keptRow(QStringLiteral("pointsRow"));
    auto *points = new QHBoxLayout(m_pointsRow);
    points->setContentsMargins(0, 0, 0, 0);
    points->setSpacing(0);
    m_integralValue = new QLabel;
    m_integralValue->setObjectName(QStringLiteral("lbl_IntegralValue"));
    m_integralValue->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(m_integralValue, Palette::orange, Metrics::cellFontSize);
    m_integralView = tapArea(QStringLiteral("integralView"), QStringLiteral("我的积分"), m_integralValue, m_pointsRow);
    auto *prizeLine = new QLabel(QStringLiteral("我的奖品"));
    prizeLine->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(prizeLine, Palette::textDark, Metrics::bodyFontSize);
    m_prizeView = tapArea(QStringLiteral("prizeView"), QStringLiteral("查看"), prizeLine, m_pointsRow);
    auto *signLine = new QLabel(QStringLiteral("每日签到"));
    signLine->setAlignment(Qt::AlignCenter);
    FontHelp::applyTextStyle(signLine, Palette::textDark, Metrics::bodyFontSize);
    m_rulesView = tapArea(QStringLiteral("integralRulesView"), QStringLiteral("领积分"), signLine, m_pointsRow);
    points->addWidget(m_integralView, 1);
    points->addWidget(m_prizeView, 1);
    points->addWidget(m_rulesView, 1);
    connect(m_integralView, &IntegralTapView::tapped, this,
            [this] { CommonHelp::pushRegistered(this, CommonHelp::kClassNames, RewardsScreens::kScoreViewController); });
    connect(m_prizeView, &IntegralTapView::tapped, this,
            [this] { CommonHelp::pushRegistered(this, CommonHelp::kClassNames, RewardsScreens::kMePrizeListViewController); });
    connect(m_rulesView, &IntegralTapView::tapped, this, &IntegralViewController::dailyCheckIn);

    m_exchangeHeader = headerRow(QStringLiteral("exchangeHeader"), QStringLiteral("积分兑换"));
    m_hotForRow = keptRow(QStringLiteral("hotForRow"));
    auto *hotFor = new QVBoxLayout(m_hotForRow);
    hotFor->setContentsMargins(0, int(kHeaderHeight), 0, 0);
    m_hotFor = new HotForViewController(m_hotForRow);
    hotFor->addWidget(m_hotFor);
    m_hotForRow->setStyleSheet(QStringLiteral("#hotForRow { background: %1; }").arg(Palette::css(Palette::background)));

    m_lotteryHeader = headerRow(QStringLiteral("lotteryHeader"), QStringLiteral("小积分抽大奖"));
    m_lotteryRow = keptRow(QStringLiteral("lotteryRow"));
    auto *lottery = new QVBoxLayout(m_lotteryRow);
    lottery->setContentsMargins(0, int(kHeaderHeight), 0, 0);
    m_popularLottery = new PopularLotteryViewController(m_lotteryRow);
    lottery->addWidget(m_popularLottery);
    m_lotteryRow->setStyleSheet(QStringLiteral("#lotteryRow { background: %1; }").arg(Palette::css(Palette::background)));

    // The statement line on the table's ground, where its grey reads, and
    // the green foot below it.
    m_lastFooter = new QWidget;
    m_lastFooter->setObjectName(QStringLiteral("lastFooter"));
    FormBuilder::keep(m_lastFooter);
    m_copyRight = FontHelp::label(QStringLiteral("lbl_CopyRight"), Palette::textLight, Metrics::smallFontSize);
    m_copyRight->setText(QStringLiteral("本活动最终解释权归澄禾所有"));
    m_copyRight->setAlignment(Qt::AlignCenter);
    m_copyRight->setFixedHeight(kCopyRightHeight);
    m_footerView = new IntegralFooterView;
    auto *foot = new QVBoxLayout(m_lastFooter);
    foot->setContentsMargins(0, 0, 0, 0);
    foot->setSpacing(0);
    foot->addWidget(m_copyRight);
    foot->addWidget(m_footerView);
}

void IntegralViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    showPoints();
    // Back from a screen where points may have been spent or earned: the
    // balance as the server has it now.
    if (m_covered)
        reloadPoints();
    m_covered = false;
}

void IntegralViewController::viewDidDisappear(bool animated)
{
    BaseTableViewController::viewDidDisappear(animated);
    m_covered = true;
}

void IntegralViewController::showPoints()
{
    m_integralValue->setText(UserPoints::text(UserPoints::cached()));
}

int IntegralViewController::numberOfRowsInSection(int)
{
    return 2;
}

QWidget *IntegralViewController::cellForRowAtIndexPath(int section, int row)
{
    switch (section * 2 + row) {
    case 0:
        return m_scrollContent;
    case 1:
        return m_pointsRow;
    case 2:
        return m_exchangeHeader;
    case 3:
        return m_hotForRow;
    case 4:
        return m_lotteryHeader;
    case 5:
        return m_lotteryRow;
    default:
        return nullptr;
    }
}

int IntegralViewController::heightForRowAtIndexPath(int section, int row)
{
    return int(std::ceil(rowHeight(section, row)));
}

void IntegralViewController::didSelectRowAtIndexPath(int section, int row)
{
    if (row != 0)
        return;
    if (section == 1)
        CommonHelp::pushRegistered(this, CommonHelp::kClassNames, RewardsScreens::kMoreIntegralViewController);
    else if (section == 2)
        CommonHelp::pushRegistered(this, CommonHelp::kClassNames, RewardsScreens::kLotteryViewController);
}

double IntegralViewController::heightForHeaderInSection(int section)
{
    return section == 0 ? kFirstHeaderHeight : kHeaderHeight;
}

QWidget *IntegralViewController::viewForFooterInSection(int section)
{
    return section == 2 ? m_lastFooter : nullptr;
}

double IntegralViewController::heightForFooterInSection(int section)
{
    return section == 2 ? kCopyRightHeight + IntegralFooterView::kHeight
                        : BaseTableViewController::heightForFooterInSection(section);
}

void IntegralViewController::loadBanner()
{
    m_imageArray.clear();
    JYWNetworkingHelp::getExecuteUrl(
        this, QStringLiteral("pointsAd"), QJsonObject(),
        [this](const JYWResponse &response) {
            const auto ads = AnswerCheck::acceptQuietly(response) ? ADModel::adsOfAnswer(response.textDictionary())
                                                                  : std::nullopt;
            if (!ads)
                return bannerFailed();
            m_imageArray.append(*ads);
            setupScrollView();
        },
        JYWNetworkingHelp::onFailedRead([this] { bannerFailed(); }));
}

void IntegralViewController::bannerFailed()
{
    setupScrollView();
    m_imageScroll->showFailed([this] { loadBanner(); });
}

void IntegralViewController::setupScrollView()
{
    if (!m_imageScroll) {
        m_imageScroll = ImagesScroll::viewFromXib(m_scrollContent);
        m_imageScroll->setObjectName(QStringLiteral("imageScroll"));
        const QRect frame(0, 0, Window::phoneSize().width(), int(std::ceil(bannerHeight())));
        m_imageScroll->setGeometry(frame);
        m_imageScroll->setOtherColor(Palette::color(Palette::pageDot));
        m_imageScroll->setCurrentColor(Palette::color(Palette::pageDotCurrent));
        m_imageScroll->setPlaceImage(ImageExtension::getLoadImageWithRect(QRectF(frame)));
        m_imageScroll->show();
    }
    m_imageScroll->setImagesPathArray(m_imageArray);
    QPointer<IntegralViewController> self(this);
    m_imageScroll->OperationParamBlock = [self](const ADModel &item) {
        // Adverts come from the server: only web pages open, nothing else.
        if (self && URLHelp::isWebAddress(QUrl(item.srcURL)))
            WebPage::open(self, QStringLiteral("详情信息"), item.srcURL);
    };
}

void IntegralViewController::dailyCheckIn()
{
    // Points are granted on the one money path: one check-in at a time, and
    // after a lost answer not before the points have been read again.
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("points/sign"), getParams(),
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            const QJsonValue flag = response.textDictionary().value(QLatin1String("flag"));
            // A flag that is no whole number was not read: neither a grant
            // nor "already checked in" is known. It is said so, and the
            // points (which may hold a grant) are read again and shown.
            if (!JsonValueHelp::isWholeNumber(flag)) {
                LoadingOverlay::showError(JYWNetworkingHelp::serverErrorText());
                reloadPoints({}, true);
                return;
            }
            // New points show once the popup is closed (at once when it is
            // already).
            if (JsonValueHelp::integerValue(flag) != 0)
                reloadPoints({}, true);
            showCheckInPopup(response);
        },
        {},
        // The notice names the points read again; the points the check-in
        // may have granted are no balance once the read is dropped.
        [this](const auto &done) {
            done.unlessRead(&UserPoints::forget);
            reloadPoints(
                [done](bool read) {
                    const std::optional<qint64> points = UserPoints::cached();
                    if (read && points)
                        done(JYWNetworkingHelp::ReadAgainResult(MoneyPaths::countFigure(u"积分", *points)));
                    else
                        done(false);
                },
                true);
        });
}

void IntegralViewController::showCheckInPopup(const JYWResponse &response)
{
    Window *window = Window::keyWindow();
    if (!window || m_integrateView)
        return;
    JYWCoverView::show();
    IntegrateView *popup = IntegrateView::showInPoint(window->rect().center());
    if (!popup) {
        JYWCoverView::dismiss();
        return;
    }
    popup->setResponse(response);
    popup->setDelegate(this);
    m_integrateView = popup;
    m_checkInUp = true;
}

void IntegralViewController::reloadPoints(std::function<void(bool)> then, bool changed)
{
    // The points as the server has them now, shown at once (or once the
    // check-in popup is closed). After they changed or may have (a check-in
    // that granted some, or whose answer was lost or unreadable), a read
    // that fails leaves them "--": the balance from before is out of date.
    MerchantInfoRefresh::fromApplicationServer(this, [this, then, changed](bool refreshed) {
        if (!refreshed && changed)
            UserPoints::forget();
        if (!m_checkInUp)
            showPoints();
        if (then)
            then(refreshed && UserPoints::cached().has_value());
    });
}

void IntegralViewController::integrateViewDidCloseClick(IntegrateView *view)
{
    if (!view)
        return;
    view->hiddenInPoint(mapTo(window(), rect().center()), [] { JYWCoverView::dismiss(); });
    // Back on the mall: the points the check-in granted show now.
    m_checkInUp = false;
    showPoints();
}

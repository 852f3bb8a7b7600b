/*
 * Specialises the goods list for goods exchanged for points. It supplies the row stamp, the row
 * height, and a header that holds the advert banner. Row and banner heights are design sizes
 * scaled by ScreenMetrics. makeHeader builds the header and starts loadBanner. A good answer hands
 * the adverts to the image scroll and makes taps open web addresses; any failure shows the
 * scroll's failed state, whose retry calls loadBanner again.
 */
#include "rewards/mall/MoreIntegralViewController.h"

#include "app/WebPage.h"
#include "controls/ImagesScroll.h"
#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "rewards/mall/MoreIngegralCell.h"
#include "ui/AnswerCheck.h"
#include "ui/Palette.h"
#include "ui/ScreenMetrics.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QUrl>

#include <cmath>

namespace {
// These are design heights, before ScreenMetrics::scaled adjusts them for the screen.
constexpr double kCellDesignHeight = 122.5;
constexpr double kBannerDesignHeight = 113;
// The gap under the banner, as the table's section header had it.
constexpr int kBannerGap = 10;
} // namespace

MoreIntegralViewController::MoreIntegralViewController(QWidget *parent)
    : GoodsListViewController(GoodsModel::kExchange, parent)
{
    setObjectName(QStringLiteral("MoreIntegralViewController"));
    setTitle(QStringLiteral("积分兑换"));
}

double MoreIntegralViewController::cellHeight()
{
    return ScreenMetrics::scaled(kCellDesignHeight);
}

double MoreIntegralViewController::bannerHeight()
{
    return ScreenMetrics::scaled(kBannerDesignHeight);
}

QWidget *MoreIntegralViewController::makeStamp()
{
    auto *cell = new MoreIngegralCell;
    // The stamp's card follows the same scaled height that rowHeight reports, so the card always
    // ends kGap above the row's bottom.
    cell->setCellH(cellHeight());
    return cell;
}

void MoreIntegralViewController::fillStamp(QWidget *stamp, const GoodsModel &goods)
{
    // Stamps come only from makeStamp, so the cast holds; the optional built from goods is never
    // empty, so every call refills the row.
    static_cast<MoreIngegralCell *>(stamp)->setGoodsModel(goods);
}

QWidget *MoreIntegralViewController::makeHeader()
{
    // The height is rounded up so a fractional scaled banner is not cut off; the header adds
    // kBannerGap below it.
    const int bannerH = int(std::ceil(bannerHeight()));
    m_headerView = new QWidget;
    m_headerView->setObjectName(QStringLiteral("headerView"));
    m_headerView->setFixedHeight(bannerH + kBannerGap);
    m_imageScroll = ImagesScroll::viewFromXib(m_headerView);
    m_imageScroll->setObjectName(QStringLiteral("imageScroll"));
    // The banner takes the phone width from Window rather than the header's own width.
    m_imageScroll->setGeometry(0, 0, Window::phoneSize().width(), bannerH);
    m_imageScroll->setOtherColor(Palette::color(Palette::pageDot));
    m_imageScroll->setCurrentColor(Palette::color(Palette::pageDotCurrent));
    m_imageScroll->show();

    loadBanner();
    return m_headerView;
}

void MoreIntegralViewController::loadBanner()
{
    JYWNetworkingHelp::getExecuteUrl(
        this, QStringLiteral("pointsAd"), QJsonObject(),
        [this](const JYWResponse &response) {
            // m_imageScroll is a QPointer, so an answer that arrives after the banner is destroyed
            // is dropped.
            if (!m_imageScroll)
                return;
            // A rejected answer and an unreadable advert list both take the bannerFailed path.
            const auto ads = AnswerCheck::acceptQuietly(response) ? ADModel::adsOfAnswer(response.textDictionary())
                                                                  : std::nullopt;
            if (!ads)
                return bannerFailed();
            m_imageArray.append(*ads);
            m_imageScroll->setImagesPathArray(m_imageArray);
            QPointer<MoreIntegralViewController> self(this);
            // The handler holds a QPointer to the controller, so a tap after it is gone does
            // nothing; only URLs that URLHelp accepts as web addresses open a page.
            m_imageScroll->OperationParamBlock = [self](const ADModel &item) {
                if (self && URLHelp::isWebAddress(QUrl(item.srcURL)))
                    WebPage::open(self, QStringLiteral("详情信息"), item.srcURL);
            };
        },
        JYWNetworkingHelp::onFailedRead([this] { bannerFailed(); }));
}

// The retry handed to showFailed simply runs loadBanner again; if the scroll is already gone,
// nothing is shown.
void MoreIntegralViewController::bannerFailed()
{
    // The adverts that never came leave no blank band above the goods.
    if (m_imageScroll)
        m_imageScroll->showFailed([this] { loadBanner(); });
}

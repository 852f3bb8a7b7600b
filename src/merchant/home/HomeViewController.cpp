/*
 * Builds the home tab: an orange header with the merchant's icon, name, phone and payment-code
 * button, then a table of two rows, a horizontally paged strip of tile pages and an advert band.
 * Each appearance shows the stored merchant record and asks the server for a fresh one, reads the
 * adverts while none are held, and rebuilds every tile page from one request per page, tagging the
 * round so answers of an older round are dropped. Page turns go through scrollToPage, and the
 * scroll bar's value drives the dots. The add, clear and empty-tile taps read the statistics
 * settings and either open the editor or save them with their types removed.
 */
#include "merchant/home/HomeViewController.h"

#include "app/CommonHelp.h"
#include "app/GuideHelp.h"
#include "controls/ImagesScroll.h"
#include "controls/NoInfoView.h"
#include "controls/PageControl.h"
#include "merchant/home/HomeGridView.h"
#include "merchant/MerchantScreens.h"
#include "merchant/home/MerchantQRCodeViewController.h"
#include "merchant/home/ReportSettingViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ListAnswer.h"
#include "net/MerchantModel.h"
#include "net/ParamsExtension.h"
#include "net/ResponseStatus.h"
#include "net/URLHelp.h"
#include "net/UserDataHelp.h"
#include "net/VersionCompare.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/BaseButton.h"
#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/GradientLayer.h"
#include "ui/ImageExtension.h"
#include "ui/ImageViewExtension.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "app/WebPage.h"
#include "ui/TableView.h"
#include "ui/VerticalButton.h"
#include "ui/ViewExtension.h"

#include <QBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

namespace {

const QString kMerchantInfo = QStringLiteral("merchant/getMerchantInfo");
const QString kStatisticsInfo = QStringLiteral("statistics/getStatisticsInfo");
const QString kStatisticsSetting = QStringLiteral("statistics/getStatisticsSetting");
const QString kQRCodeUrl = QStringLiteral("merchant/getQRCodeUrl");

// The header's height, also used to centre the icon, the texts and the scan button vertically.
constexpr int kHeaderHeight = 100;
constexpr int kIconSide = 60;
// The icon's frame is its side plus this border on both edges: 60 + 2 × 2 = 64 pixels square.
constexpr int kIconBorder = 2;
constexpr int kStripHeight = 37;
constexpr int kPageTurnMs = 300;

const QString kDotColour = Palette::pageDot;
const QString kCurrentDotColour = Palette::pageDotCurrent;
const QString kIconBorderColour = Palette::avatarBorder;

} // namespace

// Only builds the parts; their geometry waits for resizeEvent and layoutPager, which depend on the
// width.
HomeViewController::HomeViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("HomeViewController"));
    buildHeader();
    buildTileRow();
    buildBanner();
}

// Three fixed heights chosen by width: below 375 (say 320) gives about 96.43, above 375 (say 414)
// gives 124.752, and exactly 375 gives 113.
double HomeViewController::bannerHeight(double screenWidth)
{
    if (screenWidth < 375)
        return 96.42666666666668;
    if (screenWidth > 375)
        return 124.752;
    return 113.0;
}

ImagesScroll *HomeViewController::imageScroll() const
{
    return m_imageScroll;
}

double HomeViewController::screenWidth() const
{
    // Before the screen has a width, 375 stands in, so early layout and row heights still get
    // sensible sizes.
    return width() > 0 ? width() : 375;
}

QList<StatisticsModel> HomeViewController::items(int page) const
{
    // Pages run from 1 to kPageCount; any other page gets an empty list rather than an
    // out-of-range read.
    return page >= 1 && page <= kPageCount ? m_items[page - 1] : QList<StatisticsModel>();
}

QList<HomeGridView *> HomeViewController::homeGridViewArray() const
{
    // Views already deleted have null pointers and are skipped.
    QList<HomeGridView *> views;
    for (const QPointer<HomeGridView> &view : m_gridViews) {
        if (view)
            views.append(view);
    }
    return views;
}

void HomeViewController::buildHeader()
{
    m_topView = new QWidget(this);
    m_topView->setObjectName(QStringLiteral("topView"));
    m_topView->setFixedHeight(kHeaderHeight);
    // Lowered so the gradient stays behind the icon, texts and button added next.
    m_gradientLayer = GradientLayer::setOrangeGradient(m_topView);
    m_gradientLayer->setObjectName(QStringLiteral("gradientLayer"));
    m_gradientLayer->lower();

    m_shopIcon = new QLabel(m_topView);
    m_shopIcon->setObjectName(QStringLiteral("shopIcon"));
    m_shopIcon->setScaledContents(true);
    m_userName = new QLabel(m_topView);
    m_userName->setObjectName(QStringLiteral("lbl_UserName"));
    m_userName->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_userName, Palette::white, Metrics::titleFontSize);
    m_phone = new QLabel(m_topView);
    m_phone->setObjectName(QStringLiteral("lbl_Phone"));
    m_phone->setTextFormat(Qt::PlainText);
    FontHelp::applyTextStyle(m_phone, Palette::white, Metrics::bodyFontSize);

    m_scan = new VerticalButton(QStringLiteral("收款码"), m_topView);
    m_scan->setObjectName(QStringLiteral("btn_Scan"));
    m_scan->setImage(ImageExtension::imageNamed(QStringLiteral("home_scan")));
    m_scan->setTitleColor(Palette::color(Palette::white));
    m_scan->setFont(FontHelp::systemFont(Metrics::smallFontSize));
    connect(m_scan, &QPushButton::clicked, this, &HomeViewController::btn_ScanClick);

    // The header stays above the table, which scrolls the tiles and the banner.
    if (auto *column = qobject_cast<QBoxLayout *>(layout()))
        column->insertWidget(0, m_topView);
}

void HomeViewController::buildTileRow()
{
    m_tileRow = new QWidget(this);
    m_tileRow->setObjectName(QStringLiteral("tileRow"));
    // The table places the screen's own rows; a reload must not delete them.
    FormBuilder::keep(m_tileRow);
    ViewExtension::fillBackground(m_tileRow, Palette::color(Palette::white));

    m_pager = new QScrollArea(m_tileRow);
    m_pager->setObjectName(QStringLiteral("scrollViewContent"));
    m_pager->setFrameShape(QFrame::NoFrame);
    m_pager->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pager->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The content is not resized by the scroll area; layoutPager sizes it to kPageCount page
    // widths.
    m_pager->setWidgetResizable(false);
    m_pagerContent = new QWidget;
    m_pagerContent->setObjectName(QStringLiteral("scrollViewContentView"));
    m_pager->setWidget(m_pagerContent);
    // Watched so the wheel turns whole pages.
    m_pager->viewport()->installEventFilter(this);
    // Every scroll step, animated or not, moves the dots.
    connect(m_pager->horizontalScrollBar(), &QScrollBar::valueChanged, this, &HomeViewController::updatePageIndicator);

    m_pageControl = new PageControl(m_tileRow);
    m_pageControl->setObjectName(QStringLiteral("pageControl"));
    m_pageControl->setNumberOfPages(kPageCount);
    m_pageControl->setPageIndicatorTintColor(ColorHelp::getColor(kDotColour));
    m_pageControl->setCurrentPageIndicatorTintColor(ColorHelp::getColor(kCurrentDotColour));
    // On a desktop the pager also turns with a click on the dots' left or right half.
    m_pageControl->setTappable(true);
    // currentPage counts from 0, so +1 makes it a page number before the step; from the first page
    // a step of -1 asks for page 0, which scrollToPage bounds back to 1.
    connect(m_pageControl, &PageControl::stepRequested, this,
            [this](int step) { scrollToPage(m_pageControl->currentPage() + 1 + step, true); });

    m_add = new QPushButton(m_tileRow);
    m_add->setObjectName(QStringLiteral("btn_Add"));
    m_add->setText(QStringLiteral("添加"));
    m_add->setFlat(true);
    m_add->setCursor(Qt::PointingHandCursor);
    m_add->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: none; background: transparent; font-size: %2px; }")
                             .arg(Palette::css(Palette::orange))
                             .arg(Metrics::bodyFontSize));
    connect(m_add, &QPushButton::clicked, this, &HomeViewController::btn_AddClick);

    m_clear = new BaseButton(QStringLiteral("清空"), m_tileRow);
    m_clear->setObjectName(QStringLiteral("btn_Clear"));
    m_clear->setButtonOrangeBorderStyle();
    m_clear->setFont(FontHelp::systemFont(Metrics::captionFontSize));
    connect(m_clear, &QPushButton::clicked, this, &HomeViewController::btn_ClearClick);
}

void HomeViewController::buildBanner()
{
    m_bannerContainer = new QWidget(this);
    m_bannerContainer->setObjectName(QStringLiteral("scrollContent"));
    FormBuilder::keep(m_bannerContainer);
    ViewExtension::fillBackground(m_bannerContainer, Palette::color(Palette::background));
}

void HomeViewController::viewDidLoad()
{
    m_userName->clear();
    m_phone->clear();
    setTitle(QStringLiteral("澄禾"));
    // The base load runs after the title and empty texts are set.
    BaseTableViewController::viewDidLoad();
    // The rows fill the width; the table still scrolls by wheel and drag.
    tableView()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Scrolling the screen puts a lifted tile's delete icon away.
    connect(tableView(), &TableView::willBeginDragging, this, &HomeViewController::hideDeleteIcons);
    // Offers an update before the pager is first laid out.
    newVersionInfo();
    layoutPager();
}

void HomeViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Runs on every appearance, so the header and every tile page are read again and the pages are
    // rebuilt each time.
    setupData();
    setupHomeGridViewData();
}

// The row index is ignored: section 0 is the tile row, every other section the advert band.
QWidget *HomeViewController::cellForRowAtIndexPath(int section, int)
{
    // The rows are the screen's own widgets; the table only places them.
    return section == 0 ? m_tileRow : m_bannerContainer;
}

int HomeViewController::heightForRowAtIndexPath(int section, int)
{
    const double w = screenWidth();
    // Heights are rounded to whole pixels from the same width the pager uses, so the rows match
    // layoutPager.
    return int(std::lround(section == 0 ? tileRowHeight(w) : bannerHeight(w)));
}

double HomeViewController::heightForHeaderInSection(int section)
{
    // Sections 0 and 1 get a near-zero header; later sections use the base height.
    return section <= 1 ? 0.01 : BaseTableViewController::heightForHeaderInSection(section);
}

double HomeViewController::heightForFooterInSection(int section)
{
    // A 10-pixel gap only under section 1; every other section's footer is near zero.
    return section == 1 ? 10 : 0.01;
}

void HomeViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    const int w = int(screenWidth());
    // The gradient spans the width at the fixed header height.
    m_gradientLayer->setGeometry(0, 0, w, kHeaderHeight);
    // The 64-pixel icon sits at x 15 and y (100 − 64) / 2 = 18.
    m_shopIcon->setGeometry(15, (kHeaderHeight - kIconSide - 2 * kIconBorder) / 2, kIconSide + 2 * kIconBorder,
                            kIconSide + 2 * kIconBorder);
    // Text starts 12 pixels right of the icon: 15 + 64 + 12 = 91.
    const int textX = 15 + kIconSide + 2 * kIconBorder + 12;
    // At a width of 375 the scan button sits at x 304, y 20, 56 × 60.
    m_scan->setGeometry(w - 15 - 56, (kHeaderHeight - 60) / 2, 56, 60);
    // The name and phone widths stop 8 pixels before the scan button: 304 − 91 − 8 = 205 at width
    // 375.
    m_userName->setGeometry(textX, kHeaderHeight / 2 - 28, m_scan->x() - textX - 8, 26);
    m_phone->setGeometry(textX, kHeaderHeight / 2 + 4, m_scan->x() - textX - 8, 22);
    layoutPager();
    // Before the view is loaded there is no table to reload; after it, the reload re-reads the row
    // heights for the new width.
    if (isViewLoaded())
        reloadData();
}

void HomeViewController::layoutPager()
{
    const double w = screenWidth();
    // The tile row is the page height plus the strip of dots and buttons below it.
    const int pageHeight = int(std::lround(tilePageHeight(w)));
    m_tileRow->setFixedHeight(int(std::lround(tileRowHeight(w))));
    m_pager->setGeometry(0, 0, int(w), pageHeight);
    m_pagerContent->resize(int(w) * kPageCount, pageHeight);
    for (HomeGridView *view : homeGridViewArray())
        view->setGeometry(int((view->page() - 1) * w), 0, int(w), pageHeight);
    for (int page = 1; page <= kPageCount; ++page) {
        // A failed page takes the same frame its grid view would.
        if (m_failedPages[page - 1])
            m_failedPages[page - 1]->setGeometry(int((page - 1) * w), 0, int(w), pageHeight);
    }
    // The strip starts right below the pages: dots centred, add on the left, clear on the right.
    const int stripY = pageHeight;
    m_pageControl->setGeometry(int(w / 2) - 40, stripY, 80, kStripHeight);
    m_add->setGeometry(10, stripY + 5, 60, kStripHeight - 10);
    m_clear->setGeometry(int(w) - 15 - 56, stripY + 6, 56, kStripHeight - 12);
    // The band's height follows bannerHeight for the width.
    m_bannerContainer->setFixedHeight(int(std::lround(bannerHeight(w))));
    if (m_imageScroll)
        m_imageScroll->setGeometry(m_bannerContainer->rect().adjusted(0, 0, int(w) - m_bannerContainer->width(), 0));
}

void HomeViewController::scrollToPage(int page, bool animated)
{
    // The page is bounded to 1..kPageCount first; page 2 at width 375 scrolls to 375.
    const int target = int((qBound(1, page, kPageCount) - 1) * screenWidth());
    QScrollBar *bar = m_pager->horizontalScrollBar();
    // Any lifted tile's delete icon is hidden before the page moves.
    hideDeleteIcons();
    if (!animated) {
        bar->setValue(target);
        return;
    }
    // Each animated turn makes its own animation, which deletes itself once it stops.
    auto *turn = new QPropertyAnimation(bar, "value", this);
    turn->setDuration(kPageTurnMs);
    turn->setEndValue(target);
    turn->start(QAbstractAnimation::DeleteWhenStopped);
}

void HomeViewController::updatePageIndicator()
{
    const double offset = m_pager->horizontalScrollBar()->value();
    // Rounds to the nearest page: an offset of 200 at width 375 gives 0.53 + 0.5, so the dot of
    // the second page (index 1).
    m_pageControl->setCurrentPage(int(offset / screenWidth() + 0.5));
}

void HomeViewController::hideDeleteIcons()
{
    for (HomeGridView *view : homeGridViewArray())
        view->hidePressedViewIcon();
}

bool HomeViewController::eventFilter(QObject *watched, QEvent *event)
{
    // On a desktop the pager turns with the wheel.
    if (watched == m_pager->viewport() && event->type() == QEvent::Wheel) {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        const QPoint delta = wheel->angleDelta();
        // The axis with the larger movement decides, so horizontal and vertical wheels both turn
        // pages.
        const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        // A negative step goes to the next page, a positive one to the previous; scrollToPage
        // bounds both ends.
        if (step != 0)
            scrollToPage(m_pageControl->currentPage() + 1 + (step < 0 ? 1 : -1), true);
        // The wheel is always consumed, even with no step, so the viewport never scrolls by
        // itself.
        return true;
    }
    return BaseTableViewController::eventFilter(watched, event);
}

void HomeViewController::showMerchantRecord()
{
    // The record as kept, as 我 reads it: a name or phone an answer garbled
    // stays as last read, or shows as unknown.
    const auto merchant = MerchantModel::modelWithDictionary<MerchantModel>(UserDataHelp::getMerchantInfo());
    m_userName->setText(merchant.shownName());
    m_phone->setText(merchant.shownPhone());
    // The icon is drawn round with a border kIconBorder wide; the named image is used when there
    // is no icon address.
    ImageViewExtension::setCircleImageWithUrlString(m_shopIcon, merchant.icon, QStringLiteral("face100"), kIconBorder,
                                                    ColorHelp::getColor(kIconBorderColour));
}

void HomeViewController::setupData()
{
    // The last good record shows at once, as 我 shows it: a read that fails
    // leaves the header as the record was, never blank.
    showMerchantRecord();
    // The fresh read only replaces the shown record when it is accepted; a rejected answer leaves
    // the header as it was.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, kMerchantInfo, getParams(), [this](const JYWResponse &response) {
        if (!AnswerCheck::acceptQuietly(response))
            return;
        // The answer is stored first and the header then re-read from the store, so both show the
        // same record.
        UserDataHelp::updateUserInfo(response);
        showMerchantRecord();
    });
    // Adverts are read only while none are held, so an appearance after a good read sends nothing.
    if (!m_imageArray.isEmpty())
        return;
    readBanner();
}

void HomeViewController::readBanner()
{
    // Adverts that could not be read leave the failed state in the band,
    // never a blank one; its "重新加载" reads them again.
    const auto failed = [this] {
        // A failure that arrives after adverts were shown is ignored.
        if (!m_imageArray.isEmpty())
            return;
        // Builds the scroll if needed, then shows its failed state with a retry that runs this
        // same read.
        setupScrollView();
        m_imageScroll->showFailed([this] { readBanner(); });
    };
    JYWNetworkingHelp::getExecuteUrl(
        this, QStringLiteral("ad"), QJsonObject(),
        [this, failed](const JYWResponse &response) {
            // Once adverts are held, a second answer changes nothing.
            if (!m_imageArray.isEmpty())
                return;
            if (!AnswerCheck::acceptQuietly(response))
                return failed();
            const auto ads = ADModel::adsOfAnswer(response.textDictionary());
            // An answer whose adverts cannot be read counts as a failed read.
            if (!ads)
                return failed();
            m_imageArray.append(*ads);
            // An empty list builds no scroll; the array stays empty, so the next appearance reads
            // again.
            if (!m_imageArray.isEmpty())
                setupScrollView();
        },
        JYWNetworkingHelp::onFailedRead(failed));
}

void HomeViewController::setupScrollView()
{
    // Created once in the band; later calls only pass the new images and reset the tap handler.
    if (!m_imageScroll) {
        m_imageScroll = ImagesScroll::viewFromXib(m_bannerContainer);
        m_imageScroll->setObjectName(QStringLiteral("imageScroll"));
        m_imageScroll->setGeometry(m_bannerContainer->rect());
        m_imageScroll->setOtherColor(ColorHelp::getColor(kDotColour));
        m_imageScroll->setCurrentColor(ColorHelp::getColor(kCurrentDotColour));
        m_imageScroll->setPlaceImage(ImageExtension::getLoadImageWithRect(QRectF(m_bannerContainer->rect())));
        m_imageScroll->show();
    }
    m_imageScroll->setImagesPathArray(m_imageArray);
    m_imageScroll->OperationParamBlock = [this](const ADModel &item) {
        // Adverts come from the server: only web pages open, nothing else.
        const QUrl address(item.srcURL);
        if (URLHelp::isWebAddress(address))
            WebPage::open(this, QStringLiteral("详情信息"), item.srcURL);
    };
}

void HomeViewController::setupHomeGridViewData()
{
    // Each reload takes a new round number; answers carrying an older one are dropped.
    const quint64 generation = m_tileRound.next();
    // Every grid view and failed page of the previous round is deleted; their pointers then read
    // null.
    for (const QPointer<HomeGridView> &view : std::as_const(m_gridViews))
        delete view.data();
    m_gridViews.clear();
    for (QPointer<NoInfoView> &failed : m_failedPages)
        delete failed.data();
    // One request per page, all sent at once; they may answer in any order.
    for (int page = 1; page <= kPageCount; ++page) {
        QJsonObject params = getParams();
        params.insert(QStringLiteral("page"), page);
        // A page whose answer failed shows the failed state, never a blank.
        auto failed = [this, page, generation](const JYWResponse &) {
            if (m_tileRound.isCurrent(generation))
                addFailedPage(page);
        };
        JYWNetworkingHelp::opiMerchantsExecuteUrl(this, kStatisticsInfo, params, [this, page, generation, failed](const JYWResponse &response) {
            // An answer of an older reload: its pages are gone already.
            if (!m_tileRound.isCurrent(generation))
                return;
            if (!AnswerCheck::acceptQuietly(response)) {
                failed(response);
                return;
            }
            // Tiles of the wrong type make a failed page (the merchant has been told).
            const auto tiles = ListAnswer::records(response.textDictionary(), QLatin1StringView("statisticses"),
                                                   StatisticsModel::fromDictionary);
            if (!tiles) {
                failed(response);
                return;
            }
            QList<StatisticsModel> &list = m_items[page - 1];
            list = *tiles;
            // Sorted by slot index; a stable sort keeps the server's order for records that share
            // an index.
            std::stable_sort(list.begin(), list.end(),
                             [](const StatisticsModel &a, const StatisticsModel &b) { return a.index < b.index; });
            addGridView(page);
        }, failed);
    }
}

NoInfoView *HomeViewController::failedPage(int page) const
{
    return page >= 1 && page <= kPageCount ? m_failedPages[page - 1].data() : nullptr;
}

void HomeViewController::addFailedPage(int page)
{
    // A page gets at most one failed view.
    if (m_failedPages[page - 1])
        return;
    // Retrying from a failed page reloads every page, not only this one.
    auto *view = NoInfoView::failedView([this] { setupHomeGridViewData(); }, m_pagerContent);
    const double w = screenWidth();
    view->setGeometry(int((page - 1) * w), 0, int(w), int(std::lround(tilePageHeight(w))));
    view->show();
    m_failedPages[page - 1] = view;
}

void HomeViewController::addGridView(int page)
{
    // One view per page and reload, even if a page were answered twice.
    for (HomeGridView *old : homeGridViewArray()) {
        if (old->page() == page) {
            m_gridViews.removeAll(old);
            delete old;
        }
    }
    const double w = screenWidth();
    auto *view = new HomeGridView(m_pagerContent);
    view->setObjectName(QStringLiteral("HomeGridView%1").arg(page));
    view->setPage(page);
    view->setGeometry(int((page - 1) * w), 0, int(w), int(std::lround(tilePageHeight(w))));
    QPointer<HomeViewController> self(this);
    // Set before the records, since each tile copies the block when it is built; a tap on an empty
    // tile opens the editor.
    view->setNoDataClickBlock([self] {
        if (self)
            self->btn_AddClick();
    });
    // The grid view builds empty tiles for gaps and for the rest of the page's slots.
    view->setGridModelsArray(m_items[page - 1]);
    view->show();
    m_gridViews.append(view);
}

void HomeViewController::btn_ScanClick()
{
    hideDeleteIcons();
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, kQRCodeUrl, getParams(),
        [this](const JYWResponse &response) {
            // The notice status is handled before the general check, so its own text can be shown.
            if (response.status() == ResponseStatus::qrCodeNotice) {
                // The notice is the server's; without its words the merchant
                // still learns that there is no code to show.
                const QString notice = AnswerCheck::desOfStatus(response, ResponseStatus::qrCodeNotice);
                AlertController::knowShowWithTarget(this, notice.isEmpty() ? QStringLiteral("获取不到商家二维码") : notice);
                return;
            }
            // Any other rejected answer shows nothing here.
            if (!AnswerCheck::acceptQuietly(response))
                return;
            // A missing or non-string codeUrl reads as empty and is refused below.
            const QString codeUrl = response.textDictionary().value(QStringLiteral("codeUrl")).toString();
            // A code from an address that is not the server's own (plain http
            // elsewhere) is no code: customers would pay whoever answered it.
            if (codeUrl.isEmpty() || !URLHelp::isServerAddress(QUrl(codeUrl))) {
                AlertController::knowShowWithTarget(this, QStringLiteral("获取不到商家二维码"));
                return;
            }
            // The screen is pushed from the registry and given the code address before it shows.
            CommonHelp::pushRegistered<MerchantQRCodeViewController>(
                this, AppScreenNames::kHomeStoryboard, MerchantScreens::kMerchantQrCodeVC,
                [codeUrl](MerchantQRCodeViewController *screen) { screen->setDataString(codeUrl); });
        },
        [this](const JYWResponse &response) {
            // Of the failed answers only notCertified gets an alert; the rest pass silently.
            if (response.status() != ResponseStatus::notCertified)
                return;
            // A sub-merchant has no certification tab: the alert only closes.
            AlertController::alertShowWithTarget(this, QStringLiteral("温馨提示"), response.statusDes(),
                                                 QStringLiteral("取消"), {}, QStringLiteral("立即认证"),
                                                 [this] { MerchantScreens::showCertificationTab(this); });
        });
}

void HomeViewController::btn_AddClick()
{
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, kStatisticsSetting, getParams(), [this](const JYWResponse &response) {
        // Without a navigation controller there is nowhere to push the editor, so the answer is
        // dropped.
        if (!AnswerCheck::acceptQuietly(response) || !navigationController())
            return;
        const auto settings = ListAnswer::entries(response.textDictionary(), QLatin1StringView("settings"));
        // Settings that cannot be read open no editor.
        if (!settings)
            return;
        QPointer<HomeViewController> self(this);
        CommonHelp::pushRegistered<ReportSettingViewController>(
            this, CommonHelp::kClassNames, MerchantScreens::kReportSettingViewController, [&](ReportSettingViewController *editor) {
                // Coming back from the editor reloads every page so its changes show.
                editor->setBackCompletionBlock([self] {
                    if (self)
                        self->setupHomeGridViewData();
                });
                editor->setSettingsArray(*settings);
            });
    });
}

void HomeViewController::btn_ClearClick()
{
    hideDeleteIcons();
    // Only the first three pages' records are checked; when all are empty the merchant is told and
    // nothing is sent.
    if (m_items[0].isEmpty() && m_items[1].isEmpty() && m_items[2].isEmpty()) {
        LoadingOverlay::showInfo(QStringLiteral("还未添加报表数据"));
        return;
    }
    const QJsonObject params = getParams();
    // The settings are read fresh from the server, so the save covers every entry it holds, not
    // only those shown.
    JYWNetworkingHelp::opiMerchantsExecuteUrl(this, kStatisticsSetting, params, [this, params](const JYWResponse &response) {
        if (!AnswerCheck::acceptQuietly(response))
            return;
        // Settings of the wrong type are no settings to clear: nothing is saved.
        const auto settings = ListAnswer::entries(response.textDictionary(), QLatin1StringView("settings"));
        if (!settings)
            return;
        QJsonArray cleared;
        for (const QJsonValue &value : *settings) {
            QJsonObject entry = value.toObject();
            // Only the type is removed; each entry keeps its other fields, so its slot stays and
            // shows as empty.
            entry.remove(QStringLiteral("type"));
            cleared.append(entry);
        }
        QJsonObject save = params;
        save.insert(QStringLiteral("settings"), cleared);
        JYWNetworkingHelp::opiMerchantsExecuteUrl(this, StatisticsModel::kSetStatistics, save, [this](const JYWResponse &saved) {
            // The pages are rebuilt only after the server accepts the save.
            if (AnswerCheck::acceptQuietly(saved))
                setupHomeGridViewData();
        });
    });
}

void HomeViewController::newVersionInfo()
{
    const QString newest = GuideHelp::getNewVersion();
    // The update is offered only when the newest version is newer than the one running.
    if (!VersionCompare::isNewer(newest, GuideHelp::getCurrentVersion()))
        return;
    GuideHelp::offerUpdate(this, newest);
}

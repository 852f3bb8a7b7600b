#include "rewards/prize/PrizeDetailsViewController.h"

#include "app/CommonHelp.h"
#include "net/MerchantInfoRefresh.h"
#include "net/URLHelp.h"
#include "rewards/addresses/AddressList.h"
#include "rewards/prize/AddPrizeAddressViewController.h"
#include "rewards/prize/AddressChooseCompleteViewController.h"
#include "rewards/mall/GoodsCellLook.h"
#include "rewards/mall/GoodsRequest.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/RewardsScreens.h"
#include "rewards/mall/UserPoints.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/CellValueLabel.h"
#include "ui/Decorations.h"
#include "ui/FontHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"
#include "ui/ScreenMetrics.h"
#include "ui/SheetHost.h"
#include "ui/UrlImageLoader.h"
#include "ui/ViewExtension.h"
#include "ui/WebPageEngine.h"
#include "ui/Window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

#include <cmath>
#include <utility>

namespace {
constexpr double kHeaderImageDesignHeight = 210;
constexpr double kSubTitleDesignWidth = 140;
// The state label over the picture.
constexpr int kHudFontSize = 20;
const QString kBlank = QStringLiteral(" ");
} // namespace

PrizeDetailsViewController::PrizeDetailsViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("PrizeDetailsViewController"));
}

PrizeDetailsViewController::~PrizeDetailsViewController() = default;

double PrizeDetailsViewController::headerImageHeight()
{
    return ScreenMetrics::scaled(kHeaderImageDesignHeight);
}

double PrizeDetailsViewController::subTitleWidth()
{
    return ScreenMetrics::scaled(kSubTitleDesignWidth);
}

PrizeDetailsViewController::ButtonState PrizeDetailsViewController::buttonState(const GoodsModel &goods,
                                                                              std::optional<qint64> points)
{
    ButtonState state;
    // The footer's first title: by the list the goods come from.
    if (goods.accessGoodsType == GoodsModel::kExchange)
        state.title = QStringLiteral("立即兑换");
    else if (goods.accessGoodsType == GoodsModel::kLottery)
        state.title = QStringLiteral("立即抽奖");
    switch (goods.markType) {
    case GoodsModel::kEnded:
        state.title = QStringLiteral("已结束");
        break;
    case GoodsModel::kNotStarted:
        state.hudVisible = true;
        state.hudText = QStringLiteral("即将开始");
        state.title = QStringLiteral("即将开始");
        break;
    case GoodsModel::kRunning:
        state.enabled = true;
        break;
    case GoodsModel::kSoldOut:
        state.hudVisible = true;
        state.hudText = QStringLiteral("已抢光");
        // A sold-out draw keeps its "立即抽奖", disabled.
        if (goods.accessGoodsType == GoodsModel::kExchange)
            state.title = QStringLiteral("已抢光");
        break;
    default:
        break;
    }
    // A balance or a price that could not be read spends nothing; the
    // title stays.
    if (!points || !goods.points) {
        state.enabled = false;
    } else if (*points < *goods.points) {
        state.title = QStringLiteral("积分不足");
        state.enabled = false;
    }
    return state;
}

void PrizeDetailsViewController::viewDidLoad()
{
    setTitle(QStringLiteral("奖品详情"));
    ViewExtension::fillBackground(this, Palette::color(Palette::background));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("tableView"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    // Row 0: the picture with the state label over it, then the texts.
    m_headerImage = new QWidget(content);
    m_headerImage->setObjectName(QStringLiteral("headerImageV"));
    m_headerImage->setFixedHeight(qRound(headerImageHeight()));
    auto *imageLayout = new QVBoxLayout(m_headerImage);
    imageLayout->setContentsMargins(0, 0, 0, 0);
    m_icon = GoodsCellLook::pictureLabel(QStringLiteral("icon"), m_headerImage);
    imageLayout->addWidget(m_icon);
    m_hud = new QLabel(m_headerImage);
    m_hud->setObjectName(QStringLiteral("lbl_HUD"));
    m_hud->setAlignment(Qt::AlignCenter);
    m_hud->setStyleSheet(QStringLiteral("background: rgba(0,0,0,128); color: white; font-size: %1px;").arg(kHudFontSize));
    m_hud->hide();
    rows->addWidget(m_headerImage);

    auto *header = new QWidget(content);
    header->setObjectName(QStringLiteral("headerView"));
    ViewExtension::fillBackground(header, Palette::color(Palette::white));
    auto *texts = new QGridLayout(header);
    texts->setContentsMargins(Metrics::margin, Metrics::margin / 2, Metrics::margin, Metrics::margin / 2);
    m_title = new CellValueLabel(header);
    m_title->setObjectName(QStringLiteral("lbl_Title"));
    m_subTitle = new BaseLabel(header);
    m_subTitle->setObjectName(QStringLiteral("lbl_SubTitle"));
    m_subTitle->setWordWrap(true);
    m_money = new QLabel(header);
    m_money->setObjectName(QStringLiteral("lbl_Money"));
    m_remain = new QLabel(header);
    m_remain->setObjectName(QStringLiteral("lbl_Remain"));
    for (QLabel *label : {static_cast<QLabel *>(m_title), static_cast<QLabel *>(m_subTitle), m_money, m_remain})
        GoodsCellLook::plainText(label);
    auto *pointsWord = new QLabel(QStringLiteral("积分"), header);
    FontHelp::applyTextStyle(pointsWord, Palette::textLight, Metrics::smallFontSize);
    // The price follows the name, whatever the width of the subtitle below;
    // a name too long for the row gives way rather than widen the screen.
    m_title->setMinimumWidth(1);
    auto *price = new QHBoxLayout;
    price->setSpacing(2);
    price->addWidget(m_title);
    price->addSpacing(Metrics::margin / 2);
    price->addWidget(m_money);
    price->addWidget(pointsWord);
    price->addStretch();
    texts->addLayout(price, 0, 0, 1, 2);
    texts->addWidget(m_subTitle, 1, 0, Qt::AlignTop);
    texts->addWidget(m_remain, 1, 1, Qt::AlignRight | Qt::AlignTop);
    rows->addWidget(header);

    // Row 1: the description page at the height it needs.
    m_webRow = new QWidget(content);
    m_webRow->setObjectName(QStringLiteral("webRow"));
    auto *webLayout = new QVBoxLayout(m_webRow);
    webLayout->setContentsMargins(0, Metrics::margin / 2, 0, 0);
    m_webRow->setFixedHeight(0);
    rows->addWidget(m_webRow);
    rows->addStretch();
    m_scroll->setWidget(content);
    layout->addWidget(m_scroll, 1);

    // The bar at the foot stays in place while the content scrolls.
    m_confirm = new BaseButton;
    m_confirm->setObjectName(QStringLiteral("btn_Confirm"));
    m_confirm->setButtonOrangeStyle();
    m_footer = Decorations::showBigFooterViewWithButton(m_confirm);
    m_footer->setObjectName(QStringLiteral("footerView"));
    m_footer->setFixedHeight(kFooterHeight);
    layout->addWidget(m_footer);
    connect(m_confirm, &QPushButton::clicked, this, &PrizeDetailsViewController::btn_ConfirmClick);

    for (QLabel *label : {static_cast<QLabel *>(m_title), static_cast<QLabel *>(m_subTitle), m_money, m_remain})
        label->setText(kBlank);
    fill();
    lookUpDefaultAddress();
}

void PrizeDetailsViewController::fill()
{
    UrlImageLoader::shared()->setImageWithURL(m_icon, m_goods.bigImage,
                                              GoodsCellLook::placeholder(QSize(Window::phoneSize().width(),
                                                                               m_headerImage->height())));
    showGoods();
    loadDescription();
    updateButton();
}

void PrizeDetailsViewController::showGoods()
{
    m_title->setText(m_goods.name);
    m_subTitle->setText(m_goods.assistant);
    // As wide as its text, wrapping at the width for the screen; a wrapping
    // label left to the grid would take the narrowest room it can.
    m_subTitle->setFixedWidth(qMin(m_subTitle->fontMetrics().horizontalAdvance(m_goods.assistant) + 1,
                                   qRound(subTitleWidth())));
    m_money->setText(m_goods.pointsText());
    FontHelp::applyTextStyle(m_money, Palette::orange, Metrics::cellFontSize);
    m_remain->setText(QStringLiteral("剩余%1份").arg(m_goods.count));
    FontHelp::applyTextStyle(m_remain, GoodsModel::stockColour(m_goods.count), Metrics::bodyFontSize);
}

void PrizeDetailsViewController::updateButton()
{
    const ButtonState state = buttonState(m_goods, UserPoints::cached());
    m_hud->setVisible(state.hudVisible);
    m_hud->setText(state.hudText);
    m_hud->setGeometry(0, 0, Window::phoneSize().width(), m_headerImage->height());
    m_hud->raise();
    m_confirm->setTitle(state.title);
    m_confirm->setEnabled(state.enabled && !isReloading());
}

void PrizeDetailsViewController::loadDescription()
{
    // The description comes from the server: only a web address loads, in a
    // page that reaches neither files nor local content.
    const QUrl address(m_goods.infoUrl);
    if (!URLHelp::isWebAddress(address))
        return;
    WebPageEngine *engine = WebPageEngine::instance();
    if (!engine)
        return;
    QWidget *view = engine->createView(m_webRow, Palette::color(Palette::white), &URLHelp::isWebAddress, {});
    view->setObjectName(QStringLiteral("webView"));
    // The page is part of the screen: it scrolls with it and takes no taps.
    view->setAttribute(Qt::WA_TransparentForMouseEvents);
    view->setFocusPolicy(Qt::NoFocus);
    m_webRow->layout()->addWidget(view);
    m_webView = view;
    QPointer<PrizeDetailsViewController> self(this);
    engine->watchContentHeight(view, [self](double height) {
        if (self)
            self->setWebViewH(height);
    });
    engine->load(view, address);
}

void PrizeDetailsViewController::setWebViewH(double height)
{
    if (!(height >= 0) || height == m_webViewH)
        return;
    m_webViewH = height;
    m_webRow->setFixedHeight(int(std::ceil(height)) + Metrics::margin / 2);
    emit webViewHeightChanged(height);
}

void PrizeDetailsViewController::lookUpDefaultAddress()
{
    m_addressLookup = AddressLookup::Reading;
    AddressList::read(this, [this](const std::optional<QList<AddressModel>> &addresses) {
        m_addressLookup = addresses ? AddressLookup::Read : AddressLookup::Failed;
        if (addresses) {
            const std::optional<AddressModel> found = AddressModel::defaultOf(*addresses);
            m_hasDefaultAddress = found.has_value();
            if (found)
                m_addressModel = *found;
        }
        emit addressLookupAnswered();
        // The merchant asked for the address screens while it was read.
        if (std::exchange(m_openAddressWhenRead, false))
            openAddressScreens();
        }, AddressList::Refusal::Quiet);
}

void PrizeDetailsViewController::openAddressScreens()
{
    switch (m_addressLookup) {
    case AddressLookup::Reading:
        m_openAddressWhenRead = true;
        LoadingOverlay::showInfo(QStringLiteral("正在读取收货地址，请稍候"));
        return;
    case AddressLookup::Failed:
        // Addresses that were not read are not "no address": the form for a
        // first one would add another to those the merchant has.
        AlertController::alertShowWithTarget(this, QStringLiteral("提示"), addressFailedText(), QStringLiteral("取消"),
                                             {}, QStringLiteral("重试"), [this] {
                                                 m_openAddressWhenRead = true;
                                                 lookUpDefaultAddress();
                                             });
        return;
    case AddressLookup::Read:
        break;
    }
    if (m_hasDefaultAddress) {
        CommonHelp::pushRegistered<AddressChooseCompleteViewController>(
            this, CommonHelp::kClassNames, RewardsScreens::kAddressChooseCompleteViewController,
            [this](AddressChooseCompleteViewController *confirm) {
                confirm->setAddressModel(m_addressModel);
                confirm->setGoodsModel(m_goods);
            });
        return;
    }
    CommonHelp::pushRegistered<AddPrizeAddressViewController>(
        this, CommonHelp::kClassNames, RewardsScreens::kAddPrizeAddressViewController, [this](AddPrizeAddressViewController *form) {
            form->setType(AddAddressViewController::TypePrize);
            form->setGoodsModel(m_goods);
        });
}

QString PrizeDetailsViewController::addressFailedText()
{
    return QStringLiteral("收货地址读取失败，请检查网络后重试");
}

void PrizeDetailsViewController::btn_ConfirmClick()
{
    // One popup at a time, and none before the goods and points a last
    // result may have changed are read again.
    if ((m_popup && !SheetHost::isHiding(m_popup)) || isReloading())
        return;
    auto *popup = new PointsForDetailView;
    popup->setDelegate(this);
    popup->setOwner(this);
    popup->setGoodsModel(m_goods);
    popup->setType(PointsForDetailView::kFromPrizeDetails);
    m_popup = popup;
    popup->showSheet();
}

void PrizeDetailsViewController::PointsForDetailViewDidCloseResult(PointsForDetailView *view)
{
    // Nothing left the device: nothing changed either.
    if (view->outcome() == PointsForDetailView::Outcome::NotSent)
        return;
    reloadAfterExchange();
}

void PrizeDetailsViewController::reloadAfterExchange()
{
    // The points were spent (or may have been) and the stock may have
    // moved: the button waits for both to be read again, so a second
    // exchange starts from what the server holds now.
    m_reloadsLeft = 2;
    m_confirm->setEnabled(false);
    MerchantInfoRefresh::fromApplicationServer(this, [this](bool) { reloadAnswered(); });
    GoodsRequest::find(this, m_goods, [this](std::optional<GoodsModel> fresh) {
        if (fresh)
            m_goods = *fresh;
        reloadAnswered();
    });
}

void PrizeDetailsViewController::reloadAnswered()
{
    if (m_reloadsLeft <= 0 || --m_reloadsLeft > 0)
        return;
    showGoods();
    updateButton();
    emit goodsReloaded();
}

void PrizeDetailsViewController::PointsForDetailViewDidBackButton(PointsForDetailView *)
{
    NavigationStack *stack = navigationController();
    if (!stack)
        return;
    const QList<ViewController *> screens = stack->viewControllers();
    const qsizetype at = screens.indexOf(this);
    if (at > 0)
        stack->popToViewController(screens.at(at - 1), true);
}

void PrizeDetailsViewController::PointsForDetailViewDidIntegralButtonForPhysical(PointsForDetailView *)
{
    // A physical prize needs its delivery address first: the default one to
    // confirm, or a first one to fill in. Those screens run the exchange.
    openAddressScreens();
}

void PrizeDetailsViewController::returnBelowPrizeDetails(ViewController *from, int fallbackDepth)
{
    NavigationStack *stack = from ? from->navigationController() : nullptr;
    if (!stack)
        return;
    const QList<ViewController *> screens = stack->viewControllers();
    for (qsizetype i = screens.size() - 1; i > 0; --i) {
        if (qobject_cast<PrizeDetailsViewController *>(screens.at(i))) {
            stack->popToViewController(screens.at(i - 1), false);
            return;
        }
    }
    stack->popToDepth(fallbackDepth, false);
}

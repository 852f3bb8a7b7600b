#pragma once

#include "rewards/addresses/AddressModel.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PointsForDetailViewDelegate.h"
#include "ui/ViewController.h"

#include <QPointer>

#include <optional>

class BaseButton;
class QLabel;
class QScrollArea;

// One goods item of the points mall ("奖品详情"): its large picture, name,
// subtitle, price and stock, its description page, and a fixed button at the
// foot that starts the exchange or the draw. The button follows the goods'
// state and whether the cached points are enough; both are read once, when
// the screen loads, and again when an exchange or draw result is closed
// with the screen still in front (the button then waits for both). A
// physical prize first goes to the delivery address screens, with the
// default address this screen looked up on loading.
class PrizeDetailsViewController : public ViewController, public PointsForDetailViewDelegate
{
    Q_OBJECT
public:
    explicit PrizeDetailsViewController(QWidget *parent = nullptr);
    ~PrizeDetailsViewController() override;

    // After a prize's result: back, without animation, to the screen the
    // prize details were opened from (the details and every address screen
    // above them go). Without prize details on the stack, back by that many
    // screens from the top, never past the root.
    static void returnBelowPrizeDetails(ViewController *from, int fallbackDepth);

    const GoodsModel &goodsModel() const { return m_goods; }
    // Set by the opener before the screen is shown.
    void setGoodsModel(const GoodsModel &goods) { m_goods = goods; }

    // What the state label and the button show for goods and a points
    // balance (none when it could not be read: nothing can be spent then).
    struct ButtonState
    {
        bool hudVisible = false;
        QString hudText;
        bool enabled = false;
        QString title;
    };
    static ButtonState buttonState(const GoodsModel &goods, std::optional<qint64> points);

    // Sizes by the screen's width class.
    static double headerImageHeight() ;
    static double subTitleWidth();
    // The footer bar's height, over the content's bottom.
    static constexpr int kFooterHeight = 90;

    // The height of the description row, from the page; 0 until known.
    double webViewH() const { return m_webViewH; }
    // The default address found on loading, when the user has one.
    bool hasDefaultAddress() const { return m_hasDefaultAddress; }
    // Whether the addresses are being read, could not be read, or were.
    enum class AddressLookup { Reading, Failed, Read };
    AddressLookup addressLookup() const { return m_addressLookup; }
    // What the merchant is told when a physical prize needs an address and
    // the addresses could not be read ("重试" reads them again and goes on).
    static QString addressFailedText();
    const AddressModel &addressModel() const { return m_addressModel; }

    QLabel *icon() const { return m_icon; }
    QWidget *headerImageV() const { return m_headerImage; }
    QLabel *lbl_Title() const { return m_title; }
    QLabel *lbl_SubTitle() const { return m_subTitle; }
    QLabel *lbl_Money() const { return m_money; }
    QLabel *lbl_Remain() const { return m_remain; }
    QLabel *lbl_HUD() const { return m_hud; }
    BaseButton *btn_Confirm() const { return m_confirm; }
    QWidget *webView() const { return m_webView; }
    QWidget *footerView() const { return m_footer; }
    // The exchange and draw popup, while it is up.
    PointsForDetailView *popup() const { return m_popup; }
    // The goods and the points are being read again after a result.
    bool isReloading() const { return m_reloadsLeft > 0; }

    void btn_ConfirmClick();

    void PointsForDetailViewDidBackButton(PointsForDetailView *view) override;
    void PointsForDetailViewDidIntegralButtonForPhysical(PointsForDetailView *view) override;
    void PointsForDetailViewDidCloseResult(PointsForDetailView *view) override;

signals:
    // The description row took a new height.
    void webViewHeightChanged(double height);
    // The default-address lookup was answered.
    void addressLookupAnswered();
    // The goods and the points read again after a result have both answered.
    void goodsReloaded();

protected:
    void viewDidLoad() override;

private:
    void fill();
    void showGoods();
    void updateButton();
    void reloadAfterExchange();
    void reloadAnswered();
    void loadDescription();
    void setWebViewH(double height);
    void lookUpDefaultAddress();
    // The address screens of a physical prize, once the addresses are read.
    void openAddressScreens();

    GoodsModel m_goods;
    double m_webViewH = 0;
    bool m_hasDefaultAddress = false;
    AddressLookup m_addressLookup = AddressLookup::Reading;
    // The address screens open as soon as the addresses are read.
    bool m_openAddressWhenRead = false;
    AddressModel m_addressModel;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_headerImage = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_hud = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_subTitle = nullptr;
    QLabel *m_money = nullptr;
    QLabel *m_remain = nullptr;
    QWidget *m_webRow = nullptr;
    QPointer<QWidget> m_webView;
    QWidget *m_footer = nullptr;
    BaseButton *m_confirm = nullptr;
    QPointer<PointsForDetailView> m_popup;
    // Answers still awaited of the reload after a result (points, goods).
    int m_reloadsLeft = 0;
};

/*
 * Runs the address step of a prize exchange. Each viewWillAppear reads the address list; its
 * default, if any, becomes the shown address, and m_current records whether a default was found.
 * That flag sets the button's title and decides whether a confirm tap exchanges or opens the
 * chooser. A confirm tap creates a PointsForDetailView popup and keeps the result of
 * exchangeAndOnlyShowResult in m_exchanged. The popup's callbacks either lead back below the prize
 * details or, for a request that was never sent, clear m_exchanged so the exchange may be tried
 * again.
 */
#include "rewards/prize/AddressChooseCompleteViewController.h"

#include "app/CommonHelp.h"
#include "rewards/addresses/AddressList.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeAddressNotice.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/RewardsScreens.h"
#include "rewards/prize/SelectedAddressCell.h"
#include "rewards/prize/SelectedAddressViewController.h"
#include "ui/BaseButton.h"
#include "ui/FontHelp.h"
#include "ui/FormBuilder.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
// Height of the "选择其他地址" row.
constexpr int kChooseRowHeight = 50;
// The confirmation screen sits two above the prize details' opener.
constexpr int kFallbackDepth = 3;
} // namespace

AddressChooseCompleteViewController::AddressChooseCompleteViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("AddressChooseCompleteViewController"));
}

void AddressChooseCompleteViewController::setAddressModel(const AddressModel &address)
{
    // m_hasAddress is never cleared: once an address was set, both rows stay, even after a list
    // without a default.
    m_addressModel = address;
    m_hasAddress = true;
}

void AddressChooseCompleteViewController::viewDidLoad()
{
    setTitle(QStringLiteral("收货地址"));
    m_confirm = new BaseButton(QStringLiteral("完成"));
    m_confirm->setObjectName(QStringLiteral("btn_Confirm"));
    connect(m_confirm, &QAbstractButton::clicked, this, &AddressChooseCompleteViewController::btn_ConfirmClick);
    // The footer is built before the base viewDidLoad runs and placed after it, then placed again
    // on every resize.
    m_footer = FormBuilder::bigFooter(this, m_confirm);
    BaseTableViewController::viewDidLoad();
    FormBuilder::placeFooter(m_footer);
}

void AddressChooseCompleteViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    FormBuilder::placeFooter(m_footer);
}

void AddressChooseCompleteViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Read again on every appearance, so a default changed in the chooser shows when the user
    // returns.
    loadAddressList();
}

void AddressChooseCompleteViewController::loadAddressList()
{
    AddressList::read(this, [this](const std::optional<QList<AddressModel>> &addresses) {
        // A failed read changes nothing here but still emits addressListAnswered.
        if (addresses) {
            const std::optional<AddressModel> found = AddressModel::defaultOf(*addresses);
            if (found)
                setAddressModel(*found);
            // No default on the server: the address shown is not where the
            // prize would go.
            m_current = found.has_value();
            // Without a default the title becomes "选择收货地址", and btn_ConfirmClick opens the chooser
            // instead of exchanging.
            updateConfirm();
            // Reloads even without a default; the earlier address stays shown, since m_hasAddress
            // is still true.
            reloadData();
        }
        emit addressListAnswered();
        }, AddressList::Refusal::Quiet);
}

void AddressChooseCompleteViewController::updateConfirm()
{
    // Before viewDidLoad has made the button there is nothing to title; the next list answer
    // applies m_current.
    if (m_confirm)
        m_confirm->setTitle(m_current ? QStringLiteral("完成") : QStringLiteral("选择收货地址"));
}

int AddressChooseCompleteViewController::numberOfRowsInSection(int)
{
    // No rows until an address is known, from a list answer with a default or from
    // setAddressModel.
    return m_hasAddress ? 2 : 0;
}

QWidget *AddressChooseCompleteViewController::cellForRowAtIndexPath(int, int row)
{
    if (row == 0) {
        auto *cell = new SelectedAddressCell;
        cell->setTopConstraintValue(0);
        // The address shown is the default: it always carries the tag.
        AddressModel shown = m_addressModel;
        // A copy, so m_addressModel keeps its own default flag.
        shown.defaultAddress = true;
        cell->setAddressModel(shown);
        // addressCell() returns the cell made last; the QPointer turns null once that cell is
        // destroyed.
        m_addressCell = cell;
        return cell;
    }
    auto *choose = new QWidget;
    choose->setObjectName(QStringLiteral("selectedCell"));
    auto *layout = new QHBoxLayout(choose);
    layout->setContentsMargins(Metrics::margin, 0, Metrics::margin, 0);
    auto *text = new QLabel(QStringLiteral("选择其他地址"), choose);
    text->setObjectName(QStringLiteral("detailTextLabel"));
    FontHelp::applyTextStyle(text, Palette::textMiddle, Metrics::cellFontSize);
    auto *arrow = new QLabel(QStringLiteral("›"), choose);
    FontHelp::applyTextStyle(arrow, Palette::chevron, Metrics::arrowFontSize);
    layout->addWidget(text);
    layout->addStretch();
    layout->addWidget(arrow);
    return choose;
}

int AddressChooseCompleteViewController::heightForRowAtIndexPath(int, int row)
{
    if (row != 0)
        return kChooseRowHeight;
    AddressModel shown = m_addressModel;
    shown.defaultAddress = true;
    // Measured on the same tagged copy the cell shows; a zero width falls back to the width of
    // Window::phoneSize().
    return SelectedAddressCell::heightFor(shown, width() > 0 ? width() : Window::phoneSize().width());
}

void AddressChooseCompleteViewController::didSelectRowAtIndexPath(int, int row)
{
    // Choosing row 0, the address itself, does nothing.
    if (row == 1)
        openChooser();
}

void AddressChooseCompleteViewController::openChooser()
{
    // The chooser receives this screen's goods.
    CommonHelp::pushRegistered<SelectedAddressViewController>(
        this, CommonHelp::kClassNames, RewardsScreens::kSelectedAddressViewController,
        [this](SelectedAddressViewController *chooser) { chooser->setGoodsModel(m_goodsModel); });
}

QWidget *AddressChooseCompleteViewController::viewForHeaderInSection(int)
{
    return PrizeAddressNotice::view();
}

double AddressChooseCompleteViewController::heightForHeaderInSection(int)
{
    return PrizeAddressNotice::kHeight;
}

void AddressChooseCompleteViewController::btn_ConfirmClick()
{
    // One exchange at a time: a second tap while it runs does nothing.
    if (m_popup)
        return;
    // One prize, one exchange: after its result "完成" only leads back.
    if (m_exchanged) {
        // kFallbackDepth is the depth used when the prize details' opener cannot be found another
        // way.
        PrizeDetailsViewController::returnBelowPrizeDetails(this, kFallbackDepth);
        return;
    }
    // Without a default, or without any address, the tap leads to the chooser rather than
    // exchanging.
    if (!m_current || !m_hasAddress) {
        openChooser();
        return;
    }
    auto *popup = new PointsForDetailView;
    popup->setDelegate(this);
    popup->setOwner(this);
    popup->setGoodsModel(m_goodsModel);
    popup->setType(PointsForDetailView::kFromAddressChoice);
    m_popup = popup;
    // A true return blocks any further exchange from this screen; only a NotSent outcome in
    // PointsForDetailViewDidCloseResult clears it.
    m_exchanged = popup->exchangeAndOnlyShowResult();
}

void AddressChooseCompleteViewController::PointsForDetailViewDidBackButton(PointsForDetailView *)
{
    // Back from the popup leaves the same way as "完成" does after an exchange.
    PrizeDetailsViewController::returnBelowPrizeDetails(this, kFallbackDepth);
}

void AddressChooseCompleteViewController::PointsForDetailViewDidCloseResult(PointsForDetailView *view)
{
    // A request that never left the device exchanged nothing: "完成" may try again.
    if (view->outcome() == PointsForDetailView::Outcome::NotSent)
        m_exchanged = false;
}

/*
 * Adds the prize notice above the address form's rows. Once an address is saved, it opens the
 * prize exchange instead of returning to the list. When the form came from the prize's chooser,
 * the new address is first made the server's default, and only a clean success moves on. The
 * exchange popup opens at most once while it is up. Its back button returns below the prize
 * details, at a depth chosen by type.
 */
#include "rewards/AddPrizeAddressViewController.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "rewards/PointsForDetailView.h"
#include "rewards/PrizeAddressNotice.h"
#include "rewards/PrizeDetailsViewController.h"

namespace {
// Where the prize details' opener lies below the form: two screens down
// for a first address, four when the form came from the chooser.
constexpr int kFallbackDepthFirst = 3;
constexpr int kFallbackDepthFromChooser = 5;
} // namespace

AddPrizeAddressViewController::AddPrizeAddressViewController(QWidget *parent)
    : AddAddressViewController(parent)
{
    setObjectName(QStringLiteral("AddAddressViewController"));
    setType(TypePrize);
}

QWidget *AddPrizeAddressViewController::viewForHeaderInSection(int)
{
    return PrizeAddressNotice::view();
}

double AddPrizeAddressViewController::heightForHeaderInSection(int)
{
    return PrizeAddressNotice::kHeight;
}

void AddPrizeAddressViewController::getDataSuccessInfo()
{
    // Any type other than the chooser's goes straight to the exchange.
    if (type() != TypePrizeFromChooser) {
        showPointForDetailView();
        return;
    }
    // The prize ships to the server's default address: the new one first.
    QJsonObject params = getParams();
    params.insert(QStringLiteral("addressId"), addressModel().addressId);
    JYWNetworkingHelp::executeUrl(
        this, QStringLiteral("user/defaultAddress"), params,
        [this](const JYWResponse &response) {
            // Only a clean success continues; otherwise the form stays, since the failure handler
            // does nothing.
            if (response.isCleanSuccess())
                showPointForDetailView();
        },
        [](const JYWResponse &) {});
}

void AddPrizeAddressViewController::showPointForDetailView()
{
    // Stops a second popup while one is up. The QPointer becomes null when the popup is destroyed,
    // which allows a new one.
    if (m_popup)
        return;
    auto *popup = new PointsForDetailView;
    popup->setDelegate(this);
    popup->setGoodsModel(m_goodsModel);
    popup->setType(PointsForDetailView::kFromAddressForm);
    m_popup = popup;
    popup->exchangeAndOnlyShowResult();
}

void AddPrizeAddressViewController::PointsForDetailViewDidBackButton(PointsForDetailView *)
{
    // The depth passed depends on whether the form came from the chooser.
    PrizeDetailsViewController::returnBelowPrizeDetails(
        this, type() == TypePrizeFromChooser ? kFallbackDepthFromChooser : kFallbackDepthFirst);
}

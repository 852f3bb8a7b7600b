#include "rewards/prize/AddPrizeAddressViewController.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeAddressNotice.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "ui/AnswerCheck.h"
#include "ui/LoadingOverlay.h"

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
    if (addressModel().hasUsableId()) {
        makeDefault();
        return;
    }
    // Saved, but the answer did not say under which id: an id is never made
    // up, since the default decides where the prize ships. The list names
    // the new address; without it nothing is exchanged.
    readSavedAddress([this](bool) {
        if (addressModel().hasUsableId())
            makeDefault();
        else
            LoadingOverlay::showError(addressUnconfirmedText());
    });
}

void AddPrizeAddressViewController::makeDefault()
{
    // The prize ships to the server's default address: the new one first,
    // whether it is the user's first or one more.
    QJsonObject params = getParams();
    params.insert(QStringLiteral("addressId"), addressModel().addressId);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("user/defaultAddress"), params,
        [this](const JYWResponse &response) {
            if (AnswerCheck::acceptOrShowDes(response))
                showPointForDetailView();
        },
        {}, [this](const auto &done) { readSavedAddress(done); });
}

bool AddPrizeAddressViewController::takeConfirmTap()
{
    // A tap while the exchange's popup is up does nothing.
    if (m_popup)
        return true;
    if (!m_exchanged)
        return false;
    // One prize, one exchange: after its result "完成" only leads back.
    leaveBelowPrizeDetails();
    return true;
}

void AddPrizeAddressViewController::showPointForDetailView()
{
    if (m_popup || m_exchanged)
        return;
    auto *popup = new PointsForDetailView;
    popup->setDelegate(this);
    popup->setOwner(this);
    popup->setGoodsModel(m_goodsModel);
    popup->setType(PointsForDetailView::kFromAddressForm);
    m_popup = popup;
    m_exchanged = popup->exchangeAndOnlyShowResult();
}

void AddPrizeAddressViewController::PointsForDetailViewDidBackButton(PointsForDetailView *)
{
    leaveBelowPrizeDetails();
}

void AddPrizeAddressViewController::PointsForDetailViewDidCloseResult(PointsForDetailView *view)
{
    // A request that never left the device exchanged nothing: "完成" may try again.
    if (view->outcome() == PointsForDetailView::Outcome::NotSent)
        m_exchanged = false;
}

void AddPrizeAddressViewController::leaveBelowPrizeDetails()
{
    PrizeDetailsViewController::returnBelowPrizeDetails(
        this, type() == TypePrizeFromChooser ? kFallbackDepthFromChooser : kFallbackDepthFirst);
}

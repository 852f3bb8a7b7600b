#pragma once

#include "rewards/addresses/AddAddressViewController.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PointsForDetailViewDelegate.h"

#include <QPointer>


// The address form on a prize's road (types 3 and 4): the notice over the
// rows, and once the address is saved, the exchange of the prize instead of
// the way back to the address list. Both types (the user's first address,
// or one added from the prize's chooser) first make the new address the
// default: the exchange carries only the goods, and the server ships the
// prize to its default address. The default is asked for under the id the
// server gave the new address (in the save's answer, else found in the
// list); without one the customer is told and nothing is exchanged. Leaving the result returns to the screen
// the prize details were opened from; once the exchange has run (or may
// have), "完成" leads back the same way and never runs it again.
class AddPrizeAddressViewController : public AddAddressViewController, public PointsForDetailViewDelegate
{
    Q_OBJECT
public:
    // Told when the address was saved but the server named no id for it,
    // neither in its answer nor in the list: nothing is exchanged.
    static QString addressUnconfirmedText() { return QStringLiteral("收货地址未能确认，请稍后再试"); }

    explicit AddPrizeAddressViewController(QWidget *parent = nullptr);

    const GoodsModel &goodsModel() const { return m_goodsModel; }
    void setGoodsModel(const GoodsModel &goods) { m_goodsModel = goods; }

    // The exchange popup, while it is up.
    PointsForDetailView *popup() const { return m_popup; }
    // The exchange of this form has been started (and did not fail before
    // it left the device).
    bool hasExchanged() const { return m_exchanged; }

    void PointsForDetailViewDidBackButton(PointsForDetailView *view) override;
    void PointsForDetailViewDidCloseResult(PointsForDetailView *view) override;

protected:
    void getDataSuccessInfo() override;
    bool takeConfirmTap() override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    // Makes the saved address the default, then runs the exchange.
    void makeDefault();
    void showPointForDetailView();
    void leaveBelowPrizeDetails();

    GoodsModel m_goodsModel;
    QPointer<PointsForDetailView> m_popup;
    bool m_exchanged = false;
};

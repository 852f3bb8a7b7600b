#pragma once

#include "rewards/AddAddressViewController.h"
#include "rewards/GoodsModel.h"
#include "rewards/PointsForDetailView.h"
#include "rewards/PointsForDetailViewDelegate.h"

#include <QPointer>


// The address form on a prize's road (types 3 and 4): the notice over the
// rows, and once the address is saved, the exchange of the prize instead of
// the way back to the address list. Type 3 (the user's first address) runs
// it at once; type 4 (an address added from the prize's chooser) first makes
// the new address the default, where the server ships the prize. Leaving the
// result returns to the screen the prize details were opened from.
class AddPrizeAddressViewController : public AddAddressViewController, public PointsForDetailViewDelegate
{
    Q_OBJECT
public:
    explicit AddPrizeAddressViewController(QWidget *parent = nullptr);

    const GoodsModel &goodsModel() const { return m_goodsModel; }
    void setGoodsModel(const GoodsModel &goods) { m_goodsModel = goods; }

    // The exchange popup, while it is up.
    PointsForDetailView *popup() const { return m_popup; }

    void PointsForDetailViewDidBackButton(PointsForDetailView *view) override;

protected:
    void getDataSuccessInfo() override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    void showPointForDetailView();

    GoodsModel m_goodsModel;
    QPointer<PointsForDetailView> m_popup;
};

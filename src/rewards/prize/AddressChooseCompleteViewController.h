#pragma once

#include "rewards/addresses/AddressModel.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/SelectedAddressCell.h"
#include "rewards/prize/PointsForDetailViewDelegate.h"
#include "ui/BaseTableViewController.h"

#include <QPointer>

class BaseButton;

// Where a physical prize goes ("收货地址"): the user's default address, a
// row to choose another, and "完成", which runs the exchange; the server
// ships to its default address, so that is the address shown. The address
// follows the server's default on every appearance; when the server's list
// holds no default any more, the screen no longer offers "完成" on the old
// address but leads to the chooser. Once its exchange has run (or may
// have: its answer was lost), the screen never runs it again: "完成" then
// leads back past the prize details as the result would.
class AddressChooseCompleteViewController : public BaseTableViewController, public PointsForDetailViewDelegate
{
    Q_OBJECT
public:
    explicit AddressChooseCompleteViewController(QWidget *parent = nullptr);

    const AddressModel &addressModel() const { return m_addressModel; }
    void setAddressModel(const AddressModel &address);
    const GoodsModel &goodsModel() const { return m_goodsModel; }
    void setGoodsModel(const GoodsModel &goods) { m_goodsModel = goods; }

    // True while the shown address is the server's default as far as the
    // screen knows; false after a list answer without any default.
    bool isAddressCurrent() const { return m_current; }

    BaseButton *btn_Confirm() const { return m_confirm; }
    QWidget *footerView() const { return m_footer; }
    SelectedAddressCell *addressCell() const { return m_addressCell; }

    // "完成" (or, without a current default, the way to the chooser).
    void btn_ConfirmClick();
    // The exchange of this screen has been started (and did not fail before
    // it left the device).
    bool hasExchanged() const { return m_exchanged; }
    PointsForDetailView *popup() const { return m_popup; }

    void PointsForDetailViewDidBackButton(PointsForDetailView *view) override;
    void PointsForDetailViewDidCloseResult(PointsForDetailView *view) override;

signals:
    // An address-list answer arrived (whatever it held).
    void addressListAnswered();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    QWidget *viewForHeaderInSection(int section) override;
    double heightForHeaderInSection(int section) override;

private:
    void loadAddressList();
    void updateConfirm();
    void openChooser();

    AddressModel m_addressModel;
    GoodsModel m_goodsModel;
    bool m_hasAddress = false;
    bool m_current = true;
    bool m_exchanged = false;
    QPointer<SelectedAddressCell> m_addressCell;
    QWidget *m_footer = nullptr;
    BaseButton *m_confirm = nullptr;
    QPointer<PointsForDetailView> m_popup;
};

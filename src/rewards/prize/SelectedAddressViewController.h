#pragma once

#include "controls/NoInfoView.h"
#include "rewards/addresses/AddressListStates.h"
#include "rewards/addresses/AddressModel.h"
#include "rewards/mall/GoodsModel.h"
#include "ui/BaseTableViewController.h"

#include <QList>

#include <functional>
#include <memory>

// The prize's address chooser ("收货地址"): every address of the user in
// the server's order; a tapped one becomes the default on the server and
// the chooser goes back to the confirmation (when that answer is lost, the
// chooser stays and reads the list again). A list that did not come shows
// the failed state, never "no address". "添加" opens the address form
// for the prize, which saves the new address, makes it the default and runs
// the exchange itself.
class SelectedAddressViewController : public BaseTableViewController
{
    Q_OBJECT
public:
    explicit SelectedAddressViewController(QWidget *parent = nullptr);

    const GoodsModel &goodsModel() const { return m_goodsModel; }
    void setGoodsModel(const GoodsModel &goods) { m_goodsModel = goods; }

    const QList<AddressModel> &addressModels() const { return m_addressModels; }
    NoInfoView *noView() const { return m_states ? m_states->noView() : nullptr; }
    NoInfoView *failedView() const { return m_states ? m_states->failedView() : nullptr; }

    // "添加" in the bar.
    void addAddress();

signals:
    void addressListAnswered();

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    void didSelectRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;

private:
    // Reads the list; `then` learns whether it came.
    void loadAddressList(std::function<void(bool)> then = {});

    GoodsModel m_goodsModel;
    QList<AddressModel> m_addressModels;
    std::unique_ptr<AddressListStates> m_states;
};

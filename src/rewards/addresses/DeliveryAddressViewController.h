#pragma once

#include "controls/NoInfoView.h"
#include "rewards/addresses/AddressListStates.h"
#include "rewards/addresses/AddressModel.h"
#include "rewards/addresses/EditAddressCell.h"
#include "ui/BaseTableViewController.h"

#include <QList>

#include <functional>
#include <memory>

// "收货地址": the user's delivery addresses, the default first. A row's
// marker makes its address the default (at once, before the server
// answers), its delete button asks first, its edit button opens the form
// on a copy of the address; "添加" opens an empty form while fewer than ten
// addresses are kept. The list is asked for again whenever the screen
// comes into view; a list that did not come shows the failed state (or keeps
// the rows shown), and "添加" then reads it again instead of opening a form
// it cannot count the addresses for. The default and the delete go on the one money path:
// when an answer is lost, the list is read again (under the blocking
// overlay) before another write can go. A delete that succeeded takes its
// row away at once, whether or not the list can be read again.
class DeliveryAddressViewController : public BaseTableViewController, public EditAddressCellDelegate
{
    Q_OBJECT
public:
    static constexpr int kMaxAddresses = 10;

    explicit DeliveryAddressViewController(QWidget *parent = nullptr);

    const QList<AddressModel> &addressModels() const { return m_addressModels; }
    NoInfoView *noView() const { return m_states ? m_states->noView() : nullptr; }
    NoInfoView *failedView() const { return m_states ? m_states->failedView() : nullptr; }
    QWidget *addItem() const { return rightBarButtonItem(); }
    // The row of an address after the last reload, or nullptr.
    EditAddressCell *addressCell(int row) const;

    // Asks for the list; `then` learns whether it came.
    void setupData(std::function<void(bool)> then = {});
    void addAddress();
    // Moves the default address to the top.
    void reorderModels();

    void editAddressCell(EditAddressCell *cell, bool didSelectedDefaultClick) override;
    void editAddressCellDidDeletedClick(EditAddressCell *cell) override;
    void editAddressCellDidEditClick(EditAddressCell *cell) override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;
    int numberOfRowsInSection(int section) override;
    QWidget *cellForRowAtIndexPath(int section, int row) override;
    int heightForRowAtIndexPath(int section, int row) override;
    double heightForHeaderInSection(int section) override;

private:
    void setupNav();
    void setupUI();
    void showRows();
    int rowOf(const EditAddressCell *cell) const;
    void deleteAddress(const QJsonValue &addressId);
    void reloadAfterDelete(std::function<void(bool)> then = {});

    QList<AddressModel> m_addressModels;
    std::unique_ptr<AddressListStates> m_states;
    // Counts every change of the rows, so an answer can tell whether the
    // rows it would restore are still the ones on screen.
    quint64 m_rowsVersion = 0;
};

#include "rewards/addresses/DeliveryAddressViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MerchantInfoRefresh.h"
#include "net/ParamsExtension.h"
#include "rewards/addresses/AddAddressViewController.h"
#include "rewards/RewardsScreens.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/LoadingOverlay.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"
#include "ui/UIBarButtonItem.h"
#include "ui/Window.h"

#include <QJsonArray>

namespace {
// The empty state leaves the bars and the bottom of the screen free.
constexpr int kNoViewInset = 114;
constexpr double kNoHeader = 0.01;
} // namespace

DeliveryAddressViewController::DeliveryAddressViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("DeliveryAddressViewController"));
}

void DeliveryAddressViewController::viewDidLoad()
{
    setupNav();
    BaseTableViewController::viewDidLoad();
    setupUI();
}

void DeliveryAddressViewController::setupNav()
{
    setTitle(QStringLiteral("收货地址"));
    NoHighlitedButton *add = UIBarButtonItem::initWithTitle(QStringLiteral("添加"), QString(), this, [this] { addAddress(); });
    add->setObjectName(QStringLiteral("addItem"));
    setRightBarButtonItem(add);
}

void DeliveryAddressViewController::setupUI()
{
    m_states = std::make_unique<AddressListStates>(this, [this] { setupData(); });
    m_states->setGeometry(QRect(0, 0, width(), Window::phoneSize().height() - kNoViewInset));
}

void DeliveryAddressViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    if (m_states)
        m_states->setGeometry(QRect(0, 0, width(), Window::phoneSize().height() - kNoViewInset));
}

void DeliveryAddressViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Back from the form too: the server's list is the one to show.
    setupData();
}

void DeliveryAddressViewController::setupData(std::function<void(bool)> then)
{
    if (!m_states) {
        if (then)
            then(false);
        return;
    }
    m_states->read(
        this, [this] { return m_addressModels.isEmpty(); },
        [this](const QList<AddressModel> &addresses) {
            m_addressModels = addresses;
            reorderModels();
        },
        std::move(then));
}

void DeliveryAddressViewController::reorderModels()
{
    for (qsizetype i = 1; i < m_addressModels.size(); ++i) {
        if (m_addressModels.at(i).isDefaultAddress())
            m_addressModels.swapItemsAt(0, i);
    }
    showRows();
}

void DeliveryAddressViewController::showRows()
{
    ++m_rowsVersion;
    reloadData();
    if (m_states)
        m_states->update(m_addressModels.isEmpty());
}

int DeliveryAddressViewController::numberOfRowsInSection(int)
{
    return int(m_addressModels.size());
}

QWidget *DeliveryAddressViewController::cellForRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= m_addressModels.size())
        return nullptr;
    auto *cell = new EditAddressCell;
    cell->setAddressModel(m_addressModels.at(row));
    cell->setDelegate(this);
    return cell;
}

int DeliveryAddressViewController::heightForRowAtIndexPath(int, int)
{
    // As high as the wrapped address needs.
    return 0;
}

double DeliveryAddressViewController::heightForHeaderInSection(int)
{
    return kNoHeader;
}

EditAddressCell *DeliveryAddressViewController::addressCell(int row) const
{
    return qobject_cast<EditAddressCell *>(tableView()->cellForRow(0, row));
}

int DeliveryAddressViewController::rowOf(const EditAddressCell *cell) const
{
    for (int row = 0; row < tableView()->numberOfRows(0); ++row) {
        if (tableView()->cellForRow(0, row) == cell)
            return row < m_addressModels.size() ? row : -1;
    }
    return -1;
}

void DeliveryAddressViewController::addAddress()
{
    // Without the server's list the cap cannot be told: it is read again.
    if (!m_states || !m_states->hasLoaded()) {
        if (!JYWNetworkingHelp::isPending(this))
            setupData();
        return;
    }
    if (m_addressModels.size() >= kMaxAddresses) {
        LoadingOverlay::showError(QStringLiteral("地址已到上限,\n请删除地址再重新添加！"));
        return;
    }
    CommonHelp::pushRegistered<AddAddressViewController>(
        this, CommonHelp::kClassNames, RewardsScreens::kAddAddressViewController,
        [](AddAddressViewController *form) { form->setType(AddAddressViewController::TypeAdd); });
}

void DeliveryAddressViewController::editAddressCell(EditAddressCell *cell, bool)
{
    const int row = rowOf(cell);
    // One write at a time: the rows do not move for a tap that sends nothing.
    if (row < 0 || JYWNetworkingHelp::isPending(this))
        return;
    const QList<AddressModel> before = m_addressModels;
    for (AddressModel &address : m_addressModels)
        address.defaultAddress = false;
    m_addressModels[row].defaultAddress = true;
    QJsonObject params = getParams();
    if (m_addressModels.at(row).hasAddressId())
        params.insert(QStringLiteral("addressId"), m_addressModels.at(row).addressId);
    // The new default goes to the top at once; the server's answer follows.
    reorderModels();
    const quint64 shown = m_rowsVersion;
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("user/defaultAddress"), params,
        [](const JYWResponse &response) {
            if (AnswerCheck::acceptOrShowDes(response))
                LoadingOverlay::showInfo(QStringLiteral("操作成功"));
        },
        [this, before, shown](const JYWResponse &response) {
            // Lost on the way: the list read again says which default holds.
            if (JYWNetworkingHelp::failureOf(response) == JYWNetworkingHelp::Failure::Lost)
                return;
            // Refused: the old default comes back, unless newer rows are shown.
            if (m_rowsVersion != shown)
                return;
            m_addressModels = before;
            showRows();
        },
        [this](const auto &done) { setupData(done); });
}

void DeliveryAddressViewController::editAddressCellDidDeletedClick(EditAddressCell *cell)
{
    const int row = rowOf(cell);
    if (row < 0)
        return;
    // The address asked about is the one deleted, whatever reloads meanwhile.
    const QJsonValue addressId = m_addressModels.at(row).addressId;
    AlertController::alertShowWithTarget(this, QStringLiteral("提醒"), QStringLiteral("确定删除该地址吗？"),
                                         QStringLiteral("取消"), {}, QStringLiteral("确定"),
                                         [this, addressId] { deleteAddress(addressId); });
}

void DeliveryAddressViewController::deleteAddress(const QJsonValue &addressId)
{
    QJsonObject params = getParams();
    if (!addressId.isUndefined() && !addressId.isNull())
        params.insert(QStringLiteral("addressId"), addressId);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("user/deleteAddress"), params,
        [this, addressId](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // Deleted: the row goes at once, so a list that cannot be read
            // again never shows it back.
            const auto deleted = [&addressId](const AddressModel &address) {
                return address.hasAddressId() && address.addressId == addressId;
            };
            if (m_addressModels.removeIf(deleted) > 0)
                showRows();
            reloadAfterDelete();
        },
        {},
        // Gone or not, the server knows: read again as after a delete.
        [this](const auto &done) { reloadAfterDelete(done); });
}

void DeliveryAddressViewController::reloadAfterDelete(std::function<void(bool)> then)
{
    // The list is asked again whether or not the merchant record comes.
    MerchantInfoRefresh::fromApplicationServer(this, [this, then](bool) { setupData(then); });
}

void DeliveryAddressViewController::editAddressCellDidEditClick(EditAddressCell *cell)
{
    const int row = rowOf(cell);
    if (row < 0)
        return;
    CommonHelp::pushRegistered<AddAddressViewController>(
        this, CommonHelp::kClassNames, RewardsScreens::kAddAddressViewController, [this, row](AddAddressViewController *form) {
            form->setType(AddAddressViewController::TypeEdit);
            // A copy: what the form holds unsaved never shows in the list.
            form->setAddressModel(m_addressModels.at(row));
        });
}

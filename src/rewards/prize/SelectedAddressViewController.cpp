/*
 * Lists the user's addresses so one can be chosen for a prize, and reads them again each time the
 * screen appears. Tapping a row sends it to the server as the new default and, once accepted, pops
 * back. "添加" opens the prize address form in its chooser mode, carrying the goods.
 * AddressListStates owns the reading and its retry and covers the whole screen.
 */
#include "rewards/prize/SelectedAddressViewController.h"

#include "app/CommonHelp.h"
#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "rewards/prize/AddPrizeAddressViewController.h"
#include "rewards/RewardsScreens.h"
#include "rewards/prize/SelectedAddressCell.h"
#include "ui/AnswerCheck.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/UIBarButtonItem.h"
#include "ui/Window.h"

#include <QJsonArray>

namespace {
constexpr double kHeaderHeight = 0.01;
} // namespace

SelectedAddressViewController::SelectedAddressViewController(QWidget *parent)
    : BaseTableViewController(parent)
{
    setObjectName(QStringLiteral("SelectedAddressViewController"));
}

void SelectedAddressViewController::viewDidLoad()
{
    setTitle(QStringLiteral("收货地址"));
    setRightBarButtonItem(UIBarButtonItem::initWithInfoTitle(QStringLiteral("添加"), this, [this] { addAddress(); }));
    BaseTableViewController::viewDidLoad();
    // m_states exists only from here on. Its retry callback reads the list again, and it is sized
    // to the whole screen.
    m_states = std::make_unique<AddressListStates>(this, [this] { loadAddressList(); });
    m_states->setGeometry(rect());
}

void SelectedAddressViewController::resizeEvent(QResizeEvent *event)
{
    BaseTableViewController::resizeEvent(event);
    // A resize can arrive before viewDidLoad has created m_states.
    if (m_states)
        m_states->setGeometry(rect());
}

void SelectedAddressViewController::viewWillAppear(bool animated)
{
    BaseTableViewController::viewWillAppear(animated);
    // Reading on every appearance means an address added in the form shows up on return.
    loadAddressList();
}

void SelectedAddressViewController::loadAddressList(std::function<void(bool)> then)
{
    // Before viewDidLoad there is nothing to read with, so the callback is answered with false at
    // once.
    if (!m_states) {
        if (then)
            then(false);
        return;
    }
    // The first callback reports whether no addresses are held yet.
    m_states->read(
        this, [this] { return m_addressModels.isEmpty(); },
        [this](const QList<AddressModel> &addresses) {
            // In the server's order: the chooser does not move the default up.
            m_addressModels = addresses;
            reloadData();
        },
        [this, then](bool came) {
            // The signal fires whether or not the list came. then receives that outcome.
            emit addressListAnswered();
            if (then)
                then(came);
        });
}

void SelectedAddressViewController::addAddress()
{
    CommonHelp::pushRegistered<AddPrizeAddressViewController>(
        this, CommonHelp::kClassNames, RewardsScreens::kAddPrizeAddressViewController, [this](AddPrizeAddressViewController *form) {
            form->setType(AddAddressViewController::TypePrizeFromChooser);
            form->setGoodsModel(m_goodsModel);
        });
}

int SelectedAddressViewController::numberOfRowsInSection(int)
{
    return int(m_addressModels.size());
}

QWidget *SelectedAddressViewController::cellForRowAtIndexPath(int, int row)
{
    // A row outside the list gets no cell.
    if (row < 0 || row >= m_addressModels.size())
        return nullptr;
    auto *cell = new SelectedAddressCell;
    cell->setAddressModel(m_addressModels.at(row));
    return cell;
}

int SelectedAddressViewController::heightForRowAtIndexPath(int, int row)
{
    if (row < 0 || row >= m_addressModels.size())
        return 0;
    // The screen's own width is used once it is laid out. Before that it is 0, so the phone width
    // is used instead.
    return SelectedAddressCell::heightFor(m_addressModels.at(row), width() > 0 ? width() : Window::phoneSize().width());
}

double SelectedAddressViewController::heightForHeaderInSection(int)
{
    return kHeaderHeight;
}

void SelectedAddressViewController::didSelectRowAtIndexPath(int, int row)
{
    // Taps are ignored while a request from this screen is still pending.
    if (row < 0 || row >= m_addressModels.size() || JYWNetworkingHelp::isPending(this))
        return;
    // Before sending, the local models mark only the tapped row as default.
    for (AddressModel &address : m_addressModels)
        address.defaultAddress = false;
    m_addressModels[row].defaultAddress = true;
    QJsonObject params = getParams();
    params.insert(QStringLiteral("addressId"), m_addressModels.at(row).addressId);
    JYWNetworkingHelp::executeMoneyUrl(
        JYWNetworkingHelp::Server::Application, this, QStringLiteral("user/defaultAddress"), params,
        [this](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response))
                return;
            // The chooser pops only while it is still the top screen.
            reloadData();
            NavigationStack *stack = navigationController();
            if (stack && stack->topViewController() == this)
                stack->popViewControllerAnimated(true);
        },
        {},
        // Lost on the way: the chooser stays and shows the server's list
        // again, its default included, before another row can be sent.
        [this](const auto &done) { loadAddressList(done); });
}

#pragma once

// The road of a prize to the exchange and draw popup, shared by the tests of
// the prize's address screens and of the popup: the prize details over an
// opener (the user's addresses answered as the test says), the confirmation
// of the default address, the form of a first address or of one added from
// the chooser, filled in, and the popup on the window.

#include "rewards/RewardsTestKit.h"

#include "rewards/prize/AddPrizeAddressViewController.h"
#include "rewards/prize/AddressChooseCompleteViewController.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/prize/SelectedAddressViewController.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>

namespace RewardsTestKit {

using namespace Qt::StringLiterals;

// The popup on the window, once it is up.
inline PointsForDetailView *popup()
{
    PointsForDetailView *found = nullptr;
    (void)QTest::qWaitFor([&] {
        found = Window::keyWindow()->findChild<PointsForDetailView *>();
        return found && !SheetHost::isHiding(found);
    }, 5000);
    return found;
}

// The popup shows a result, slid into place.
inline bool waitForResult(PointsForDetailView *view)
{
    return QTest::qWaitFor([&] { return view->outcome() != PointsForDetailView::Outcome::None
                                         && view->contentLeft() == -view->width(); }, 5000);
}

// A tap on the dimmed background above the popup's panel, once the
// background is what lies there (no message or overlay over it).
inline bool tapBeside(PointsForDetailView *view)
{
    const QPoint at(100, 100);
    QWidget *window = Window::keyWindow();
    if (!QTest::qWaitFor([&] {
            QWidget *target = window->childAt(at);
            return target && (target == view || view->isAncestorOf(target));
        }, 5000))
        return false;
    return UserMoves::tapAt(window, at);
}

// Takes away the popups a test left on the window.
inline void takePopupsAway()
{
    if (Window *window = Window::keyWindow())
        qDeleteAll(window->findChildren<PointsForDetailView *>());
    clearScreen();
}

// A test class takes the road as a base: its sandbox, the stack in the
// window and the opener below the prize details are the road's.
class PrizeRoad
{
protected:
    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;

    static QJsonObject address(int id, const QString &name, const QJsonValue &isDefault)
    {
        return {{u"addressId"_s, id}, {u"name"_s, name}, {u"phone"_s, u"13812345678"_s},
                {u"addressProvince"_s, u"广东省"_s}, {u"addressCity"_s, u"深圳市"_s}, {u"addressArea"_s, u"南山区"_s},
                {u"addressStreet"_s, u"粤海街道"_s}, {u"addressDetail"_s, u"科技园8栋"_s}, {u"default"_s, isDefault}};
    }

    static SandboxOverride addressList(const QJsonArray &list)
    {
        return SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, list}});
    }

    // The prize details of a goods item (a physical exchange one unless
    // said), over the opener.
    PrizeDetailsViewController *openDetails(const SandboxOverride &addresses,
                                            const GoodsModel &shown = goods(101, GoodsModel::kPhysical,
                                                                            GoodsModel::kExchange, 200,
                                                                            GoodsModel::kRunning, u"马克杯"_s))
    {
        m_sandbox->clearOverrides();
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, addresses);
        signInWithPoints(1280);
        m_nav = stackWithOpener(&m_opener);
        m_sandbox->clearRequests();
        PrizeDetailsViewController *details = RewardsScreens::openPrizeDetails(m_opener, shown);
        if (!details || !settle(m_nav, 2))
            return nullptr;
        // The default address is looked up as the details load.
        if (!waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1) || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return details;
    }

    // Confirms the prize in the details' popup; the address screens follow.
    bool confirmPhysical(PrizeDetailsViewController *details)
    {
        tap(details->btn_Confirm());
        PointsForDetailView *popup = nullptr;
        if (!QTest::qWaitFor([&] { return (popup = Window::keyWindow()->findChild<PointsForDetailView *>()); }, 5000))
            return false;
        tap(popup->btn_Immediately());
        // The popup fades away as the address screen comes.
        return settle(m_nav, 3) && QTest::qWaitFor([] { return !Window::keyWindow()->findChild<PointsForDetailView *>(); }, 5000);
    }

    // The prize's address confirmation, over the details of a prize whose
    // user has a default address.
    AddressChooseCompleteViewController *openConfirmation()
    {
        PrizeDetailsViewController *details = openDetails(addressList({address(3, u"王五"_s, 1)}));
        if (!details || !confirmPhysical(details))
            return nullptr;
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        return confirm && UserMoves::waitForNetworkQuiet() ? confirm : nullptr;
    }

    // The prize's address form filled in: for a first address (from the
    // details) or added from the chooser.
    AddPrizeAddressViewController *openFilledForm(bool fromChooser)
    {
        PrizeDetailsViewController *details =
            openDetails(addressList(fromChooser ? QJsonArray{address(3, u"王五"_s, 1)} : QJsonArray{}));
        if (!details || !confirmPhysical(details))
            return nullptr;
        if (fromChooser) {
            auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
            if (!confirm || !QTest::qWaitFor([&] { return confirm->tableView()->cellForRow(0, 1) != nullptr; }, 5000))
                return nullptr;
            QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
            auto *chooser = settle(m_nav, 4) ? qobject_cast<SelectedAddressViewController *>(m_nav->topViewController())
                                             : nullptr;
            if (!chooser || !UserMoves::waitForNetworkQuiet())
                return nullptr;
            chooser->addAddress();
            if (!settle(m_nav, 5))
                return nullptr;
        }
        auto *form = qobject_cast<AddPrizeAddressViewController *>(m_nav->topViewController());
        if (!form || !AddressTestKit::areasRead(form) || !AddressTestKit::fill(form, {}))
            return nullptr;
        return form;
    }
};

} // namespace RewardsTestKit

/*
 * Shows, where a screen of the address list has no rows, either the no-address view or the failed
 * view, and drives both from a read through AddressList. read() marks the states as reading, hands
 * a list that came to the caller's `came`, then records whether it came. update() turns the three
 * flags and the screen's emptiness into at most one visible view.
 */
#include "rewards/addresses/AddressListStates.h"

#include "rewards/addresses/AddressList.h"

namespace {
// "没有收货地址哦~~"
constexpr int kNoAddressType = 2;
} // namespace

AddressListStates::AddressListStates(QWidget *screen, std::function<void()> retry)
    : m_noView(NoInfoView::viewFromXibWithNoDataType(kNoAddressType, screen))
    , m_failedView(NoInfoView::failedView(std::move(retry), screen))
{
    m_noView->setObjectName(QStringLiteral("noView"));
    m_noView->hide();
    m_failedView->hide();
}

void AddressListStates::setGeometry(const QRect &area)
{
    for (NoInfoView *view : {m_noView.data(), m_failedView.data()}) {
        if (view)
            view->setGeometry(area);
    }
}

void AddressListStates::read(QObject *context, std::function<bool()> empty,
                             std::function<void(const QList<AddressModel> &)> came, std::function<void(bool)> then)
{
    // Marked as reading before the request goes out, so both views hide while the read is in
    // flight, even over an empty screen.
    reading(empty());
    // The screen is the context and owns these states: no answer reaches
    // them once it is gone.
    AddressList::read(context, [this, empty, came, then](const std::optional<QList<AddressModel>> &addresses) {
        // A list that did not come leaves the rows as they were.
        if (addresses)
            came(*addresses);
        // empty() is asked again only after came() replaced the rows, so the state follows what
        // the screen shows now; a failed read over kept rows shows neither view.
        answered(addresses.has_value(), empty());
        if (then)
            then(addresses.has_value());
    });
}

void AddressListStates::reading(bool empty)
{
    m_reading = true;
    update(empty);
}

void AddressListStates::answered(bool came, bool empty)
{
    m_reading = false;
    m_failed = !came;
    // Never goes back to false: once any list came, a later empty answer shows the no-address view
    // rather than nothing.
    m_loaded = m_loaded || came;
    update(empty);
}

void AddressListStates::update(bool empty)
{
    NoInfoView *shown = nullptr;
    // Only an empty screen that is not reading shows a view, and failure wins over loaded. For
    // example, empty, not reading, not failed and loaded gives the no-address view; the same
    // before any list came gives none.
    if (empty && !m_reading)
        shown = m_failed ? m_failedView.data() : (m_loaded ? m_noView.data() : nullptr);
    for (NoInfoView *view : {m_noView.data(), m_failedView.data()}) {
        if (view)
            view->setVisible(view == shown);
    }
    // Raised so the chosen view sits above its siblings on the screen.
    if (shown)
        shown->raise();
}

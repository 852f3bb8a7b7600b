#pragma once

#include "controls/NoInfoView.h"
#include "rewards/addresses/AddressModel.h"

#include <QList>
#include <QPointer>
#include <QRect>

#include <functional>

// What a screen of the address list shows where no row is, as a paged list
// does: nothing while the list is being read, "没有收货地址哦~~" once it came
// without any address, and the failed state ("重新加载", which reads it
// again) when it did not come. Rows once shown stay over a failed read, and
// then neither state shows.
class AddressListStates
{
public:
    // The two views are made on the screen, hidden; `retry` reads the list again.
    AddressListStates(QWidget *screen, std::function<void()> retry);

    NoInfoView *noView() const { return m_noView; }
    NoInfoView *failedView() const { return m_failedView; }
    void setGeometry(const QRect &area);

    // Reads the list for its screen (AddressList), the states following the
    // read: `came` shows the addresses that came, `empty` tells whether the
    // screen shows no row, `then` runs after either end and learns whether
    // the list came.
    void read(QObject *context, std::function<bool()> empty, std::function<void(const QList<AddressModel> &)> came,
              std::function<void(bool came)> then = {});

    // The rows changed otherwise (an optimistic move, a restore).
    void update(bool empty);

    // A list has come at least once: the rows shown are the server's.
    bool hasLoaded() const { return m_loaded; }

private:
    // A read of the list went out.
    void reading(bool empty);
    // The read ended: the list came (its rows are shown now) or it did not.
    void answered(bool came, bool empty);

    QPointer<NoInfoView> m_noView;
    QPointer<NoInfoView> m_failedView;
    bool m_reading = false;
    bool m_loaded = false;
    bool m_failed = false;
};

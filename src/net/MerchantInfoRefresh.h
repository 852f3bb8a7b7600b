#pragma once

#include <QObject>
#include <functional>

// After the customer screens change the user's data (an address saved or
// deleted, points spent or earned, money borrowed) they ask the application
// server for the merchant record again ("merchant/getMerchantInfo" with
// version -1) and hand the answer to UserDataHelp::updateUserInfo, which
// rewrites the cached record (points included) and the message badge.
// The merchant's own screens ask the merchant server instead.
namespace MerchantInfoRefresh {

// Sends the request for the context (no answer reaches a context that is
// gone). `then` runs once with true after a clean answer was stored, or with
// false when the request failed or answered with a "des" (shown by the
// status rules as usual); a caller whose next step must not wait for the
// record goes on either way.
void fromApplicationServer(QObject *context, std::function<void(bool refreshed)> then = {});

} // namespace MerchantInfoRefresh

#include "net/MerchantInfoRefresh.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"

namespace MerchantInfoRefresh {

void fromApplicationServer(QObject *context, std::function<void(bool refreshed)> then)
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("version"), -1);
    // An answer with a "des" runs the failure block first, and only a status
    // that passes to success runs the other one after it: `then` hears of it
    // once, from the failure block.
    JYWNetworkingHelp::executeUrl(
        context, QStringLiteral("merchant/getMerchantInfo"), params,
        [then](const JYWResponse &response) {
            if (!response.isCleanSuccess())
                return;
            UserDataHelp::updateUserInfo(response);
            if (then)
                then(true);
        },
        [then](const JYWResponse &) {
            if (then)
                then(false);
        });
}

} // namespace MerchantInfoRefresh

#include "net/MerchantInfoRefresh.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "net/UserDataHelp.h"

#include <memory>

namespace MerchantInfoRefresh {

void fromApplicationServer(QObject *context, std::function<void(bool refreshed)> then)
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("version"), -1);
    // An answer with a "des" runs the failure block first, and a status
    // that passes to success runs the other one after it: `then` hears of
    // it once, from the first.
    auto told = std::make_shared<bool>(false);
    auto tell = [then, told](bool refreshed) {
        if (*told)
            return;
        *told = true;
        if (then)
            then(refreshed);
    };
    JYWNetworkingHelp::executeUrl(
        context, QStringLiteral("merchant/getMerchantInfo"), params,
        [tell](const JYWResponse &response) {
            const bool clean = response.isCleanSuccess();
            if (clean)
                UserDataHelp::updateUserInfo(response);
            tell(clean);
        },
        [tell](const JYWResponse &) { tell(false); });
}

} // namespace MerchantInfoRefresh

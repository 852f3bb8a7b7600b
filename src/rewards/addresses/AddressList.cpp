#include "rewards/addresses/AddressList.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"

#include <memory>

namespace AddressList {

void read(QObject *context, std::function<void(std::optional<QList<AddressModel>> addresses)> then)
{
    // A refusal whose status passes on runs the failure block first and the
    // other one after it: `then` hears of it once, from the first.
    auto told = std::make_shared<bool>(false);
    auto tell = [then = std::move(then), told](std::optional<QList<AddressModel>> addresses) {
        if (*told)
            return;
        *told = true;
        if (then)
            then(std::move(addresses));
    };
    JYWNetworkingHelp::executeUrl(
        context, QStringLiteral("user/addressList"), getParams(),
        [tell](const JYWResponse &response) {
            if (!AnswerCheck::acceptOrShowDes(response)) {
                tell(std::nullopt);
                return;
            }
            tell(AddressModel::addressesOfAnswer(response.textDictionary()));
        },
        [tell](const JYWResponse &) { tell(std::nullopt); });
}

} // namespace AddressList

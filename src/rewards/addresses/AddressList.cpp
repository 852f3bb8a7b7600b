#include "rewards/addresses/AddressList.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"

namespace AddressList {

void read(QObject *context, std::function<void(std::optional<QList<AddressModel>> addresses)> then, Refusal refusal)
{
    JYWNetworkingHelp::executeUrl(
        context, QStringLiteral("user/addressList"), getParams(),
        [then, refusal](const JYWResponse &response) {
            const bool accepted = refusal == Refusal::Shown ? AnswerCheck::acceptOrShowDes(response)
                                                            : AnswerCheck::acceptQuietly(response);
            if (!accepted) {
                then(std::nullopt);
                return;
            }
            then(AddressModel::addressesOfAnswer(response.textDictionary()));
        },
        [then](const JYWResponse &response) {
            // A refusal whose status passes on is read by the block above.
            if (JYWNetworkingHelp::failureOf(response) != JYWNetworkingHelp::Failure::ReadBySuccess)
                then(std::nullopt);
        });
}

} // namespace AddressList

#include "rewards/addresses/AddressList.h"

#include "net/JYWNetworkingHelp.h"
#include "net/ParamsExtension.h"
#include "ui/AnswerCheck.h"
#include "util/RequestSerial.h"

#include <QObject>

namespace {

// The rounds of one screen's reads, kept on the screen itself (a child of
// it, so it goes with it): a read answered after a newer one went out is
// dropped, whichever comes first.
class ReadRounds : public QObject
{
    Q_OBJECT
public:
    explicit ReadRounds(QObject *context)
        : QObject(context)
    {
    }

    static ReadRounds *of(QObject *context)
    {
        auto *rounds = context->findChild<ReadRounds *>(QString(), Qt::FindDirectChildrenOnly);
        return rounds ? rounds : new ReadRounds(context);
    }

    RequestSerial serial;
};

} // namespace

namespace AddressList {

void read(QObject *context, std::function<void(std::optional<QList<AddressModel>> addresses)> then, Refusal refusal)
{
    // Only the newest read of a screen tells it what the server holds: an
    // older one answered late (the customer has chosen another default
    // meanwhile) would put back what was true before.
    ReadRounds *rounds = ReadRounds::of(context);
    const quint64 round = rounds->serial.next();
    const auto current = [rounds, round] { return rounds->serial.isCurrent(round); };
    JYWNetworkingHelp::executeUrl(
        context, QStringLiteral("user/addressList"), getParams(),
        [then, refusal, current](const JYWResponse &response) {
            if (!current())
                return;
            const bool accepted = refusal == Refusal::Shown ? AnswerCheck::acceptOrShowDes(response)
                                                            : AnswerCheck::acceptQuietly(response);
            if (!accepted) {
                then(std::nullopt);
                return;
            }
            then(AddressModel::addressesOfAnswer(response.textDictionary()));
        },
        [then, current](const JYWResponse &response) {
            // A refusal whose status passes on is read by the block above.
            if (current() && JYWNetworkingHelp::failureOf(response) != JYWNetworkingHelp::Failure::ReadBySuccess)
                then(std::nullopt);
        });
}

} // namespace AddressList

#include "AddressList.moc"

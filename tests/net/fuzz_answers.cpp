// Fuzz entry: arbitrary bytes as an answer text, through the envelope
// parser and into every record of the session. Any broken promise aborts,
// so the fuzzer reports it with the input.
#include "net/BaseModel.h"
#include "net/JYWResponse.h"
#include "net/JsonValueHelp.h"
#include "net/MerchantModel.h"
#include "net/UserAuthInfoModel.h"
#include "net/UserInfoModel.h"

#include <QByteArray>
#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void require(bool promise)
{
    if (!promise)
        std::abort();
}

void fillRecords(const QJsonObject &dictionary)
{
    const auto merchant = BaseModel::modelWithDictionary<MerchantModel>(dictionary);
    const QString shown = merchant.showPhone();
    require(merchant.phone.size() < 4 || shown == merchant.phone.left(3) + QStringLiteral("****") + merchant.phone.right(4));

    const auto user = UserInfoModel::userInfoWithDictionary(dictionary);
    (void)user.showPhone();

    const auto auth = BaseModel::modelWithDictionary<UserAuthInfoModel>(dictionary);
    require(auth.getLegalPersonStatus() >= 0 && auth.getStoreStatus() >= 0);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);

    const JYWResponse answer = JYWResponse::fromAnswer(text);
    require(answer.text() == text);
    require(!answer.statusDes().isNull());
    require(answer.hasTextDictionary() || (answer.textDictionary().isEmpty() && answer.statusDes().isEmpty()));
    require(!answer.description().isEmpty());

    const JYWResponse failure = JYWResponse::fromFailure(text, JYWResponse::ErrorTimedOut, QStringLiteral("time-out"));
    require(failure.status() == -1 && failure.hasError());
    require(failure.header().isEmpty() && failure.body().isEmpty() && failure.message().isNull());

    const QJsonObject dictionary = answer.textDictionary();
    fillRecords(dictionary);
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QJsonValue value = it.value();
        (void)JsonValueHelp::integerValue(value);
        (void)JsonValueHelp::doubleValue(value);
        (void)JsonValueHelp::boolValue(value);
        (void)JsonValueHelp::textValue(value);
        if (value.isObject())
            fillRecords(value.toObject());
        if (value.isArray()) {
            const QJsonArray array = value.toArray();
            for (const QJsonValue &element : array) {
                if (element.isObject())
                    fillRecords(element.toObject());
            }
        }
    }
    return 0;
}

// Fuzz entry: arbitrary bytes as an answer text, through the envelope
// parser, into every record of the session, and saved as a signed-in
// session the way a sign-in answer is. Any broken promise aborts, so the
// fuzzer reports it with the input.
#include "net/BaseModel.h"
#include "net/JYWResponse.h"
#include "net/JsonValueHelp.h"
#include "net/MerchantModel.h"
#include "net/UserAuthInfoModel.h"
#include "net/UserDataHelp.h"
#include "net/UserInfoModel.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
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

// The session is kept in the user defaults: they go to a folder of the
// fuzzer's own, never to the developer's.
void useOwnDefaults()
{
    // In memory where the system offers it: every save is written through.
    static QTemporaryDir home(QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm/chenghe-fuzz-XXXXXX")
                                                                                 : QDir::tempPath() + QStringLiteral("/chenghe-fuzz-XXXXXX"));
    static const bool done = [] {
        qputenv("XDG_CONFIG_HOME", home.path().toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("chenghe-fuzz"));
        QCoreApplication::setApplicationName(QStringLiteral("fuzz_answers"));
        return true;
    }();
    (void)done;
}

// A sign-in answer saved as the session: either a whole session comes back
// or none, and signing out leaves none.
void saveSession(const JYWResponse &answer)
{
    UserDataHelp::saveUserData(answer);
    const QJsonObject dictionary = answer.textDictionary();
    if (UserDataHelp::isLogin()) {
        require(!UserDataHelp::getUserId().isUndefined() && !UserDataHelp::getToken().isNull());
        const QJsonValue token = dictionary.value(QLatin1String("token"));
        require(!token.isString() || UserDataHelp::getToken() == token.toString());
    }
    (void)UserDataHelp::getMerchantInfo();
    (void)UserDataHelp::getUserPhone();
    (void)UserDataHelp::getMerchantImageUrl();
    (void)UserDataHelp::isSubMerchant();
    UserDataHelp::loginout();
    require(!UserDataHelp::isLogin());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    useOwnDefaults();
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

    require(answer.statusDes().size() <= JYWResponse::kMaxShownTextLength);
    require(answer.message().size() <= JYWResponse::kMaxShownTextLength);

    const QJsonObject dictionary = answer.textDictionary();
    fillRecords(dictionary);
    saveSession(answer);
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

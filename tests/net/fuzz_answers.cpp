// Fuzz entry: arbitrary bytes as an answer text, through the envelope
// parser, into every record of the session and of the money screens (bill,
// card, pay method), through the wallet's amount and gateway rules, and saved
// as a signed-in session the way a sign-in answer is; then through the
// customer's readers (fuzz_customer.cpp). Any broken promise aborts, so the
// fuzzer reports it with the input.
#include "fuzz_customer.h"
#include "money/WalletTransferRules.h"
#include "net/BankCardModel.h"
#include "net/BaseModel.h"
#include "net/BillModel.h"
#include "net/JYWResponse.h"
#include "net/JsonValueHelp.h"
#include "net/MerchantModel.h"
#include "net/PayModel.h"
#include "net/URLHelp.h"
#include "net/UserAuthInfoModel.h"
#include "net/UserDataHelp.h"
#include "net/UserInfoModel.h"
#include "util/MoneyHelp.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QJsonArray>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <cstdlib>
#include <limits>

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

    // A bill: its amounts are exact fen, shown as yuan that read back to them.
    const BillModel bill = BillModel::billWithDictionary(dictionary);
    require(MoneyHelp::fenFromYuanText(bill.moneyText().remove(u'-')) == (bill.money < 0 ? -bill.money : bill.money)
            || bill.money == std::numeric_limits<qint64>::min());
    (void)bill.moneyDisplayText();
    (void)bill.refundMoneyText();
    (void)bill.cellHeight();
    (void)bill.installCellHeight();

    // A card is never shown by more than its last four characters.
    const BankCardModel card = BankCardModel::bankCardWithDictionary(dictionary);
    require(card.cardTail().size() <= 4);
    require(card.displayName().endsWith(card.cardTail() + u')'));

    const auto pay = BaseModel::modelWithDictionary<PayModel>(dictionary);
    (void)pay.isChoose();
}

// The amount rules of the top-up and the withdrawal: an accepted amount is
// exact, positive, within its bounds and has no notice; a refused one has one.
void checkAmounts(const QString &typed, const QJsonObject &dictionary)
{
    const WalletTransferRules::AmountCheck topUp = WalletTransferRules::checkTopUpAmount(typed);
    require(topUp.accepted() == topUp.notice.isEmpty());
    if (topUp.accepted()) {
        require(*topUp.fen >= WalletTransferRules::minimumTopUpFen);
        require(MoneyHelp::fenFromYuanText(typed) == topUp.fen);
    }
    const qint64 balance = MoneyHelp::fenFromValue(dictionary.value(QLatin1String("money"))).value_or(100000);
    const WalletTransferRules::AmountCheck withdraw = WalletTransferRules::checkWithdrawAmount(typed, balance);
    require(withdraw.accepted() == withdraw.notice.isEmpty());
    if (withdraw.accepted())
        require(*withdraw.fen > 0 && *withdraw.fen <= balance);
}

// The gateway's address rule is the servers' (https, http on loopback
// only), and its form body never carries a raw separator of its own.
void checkGateway(const QString &text, const QJsonObject &dictionary)
{
    const QUrl address(text, QUrl::StrictMode);
    const bool allowed = WalletTransferRules::gatewayNavigationAllowed(address);
    require(allowed == URLHelp::isServerAddress(address));
    if (allowed) {
        const QString scheme = address.scheme().toLower();
        require(scheme == QLatin1String("https") || (scheme == QLatin1String("http") && !address.host().isEmpty()));
    }
    const QByteArray body = WalletTransferRules::gatewayFormBody(dictionary.value(QLatin1String("info")));
    require(!body.contains(' ') && !body.startsWith('&') && !body.endsWith('&'));
    const QByteArray whole = WalletTransferRules::gatewayFormBody(dictionary);
    require(!whole.contains(' ') && !whole.contains("&&"));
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
    checkAmounts(text.left(64), dictionary);
    checkGateway(text.left(2048), dictionary);
    saveSession(answer);
    checkCustomerAnswers(bytes, text, answer);
    for (auto it = dictionary.begin(); it != dictionary.end(); ++it) {
        const QJsonValue value = it.value();
        (void)JsonValueHelp::integerValue(value);
        (void)JsonValueHelp::doubleValue(value);
        (void)JsonValueHelp::flagValue(value);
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

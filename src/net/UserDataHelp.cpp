#include "net/UserDataHelp.h"

#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ParamsExtension.h"

#include "platform/SettingsStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

namespace {

const QString kMerchantId = QStringLiteral("merchantId");
const QString kToken = QStringLiteral("token");
const QString kVersion = QStringLiteral("version");
const QString kMerchantInfo = QStringLiteral("merchantInfo");
const QString kMerchantImage = QStringLiteral("merchantImage");
const QString kUserPhone = QStringLiteral("userPhone");
const QString kSignedInPhone = QStringLiteral("signedInPhone");
const QString kMerchantType = QStringLiteral("merchantType");
const QString kCustomerServicePhone = QStringLiteral("customerServicePhone");
const QString kSecurityGestureCount = QStringLiteral("securityGestureCount");

// Writes go to the in-memory defaults at once and reach the file from the
// store's worker (platform/SettingsStore.h).
class Writer
{
public:
    void set(const QString &key, const QJsonValue &value)
    {
        if (value.isUndefined() || value.isNull()) {
            SettingsStore::remove(key);
            return;
        }
        // Wrapped in an array so that any JSON value (also a bare number or
        // text) round-trips with its type.
        const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        SettingsStore::setValue(key, QString::fromUtf8(json));
    }
    void remove(const QString &key) { SettingsStore::remove(key); }
};

QJsonObject withoutNulls(const QJsonObject &object)
{
    QJsonObject copy;
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isNull() && !it.value().isUndefined())
            copy.insert(it.key(), it.value());
    }
    return copy;
}

// A name or phone the screens can show: a text with something in it.
bool isShownText(const QJsonValue &value)
{
    return value.isString() && !value.toString().trimmed().isEmpty();
}

// The record as kept: the answer's, except where it cannot be read. A name or
// phone that is no text (a number, null, a record) or a blank one keeps the
// one kept for the same merchant, or is left out (the screens show it as
// unknown). Points are kept as they came, a null too (no points a screen can
// read); a record that leaves them out (as the merchant server's does)
// keeps the ones kept for the same merchant.
QJsonObject keptRecord(const QJsonObject &info, const QJsonObject &before)
{
    QJsonObject kept = withoutNulls(info);
    const QJsonValue id = info.value(QLatin1String("id"));
    const bool sameMerchant = (id.isDouble() || id.isString()) && before.value(QLatin1String("id")) == id;
    for (const QLatin1String key : {QLatin1String("name"), QLatin1String("phone")}) {
        if (isShownText(info.value(key)))
            continue;
        if (sameMerchant && isShownText(before.value(key)))
            kept.insert(key, before.value(key));
        else
            kept.remove(key);
    }
    const QLatin1String points("points");
    if (info.contains(points))
        kept.insert(points, info.value(points));
    else if (sameMerchant && before.contains(points))
        kept.insert(points, before.value(points));
    return kept;
}

// An id as the signed-in merchant's: both whole numbers (or texts of digits)
// of the same value. A record of no readable id, or of another merchant,
// is not the signed-in merchant's.
bool isSignedInMerchant(const QJsonValue &id)
{
    const QJsonValue signedIn = UserDataHelp::getUserId();
    return JsonValueHelp::isWholeNumber(id) && JsonValueHelp::isWholeNumber(signedIn)
        && JsonValueHelp::integerValue(id) == JsonValueHelp::integerValue(signedIn);
}

// Rewrites the cached record and the two values taken from it. Only the
// signed-in merchant's record with a phone that can be read replaces the
// kept phone, and nothing removes it; at sign-in a record short of that
// leaves the phone signed in with. The gesture lock is not filed under the
// kept phone (a record may mask it, or the server may change it) but under
// the sign-in phone, which no record moves.
void storeMerchantInfo(Writer &writer, const QJsonObject &info, const QString &signedInPhone = QString())
{
    const QJsonObject copy = keptRecord(info, UserDataHelp::getMerchantInfo());
    writer.set(kMerchantInfo, copy);
    writer.set(kMerchantImage, copy.value(QLatin1String("icon")));
    const QJsonValue phone = info.value(QLatin1String("phone"));
    if (isSignedInMerchant(info.value(QLatin1String("id"))) && isShownText(phone))
        writer.set(kUserPhone, phone);
    else if (!signedInPhone.isEmpty())
        writer.set(kUserPhone, signedInPhone);
}

} // namespace

UserDataEvents *UserDataHelp::events()
{
    static UserDataEvents *instance = new UserDataEvents; // lives for the process
    return instance;
}

QJsonValue UserDataHelp::value(const QString &key)
{
    const QVariant stored = SettingsStore::value(key);
    if (!stored.isValid())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonDocument doc = QJsonDocument::fromJson(stored.toString().toUtf8());
    if (!doc.isArray() || doc.array().isEmpty())
        return QJsonValue(QJsonValue::Undefined);
    return doc.array().at(0);
}

void UserDataHelp::setValue(const QString &key, const QJsonValue &value)
{
    Writer writer;
    writer.set(key, value);
}

bool UserDataHelp::isLogin()
{
    return SettingsStore::contains(kMerchantId) && SettingsStore::contains(kToken)
        && SettingsStore::contains(kMerchantInfo);
}

void UserDataHelp::loginout()
{
    Writer writer;
    writer.remove(kMerchantId);
    writer.remove(kToken);
    writer.remove(kMerchantInfo);
    writer.remove(kVersion);
}

QJsonValue UserDataHelp::getUserId()
{
    return value(kMerchantId);
}

QString UserDataHelp::getToken()
{
    return JsonValueHelp::textValue(value(kToken));
}

QJsonObject UserDataHelp::getMerchantInfo()
{
    return value(kMerchantInfo).toObject();
}

bool UserDataHelp::hasMerchantInfo()
{
    return value(kMerchantInfo).isObject();
}

QString UserDataHelp::getMerchantImageUrl()
{
    return JsonValueHelp::textValue(value(kMerchantImage));
}

QString UserDataHelp::getUserPhone()
{
    return JsonValueHelp::textValue(value(kUserPhone));
}

QString UserDataHelp::getSignedInPhone()
{
    if (SettingsStore::contains(kSignedInPhone))
        return JsonValueHelp::textValue(value(kSignedInPhone));
    // A session signed in before the sign-in phone was kept: its lock is
    // filed under the kept phone, which no record has changed since (the
    // first record read takes it as the sign-in phone).
    return getUserPhone();
}

bool UserDataHelp::isSubMerchant()
{
    // The flag fails closed: only a clear "no", or no flag at all (a main
    // merchant's record leaves it out), shows the main merchant's top-up,
    // withdrawal, refunds and cash-password row. A clear "no" is what every
    // reader takes as false: false, a zero (0, "0", "00", "-0", "0.0"), or
    // "false", "f", "no", "n", "off" in any case. Anything else, even a
    // text one reading takes as false and another as true ("", "abc"), or a
    // value that cannot be read at all, gets the smaller view.
    const QJsonValue flag = value(kMerchantType);
    switch (flag.type()) {
    case QJsonValue::Null:
    case QJsonValue::Undefined:
        return false;
    case QJsonValue::Bool:
        return flag.toBool();
    case QJsonValue::Double:
        return flag.toDouble() != 0;
    case QJsonValue::String: {
        static const QRegularExpression zero(QStringLiteral("^[+-]?0+(\\.0+)?$"));
        static const QStringList noes{QStringLiteral("false"), QStringLiteral("f"), QStringLiteral("no"),
                                      QStringLiteral("n"), QStringLiteral("off")};
        const QString text = flag.toString().trimmed();
        return !zero.match(text).hasMatch() && !noes.contains(text, Qt::CaseInsensitive);
    }
    default:
        return true;
    }
}

QString UserDataHelp::getCustomerServicePhone()
{
    // A phone number is text: anything else kept here is none to call.
    const QJsonValue phone = value(kCustomerServicePhone);
    return isShownText(phone) ? phone.toString() : QString();
}

int UserDataHelp::getSecurityGestureCount()
{
    return static_cast<int>(JsonValueHelp::integerValue(value(kSecurityGestureCount)));
}

void UserDataHelp::setSecurityGesture(int count)
{
    Writer writer;
    writer.set(kSecurityGestureCount, count);
}

void UserDataHelp::saveUserData(const JYWResponse &response, const QString &signedInPhone)
{
    const QJsonObject answer = response.textDictionary();
    {
        Writer writer;
        writer.set(kMerchantId, answer.value(kMerchantId));
        writer.set(kToken, answer.value(kToken));
        writer.set(kVersion, answer.value(kVersion));
        if (!signedInPhone.isEmpty())
            writer.set(kSignedInPhone, signedInPhone);
        const QJsonObject info = answer.value(kMerchantInfo).toObject();
        storeMerchantInfo(writer, info, signedInPhone);
        writer.set(kMerchantType, withoutNulls(info).value(QLatin1String("isSubMerchant")));
    }
    setupMsg(response);
}

void UserDataHelp::updateUserInfo(const JYWResponse &response)
{
    // An answer without a merchant record leaves the cache alone: wiping it
    // would also lose the phone that the gesture lock's keychain entry is
    // filed under.
    const QJsonValue info = response.textDictionary().value(kMerchantInfo);
    if (!info.isObject())
        return;
    {
        Writer writer;
        // A session signed in before the sign-in phone was kept has its lock
        // filed under the kept phone: that becomes its sign-in phone before
        // the record may change the kept one.
        if (!SettingsStore::contains(kSignedInPhone) && SettingsStore::contains(kUserPhone))
            writer.set(kSignedInPhone, value(kUserPhone));
        storeMerchantInfo(writer, info.toObject());
    }
    setupMsg(response);
}

QString UserDataHelp::badgeText(qint64 count)
{
    if (count < 1)
        return QString();
    const QString text = QString::number(count);
    return text.size() < 4 ? text : QStringLiteral("...");
}

void UserDataHelp::setupMsg(const JYWResponse &response)
{
    const QJsonObject info = response.textDictionary().value(kMerchantInfo).toObject();
    // A count that cannot be read (null, a text, a fraction) says nothing
    // of the messages: the badge stays as it was.
    const QJsonValue msgCount = info.value(QLatin1String("msgCount"));
    if (!JsonValueHelp::isReadableWholeNumber(msgCount))
        return;
    const qint64 count = JsonValueHelp::integerValue(msgCount);
    const int index = isSubMerchant() ? 1 : 2;
    Q_EMIT events()->messageBadgeChanged(index, badgeText(count));
}

void UserDataHelp::saveCustomerServicePhone()
{
    JYWNetworkingHelp::getExecuteUrl(nullptr, QStringLiteral("cs"), getParams(), [](const JYWResponse &response) {
        // A phone that cannot be read (a number, null, blank, left out) is
        // never shown to be called, nor does it erase the one read before.
        const QJsonValue phone = response.textDictionary().value(QLatin1String("phone"));
        if (isShownText(phone))
            setValue(kCustomerServicePhone, phone);
    });
}

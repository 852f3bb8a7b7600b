#include "money/WalletTransferRules.h"

#include "net/URLHelp.h"
#include "util/MoneyHelp.h"
#include "util/ValidationHelp.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace WalletTransferRules {

namespace {

const QString wrongAmount = QStringLiteral("输入金额有误");

// The exact fen of a plain decimal as the amount bar takes it; nullopt for a
// text that is not one (leading zero, trailing point, more than two decimals).
std::optional<qint64> typedFen(const QString &typed)
{
    if (!ValidationHelp::validateDecimalOrInteger(typed))
        return std::nullopt;
    return MoneyHelp::fenFromYuanText(typed);
}

// The form encoding of one name or value: ASCII letters and digits and
// "*-._" stay, a space becomes "+", every other UTF-8 byte becomes %XX.
QByteArray formEscape(const QString &text)
{
    QByteArray escaped = text.toUtf8().toPercentEncoding(QByteArrayLiteral(" *"), QByteArrayLiteral("~"));
    escaped.replace(' ', '+');
    return escaped;
}

// A scalar field's value in the form; nullopt for a field that is skipped.
std::optional<QString> formValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Null:
        return QString();
    case QJsonValue::Bool:
    case QJsonValue::Double: {
        // Written the way JSON writes it: 10000, 12.5, true.
        const QByteArray array = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
        return QString::fromUtf8(array.mid(1, array.size() - 2));
    }
    case QJsonValue::Array:
    case QJsonValue::Object:
    case QJsonValue::Undefined:
        break;
    }
    return std::nullopt;
}

} // namespace

AmountCheck checkTopUpAmount(const QString &typed)
{
    const std::optional<qint64> fen = typedFen(typed);
    if (!fen)
        return {std::nullopt, wrongAmount};
    if (*fen < minimumTopUpFen)
        return {std::nullopt, QStringLiteral("充值金额需要大于10元")};
    return {fen, QString()};
}

AmountCheck checkWithdrawAmount(const QString &typed, qint64 balanceFen)
{
    const std::optional<qint64> fen = typedFen(typed);
    // Withdrawing nothing would only send a request the server refuses.
    if (!fen || *fen <= 0)
        return {std::nullopt, wrongAmount};
    if (*fen > balanceFen)
        return {std::nullopt, QStringLiteral("钱包余额不足")};
    return {fen, QString()};
}

QByteArray gatewayFormBody(const QJsonValue &info)
{
    const QJsonObject fields = info.toObject();
    QByteArray body;
    for (auto it = fields.constBegin(); it != fields.constEnd(); ++it) {
        const std::optional<QString> value = formValue(it.value());
        if (!value)
            continue;
        if (!body.isEmpty())
            body += '&';
        body += formEscape(it.key());
        body += '=';
        body += formEscape(*value);
    }
    return body;
}

bool gatewayNavigationAllowed(const QUrl &address)
{
    // The servers' own rule: the gateway is held to what the app's requests are.
    return URLHelp::isServerAddress(address);
}

} // namespace WalletTransferRules

#pragma once

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QUrl>
#include <QtGlobal>

#include <optional>

// The checks and conversions behind the wallet's top-up and withdrawal. They
// are pure so that the amount rules, the gateway's form body and the page's
// navigation rule can be tested without a screen or a web engine.
namespace WalletTransferRules {

// The outcome of checking a typed amount: either the exact amount in fen or
// the notice to show (the amount bar stays up with the amount kept).
struct AmountCheck
{
    std::optional<qint64> fen;
    QString notice;

    bool accepted() const { return fen.has_value(); }
};

// The smallest top-up, in fen (10 yuan; 10 itself passes).
inline constexpr qint64 minimumTopUpFen = 1000;

// Top-up: a plain decimal (no leading zero, at most two decimals) of at least
// 10 yuan. "输入金额有误" for anything else that is not such a number,
// "充值金额需要大于10元" below the minimum.
AmountCheck checkTopUpAmount(const QString &typed);

// Withdrawal: a plain decimal (at most two decimals) above 0 and at most the
// balance. "输入金额有误" for text that is no such number and for 0,
// "钱包余额不足" above the balance; the whole balance may be taken out.
AmountCheck checkWithdrawAmount(const QString &typed, qint64 balanceFen);

// The payment gateway's form body, application/x-www-form-urlencoded in
// UTF-8: every field of `info` (an object) as name=value joined by "&",
// names escaped exactly like values; texts as they are, numbers and booleans
// in their JSON form, null as an empty value; nested objects and arrays are
// skipped because a flat form cannot carry them. Anything but an object, or
// an empty object, gives an empty body.
QByteArray gatewayFormBody(const QJsonValue &info);

// The content type that goes with gatewayFormBody.
inline constexpr char gatewayFormContentType[] = "application/x-www-form-urlencoded";

// Where the gateway page may go: URLHelp::isServerAddress, the rule of the
// app's own requests: https addresses, and http only to a loopback host (the
// sandbox). file:, javascript:, data: and every custom scheme are refused, as
// is an address without a host.
bool gatewayNavigationAllowed(const QUrl &address);

} // namespace WalletTransferRules

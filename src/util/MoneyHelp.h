#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// Amounts arrive from the servers in fen and are shown in yuan. Everything
// here works on whole fen and on decimal texts, never on floating-point
// arithmetic, so no amount is ever off by a fen however large it is.
class MoneyHelp
{
public:
    MoneyHelp() = delete;

    // A fen amount as the servers send it: a JSON number or a text of digits
    // (an optional sign, digits, and at most a fraction of zeros). A number
    // with a fraction is rounded to the nearest fen. Nothing else is a fen
    // amount.
    static std::optional<qint64> fenFromValue(const QJsonValue &value);

    // An amount that is never below zero and that a customer is shown or
    // offered (a credit left, a voucher's value, a loan's sums), sent in fen
    // or in yuan, as exact fen: read as fenFromValue reads (a yuan amount
    // rounded to the fen), and nothing for a negative one or one above
    // kMaxAmountFen, which no such amount reaches: a screen treats that as
    // an answer it could not read, never as another number.
    enum class Unit { Fen, Yuan };
    static std::optional<qint64> amountFromValue(const QJsonValue &value, Unit unit = Unit::Fen);
    // The same for an amount that may be below zero (the credit left on an
    // account that has gone over its line), its size bounded as above.
    static std::optional<qint64> signedAmountFromValue(const QJsonValue &value, Unit unit = Unit::Fen);
    // A thousand billion yuan: far above any credit, and sums of a few such
    // amounts stay far inside a qint64.
    static constexpr qint64 kMaxAmountFen = 100'000'000'000'000;

    // A count of whole things (points, a price in points) as the servers
    // send one: a JSON number or a text of digits, read as fenFromValue
    // reads them, bounded as amountFromValue bounds amounts. A count is
    // whole: one with a fraction (0.4) is nothing, as one below zero is,
    // never rounded to another count.
    static std::optional<qint64> countFromValue(const QJsonValue &value);
    // The same for a change of a count, which may be below zero.
    static std::optional<qint64> signedCountFromValue(const QJsonValue &value);

    // "--": the place of an amount (or count of points) that came but could
    // not be read.
    static QString unreadableText();
    // A count read by the rules above (points, a price in points) as shown:
    // its digits, or unreadableText() when it could not be read.
    static QString countText(std::optional<qint64> count);

    // Yuan text with two decimals: 1999 -> "19.99", -5 -> "-0.05".
    static QString moneyConvertYuanByFen(qint64 fen);
    // The same for a value as sent; a missing or unreadable amount is 0.
    static QString moneyConvertYuanByFen(const QJsonValue &fen);

    // The yuan of a fen amount as a plain number text: no sign, no grouping,
    // trailing zeros dropped (1999 -> "19.99", 1990 -> "19.9", 2000 -> "20").
    static QString plainYuanByFen(qint64 fen);

    // Fen from a typed yuan text ("12", "12.5", "0.05"); nullopt for anything
    // that is not such a number, has more than two decimals or does not fit.
    static std::optional<qint64> fenFromYuanText(const QString &yuan);

    // A fen amount as the screens show balances and bill amounts: yuan with
    // digit grouping, trailing zeros dropped (123456 -> "1,234.56",
    // 1288800 -> "12,888").
    static QString groupedYuanFromFen(qint64 fen);
    // The same with both decimals kept, as a notice names a figure to check
    // against what the merchant remembers (500000 -> "5,000.00",
    // -5 -> "-0.05").
    static QString groupedYuanWithCentsFromFen(qint64 fen);

    // "￥" and the amount with two decimals, no grouping: "￥1234.50".
    static QString strWithFen(qint64 fen);
    // The same for a yuan value the screen already holds as a number.
    static QString strWithFloat(double yuan);

    // A decimal text in decimal style of the current locale: digit grouping,
    // at most three decimals, trailing zeros dropped ("1234567.5" ->
    // "1,234,567.5"). A text that is not a number is treated as 0.
    static QString countNumAndChangeformat(const QString &decimal);
    static QString countNumAndChangeformat(const QJsonValue &value);
    // The same number in currency style of the current locale (two decimals).
    static QString numberFormatterCurrencyStyle(const QString &decimal);
    static QString numberFormatterCurrencyStyle(const QJsonValue &value);
};

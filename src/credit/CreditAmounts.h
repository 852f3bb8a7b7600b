#pragma once

#include <QJsonValue>
#include <QString>

#include <optional>

// The customer's credit as the screens read it from an answer: the credit
// limit page, the instalment payment and borrowing. A credit arrives in
// yuan; it is read exactly (MoneyHelp::amountFromValue) and held in fen. One
// that is absurd or no number at all is an answer the app could not read:
// it shows "--", the customer is told, and nothing can be paid or borrowed
// against it (rather than "1e+300" or 0). A limit is never below zero; the
// credit still available is, on an account that has gone over its line: it
// is shown as sent ("-500"), and every payment and borrowing is more than
// it allows.
namespace CreditAmounts {

// The credit limit in fen; nothing for one that could not be read
// (negative too).
std::optional<qint64> fromYuan(const QJsonValue &yuan);
// The credit still available in fen, below zero when the account is over
// its line; nothing for one that could not be read.
std::optional<qint64> availableFromYuan(const QJsonValue &yuan);

// Grouped yuan ("5,000", "20,000.5"), or "--" for none.
QString groupedText(std::optional<qint64> fen);
// Plain yuan as the borrowing form shows it ("5000"), or "--" for none.
QString plainText(std::optional<qint64> fen);

// "--": the place of an amount that could not be read.
QString unreadableText();
// Tells the customer that the credit could not be read (the error overlay).
void sayUnreadable();

} // namespace CreditAmounts

#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringView>
#include <optional>

// How the app reads loosely typed answer values: the servers send numbers
// sometimes as JSON numbers and sometimes as digit texts, and flags as
// booleans, 1 or 0, or texts.
namespace JsonValueHelp {

// The text as UTF-8 parsed as JSON; a JSON object, or nothing when the text
// is missing, not JSON, or JSON of another kind.
std::optional<QJsonObject> dictionaryWithJsonString(const QString &text);
std::optional<QJsonObject> dictionaryWithJsonData(const QByteArray &utf8);

// The integer value: a number read exactly (no detour through a float for
// integral values), a text read by its leading decimal digits, true as 1;
// 0 for anything else.
qint64 integerValue(const QJsonValue &value);

// The decimal integer at the start of a text: leading blanks skipped, an
// optional sign, then digits up to the first other character (saturating);
// 0 when no digit follows.
qint64 leadingInteger(QStringView text);

// An id as the servers send one: a whole JSON number, or a text of digits
// only. Nothing else (null, a fraction, other text) names a record.
bool isWholeNumber(const QJsonValue &value);

// The floating-point value of a number or of a text's leading number; 0 otherwise.
double doubleValue(const QJsonValue &value);

// A flag read as the platform reads a Boolean value: true and false; a
// number other than 0 as true, 0 as false; a text as true when its first
// character after leading blanks (spaces, tabs), an optional sign and
// leading zeros is Y, y, T, t or a digit 1 to 9, any other text as false
// ("TRUE", "Y", "yes", "2", "007" are true; "N", "no", "0", "false", "",
// "  -0" false). An object or an array is no flag (nothing), and so are
// null and a missing key: what these mean is the caller's to say.
std::optional<bool> flagValue(const QJsonValue &value);
// The same, with null and a missing key read as `whenAbsent`: only an
// object or an array is no flag.
std::optional<bool> flagValue(const QJsonValue &value, bool whenAbsent);

// A text: a string as it is, a number in decimal (integral numbers without
// fraction or exponent), a boolean as "1" or "0"; a null text for null,
// undefined, objects and arrays.
QString textValue(const QJsonValue &value);

// A detail a screen shows as text (a name, a phone, an address) as it can
// be read: a string, a whole number, or left out (nothing given). Any other
// value (null, a fraction, a boolean, an object, an array) makes the answer
// one that cannot be read, never a blank or made-up detail.
bool isReadableText(const QJsonValue &value);
// A state or count a screen decides by as it can be read: a whole number
// (isWholeNumber) or left out; anything else is an answer that cannot be
// read, never a state 0.
bool isReadableWholeNumber(const QJsonValue &value);

} // namespace JsonValueHelp

#include "net/JsonValueHelp.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <algorithm>
#include <cmath>

namespace JsonValueHelp {

std::optional<QJsonObject> dictionaryWithJsonData(const QByteArray &utf8)
{
    if (utf8.isEmpty())
        return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(utf8, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    return doc.object();
}

std::optional<QJsonObject> dictionaryWithJsonString(const QString &text)
{
    if (text.isNull())
        return std::nullopt;
    return dictionaryWithJsonData(text.toUtf8());
}

// Leading integer of a text, the way the platform's integerValue reads it:
// blanks, an optional sign, then digits; stops at the first other character.
qint64 leadingInteger(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text.at(i).isSpace())
        ++i;
    bool negative = false;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    qint64 result = 0;
    for (; i < n && text.at(i) >= u'0' && text.at(i) <= u'9'; ++i) {
        const int digit = text.at(i).unicode() - u'0';
        if (result > (std::numeric_limits<qint64>::max() - digit) / 10)
            return negative ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
        result = result * 10 + digit;
    }
    return negative ? -result : result;
}

namespace {

// Longer than any finite double written out (about 310 digits before the
// point) with room for a fraction and an exponent.
constexpr qsizetype kLongestNumberText = 400;

double leadingDouble(const QString &text)
{
    // Longest prefix that reads as a finite number. Leading zeros say
    // nothing, and a longer number text is no finite double: cutting both
    // first keeps a runaway text (40,000 digits) from costing a parse per
    // character of it.
    QString trimmed = text.trimmed();
    const qsizetype sign = !trimmed.isEmpty() && (trimmed.front() == u'-' || trimmed.front() == u'+') ? 1 : 0;
    qsizetype zeros = 0;
    while (sign + zeros + 1 < trimmed.size() && trimmed.at(sign + zeros) == u'0' && trimmed.at(sign + zeros + 1).isDigit())
        ++zeros;
    trimmed.remove(sign, zeros);
    for (qsizetype len = qMin(trimmed.size(), kLongestNumberText); len > 0; --len) {
        bool ok = false;
        const double d = QStringView(trimmed).left(len).toDouble(&ok);
        if (ok && std::isfinite(d))
            return d;
    }
    return 0;
}

qint64 doubleToInteger(double d)
{
    if (!std::isfinite(d))
        return 0;
    if (d >= 9.2233720368547758e18)
        return std::numeric_limits<qint64>::max();
    if (d <= -9.2233720368547758e18)
        return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(d); // truncates toward zero
}

} // namespace

qint64 integerValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double: {
        // Integral values come back exactly; others are truncated.
        if (const auto exact = value.toInteger(std::numeric_limits<qint64>::min());
            exact != std::numeric_limits<qint64>::min())
            return exact;
        return doubleToInteger(value.toDouble());
    }
    case QJsonValue::String:
        return leadingInteger(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

bool isWholeNumber(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) && value.toDouble() == std::floor(value.toDouble());
    const QString text = value.toString();
    return !text.isEmpty() && std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

double doubleValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Double:
        return value.toDouble();
    case QJsonValue::String:
        return leadingDouble(value.toString());
    case QJsonValue::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return 0;
    }
}

namespace {

// The blanks a flag's text may start with: spaces of every kind and tabs
// (a line break is no blank).
bool isBlank(QChar c)
{
    return c == u'\t' || c.category() == QChar::Separator_Space;
}

bool textFlag(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isBlank(text.at(i)))
        ++i;
    if (i < n && (text.at(i) == u'-' || text.at(i) == u'+'))
        ++i;
    while (i < n && text.at(i) == u'0')
        ++i;
    if (i == n)
        return false;
    const QChar c = text.at(i);
    return c == u'Y' || c == u'y' || c == u'T' || c == u't' || (c >= u'1' && c <= u'9');
}

} // namespace

std::optional<bool> flagValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::Bool:
        return value.toBool();
    case QJsonValue::Double:
        return value.toDouble() != 0;
    case QJsonValue::String:
        return textFlag(value.toString());
    default:
        return std::nullopt;
    }
}

std::optional<bool> flagValue(const QJsonValue &value, bool whenAbsent)
{
    if (value.isNull() || value.isUndefined())
        return whenAbsent;
    return flagValue(value);
}

QString textValue(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double d = value.toDouble();
        if (std::isfinite(d) && std::trunc(d) == d && std::abs(d) < 9.007199254740992e15)
            return QString::number(static_cast<qint64>(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return QString();
    }
}

bool isReadableText(const QJsonValue &value)
{
    return value.isUndefined() || value.isString() || isWholeNumber(value);
}

bool isReadableWholeNumber(const QJsonValue &value)
{
    return value.isUndefined() || isWholeNumber(value);
}

} // namespace JsonValueHelp

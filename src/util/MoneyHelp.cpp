#include "util/MoneyHelp.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// A decimal number kept as its digits: what the servers and the user type is
// decimal, and keeping it decimal is what keeps every fen.
struct Decimal
{
    bool negative = false;
    QString whole; // no leading zeros; "0" for zero
    QString fraction;

    bool isZero() const
    {
        return whole == u"0" && std::all_of(fraction.cbegin(), fraction.cend(), [](QChar c) { return c == u'0'; });
    }
};

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// An optional sign, ASCII digits and an optional fraction, with at least one
// digit. No exponents, no grouping: what a JSON number or a typed amount is.
std::optional<Decimal> parseDecimal(QStringView text)
{
    text = text.trimmed();
    Decimal d;
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        d.negative = text[i] == u'-';
        ++i;
    }
    qsizetype start = i;
    while (i < text.size() && isAsciiDigit(text[i]))
        ++i;
    QString whole = text.mid(start, i - start).toString();
    if (i < text.size() && text[i] == u'.') {
        ++i;
        start = i;
        while (i < text.size() && isAsciiDigit(text[i]))
            ++i;
        d.fraction = text.mid(start, i - start).toString();
    }
    if (i != text.size() || (whole.isEmpty() && d.fraction.isEmpty()))
        return std::nullopt;
    while (whole.size() > 1 && whole.front() == u'0')
        whole.remove(0, 1);
    d.whole = whole.isEmpty() ? QStringLiteral("0") : whole;
    return d;
}

// Adds one to the last digit of a digit string, carrying to the left.
QString incremented(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != u'9') {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = u'0';
    }
    return u'1' + digits;
}

// Rounds half away from zero to the given number of decimals; the fraction
// then has exactly that many digits.
Decimal rounded(Decimal d, int places)
{
    if (d.fraction.size() <= places) {
        d.fraction = d.fraction.leftJustified(places, u'0');
        return d;
    }
    const bool up = d.fraction[places] >= u'5';
    d.fraction.truncate(places);
    if (up) {
        const QString all = incremented(d.whole + d.fraction);
        d.whole = all.left(all.size() - places);
        d.fraction = all.right(places);
    }
    return d;
}

std::optional<Decimal> decimalFromValue(const QJsonValue &value)
{
    if (value.isDouble()) {
        const double v = value.toDouble();
        if (!std::isfinite(v))
            return std::nullopt;
        // The shortest text that reads back as the same double is the number
        // the server wrote.
        return parseDecimal(QString::number(v, 'f', QLocale::FloatingPointShortest));
    }
    if (value.isString())
        return parseDecimal(value.toString());
    return std::nullopt;
}

std::optional<qint64> wholeToInt(const Decimal &d)
{
    bool ok = false;
    const qint64 magnitude = d.whole.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return d.negative ? -magnitude : magnitude;
}

QString grouped(const QString &whole, const QString &separator)
{
    QString out;
    const qsizetype n = whole.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += whole[i];
    }
    return out;
}

QString localeText(const Decimal &d, const QLocale &locale)
{
    QString text = grouped(d.whole, locale.groupSeparator());
    if (!d.fraction.isEmpty())
        text += locale.decimalPoint() + d.fraction;
    if (d.negative && !d.isZero())
        text.prepend(locale.negativeSign());
    return text;
}

// Back to a plain decimal text; "0" for no number.
QString plainText(const std::optional<Decimal> &d)
{
    if (!d)
        return QStringLiteral("0");
    QString text = d->whole;
    if (!d->fraction.isEmpty())
        text += u'.' + d->fraction;
    if (d->negative)
        text.prepend(u'-');
    return text;
}

} // namespace

std::optional<qint64> MoneyHelp::fenFromValue(const QJsonValue &value)
{
    const std::optional<Decimal> d = decimalFromValue(value);
    if (!d)
        return std::nullopt;
    return wholeToInt(rounded(*d, 0));
}

std::optional<qint64> MoneyHelp::amountFromValue(const QJsonValue &value, Unit unit)
{
    const std::optional<Decimal> d = decimalFromValue(value);
    if (!d || (d->negative && !d->isZero()))
        return std::nullopt;
    return signedAmountFromValue(value, unit);
}

std::optional<qint64> MoneyHelp::signedAmountFromValue(const QJsonValue &value, Unit unit)
{
    const std::optional<Decimal> d = decimalFromValue(value);
    if (!d)
        return std::nullopt;
    const Decimal exact = rounded(*d, unit == Unit::Yuan ? 2 : 0);
    // Ample digits for the bound, few enough that the text always converts.
    if (exact.whole.size() > 18)
        return std::nullopt;
    const std::optional<qint64> fen = wholeToInt(Decimal{false, exact.whole + exact.fraction, {}});
    if (!fen || *fen > kMaxAmountFen)
        return std::nullopt;
    return d->negative ? -*fen : *fen;
}

std::optional<qint64> MoneyHelp::countFromValue(const QJsonValue &value)
{
    const std::optional<qint64> count = signedCountFromValue(value);
    if (!count || *count < 0)
        return std::nullopt;
    return count;
}

std::optional<qint64> MoneyHelp::signedCountFromValue(const QJsonValue &value)
{
    const std::optional<Decimal> d = decimalFromValue(value);
    if (!d || !std::all_of(d->fraction.cbegin(), d->fraction.cend(), [](QChar c) { return c == u'0'; }))
        return std::nullopt;
    return signedAmountFromValue(value);
}

QString MoneyHelp::unreadableText()
{
    return QStringLiteral("--");
}

QString MoneyHelp::countText(std::optional<qint64> count)
{
    return count ? QString::number(*count) : unreadableText();
}

QString MoneyHelp::moneyConvertYuanByFen(qint64 fen)
{
    // Through the unsigned magnitude, so even the smallest qint64 has one.
    const quint64 magnitude = fen < 0 ? quint64(0) - quint64(fen) : quint64(fen);
    QString text = QString::number(magnitude / 100) + u'.' + QString::number(magnitude % 100).rightJustified(2, u'0');
    if (fen < 0)
        text.prepend(u'-');
    return text;
}

QString MoneyHelp::moneyConvertYuanByFen(const QJsonValue &fen)
{
    return moneyConvertYuanByFen(fenFromValue(fen).value_or(0));
}

QString MoneyHelp::plainYuanByFen(qint64 fen)
{
    // The fraction always has two digits, so the zeros end at the point.
    QString text = moneyConvertYuanByFen(fen);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

std::optional<qint64> MoneyHelp::fenFromYuanText(const QString &yuan)
{
    const std::optional<Decimal> d = parseDecimal(yuan);
    if (!d || d->negative || yuan.trimmed().startsWith(u'+') || d->fraction.size() > 2
        || yuan.trimmed().startsWith(u'.') || yuan.trimmed().endsWith(u'.'))
        return std::nullopt;
    const Decimal exact = rounded(*d, 2); // pads the fraction, rounds nothing
    bool ok = false;
    const qint64 fen = (exact.whole + exact.fraction).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    return fen;
}

QString MoneyHelp::groupedYuanFromFen(qint64 fen)
{
    return countNumAndChangeformat(moneyConvertYuanByFen(fen));
}

QString MoneyHelp::groupedYuanWithCentsFromFen(qint64 fen)
{
    // Two decimals from moneyConvertYuanByFen, grouped as the balances are.
    const std::optional<Decimal> d = parseDecimal(moneyConvertYuanByFen(fen));
    return d ? localeText(*d, QLocale()) : moneyConvertYuanByFen(fen);
}

QString MoneyHelp::strWithFen(qint64 fen)
{
    return QStringLiteral("￥") + moneyConvertYuanByFen(fen);
}

QString MoneyHelp::strWithFloat(double yuan)
{
    return QStringLiteral("￥") + QString::asprintf("%.2f", yuan);
}

QString MoneyHelp::countNumAndChangeformat(const QString &decimal)
{
    Decimal d = rounded(parseDecimal(decimal).value_or(Decimal{false, QStringLiteral("0"), {}}), 3);
    while (d.fraction.endsWith(u'0'))
        d.fraction.chop(1);
    return localeText(d, QLocale());
}

QString MoneyHelp::countNumAndChangeformat(const QJsonValue &value)
{
    return countNumAndChangeformat(plainText(decimalFromValue(value)));
}

QString MoneyHelp::numberFormatterCurrencyStyle(const QString &decimal)
{
    const QLocale locale;
    const Decimal d = rounded(parseDecimal(decimal).value_or(Decimal{false, QStringLiteral("0"), {}}), 2);
    const bool negative = d.negative && !d.isZero();
    // The locale's own currency text for one unit shows where its sign and
    // symbol go; our exact digits take the place of the "1.00".
    const QString sample = locale.toCurrencyString(negative ? -1.0 : 1.0, QString(), 2);
    const QString one = locale.toString(1.0, 'f', 2);
    Decimal magnitude = d;
    magnitude.negative = false;
    const QString body = localeText(magnitude, locale);
    const qsizetype at = sample.indexOf(one);
    if (at < 0)
        return (negative ? locale.negativeSign() : QString()) + locale.currencySymbol() + body;
    QString text = sample;
    return text.replace(at, one.size(), body);
}

QString MoneyHelp::numberFormatterCurrencyStyle(const QJsonValue &value)
{
    return numberFormatterCurrencyStyle(plainText(decimalFromValue(value)));
}

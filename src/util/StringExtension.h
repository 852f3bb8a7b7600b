#pragma once

#include <QString>
#include <QVariant>

// Text helpers shared by the screens.
class StringExtension
{
public:
    // Percent-escaped UTF-8 for a URL component: everything except letters,
    // digits and - . _ ~ is escaped, so !*'();:@&=+$,/?%#[] are too.
    static QString getUTF8String(const QString &text);
    // The text parsed as JSON (object or array); an invalid QVariant when it
    // does not parse.
    static QVariant jsonValue(const QString &text);
    // "￥12.50" -> "12.50": the text without a yuan sign that stands first.
    // A null QString when the text does not start with the sign.
    static QString removeSymbolWithMoney(const QString &text);
};

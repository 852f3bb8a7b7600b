/*
 * Three standalone text helpers with no shared state: percent-escaping a text for a URL part,
 * parsing JSON text into a QVariant, and removing a yuan sign that stands first.
 */
#include "util/StringExtension.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QUrl>

QString StringExtension::getUTF8String(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QVariant StringExtension::jsonValue(const QString &text)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || document.isNull())
        return {};
    return document.toVariant();
}

QString StringExtension::removeSymbolWithMoney(const QString &text)
{
    static const QString yuan = QStringLiteral("\uFFE5");
    // Only a sign at position 0 counts, so "12￥" gives a null QString, the same as a text with no
    // sign.
    if (text.indexOf(yuan) != 0)
        return {};
    return text.mid(yuan.size());
}

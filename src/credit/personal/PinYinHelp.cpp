#include "credit/personal/PinYinHelp.h"

#include "platform/PinyinConverter.h"

#include <QStringView>

QString PinYinHelp::chineseConvertToPinYin(const QString &text)
{
    return PinyinConverter::shared().convert(text);
}

QString PinYinHelp::chineseConvertToPinYinHead(const QString &text)
{
    QString initials;
    for (const char32_t c : QStringView(text).toUcs4()) {
        const QString reading = PinyinConverter::shared().reading(c);
        if (!reading.isEmpty())
            initials.append(reading.front());
    }
    if (initials.isEmpty())
        initials = englishToHeade(text);
    return initials.left(1).toUpper();
}

QString PinYinHelp::englishToHeade(const QString &text)
{
    const QString first = text.left(1).toUpper();
    return isKindOfChar(first) ? first : QStringLiteral("#");
}

bool PinYinHelp::isKindOfChar(const QString &text)
{
    return text.size() == 1 && text.front() >= u'A' && text.front() <= u'Z';
}

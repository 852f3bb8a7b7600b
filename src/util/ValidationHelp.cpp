/*
 * Input checks for form fields. Each one either tests a text against a regular expression compiled
 * on first use and then kept, or walks the text one character at a time. Pattern anchors every
 * expression to the whole text, so a pattern without ^ and $ still has to match all of the text.
 * Every check is a standalone static function. They share no state, apart from each one's compiled
 * pattern, which is never changed after it is built.
 */
#include "util/ValidationHelp.h"

#include <QRegularExpression>

namespace {

// The patterns are compiled once per process: the checks run on every tap of
// a submit button and some of them are long.
class Pattern
{
public:
    explicit Pattern(const QString &pattern)
        : m_re(QRegularExpression::anchoredPattern(pattern),
               // Unicode properties make \d match every decimal digit, as the
               // phone's ICU engine does.
               QRegularExpression::UseUnicodePropertiesOption)
    {
        // optimize() compiles the expression here, once, instead of on its first match.
        m_re.optimize();
    }

    bool matches(const QString &text) const { return m_re.match(text).hasMatch(); }

private:
    QRegularExpression m_re;
};

} // namespace

bool ValidationHelp::isTelNumber(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^1[34578]\\d{9}$"));
    return pattern.matches(text);
}

bool ValidationHelp::validatePhone(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^\\d{3,4}\\-?\\d+$"));
    return pattern.matches(text);
}

bool ValidationHelp::validateIdentityCard(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^(\\d{17})(\\d|[xX])$"));
    return pattern.matches(text);
}

bool ValidationHelp::validatePassword(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^[^\\x{4e00}-\\x{9fa5}]{6,20}$"));
    return pattern.matches(text);
}

bool ValidationHelp::validateNumberPassword(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^\\d{6}$"));
    return pattern.matches(text);
}

bool ValidationHelp::validateASCII(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^[^\\x{4e00}-\\x{9fa5}]{6,30}$"));
    return pattern.matches(text);
}

bool ValidationHelp::validateIdentityCardName(const QString &text)
{
    // Without its own ^ and $, this pattern still covers the whole text because of
    // anchoredPattern: "王" fails the length of two, and "王小明a" fails on the last letter.
    static const Pattern pattern(QStringLiteral("[\\x{4e00}-\\x{9fa3}]{2,10}"));
    return pattern.matches(text);
}

bool ValidationHelp::validateEmail(const QString &text)
{
    static const Pattern pattern(QStringLiteral("[A-Z0-9a-z._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,4}"));
    return pattern.matches(text);
}

bool ValidationHelp::validateBankCard(const QString &text)
{
    // Each alternative has to fill the whole text, so 17 or 18 digits fail.
    static const Pattern pattern(QStringLiteral("^(\\d{16}|\\d{19})$"));
    return pattern.matches(text);
}

bool ValidationHelp::validateDecimalOrInteger(const QString &text)
{
    static const Pattern pattern(QStringLiteral("^([1-9][0-9]*|0)(\\.[0-9]+)?$"));
    return pattern.matches(text);
}

bool ValidationHelp::validateURL(const QString &text)
{
    static const Pattern pattern(QStringLiteral("((http|ftp|https)://)(([a-zA-Z0-9\\._-]+\\.[a-zA-Z]{2,6})|"
                                  "([0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}\\.[0-9]{1,3}))"
                                  "(:[0-9]{1,4})*(/[a-zA-Z0-9\\&%_\\./-~-]*)?"));
    return pattern.matches(text);
}

bool ValidationHelp::isChineseOrEnglish(const QString &text)
{
    // The check works on UTF-16 code units, so each half of a surrogate pair falls outside both
    // ranges and fails the text.
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool latin = (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z');
        const bool han = u > 0x4E00 && u < 0x9FFF;
        if (!latin && !han)
            return false;
    }
    return true;
}

namespace {

// Unicode's default-ignorable code points (DerivedCoreProperties), and the
// letters and symbols that are drawn as nothing at all.
bool drawsNothing(char32_t c)
{
    // Each range is inclusive. The last one covers the tag characters and the unassigned rest of
    // that plane.
    if ((c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x206F)
        || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xFFF0 && c <= 0xFFF8) || (c >= 0x180B && c <= 0x180F)
        || (c >= 0x1BCA0 && c <= 0x1BCA3) || (c >= 0x1D173 && c <= 0x1D17A) || (c >= 0xE0000 && c <= 0xE0FFF))
        return true;
    switch (c) {
    case 0x00AD: // soft hyphen
    case 0x034F: // combining grapheme joiner
    case 0x061C: // Arabic letter mark
    case 0x115F: // Hangul fillers
    case 0x1160:
    case 0x17B4: // Khmer inherent vowels
    case 0x17B5:
    case 0x2800: // blank braille cell
    case 0x3164:
    case 0xFEFF: // byte order mark
    case 0xFFA0:
        return true;
    default:
        return false;
    }
}

} // namespace

qsizetype ValidationHelp::visibleLength(const QString &text)
{
    qsizetype seen = 0;
    for (const char32_t c : text.toUcs4()) {
        const QChar::Category category = QChar::category(c);
        // The category tests catch tabs, line breaks and the format characters Qt already
        // classifies. drawsNothing adds the blank letters and fillers that are in neither group.
        if (QChar::isSpace(c) || category == QChar::Other_Control || category == QChar::Other_Format || drawsNothing(c))
            continue;
        ++seen;
    }
    return seen;
}

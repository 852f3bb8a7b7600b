/*
 * Gives each Han character a pinyin reading and caches it behind one mutex. ICU's Han-Latin
 * transliterator is created only when the first uncached Han character is asked for. reading()
 * skips non-Han characters, checks the cache, and otherwise asks transliterate(), which strips
 * tone marks through plainReading(). convert() runs reading() over each code point of a text.
 */
#include "platform/PinyinConverter.h"

#include <QChar>
#include <QMutexLocker>
#include <QStringView>

#include <unicode/translit.h>
#include <unicode/unistr.h>

#include <atomic>

namespace {

// Set once the transliterator exists, so isCreated() can answer without taking the converter's
// lock.
std::atomic<bool> g_created{false};

// ICU writes tone marks and ü; the readings drop the marks and write ü as v.
QString plainReading(const QString &marked)
{
    QString plain;
    plain.reserve(marked.size());
    // NFD splits a marked vowel into its letter and combining marks. For "lǜ" that is l, u,
    // U+0308, U+030C: the U+0308 turns the u into v, the U+030C is dropped, and the result is
    // "lv".
    for (const QChar c : marked.normalized(QString::NormalizationForm_D)) {
        if (c.category() == QChar::Mark_NonSpacing) {
            // The two dots of ü follow its u once decomposed.
            if (c.unicode() == 0x0308 && !plain.isEmpty() && plain.back().toLower() == u'u')
                plain.back() = u'v';
            continue;
        }
        plain.append(c.toLower());
    }
    return plain;
}

bool isHan(char32_t c)
{
    return QChar::script(c) == QChar::Script_Han;
}

} // namespace

struct PinyinConverter::Icu
{
    std::unique_ptr<icu::Transliterator> latin;
};

PinyinConverter::PinyinConverter() = default;
PinyinConverter::~PinyinConverter() = default;

PinyinConverter &PinyinConverter::shared()
{
    static PinyinConverter converter;
    return converter;
}

bool PinyinConverter::isCreated()
{
    return g_created.load();
}

QString PinyinConverter::reading(char32_t character)
{
    // Latin letters, digits and signs have no reading: ICU is not asked.
    if (!isHan(character))
        return {};
    // The lock is held through transliterate(), so the transliterator is created once while other
    // threads wait. Empty results are cached too, so ICU is asked at most once per character.
    QMutexLocker locker(&m_lock);
    const auto known = m_readings.constFind(character);
    if (known != m_readings.constEnd())
        return *known;
    const QString found = transliterate(character);
    m_readings.insert(character, found);
    return found;
}

QString PinyinConverter::transliterate(char32_t character)
{
    // After a failed creation every Han character gets a null text, and creation is not tried
    // again.
    if (m_failed)
        return {};
    if (!m_icu) {
        UErrorCode status = U_ZERO_ERROR;
        auto icu = std::make_unique<Icu>();
        icu->latin.reset(icu::Transliterator::createInstance(UNICODE_STRING_SIMPLE("Han-Latin"), UTRANS_FORWARD, status));
        if (U_FAILURE(status) || !icu->latin) {
            qWarning("pinyin: ICU has no Han-Latin transliteration (%s)", u_errorName(status));
            m_failed = true;
            return {};
        }
        m_icu = std::move(icu);
        g_created.store(true);
    }
    icu::UnicodeString text{static_cast<UChar32>(character)};
    m_icu->latin->transliterate(text);
    const QString marked = QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    // An unchanged character had no reading.
    if (marked.size() == 1 + (character > 0xFFFF ? 1 : 0) && QStringView(marked).toUcs4().value(0) == character)
        return {};
    const QString plain = plainReading(marked.trimmed());
    // Empty becomes null, because convert() treats only a null text as having no reading.
    return plain.isEmpty() ? QString() : plain;
}

QString PinyinConverter::convert(const QString &text, const QString &separator)
{
    QString out;
    bool first = true;
    // Works on code points, not UTF-16 units. The separator goes only between characters: "绿a"
    // with "-" gives "lv-a".
    for (const char32_t c : QStringView(text).toUcs4()) {
        if (!first)
            out += separator;
        first = false;
        const QString found = reading(c);
        if (found.isNull())
            out += QString::fromUcs4(&c, 1);
        else
            out += found;
    }
    return out;
}

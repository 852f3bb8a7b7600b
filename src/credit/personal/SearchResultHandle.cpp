/*
 * Builds and searches the index behind the school search. prepareWithoutPinyin folds each name,
 * marks whether it is Chinese and records the letters it holds. prepare adds each Chinese name's
 * full pinyin and first initial, then takes that name's letter bits from the pinyin. search scans
 * the index for one typed text. The index's lists are parallel: each list gets exactly one entry
 * per name, in the names' order, so entry i in every list describes name i.
 */
#include "credit/personal/SearchResultHandle.h"

#include "credit/personal/PinYinHelp.h"

namespace {

// The bit above the 26 letter bits; it marks a typed text that holds anything besides a to z, such
// as a digit or a space.
constexpr quint32 kNotLetters = 1u << 31;

// One bit per letter a to z the (case-folded) text holds; kNotLetters when
// it holds anything else (only for a typed text, where it turns the
// shortcut off).
quint32 letterBits(const QString &folded, bool markOthers)
{
    quint32 bits = 0;
    for (const QChar c : folded) {
        // Example: "ab" sets bits 0 and 1, giving 3. Only lower-case letters set a bit, which is
        // why callers pass folded text.
        if (c >= u'a' && c <= u'z')
            bits |= 1u << (c.unicode() - u'a');
        else if (markOthers)
            bits |= kNotLetters;
    }
    return bits;
}

} // namespace

bool SearchResultHandle::isChinese(const QString &text)
{
    for (const QChar c : text) {
        // Only the CJK Unified Ideographs block counts, so a name made only of Latin letters and
        // digits is not Chinese.
        if (c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF)
            return true;
    }
    return false;
}

SearchResultHandle::SearchIndex SearchResultHandle::prepareWithoutPinyin(const QStringList &names)
{
    SearchIndex index;
    index.m_names = names;
    index.m_chinese.reserve(names.size());
    index.m_folded.reserve(names.size());
    index.m_letters.reserve(names.size());
    for (const QString &name : names) {
        const bool chinese = isChinese(name);
        index.m_chinese.append(chinese);
        index.m_folded.append(name.toCaseFolded());
        // A Chinese name gets 0 here because its bits must come from its pinyin. search skips
        // Chinese names for Latin text until m_hasPinyin is set.
        index.m_letters.append(chinese ? 0 : letterBits(index.m_folded.constLast(), false));
    }
    return index;
}

SearchResultHandle::SearchIndex SearchResultHandle::prepare(const QStringList &names)
{
    SearchIndex index = prepareWithoutPinyin(names);
    index.m_fullPinyin.reserve(names.size());
    index.m_initial.reserve(names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A name that is not Chinese still gets an empty pinyin and a null initial, so that index
        // i stays aligned across all the lists.
        if (!index.m_chinese.at(i)) {
            index.m_fullPinyin.append(QString());
            index.m_initial.append(QChar());
            continue;
        }
        index.m_fullPinyin.append(PinYinHelp::chineseConvertToPinYin(names.at(i)).toCaseFolded());
        // Only the first letter of the name's initials is kept. A one-letter text can therefore
        // match a Chinese name by its first initial.
        index.m_initial.append(PinYinHelp::chineseConvertToPinYinHead(names.at(i)).toCaseFolded().front());
        // Replaces the 0 set earlier, because a Latin text is compared with the pinyin and never
        // with the Chinese characters.
        index.m_letters[i] = letterBits(index.m_fullPinyin.constLast(), false);
    }
    index.m_hasPinyin = true;
    return index;
}

QStringList SearchResultHandle::search(const QString &searchText, const SearchIndex &index)
{
    QStringList result;
    if (searchText.isEmpty())
        return result;
    const QString text = searchText.toCaseFolded();
    const qsizetype count = index.m_names.size();
    // A Chinese text is compared only with the folded names themselves, never with the pinyin or
    // the initials.
    if (isChinese(searchText)) {
        for (qsizetype i = 0; i < count; ++i) {
            if (index.m_folded.at(i).contains(text))
                result.append(index.m_names.at(i));
        }
        return result;
    }
    // The initial is one letter: only a one-letter text can be in it.
    const QChar single = text.size() == 1 ? text.front() : QChar();
    // A text of letters can only be where all of its letters are; one
    // letter is there exactly when its bit is.
    const quint32 needed = letterBits(text, true);
    const bool lettersOnly = !(needed & kNotLetters);
    // For a single letter, the bit test decides alone. Example: for "x", bit 23 is set exactly
    // when the compared text holds an x, so contains() is skipped.
    const bool oneLetter = lettersOnly && text.size() == 1;
    for (qsizetype i = 0; i < count; ++i) {
        const bool chinese = index.m_chinese.at(i);
        if (chinese && !index.m_hasPinyin)
            continue;
        // A text holding other characters cannot use the bits and always falls through to
        // contains(). Example: "bj" needs bits 1 and 9, so a name whose pinyin lacks a j is
        // dropped without being scanned.
        const bool mayHold = !lettersOnly || (index.m_letters.at(i) & needed) == needed;
        const QString &compared = chinese ? index.m_fullPinyin.at(i) : index.m_folded.at(i);
        if (mayHold && (oneLetter || compared.contains(text)))
            result.append(index.m_names.at(i));
        // This check is separate from the one above. A Chinese name that matches by both pinyin
        // and initial is therefore appended twice.
        if (chinese && !single.isNull() && index.m_initial.at(i) == single)
            result.append(index.m_names.at(i));
    }
    return result;
}

QStringList SearchResultHandle::getSearchResultBySearchText(const QString &searchText, const QStringList &dataArray)
{
    if (searchText.isEmpty())
        return {};
    // A Chinese text never reads pinyin, so this skips the slow converter. A Latin text builds the
    // full index again on every call.
    return search(searchText, isChinese(searchText) ? prepareWithoutPinyin(dataArray) : prepare(dataArray));
}

/*
 * Builds sorted and sectioned lists of names for an indexed picker. cleaned trims each name and
 * strips its sign characters, sortKey keys it from the built-in first-letter table, and
 * ReturnSortChineseArrar sorts the records. keyed then drops names that cleaned to nothing.
 * IndexArray, schoolSortArray and SortArray all read that same filtered order, so their index
 * letters, sections and flat list line up.
 */
#include "credit/personal/ChineseString.h"

#include <QSet>

#include <algorithm>

#include "credit/personal/PinYinFirstLetters.inc"

namespace {

constexpr char16_t kFirstHan = 0x4E00;
constexpr char16_t kLastHan = 0x9FA5;
// The table holds one letter per character of the range plus one trailing byte, so an index of
// character minus kFirstHan never runs past it.
static_assert(sizeof(kPinYinFirstLetters) - 1 == kLastHan - kFirstHan + 1, "one letter per character");

// The signs, as a set of characters: a name's every character is looked up.
const QSet<char16_t> &specialCharacters()
{
    // The set is built once, on the first call, and kept for the life of the process; C++11 makes
    // this static initialisation thread-safe.
    static const QSet<char16_t> signs = [] {
        QSet<char16_t> set;
        for (const QChar c : QStringLiteral(",.？、 ~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&*（）——+|《》$_€"))
            set.insert(c.unicode());
        return set;
    }();
    return signs;
}

bool isLatinLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// Each word's first letter in upper case, the rest in lower case; a word
// begins after anything that is not a letter or digit.
QString capitalised(const QString &text)
{
    QString out;
    out.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        out.append(wordStart ? c.toUpper() : c.toLower());
        // Any character that is neither a letter nor a digit starts a new word, e.g. "pEKING univ"
        // becomes "Peking Univ".
        wordStart = !c.isLetterOrNumber();
    }
    return out;
}

QString cleaned(const QString &name)
{
    // The name is trimmed first and then stripped of signs; the space is itself a sign, so inner
    // spaces go too: " 北京 大学 " becomes "北京大学".
    return ChineseString::RemoveSpecialCharacter(name.trimmed());
}

// The sorted records without those empty after cleaning.
QList<ChineseString> keyed(const QStringList &names)
{
    QList<ChineseString> records = ChineseString::ReturnSortChineseArrar(names);
    // A name made only of signs cleans to empty and so keys to empty; dropping it here keeps blank
    // rows and empty index letters out of every list built from keyed.
    records.removeIf([](const ChineseString &record) { return record.pinYin.isEmpty(); });
    return records;
}

} // namespace

char ChineseString::firstLetter(char16_t character)
{
    // Characters outside the table's range, such as Latin letters, digits or other scripts, get 0,
    // which sortKey turns into '#'.
    if (character < kFirstHan || character > kLastHan)
        return 0;
    return kPinYinFirstLetters[character - kFirstHan];
}

QString ChineseString::RemoveSpecialCharacter(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (!specialCharacters().contains(c.unicode()))
            out.append(c);
    }
    return out;
}

QString ChineseString::sortKey(const QString &name)
{
    if (name.isEmpty())
        return {};
    // Only the first character decides this case: "A北京" is keyed as "A北京" through capitalised, not
    // character by character.
    if (isLatinLetter(name.front()))
        return capitalised(name);
    QString key;
    key.reserve(name.size());
    for (const QChar c : name) {
        const char letter = firstLetter(c.unicode());
        // The table letters are lower case; subtracting 'a' and adding 'A' turns each into its
        // capital, e.g. 'b' becomes 'B'.
        key.append(letter ? QChar(letter - 'a' + 'A') : QChar(u'#'));
    }
    return key;
}

QList<ChineseString> ChineseString::ReturnSortChineseArrar(const QStringList &names)
{
    QList<ChineseString> records;
    records.reserve(names.size());
    for (const QString &name : names) {
        ChineseString record;
        record.string = cleaned(name);
        record.pinYin = sortKey(record.string);
        records.append(std::move(record));
    }
    // The keys are compared by UTF-16 code unit, so a Latin-keyed name with lower-case letters
    // sorts among the capital keys by those letters: "Beijing" comes after "BJDX" because 'e' is
    // greater than 'J'.
    std::stable_sort(records.begin(), records.end(),
                     [](const ChineseString &a, const ChineseString &b) { return a.pinYin < b.pinYin; });
    return records;
}

void ChineseString::indexAndSections(const QStringList &names, QStringList *index, QList<QStringList> *sections)
{
    index->clear();
    sections->clear();
    for (const ChineseString &record : keyed(names)) {
        const QString letter = record.pinYin.left(1);
        // The records arrive sorted, so equal first letters are adjacent. A new section opens only
        // when the letter changes, which keeps index and sections the same length.
        if (index->isEmpty() || index->constLast() != letter) {
            index->append(letter);
            sections->append(QStringList());
        }
        // last() is valid here because the first record always opens a section.
        sections->last().append(record.string);
    }
}

QStringList ChineseString::IndexArray(const QStringList &names)
{
    QStringList index;
    QList<QStringList> sections;
    // The full sort runs here and the sections are thrown away; a caller that needs both lists
    // should call indexAndSections once.
    indexAndSections(names, &index, &sections);
    return index;
}

QList<QStringList> ChineseString::schoolSortArray(const QStringList &names)
{
    QStringList index;
    QList<QStringList> sections;
    indexAndSections(names, &index, &sections);
    return sections;
}

QStringList ChineseString::SortArray(const QStringList &names)
{
    QStringList sorted;
    for (const ChineseString &record : keyed(names))
        sorted.append(record.string);
    return sorted;
}

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A name of a list (a school) with its sort key: one capital letter per
// character, the first pinyin letter from the table the app carries for
// U+4E00 to U+9FA5 ("北京大学" -> "BJDX"), "#" for any other character. A
// name that starts with a Latin letter is keyed by itself with each word
// capitalised. The key orders the list, and its first letter gives the
// section and the side index. Needs no converter: the table is built in.
class ChineseString
{
public:
    QString string; // the name, cleaned
    QString pinYin; // its sort key

    // One record per name, sorted by key (plain character order, so "#"
    // comes before the letters); equal keys keep the names' order.
    static QList<ChineseString> ReturnSortChineseArrar(const QStringList &names);
    // The section titles and side index: each key's first letter once, in
    // key order. A name empty after cleaning has no key and no letter.
    static QStringList IndexArray(const QStringList &names);
    // The rows of each section, in the order of IndexArray: the cleaned names
    // grouped by their key's first letter. Names empty after cleaning are
    // left out (a blank row would post an empty choice).
    static QList<QStringList> schoolSortArray(const QStringList &names);
    // The cleaned names in key order, the empty ones left out.
    static QStringList SortArray(const QStringList &names);
    // IndexArray and schoolSortArray of the names at once (one sort).
    static void indexAndSections(const QStringList &names, QStringList *index, QList<QStringList> *sections);
    // The text without the signs that names must not sort by
    // (",.？、 ~￥#&<>《》()[]{}【】^@/￡¤|§¨「」『』￠￢￣~@#&*（）——+|《》$_€",
    // the space included).
    static QString RemoveSpecialCharacter(const QString &text);

    // The first pinyin letter of a character (lower case), or 0 outside
    // U+4E00 to U+9FA5.
    static char firstLetter(char16_t character);
    // The sort key of one cleaned name.
    static QString sortKey(const QString &cleaned);
};

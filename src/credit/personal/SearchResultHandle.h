#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The school search: which names match a typed text. A Latin text is looked
// for, ignoring case, in the full pinyin and in the initial of every Chinese
// name (so a name that matches both ways comes twice; the list removes the
// repeats) and in the other names themselves; a Chinese text in the names.
//
// The pinyin of the names is worked out once (SearchIndex), on a worker
// thread where a list can, since the converter behind it is slow to start;
// after that a keystroke only compares texts.
class SearchResultHandle
{
public:
    SearchResultHandle() = delete;

    // The names with what the search compares, folded for the case-blind
    // comparison.
    class SearchIndex
    {
    public:
        SearchIndex() = default;
        const QStringList &names() const { return m_names; }
        // Whether the Chinese names' pinyin was worked out.
        bool hasPinyin() const { return m_hasPinyin; }

    private:
        friend class SearchResultHandle;
        QStringList m_names;
        QList<bool> m_chinese;
        QStringList m_folded;      // the name itself
        QStringList m_fullPinyin;  // the Chinese names' full pinyin
        QList<QChar> m_initial;    // and their initial, lower case
        // Which letters a to z the compared text holds (the pinyin of a
        // Chinese name, the name itself otherwise), one bit each: a typed
        // text of letters is looked for only where all of its letters are.
        QList<quint32> m_letters;
        bool m_hasPinyin = false;
    };

    // The names ready for the search, their pinyin included (asks the
    // converter: call it off the GUI thread when it may be the first use).
    static SearchIndex prepare(const QStringList &names);
    // The same without pinyin, at once: a Chinese text is searched as
    // usual, a Latin one finds only the names that are not Chinese.
    static SearchIndex prepareWithoutPinyin(const QStringList &names);

    // The names that match, in the names' order.
    static QStringList search(const QString &searchText, const SearchIndex &index);

    // The names that match (prepares them first).
    static QStringList getSearchResultBySearchText(const QString &searchText, const QStringList &dataArray);

    // True when any character lies from U+4E00 to U+9FFF.
    static bool isChinese(const QString &text);
};

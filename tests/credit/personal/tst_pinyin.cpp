// The school search's pinyin: the letter table the app carries, the sort
// keys, index and sections, the full pinyin and initials from ICU, and the
// search, with names that are empty once cleaned.
#include "credit/personal/ChineseString.h"
#include "credit/personal/PinYinHelp.h"
#include "credit/personal/SearchResultHandle.h"
#include "platform/PinyinConverter.h"
#include "support/TestMain.h"

#include <QSet>

using namespace Qt::StringLiterals;

// Tests the school search's pinyin in five groups: the character-to-letter table, the full pinyin
// and initial from the converter, the sort keys of cleaned names, the index letters and sections
// built from those keys, and search, both one-off and through a prepared index. Most slots are
// table-driven: a _data slot adds rows and its partner fetches and compares them.
// converterComesOnlyWithTheSearch checks PinyinConverter::isCreated, so it is declared first;
// QtTest runs slots in declaration order, so no earlier slot has asked for a Chinese reading yet.
class TestPinyin : public QObject
{
    Q_OBJECT

private slots:
    // Sorting and sections use the table only: ICU is made by the first
    // reading the search asks for, not before.
    void converterComesOnlyWithTheSearch()
    {
        // IndexArray needs first letters only, so it reads the table and does not need the
        // converter.
        QCOMPARE(ChineseString::IndexArray({u"北京大学"_s, u"南开大学"_s}), (QStringList{u"B"_s, u"N"_s}));
        (void)SearchResultHandle::getSearchResultBySearchText(u"大学"_s, {u"北京大学"_s});
        (void)PinYinHelp::chineseConvertToPinYin(u"Beijing"_s);
        QVERIFY(!PinyinConverter::isCreated());
        // The first Chinese reading creates the converter, so isCreated turns true only after this
        // call.
        QCOMPARE(PinYinHelp::chineseConvertToPinYin(u"北京"_s), u"beijing"_s);
        QVERIFY(PinyinConverter::isCreated());
    }

    void firstLetterTable_data()
    {
        QTest::addColumn<QString>("character");
        QTest::addColumn<char>("letter");
        // Characters with more than one reading get a single letter: 厦 gives 's', and 重 and 长 give
        // 'z'. 龥 (U+9FA5) is the last code point of the range; 'A' and 〇 lie outside it and give
        // 0.
        const QList<QPair<QString, char>> examples{{u"一"_s, 'y'}, {u"丁"_s, 'd'}, {u"中"_s, 'z'}, {u"北"_s, 'b'},
                                                   {u"京"_s, 'j'}, {u"大"_s, 'd'}, {u"学"_s, 'x'}, {u"厦"_s, 's'},
                                                   {u"重"_s, 'z'}, {u"长"_s, 'z'}, {u"行"_s, 'x'}, {u"澳"_s, 'a'},
                                                   {u"龥"_s, 'y'}, {u"A"_s, 0},    {u"〇"_s, 0}};
        for (const auto &[character, letter] : examples)
            QTest::newRow(qPrintable(character)) << character << letter;
    }

    void firstLetterTable()
    {
        QFETCH(QString, character);
        QFETCH(char, letter);
        // Only the first UTF-16 unit is looked up; every sample is one BMP character.
        QCOMPARE(ChineseString::firstLetter(character.front().unicode()), letter);
    }

    // Every character has a letter, and only letters that begin a syllable.
    void tableUsesTheTwentyThreeLetters()
    {
        QSet<char> used;
        // The inclusive bound 0x9FA5 sits well below the char16_t maximum, so the increment cannot
        // wrap and the loop ends.
        for (char16_t c = 0x4E00; c <= 0x9FA5; ++c) {
            const char letter = ChineseString::firstLetter(c);
            QVERIFY2(letter >= 'a' && letter <= 'z', qPrintable(QString::number(c, 16)));
            used.insert(letter);
        }
        // 23 is the 26 Latin letters minus i, u and v, which never begin a pinyin syllable.
        QCOMPARE(used.size(), 23);
        for (char never : {'i', 'u', 'v'})
            QVERIFY(!used.contains(never));
    }

    void fullPinyinAndInitial_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("initial");
        QTest::newRow("university") << u"北京大学"_s << u"beijingdaxue"_s << u"B"_s;
        // ü is spelled v, so 绿 gives "lv".
        QTest::newRow("ü as v") << u"绿"_s << u"lv"_s << u"L"_s;
        // Only the first reading is used: 重 gives "zhong", not "chong".
        QTest::newRow("first reading alone") << u"重庆"_s << u"zhongqing"_s << u"Z"_s;
        // Latin runs keep their case, but the initial comes from the first Chinese character (商 →
        // S), not from M.
        QTest::newRow("mixed Latin") << u"MIT商学院"_s << u"MITshangxueyuan"_s << u"S"_s;
        QTest::newRow("Latin only") << u"harvard"_s << u"harvard"_s << u"H"_s;
        // Digits, and likewise an empty name, fall under "#".
        QTest::newRow("digits") << u"123"_s << u"123"_s << u"#"_s;
        QTest::newRow("empty") << u""_s << u""_s << u"#"_s;
    }

    void fullPinyinAndInitial()
    {
        QFETCH(QString, name);
        QFETCH(QString, full);
        QFETCH(QString, initial);
        QCOMPARE(PinYinHelp::chineseConvertToPinYin(name), full);
        QCOMPARE(PinYinHelp::chineseConvertToPinYinHead(name), initial);
    }

    void englishHead()
    {
        // The head is the first letter in upper case; a digit start gives "#".
        QCOMPARE(PinYinHelp::englishToHeade(u"beijing"_s), u"B"_s);
        QCOMPARE(PinYinHelp::englishToHeade(u"1st"_s), u"#"_s);
        // Only a single upper-case letter counts: lower case and two letters both fail.
        QVERIFY(PinYinHelp::isKindOfChar(u"Z"_s));
        QVERIFY(!PinYinHelp::isKindOfChar(u"z"_s));
        QVERIFY(!PinYinHelp::isKindOfChar(u"AB"_s));
    }

    void sortKeys_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("key");
        QTest::newRow("Chinese") << u"北京大学"_s << u"北京大学"_s << u"BJDX"_s;
        // A leading digit becomes '#' in the key, and each Chinese character adds its upper-case
        // letter.
        QTest::newRow("digit first") << u"1中学"_s << u"1中学"_s << u"#ZX"_s;
        QTest::newRow("厦") << u"厦门大学"_s << u"厦门大学"_s << u"SMDX"_s;
        QTest::newRow("重") << u"重庆大学"_s << u"重庆大学"_s << u"ZQDX"_s;
        QTest::newRow("长") << u"长沙学院"_s << u"长沙学院"_s << u"ZSXY"_s;
        // Spaces are dropped from the name. The key keeps the first letter in upper case and
        // lowers the rest: "Beijingnormal".
        QTest::newRow("Latin words") << u"Beijing Normal"_s << u"BeijingNormal"_s << u"Beijingnormal"_s;
        // Full-width brackets, spaces and newlines are stripped before the key is built.
        QTest::newRow("brackets and spaces") << u"  （北京）大学\n"_s << u"北京大学"_s << u"BJDX"_s;
        // A name of signs alone cleans to "" and gets an empty key, yet it still yields one
        // record.
        QTest::newRow("only signs") << u"（ ）《》"_s << u""_s << u""_s;
    }

    void sortKeys()
    {
        QFETCH(QString, name);
        QFETCH(QString, cleaned);
        QFETCH(QString, key);
        const QList<ChineseString> records = ChineseString::ReturnSortChineseArrar({name});
        // One record comes back for each input name, including those that clean to empty.
        QCOMPARE(records.size(), 1);
        QCOMPARE(records.first().string, cleaned);
        QCOMPARE(records.first().pinYin, key);
    }

    // "#" first, Latin names beside the Chinese names of their letter, a
    // name empty after cleaning nowhere.
    void indexAndSections()
    {
        const QStringList names{u"北京大学"_s, u"1中学"_s, u"Beijing Normal"_s, u"南开大学"_s, u"（）"_s, u"   "_s};
        // "#" sorts ahead of the letters, and the two names that clean to empty add no index
        // letter.
        QCOMPARE(ChineseString::IndexArray(names), (QStringList{u"#"_s, u"B"_s, u"N"_s}));
        // Sections line up with the index and hold cleaned names. The Latin name sits in B after
        // the Chinese one.
        const QList<QStringList> sections{{u"1中学"_s}, {u"北京大学"_s, u"BeijingNormal"_s}, {u"南开大学"_s}};
        QCOMPARE(ChineseString::schoolSortArray(names), sections);
        // SortArray is the sections laid end to end.
        QCOMPARE(ChineseString::SortArray(names), (QStringList{u"1中学"_s, u"北京大学"_s, u"BeijingNormal"_s, u"南开大学"_s}));
        QVERIFY(ChineseString::IndexArray({u"（）"_s}).isEmpty());
        QVERIFY(ChineseString::schoolSortArray({}).isEmpty());
    }

    void search_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("found");
        const QStringList two{u"北京大学"_s, u"南开大学"_s};
        // "b" finds 北京大学 twice, once by its initial and once by its pinyin, so the duplicate is
        // expected.
        QTest::newRow("initial and pinyin") << two << u"b"_s << QStringList{u"北京大学"_s, u"北京大学"_s};
        QTest::newRow("upper case") << two << u"B"_s << QStringList{u"北京大学"_s, u"北京大学"_s};
        // "bj" finds nothing: the per-character initials are not joined into a searchable string.
        QTest::newRow("two initials") << two << u"bj"_s << QStringList{};
        QTest::newRow("syllable") << two << u"jing"_s << QStringList{u"北京大学"_s};
        QTest::newRow("Chinese") << two << u"京"_s << QStringList{u"北京大学"_s};
        QTest::newRow("Chinese both") << two << u"大学"_s << two;
        QTest::newRow("empty") << two << u""_s << QStringList{};
        const QStringList mixed{u"MIT商学院"_s, u"Beijing Normal"_s, u"（）"_s, u"北京大学"_s};
        // Latin text matches case-insensitively inside mixed names.
        QTest::newRow("Latin in a Chinese name") << mixed << u"mit"_s << QStringList{u"MIT商学院"_s};
        QTest::newRow("its initial") << mixed << u"s"_s << QStringList{u"MIT商学院"_s, u"MIT商学院"_s};
        QTest::newRow("Latin name") << mixed << u"NORMAL"_s << QStringList{u"Beijing Normal"_s};
        QTest::newRow("Latin name and pinyin") << mixed << u"beijing"_s
                                               << QStringList{u"Beijing Normal"_s, u"北京大学"_s};
        // A sign is matched against the raw, uncleaned name.
        QTest::newRow("a sign") << mixed << u"（"_s << QStringList{u"（）"_s};
    }

    // The prepared index and the one-off search agree with the table.
    void search()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, text);
        QFETCH(QStringList, found);
        // The one-off search and the prepared index must return the same list, duplicates
        // included.
        QCOMPARE(SearchResultHandle::getSearchResultBySearchText(text, names), found);
        QCOMPARE(SearchResultHandle::search(text, SearchResultHandle::prepare(names)), found);
    }

    // Before the pinyin is ready a Chinese text still finds its names, and
    // a Latin one finds only names that are not Chinese.
    void searchWithoutPinyin()
    {
        // An index without pinyin matches Chinese by its characters; Latin text reaches only the
        // Latin name.
        const auto index = SearchResultHandle::prepareWithoutPinyin({u"北京大学"_s, u"Beijing Normal"_s});
        QVERIFY(!index.hasPinyin());
        QCOMPARE(SearchResultHandle::search(u"北京"_s, index), QStringList{u"北京大学"_s});
        QCOMPARE(SearchResultHandle::search(u"beijing"_s, index), QStringList{u"Beijing Normal"_s});
    }

    void chineseTest()
    {
        QVERIFY(SearchResultHandle::isChinese(u"MIT商"_s));
        // U+9FFF counts as Chinese here, though it lies beyond the letter table's last code point,
        // 9FA5.
        QVERIFY(SearchResultHandle::isChinese(u"\u9FFF"_s));
        // Full-width brackets and Latin letters are not Chinese.
        QVERIFY(!SearchResultHandle::isChinese(u"（）abc"_s));
    }
};

APP_TEST_MAIN(TestPinyin)
#include "tst_pinyin.moc"

// The statistic types and records: the 82-code table, the wire forms both
// ways, code normalisation, and the editor's slot placement.
#include "merchant/home/ReportPages.h"
#include "merchant/home/StatisticsModel.h"
#include "merchant/home/TypeModel.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Returns the top-level array of the given JSON text; text that fails to parse or whose root is
// not an array gives an empty QJsonArray, so a bad literal shows up as a page layout mismatch.
QJsonArray parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).array();
}

// Renders one page's slots in order as comma-joined codes, with "-" for a slot that has no type;
// for example "-,-,1101" means slots 1 and 2 are empty and slot 3 holds 1101, and a page with no
// slots gives an empty string.
QString positions(const ReportPages &pages, int page)
{
    QStringList out;
    for (const StatisticsModel &slot : pages.items(page))
        out << (slot.hasType() ? QString::number(*slot.type()) : u"-"_s);
    return out.join(u',');
}

} // namespace

class TestStatistics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Each row pairs a code with its expected title; a null QString marks a code the table must
    // not know.
    void typeTable_data()
    {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("title");
        // Rows written out as the service lists them, from every table and its edges.
        QTest::newRow("1101") << qint64(1101) << u"本日交易次数"_s;
        QTest::newRow("1107") << qint64(1107) << u"本日退款总额"_s;
        QTest::newRow("1201") << qint64(1201) << u"昨日交易次数"_s;
        QTest::newRow("1207") << qint64(1207) << u"昨日退款总额"_s;
        QTest::newRow("2101") << qint64(2101) << u"本周交易次数"_s;
        QTest::newRow("2108") << qint64(2108) << u"本周日均收入额"_s;
        QTest::newRow("2203") << qint64(2203) << u"上周单笔消费最大额"_s;
        QTest::newRow("3104") << qint64(3104) << u"本月单笔消费最小额"_s;
        QTest::newRow("3208") << qint64(3208) << u"上月日均收入额"_s;
        QTest::newRow("4105") << qint64(4105) << u"本季申请退款次数"_s;
        QTest::newRow("4209") << qint64(4209) << u"上季月均收入额"_s;
        QTest::newRow("5106") << qint64(5106) << u"本年实际退款次数"_s;
        QTest::newRow("5202") << qint64(5202) << u"上年总收入"_s;
        QTest::newRow("5209") << qint64(5209) << u"上年月均收入额"_s;
        // Codes outside the 82.
        QTest::newRow("1108") << qint64(1108) << QString();
        QTest::newRow("1109") << qint64(1109) << QString();
        QTest::newRow("2109") << qint64(2109) << QString();
        QTest::newRow("3109") << qint64(3109) << QString();
        QTest::newRow("1301") << qint64(1301) << QString();
        QTest::newRow("6101") << qint64(6101) << QString();
        QTest::newRow("1100") << qint64(1100) << QString();
        QTest::newRow("0") << qint64(0) << QString();
    }

    void typeTable()
    {
        QFETCH(qint64, type);
        QFETCH(QString, title);
        QCOMPARE(TypeModel::shareInstance().titleForType(type), title);
        // QCOMPARE treats a null and an empty QString as equal, so nullness is checked separately
        // to tell "unknown" apart from an empty title.
        QCOMPARE(TypeModel::shareInstance().titleForType(type).isNull(), title.isNull());
    }

    void tablesHoldTheirOwnPeriods()
    {
        const TypeModel &types = TypeModel::shareInstance();
        // The per-period counts 14 + 16 + 16 + 18 + 18 add up to the 82 codes that allTypes
        // returns.
        QCOMPARE(types.dayDict().size(), 14);
        QCOMPARE(types.weekDict().size(), 16);
        QCOMPARE(types.monthDict().size(), 16);
        QCOMPARE(types.quarterDict().size(), 18);
        QCOMPARE(types.yearDict().size(), 18);
        QCOMPARE(TypeModel::allTypes().size(), 82);
        QCOMPARE(types.dayDict().value(u"1102"_s), u"本日总收入"_s);
        QVERIFY(!types.dayDict().contains(u"2101"_s));
        // Keys are the codes as strings, and firstKey/lastKey check that the year table runs from
        // 5101 to 5209 in key order.
        QCOMPARE(types.yearDict().firstKey(), u"5101"_s);
        QCOMPARE(types.yearDict().lastKey(), u"5209"_s);
        QCOMPARE(TypeModel::typesOfPeriod(4).first(), qint64(4101));
        // Index 9 being 4201 means nine 41xx codes come first in the quarter list, ahead of the
        // 42xx ones.
        QCOMPARE(TypeModel::typesOfPeriod(4).at(9), qint64(4201));
        QCOMPARE(TypeModel::typesOfPeriod(4).size(), 18);
        // shareInstance must hand back the same object on each call.
        QCOMPARE(&TypeModel::shareInstance(), &types);
    }

    void codeNormalisation_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<qint64>("type"); // -1: no type
        // Integral numbers, integral floats and numeric text with surrounding spaces or a zero
        // fraction all become the integer code; fractions, words, null, a missing key and booleans
        // give no type.
        QTest::newRow("number") << QByteArray(R"({"type":1101})") << qint64(1101);
        QTest::newRow("float") << QByteArray(R"({"type":1101.0})") << qint64(1101);
        QTest::newRow("text") << QByteArray(R"({"type":"1101"})") << qint64(1101);
        QTest::newRow("text with fraction 0") << QByteArray(R"({"type":"1101.0"})") << qint64(1101);
        QTest::newRow("text with spaces") << QByteArray(R"({"type":" 2108 "})") << qint64(2108);
        QTest::newRow("fraction") << QByteArray(R"({"type":1101.5})") << qint64(-1);
        QTest::newRow("word") << QByteArray(R"({"type":"abc"})") << qint64(-1);
        QTest::newRow("null") << QByteArray(R"({"type":null})") << qint64(-1);
        QTest::newRow("missing") << QByteArray(R"({})") << qint64(-1);
        QTest::newRow("bool") << QByteArray(R"({"type":true})") << qint64(-1);
    }

    void codeNormalisation()
    {
        QFETCH(QByteArray, json);
        QFETCH(qint64, type);
        const auto model = StatisticsModel::fromDictionary(QJsonDocument::fromJson(json).object());
        if (type < 0) {
            QVERIFY(!model.hasType());
            // With no type the title is null as well, not merely empty.
            QVERIFY(model.typeStr().isNull());
        } else {
            QCOMPARE(model.type(), std::optional<qint64>(type));
            // The title follows from the normalised code, so a code given as text still gets its
            // table title.
            QCOMPARE(model.typeStr(), TypeModel::shareInstance().titleForType(type));
        }
    }

    void wireForms()
    {
        // A statistics entry in.
        const auto tile = StatisticsModel::fromDictionary(
            QJsonDocument::fromJson(R"({"page":2,"index":3,"type":"4209","value":12.5,"extra":"x"})").object());
        // page and index are read from the object, and an unrecognised key such as "extra" is
        // ignored.
        QCOMPARE(tile.page, 2);
        QCOMPARE(tile.index, 3);
        QCOMPARE(tile.typeStr(), u"上季月均收入额"_s);
        QCOMPARE(tile.valueText(), u"12.5"_s);
        // A settings entry out: numbers, and no "type" for an empty slot.
        QCOMPARE(tile.settingsEntry(), (QJsonObject{{u"type"_s, 4209}, {u"index"_s, 3}, {u"page"_s, 2}}));
        StatisticsModel empty;
        empty.page = 2;
        empty.index = 3;
        QCOMPARE(empty.settingsEntry(), (QJsonObject{{u"index"_s, 3}, {u"page"_s, 2}}));
        // The array form keeps the input order and uses each model's own settings entry.
        QCOMPARE(StatisticsModel::dictionaryArray_from_modalArray({tile, empty}),
                 (QJsonArray{tile.settingsEntry(), empty.settingsEntry()}));
        // An unknown code goes back out unchanged.
        const auto unknown = StatisticsModel::fromDictionary(QJsonObject{{u"type"_s, 1108}, {u"index"_s, 1}, {u"page"_s, 1}});
        QVERIFY(unknown.typeStr().isNull());
        // An unknown code has no title but is still kept and written back, so saving does not lose
        // it.
        QCOMPARE(unknown.settingsEntry().value(u"type"_s).toInteger(), 1108);
    }

    void valuesAndCopies()
    {
        StatisticsModel model;
        model.value = 12.5;
        // Whole doubles print without a fraction, large ones such as 1234567890123.0 print without
        // an exponent, and text values pass through as given, keeping "3.20".
        QCOMPARE(model.valueText(), u"12.5"_s);
        model.value = 12;
        QCOMPARE(model.valueText(), u"12"_s);
        model.value = 1234567890123.0;
        QCOMPARE(model.valueText(), u"1234567890123"_s);
        model.value = u"3.20"_s;
        QCOMPARE(model.valueText(), u"3.20"_s);

        model.setType(1101);
        QCOMPARE(model.typeStr(), u"本日交易次数"_s);
        // Clearing the type also clears the title.
        model.setType(std::nullopt);
        QVERIFY(model.typeStr().isNull());

        model.setType(2108);
        model.selected = true;
        model.page = 3;
        // copy keeps the type and page but resets selected to false.
        const StatisticsModel copy = model.copy();
        QVERIFY(!copy.selected);
        QCOMPARE(copy.typeStr(), u"本周日均收入额"_s);
        QCOMPARE(copy.page, 3);
    }

    void distributingSettings()
    {
        ReportPages pages;
        // Records are grouped by page and sit at their 1-based index, with empty slots built for
        // the gaps before them: page 1 gets slots 1 and 2 empty before 1101 at 3, page 2 gets five
        // slots, page 3 has no records and so no slots, and page 4 lies beyond the three pages and
        // is dropped.
        pages.setupData(parse(R"([{"type":1102,"index":5,"page":2},{"type":1101,"index":3,"page":1},
                                  {"type":1103,"index":1,"page":4},{"type":1104,"index":2,"page":2}])"));
        // Gaps filled, not extended to six; page 4 dropped.
        QCOMPARE(positions(pages, 1), u"-,-,1101"_s);
        QCOMPARE(positions(pages, 2), u"-,1104,-,-,1102"_s);
        QCOMPARE(positions(pages, 3), QString());
        // A gap slot still carries its own index and page, here 3 on page 2.
        QCOMPARE(pages.items(2).at(2).index, 3);
        QCOMPARE(pages.items(2).at(2).page, 2);
        // The dropped page-4 record does not come back out through settings.
        QVERIFY(!pages.settings().contains(QJsonValue(QJsonObject{{u"type"_s, 1103}, {u"index"_s, 1}, {u"page"_s, 4}})));
    }

    // Gaps are filled up to each slot: a slot far outside the six of a page
    // (or before the first) is dropped with its record, never built.
    void settingsOutsideTheSlotsAreDropped_data()
    {
        // Only indices 1 to 6 fit a page; 0, -1, 7 and one billion all fall outside.
        QTest::addColumn<qint64>("index");
        QTest::newRow("slot one billion") << qint64(1000000000);
        QTest::newRow("slot seven") << qint64(7);
        QTest::newRow("slot zero") << qint64(0);
        QTest::newRow("slot minus one") << qint64(-1);
    }
    void settingsOutsideTheSlotsAreDropped()
    {
        QFETCH(qint64, index);
        ReportPages pages;
        pages.setupData(QJsonArray{QJsonObject{{u"type"_s, 1101}, {u"index"_s, 2}, {u"page"_s, 1}},
                                   QJsonObject{{u"type"_s, 1102}, {u"index"_s, index}, {u"page"_s, 1}},
                                   QJsonObject{{u"type"_s, 1103}, {u"index"_s, index}, {u"page"_s, 2}}});
        // Page 1 keeps 1101 at slot 2 with one gap slot before it, and page 2, whose only record
        // is invalid, ends up with no slots.
        QCOMPARE(positions(pages, 1), u"-,1101"_s);
        QCOMPARE(positions(pages, 2), QString());
        // The two entries are the typeless gap slot and 1101; both out-of-range records are gone.
        QCOMPARE(pages.settings().size(), 2);
        QVERIFY(!pages.slotOf(1102));
        QVERIFY(!pages.slotOf(1103));
    }

    void placingFillsPagesInOrder()
    {
        ReportPages pages;
        QStringList placed;
        const QList<qint64> types = TypeModel::allTypes();
        // 18 placements fill the three pages of six slots each.
        for (int i = 0; i < 18; ++i) {
            const auto slot = pages.place(types.at(i));
            QVERIFY(slot);
            placed << u"%1-%2"_s.arg(slot->page).arg(slot->index);
        }
        QCOMPARE(placed.first(), u"1-1"_s);
        QCOMPARE(placed.at(5), u"1-6"_s);
        QCOMPARE(placed.at(6), u"2-1"_s);
        QCOMPARE(placed.last(), u"3-6"_s);
        // A nineteenth code finds no slot, and the failed place leaves no trace of it.
        QVERIFY(!pages.place(types.at(18)));
        QVERIFY(!pages.slotOf(types.at(18)));
    }

    void placingUsesFreeSlotsFirst()
    {
        ReportPages pages;
        // With 1101 at index 3, the empty slots 1 and 2 are used first, and only then is the page
        // extended to slot 4.
        pages.setupData(parse(R"([{"type":1101,"index":3,"page":1}])"));
        QCOMPARE(pages.place(1102)->index, 1);
        QCOMPARE(pages.place(1103)->index, 2);
        QCOMPARE(pages.place(1104)->index, 4);
        QCOMPARE(positions(pages, 1), u"1102,1103,1101,1104"_s);
    }

    void unknownCodesKeepTheirSlot()
    {
        ReportPages pages;
        // A slot holding an unknown code counts as taken, while the typeless record at index 2
        // counts as free.
        pages.setupData(parse(R"([{"type":1108,"index":1,"page":1},{"index":2,"page":1}])"));
        QCOMPARE(pages.place(1101)->index, 2);
        QCOMPARE(pages.place(1102)->index, 3);
        // The unknown code survives the placements in the first settings entry.
        QCOMPARE(pages.settings().first().toObject().value(u"type"_s).toInteger(), 1108);
    }

    void removingLeavesAnEmptySlot()
    {
        ReportPages pages;
        pages.setupData(parse(R"([{"type":1101,"index":1,"page":1},{"type":1102,"index":1,"page":2}])"));
        // remove empties the slot rather than deleting it, so page 2 keeps one "-" slot; a second
        // remove finds nothing and returns false.
        QVERIFY(pages.remove(1102));
        QCOMPARE(positions(pages, 1), u"1101"_s);
        QCOMPARE(positions(pages, 2), u"-"_s);
        QVERIFY(!pages.remove(1102));
        // Placed again: the first free slot, here page 1's second.
        QCOMPARE(pages.place(1102)->page, 1);
        QCOMPARE(pages.settings(), parse(R"([{"type":1101,"index":1,"page":1},{"type":1102,"index":2,"page":1},
                                              {"index":1,"page":2}])"));
    }

    void lastSlotOfATypeWins()
    {
        ReportPages pages;
        // When one code appears twice, slotOf reports the record listed later, here page 3 at
        // index 4.
        pages.setupData(parse(R"([{"type":4101,"index":2,"page":1},{"type":4101,"index":4,"page":3}])"));
        QCOMPARE(pages.slotOf(4101)->page, 3);
        QCOMPARE(pages.slotOf(4101)->index, 4);
    }
};

APP_TEST_MAIN(TestStatistics)
#include "tst_statistics.moc"

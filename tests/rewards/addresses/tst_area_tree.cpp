/*
 * Tests AddressXMLParser, which reads an area XML file or device and gives its delegate one
 * AreaList tree of provinces, cities and districts. It also tests AddressPickerView, which turns
 * such a tree into three picker columns. The parse helper runs the parser with a counting
 * ListDelegate on fixture files. The picker tests build small trees with node and check the chosen
 * areas, the column contents and the "-" placeholders. The last test drives a real PickerView in
 * an opened window, with the choice object as its data source and delegate.
 */
#include "rewards/addresses/AddressPickerView.h"
#include "rewards/addresses/AddressXMLParser.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QBuffer>
#include <QFutureWatcher>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QString fixture(const QString &name)
{
    // ADDRESS_FIXTURES_DIR must expand to a string literal, since it is pasted next to "/" at
    // compile time.
    return QStringLiteral(ADDRESS_FIXTURES_DIR "/") + name;
}

// Hears the result as a form would.
struct ListDelegate : AddressXMLParserDelegate
{
    // calls counts deliveries, so a test can tell one delivery from none or a repeated one.
    int calls = 0;
    AreaList list;
    void addressXMLParserList(const AreaList &array) override
    {
        ++calls;
        list = array;
    }
};

QStringList names(const AreaList &list)
{
    QStringList out;
    for (const AddressPtr &a : list)
        out << a->name;
    return out;
}

// Children are held through AddressPtr, which is a shared_ptr, so one node can sit under two
// parents. sons is moved in.
AddressPtr node(const QString &name, AreaList sons = {})
{
    auto a = std::make_shared<Address>();
    a->name = name;
    a->sonAddress = std::move(sons);
    return a;
}

} // namespace

// The area file and the three columns of the area sheet.
class TestAreaTree : public QObject
{
    Q_OBJECT

    AreaList parse(const QString &file, bool *ok = nullptr)
    {
        ListDelegate delegate;
        AddressXMLParser parser;
        parser.setDelegate(&delegate);
        const bool read = parser.handlerAddress(file);
        if (ok)
            *ok = read;
        // An empty list comes back unless the read succeeded and the delegate was told exactly
        // once.
        return read && delegate.calls == 1 ? delegate.list : AreaList();
    }

private slots:
    void smallFileBuildsTheTreeInFileOrder()
    {
        bool ok = false;
        const AreaList tree = parse(fixture(u"areas.xml"_s), &ok);
        QVERIFY(ok);
        // Records before their parent and levels other than 2 to 4 are gone;
        // the leading spaces of a name stay.
        QCOMPARE(names(tree), (QStringList{u"  甲省"_s, u"丙省"_s, u"丁省"_s, u"戊省"_s, u"己省"_s}));
        // Walks the first province down to its cities and districts, in the order the file lists
        // them.
        const AddressPtr jia = tree.at(0);
        QCOMPARE(names(jia->sonAddress), (QStringList{u"甲市"_s, u"乙市"_s}));
        QCOMPARE(names(jia->sonAddress.at(0)->sonAddress), (QStringList{u"东区"_s, u"西区"_s}));
        QVERIFY(jia->sonAddress.at(1)->sonAddress.isEmpty());
        QVERIFY(tree.at(1)->sonAddress.isEmpty());

        // Every field of a full record; a postal code loses its leading zero.
        QCOMPARE(jia->areaId, qint64(10));
        QCOMPARE(jia->indexChar, u"J"_s);
        QCOMPARE(jia->level, qint64(2));
        QCOMPARE(jia->hot, qint64(1));
        QCOMPARE(jia->commend, qint64(2));
        QCOMPARE(jia->postCode, qint64(10000));
        QCOMPARE(jia->parentId, qint64(0));
        QCOMPARE(jia->areaCode, qint64(110000));
        // A value of -1 parses as a negative number, not as missing.
        QCOMPARE(jia->fatherCode, qint64(-1));
        // A district keeps its parent.
        QCOMPARE(jia->sonAddress.at(0)->sonAddress.at(1)->parentId, qint64(11));

        // Two provinces with one id share their city (one node); the entity
        // and the comment inside names keep the whole text.
        QCOMPARE(tree.at(2)->sonAddress.size(), 1);
        QCOMPARE(tree.at(3)->sonAddress.size(), 1);
        // This compares pointers, not names: both provinces hold the very same city node.
        QCOMPARE(tree.at(2)->sonAddress.at(0), tree.at(3)->sonAddress.at(0));
        QCOMPARE(tree.at(2)->sonAddress.at(0)->name, u"丁&戊市"_s);
        QCOMPARE(names(tree.at(2)->sonAddress.at(0)->sonAddress), QStringList{u"新区"_s});

        // Numbers from the start of the text; CDATA, lower-case and unknown
        // elements are passed over.
        const AddressPtr ji = tree.at(4);
        QCOMPARE(ji->level, qint64(2));
        QCOMPARE(ji->hot, qint64(7));
        QCOMPARE(ji->areaCode, qint64(0));
        QCOMPARE(ji->sonAddress.size(), 2);
        QCOMPARE(ji->sonAddress.at(0)->name, u"庚市"_s);
        // A city record without a name is still kept, with a null name, and is found by its areaId
        // of 62.
        QVERIFY(ji->sonAddress.at(1)->name.isNull());
        QCOMPARE(ji->sonAddress.at(1)->areaId, qint64(62));
    }

    // Covers a missing file, a truncated file and a file with a DTD; each must fail the same way.
    void unreadableFilesTellNobody_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("missing") << fixture(u"no-such-file.xml"_s);
        QTest::newRow("cut off") << fixture(u"broken.xml"_s);
        // Entities declared in a DTD are never expanded: the file is refused.
        QTest::newRow("with a DTD") << fixture(u"doctype.xml"_s);
    }

    void unreadableFilesTellNobody()
    {
        QFETCH(QString, file);
        ListDelegate delegate;
        AddressXMLParser parser;
        parser.setDelegate(&delegate);
        // handlerAddress returns false, and the delegate is never called with a partial or empty
        // tree.
        QVERIFY(!parser.handlerAddress(file));
        QCOMPARE(delegate.calls, 0);
    }

    // Reuses one parser for a file and then a QIODevice. The second delivery holds only the new
    // single province, so nothing is carried over from the first read.
    void aSecondReadStartsAfresh()
    {
        ListDelegate delegate;
        AddressXMLParser parser;
        parser.setDelegate(&delegate);
        QVERIFY(parser.handlerAddress(fixture(u"areas.xml"_s)));
        // One record at level 2 becomes a single province with no cities.
        QByteArray one("<R><RECORD><AREA_ID>7</AREA_ID><NAME>单省</NAME><LEVEL>2</LEVEL></RECORD></R>");
        QBuffer buffer(&one);
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(parser.handlerAddress(&buffer));
        QCOMPARE(delegate.calls, 2);
        QCOMPARE(names(delegate.list), QStringList{u"单省"_s});
    }

    void bundledFileHoldsTheCountry()
    {
        QFutureWatcher<std::optional<AreaList>> watcher;
        // handlerAddressInBackground yields a future of std::optional<AreaList>.
        // QTRY_VERIFY_WITH_TIMEOUT spins the event loop for up to 10 seconds until it finishes.
        watcher.setFuture(AddressXMLParser::handlerAddressInBackground());
        QTRY_VERIFY_WITH_TIMEOUT(watcher.isFinished(), 10000);
        const std::optional<AreaList> tree = watcher.future().result();
        QVERIFY(tree);
        // 31 mainland provinces, municipalities and regions, Taiwan, Hong Kong, Macao.
        QCOMPARE(tree->size(), 34);
        // Returns a null AddressPtr when no entry in list has that name.
        auto find = [](const AreaList &list, const QString &name) -> AddressPtr {
            for (const AddressPtr &a : list)
                if (a->name == name)
                    return a;
            return {};
        };
        const AddressPtr guangdong = find(*tree, u"广东省"_s);
        QVERIFY(guangdong);
        const AddressPtr shenzhen = find(guangdong->sonAddress, u"深圳市"_s);
        QVERIFY(shenzhen);
        QVERIFY(find(shenzhen->sonAddress, u"南山区"_s));
        QCOMPARE(shenzhen->areaId, qint64(440300));
        // A city without districts, and the cities a province governs itself.
        QVERIFY(find(guangdong->sonAddress, u"东莞市"_s)->sonAddress.isEmpty());
        // 仙桃市 must appear among the cities of 湖北省.
        QVERIFY(find(find(*tree, u"湖北省"_s)->sonAddress, u"仙桃市"_s));
        // The municipalities have one city of their own name.
        const AddressPtr beijing = tree->constFirst();
        QCOMPARE(beijing->name, u"北京市"_s);
        QCOMPARE(names(beijing->sonAddress), QStringList{u"北京市"_s});
        QVERIFY(find(beijing->sonAddress.constFirst()->sonAddress, u"海淀区"_s));
        QVERIFY(find(find(find(*tree, u"香港特别行政区"_s)->sonAddress, u"九龙"_s)->sonAddress, u"油尖旺区"_s));
        QVERIFY(find(find(*tree, u"澳门特别行政区"_s)->sonAddress, u"澳门半岛"_s));
        QVERIFY(find(find(*tree, u"台湾省"_s)->sonAddress, u"台北市"_s));
        // Levels as the picker expects them all the way down.
        for (const AddressPtr &p : *tree) {
            QCOMPARE(p->level, qint64(2));
            QVERIFY2(!p->sonAddress.isEmpty(), qPrintable(p->name));
            for (const AddressPtr &c : p->sonAddress) {
                QCOMPARE(c->level, qint64(3));
                QCOMPARE(c->parentId, p->areaId);
                for (const AddressPtr &d : c->sonAddress)
                    QCOMPARE(d->level, qint64(4));
            }
        }
    }

    void firstChoiceAndPlaceholders()
    {
        const AreaList tree{node(u"P1"_s, {node(u"C1"_s, {node(u"D1"_s), node(u"D2"_s)})}), node(u"P2"_s)};
        AddressPickerView picker;
        // initAddressArray fills the columns and selects the first province, its first city and
        // that city's first district.
        picker.initAddressArray(tree);
        QCOMPARE(picker.province()->name, u"P1"_s);
        QCOMPARE(picker.city()->name, u"C1"_s);
        QCOMPARE(picker.county()->name, u"D1"_s);
        // There are three columns. A column past the third has no rows, and a column number past
        // the end gives an empty title; titleForRow takes the row, then the column.
        QCOMPARE(picker.numberOfComponentsInPickerView(nullptr), 3);
        QCOMPARE(picker.numberOfRowsInComponent(nullptr, 2), 2);
        QCOMPARE(picker.numberOfRowsInComponent(nullptr, 3), 0);
        QCOMPARE(picker.titleForRow(nullptr, 1, 2), u"D2"_s);
        QCOMPARE(picker.titleForRow(nullptr, 0, 5), u""_s);
        // The columns are copies: the tree's lists stay as they were.
        QCOMPARE(picker.provinceArray(), tree);

        // A placeholder is new every time.
        QVERIFY(AddressPickerView::noData() != AddressPickerView::noData());
        QCOMPARE(AddressPickerView::noData()->name, u"-"_s);

        AddressPickerView empty;
        // An empty tree leaves all three choices null and every column empty.
        empty.initAddressArray({});
        QVERIFY(!empty.province() && !empty.city() && !empty.county());
        for (int c = 0; c < 3; ++c)
            QCOMPARE(empty.numberOfRowsInComponent(nullptr, c), 0);

        // A first province without cities shows "-" below it.
        AddressPickerView bare;
        bare.initAddressArray({node(u"P2"_s)});
        QCOMPARE(names(bare.cityArray()), QStringList{u"-"_s});
        QCOMPARE(names(bare.countyArray()), QStringList{u"-"_s});
        // The chosen city and district are the placeholder nodes themselves, the same pointers as
        // the columns hold.
        QCOMPARE(bare.city(), bare.cityArray().constFirst());
        QCOMPARE(bare.county(), bare.countyArray().constFirst());
    }

    void turningAColumnResetsTheColumnsBelow()
    {
        // P1 has a city with two districts and a city with none. P2 has no cities, and P3 has one
        // city with one district.
        const AreaList tree{
            node(u"P1"_s, {node(u"C1"_s, {node(u"D1"_s), node(u"D2"_s)}), node(u"C2"_s)}),
            node(u"P2"_s),
            node(u"P3"_s, {node(u"C3"_s, {node(u"D3"_s)})}),
        };
        auto *root = new ViewController;
        Window *window = UiProbe::openWindow(root);
        QVERIFY(window);
        AddressPickerView choice;
        choice.initAddressArray(tree);
        // wheel is parented to root, which is in the open window, so it can show and lay out its
        // rows.
        auto *wheel = new PickerView(root);
        wheel->setGeometry(0, 0, 375, PickerView::kDefaultHeight);
        wheel->setDataSource(&choice);
        wheel->setDelegate(&choice);
        wheel->show();

        // A district, then a city without districts.
        choice.didSelectRow(wheel, 1, 2);
        QCOMPARE(choice.county()->name, u"D2"_s);
        // The wheel is first moved to row 1 of the district column by hand. That way the later
        // check sees the picker move it back to row 0.
        wheel->selectRow(1, 2, false);
        choice.didSelectRow(wheel, 1, 1);
        QCOMPARE(choice.city()->name, u"C2"_s);
        // C2 has no districts, so the district column becomes a single "-" row, and that
        // placeholder becomes the chosen district.
        QCOMPARE(names(choice.countyArray()), QStringList{u"-"_s});
        QCOMPARE(choice.county(), choice.countyArray().constFirst());
        QCOMPARE(wheel->numberOfRowsInComponent(2), 1);
        // QTRY_COMPARE is used because the wheel may reach its new row only after the event loop
        // runs.
        QTRY_COMPARE(wheel->selectedRowInComponent(2), 0);

        // A province without cities: one "-" row in both columns below.
        wheel->selectRow(1, 1, false);
        choice.didSelectRow(wheel, 1, 0);
        QCOMPARE(names(choice.cityArray()), QStringList{u"-"_s});
        QCOMPARE(names(choice.countyArray()), QStringList{u"-"_s});
        QVERIFY(AddressPickerView::isNoData(choice.city()));
        QCOMPARE(wheel->numberOfRowsInComponent(1), 1);
        QTRY_COMPARE(wheel->selectedRowInComponent(1), 0);
        // The wheel draws the row as a QLabel, and its text must be the placeholder's "-".
        auto *shown = qobject_cast<QLabel *>(wheel->viewForRow(0, 1));
        QVERIFY(shown);
        QCOMPARE(shown->text(), u"-"_s);

        // Back to the first province: its columns start at their first rows.
        choice.didSelectRow(wheel, 0, 0);
        QCOMPARE(choice.city()->name, u"C1"_s);
        QCOMPARE(choice.county()->name, u"D1"_s);
        QCOMPARE(wheel->numberOfRowsInComponent(1), 2);
        QCOMPARE(wheel->numberOfRowsInComponent(2), 2);
        // Rows are read only once the wheel has stopped settling, so they are final.
        QTRY_VERIFY(!wheel->isSettling());
        QCOMPARE(wheel->selectedRowInComponent(1), 0);
        QCOMPARE(wheel->selectedRowInComponent(2), 0);
        delete window;
    }
};

APP_TEST_MAIN(TestAreaTree)
#include "tst_area_tree.moc"

// The voucher records and the repayment's voucher chooser: the derived
// fields of a voucher, and the chooser clicked through in a real stack.
#include "credit/vouchers/VoucherTestKit.h"

#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "credit/CreditScreens.h"
#include "credit/vouchers/DetailsModel.h"
#include "credit/repayment/RebateCell.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/vouchers/RedPacketModel.h"
#include "credit/vouchers/RedTypeModel.h"
#include "security/CashTestHelp.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/Palette.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QFrame>
#include <QJsonDocument>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>

using namespace VoucherTestKit;
using namespace Qt::StringLiterals;

namespace {

// Parses the text as JSON and returns its top-level object; text that fails to parse or is not an
// object gives an empty object, so a bad literal shows up as a row with no keys.
QJsonObject json(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

// Reads the WindowText role, the one a label paints its text with, so a label's colour can be
// compared against a Palette colour.
QColor textColour(const QWidget *label)
{
    return label->palette().color(QPalette::WindowText);
}

// What the chooser's block reported, in order: an id, or 0 for "none".
struct Reports
{
    // One entry is appended per call of the block, so an empty list means the chooser never
    // reported and two entries would mean it reported twice.
    QList<qint64> ids;
    // The block captures this Reports by pointer, so the Reports must stay alive as long as the
    // chooser can still call the block; each test keeps it as a local for the whole test function.
    RebateViewController::RebateListBlock block()
    {
        return [this](const std::optional<RedPacketModel> &red) { ids.append(red ? red->redPacketId : 0); };
    }
};

} // namespace

// Each test starts from a fresh navigation stack whose top is an opener screen, with today held by
// a TodayScope, so vouchers built from day offsets always give the same day counts and texts.
class TestVoucherChooser : public QObject
{
    Q_OBJECT

    NavigationController *m_nav = nullptr;
    // Created in init and released in cleanup, so every test's records count days from the same
    // today.
    std::unique_ptr<TodayScope> m_today;

    // Three vouchers worth 5, 10 and 20 yuan (ids 11, 12, 13), flagged as asked.
    static RedPacketList threeVouchers(const QList<int> &flagged)
    {
        // The list is shared: the chooser receives this same list and writes its flags into it,
        // which is how flaggedIds can see what a tap changed.
        auto list = std::make_shared<QList<RedPacketModel>>();
        // Index i gets id 11 + i, amount 5 * 2^i and an end date days[i] days ahead: index 0 is id
        // 11 for 5, index 1 is id 12 for 10, index 2 is id 13 for 20.
        const int days[] = {3, 20, 40};
        for (int i = 0; i < 3; ++i) {
            RedPacketModel red = RedPacketModel::redPacketWithDictionary(voucherEntry(11 + i, 5 * (1 << i), days[i]));
            // flagged holds list indices, not ids or table rows; index i appears in the chooser as
            // row i + 1 because row 0 is the no-voucher row.
            red.setChoose(flagged.contains(i));
            list->append(red);
        }
        return list;
    }

    // Returns the ids of flagged vouchers in list order, so a comparison also checks that no other
    // voucher kept its flag.
    static QList<qint64> flaggedIds(const RedPacketList &list)
    {
        QList<qint64> ids;
        for (const RedPacketModel &red : *list)
            if (red.isChoose())
                ids << red.redPacketId;
        return ids;
    }

    // Opens the chooser over the opener as the repayment does.
    RebateViewController *open(const RedPacketList &list, Reports &reports)
    {
        // The chooser is made by its registered class name, so it goes through the same lookup
        // that initTestCase set up; any failed step returns nullptr for the caller's QVERIFY to
        // catch.
        auto *chooser = qobject_cast<RebateViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kRebateViewController));
        if (!chooser)
            return nullptr;
        chooser->returnFrontVC(reports.block());
        chooser->setRedModels(list);
        if (!CommonHelp::pushScreen(m_nav->topViewController(), chooser))
            return nullptr;
        // Waits until the push has finished and two screens are on the stack; a chooser that never
        // arrives gives nullptr instead of a half-shown screen.
        return UserMoves::settle(m_nav, 2) ? chooser : nullptr;
    }

    QList<int> tickedRows(RebateViewController *chooser)
    {
        QList<int> rows;
        // Row 0 is skipped because it is the no-voucher row and has no tick; a ticked voucher at
        // index i is reported as row i + 1.
        for (int row = 1; row < chooser->tableView()->numberOfRows(0); ++row)
            if (chooser->cellAt(row)->chooseImage()->isVisible())
                rows << row;
        return rows;
    }

    bool goBack(RebateViewController *chooser)
    {
        // Goes back through the chooser's own back button, the same way a user would, rather than
        // popping the stack directly.
        QWidget *back = chooser->leftBarButtonItem();
        if (!back)
            return false;
        QTest::mouseClick(back, Qt::LeftButton);
        // Succeeds only once the pop has finished and only the opener is left.
        return UserMoves::settle(m_nav, 1);
    }

    bool tapRow(RebateViewController *chooser, int row)
    {
        // Rows are addressed in section 0, the chooser's only section; without a cell there is
        // nothing to click, so the move fails.
        QWidget *cell = chooser->tableView()->cellForRow(0, row);
        if (!cell)
            return false;
        QTest::mouseClick(cell, Qt::LeftButton);
        return UserMoves::settle(m_nav, 1);
    }

private slots:
    void initTestCase()
    {
        // Runs once before all tests, so the chooser's class name can be looked up by open and by
        // the tests that build it themselves.
        registerCreditScreens();
    }

    void init()
    {
        // A fresh TodayScope for each test, made before any voucher is parsed, since the records
        // count days at parse time.
        m_today = std::make_unique<TodayScope>();
        ViewController *opener = nullptr;
        // The opener pointer is handed out by the helper but not used here; the tests reach it as
        // the stack's top screen.
        m_nav = CashTestHelp::stackWithOpener(1, &opener);
    }

    void cleanup() { m_today.reset(); }

    // ---------------------------------------------------------------- records

    void derivedFields_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<bool>("hasOverdue");
        QTest::addColumn<qint64>("overdue");
        QTest::addColumn<QString>("overdueText");
        QTest::addColumn<QString>("validityText");
        QTest::addColumn<QString>("content");

        // Builds an entry that ends the given number of days after today, with use 1; a negative
        // count gives a date in the past.
        const auto ending = [](int days) { return QJsonObject{{u"endDate"_s, dayAfterToday(days)}, {u"use"_s, 1}}; };
        // overdue is the number of days left and may be zero or negative; overdueText prints that
        // count as it is, so a voucher that ended yesterday reads -1.
        QTest::newRow("ends today") << ending(0) << true << qint64(0) << u"0天后过期"_s << u"有效期至2026-05-10"_s
                                    << u"还款抵扣金额"_s;
        QTest::newRow("ended yesterday") << ending(-1) << true << qint64(-1) << u"-1天后过期"_s
                                         << u"有效期至2026-05-09"_s << u"还款抵扣金额"_s;
        QTest::newRow("in 30 days") << ending(30) << true << qint64(30) << u"30天后过期"_s << u"有效期至2026-06-09"_s
                                    << u"还款抵扣金额"_s;
        // For use 2 the content is a fixed text chosen by use, just as use 1 gets its own; 236 is
        // the day count from the fixed today to that end date.
        QTest::newRow("next year") << json(R"({"endDate":"2027-01-01","use":2})") << true << qint64(236)
                                   << u"236天后过期"_s << u"有效期至2027-01-01"_s << u"借款增加免息金额"_s;
        // Use 1 ignores the entry's own overdue of 99 and its own content: overdue is recounted
        // from the end date, 7 days here, and the content is replaced.
        QTest::newRow("own overdue replaced, own content replaced")
            << json(R"({"endDate":"2026-05-17","overdue":99,"use":1,"content":"别的"})") << true << qint64(7)
            << u"7天后过期"_s << u"有效期至2026-05-17"_s << u"还款抵扣金额"_s;
        // For a use other than 1 or 2 the entry's content is kept, and when none is given the
        // content stays empty.
        QTest::newRow("other use keeps its content")
            << json(R"({"endDate":"2026-05-11","use":3,"content":"店铺专享"})") << true << qint64(1) << u"1天后过期"_s
            << u"有效期至2026-05-11"_s << u"店铺专享"_s;
        QTest::newRow("other use without content") << json(R"({"endDate":"2026-05-11","use":3})") << true << qint64(1)
                                                   << u"1天后过期"_s << u"有效期至2026-05-11"_s << QString();
        // No readable end date: no days-left text at all, never a count from 1970.
        QTest::newRow("no end date") << json(R"({"use":1,"overdue":5})") << false << qint64(0) << QString() << QString()
                                     << u"还款抵扣金额"_s;
        QTest::newRow("null end date") << json(R"({"endDate":null,"use":1})") << false << qint64(0) << QString()
                                       << QString() << u"还款抵扣金额"_s;
        // Only a dashed year-month-day date is counted, so another form gives no days-left count,
        // yet validityText still shows the raw text after its prefix.
        QTest::newRow("end date in another form") << json(R"({"endDate":"2026/05/17","use":1})") << false << qint64(0)
                                                  << QString() << u"有效期至2026/05/17"_s << u"还款抵扣金额"_s;
        // A date that cannot exist is not counted either, but its raw text is still shown as the
        // validity.
        QTest::newRow("impossible end date") << json(R"({"endDate":"2026-02-30","use":1})") << false << qint64(0)
                                             << QString() << u"有效期至2026-02-30"_s << u"还款抵扣金额"_s;
    }
    void derivedFields()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(bool, hasOverdue);
        QFETCH(qint64, overdue);
        QFETCH(QString, overdueText);
        QFETCH(QString, validityText);
        QFETCH(QString, content);
        // One parse per row; all five derived fields come from this single call, so they must
        // agree with each other.
        const RedPacketModel red = RedPacketModel::redPacketWithDictionary(entry);
        QCOMPARE(red.hasOverdue(), hasOverdue);
        QCOMPARE(red.overdue, overdue);
        QCOMPARE(red.overdueText(), overdueText);
        QCOMPARE(red.validityText(), validityText);
        QCOMPARE(red.content, content);
    }

    // The count is made when the record is parsed, not when it is read: the same entry parsed
    // three days after its end date gives -3 instead of 7.
    void todayMovesTheCount()
    {
        const QJsonObject entry{{u"endDate"_s, u"2026-05-17"_s}};
        QCOMPARE(RedPacketModel::redPacketWithDictionary(entry).overdue, qint64(7));
        TodayScope later(QDate(2026, 5, 20));
        QCOMPARE(RedPacketModel::redPacketWithDictionary(entry).overdue, qint64(-3));
    }

    void recordFields()
    {
        // 9007199254740993 is 2^53 + 1, the first integer a double cannot hold, so a parse through
        // double would come back off by one; shopName is an unknown key and must simply be
        // ignored.
        const RedPacketModel red = RedPacketModel::redPacketWithDictionary(json(R"({
            "redPacketId": 9007199254740993, "redPacketName": "新人红包", "type": 2, "use": 1, "money": 20,
            "limit": 500, "isUse": true, "endDate": "2026-06-01", "shopName": "不是字段",
            "redTypes": {"type": 2, "name": "现金"}})"));
        // Ids above 2^53 stay exact.
        QCOMPARE(red.redPacketId, qint64(9007199254740993LL));
        QCOMPARE(red.redPacketName, u"新人红包"_s);
        QCOMPARE(red.type, qint64(2));
        // For type 2 the type text and the redTypes name are the same here.
        QCOMPARE(red.typeText(), u"现金"_s);
        QCOMPARE(red.money, qint64(20));
        QCOMPARE(red.limit, qint64(500));
        QVERIFY(red.isUsed());
        // No "choose" key: not chosen.
        QVERIFY(!red.isChoose());
        QVERIFY(red.redTypes.has_value());
        QCOMPARE(red.redTypes->name, u"现金"_s);

        // Nulls and texts where numbers belong: nulls leave the defaults,
        // digit texts are read, anything else counts as 0.
        const RedPacketModel loose = RedPacketModel::redPacketWithDictionary(
            json(R"({"type": null, "use": "1", "money": "abc", "limit": [], "choose": 1, "redTypes": "x"})"));
        // A null type keeps the default 0, and type 0 has no type text.
        QCOMPARE(loose.type, qint64(0));
        QCOMPARE(loose.typeText(), QString());
        // The text "1" is read as use 1, which also brings in use 1's fixed content.
        QCOMPARE(loose.use, qint64(1));
        QCOMPARE(loose.content, u"还款抵扣金额"_s);
        QCOMPARE(loose.money, qint64(0));
        QCOMPARE(loose.limit, qint64(0));
        // A choose value of 1 counts as chosen, not only true.
        QVERIFY(loose.isChoose());
        // A redTypes value that is a string, not an object, leaves redTypes empty instead of
        // making an empty record.
        QVERIFY(!loose.redTypes.has_value());

        // The extra key "x" is ignored; only type and name are read.
        const RedTypeModel type = RedTypeModel::redTypeWithDictionary(json(R"({"type": 1, "name": "通用", "x": 1})"));
        QCOMPARE(type.type, qint64(1));
        QCOMPARE(type.name, u"通用"_s);
        const DetailsModel details = DetailsModel::detailsWithDictionary(
            json(R"({"name": "满100减5", "validity": "2026-06-01", "money": 5, "info": "<p>说明</p>", "redPacketId": 7})"));
        QCOMPARE(details.name, u"满100减5"_s);
        QCOMPARE(details.validity, u"2026-06-01"_s);
        QCOMPARE(details.money, qint64(5));
        // The info text is kept as it came, markup included.
        QCOMPARE(details.info, u"<p>说明</p>"_s);
        QCOMPARE(details.redPacketId, qint64(7));
    }

    // ---------------------------------------------------------------- chooser

    // Opened on a list, the chooser shows row 0 and one row per voucher,
    // ticks the flagged ones, and going back reports the last flagged one.
    void backWithoutATap_data()
    {
        // flagged are list indices, ticked are table rows (index + 1) and reported is the id
        // expected from going back, 0 when nothing is flagged.
        QTest::addColumn<QList<int>>("flagged");
        QTest::addColumn<QList<int>>("ticked");
        QTest::addColumn<qint64>("reported");
        QTest::newRow("none flagged") << QList<int>{} << QList<int>{} << qint64(0);
        QTest::newRow("first flagged") << QList<int>{0} << QList<int>{1} << qint64(11);
        // With indices 0 and 2 flagged, both rows 1 and 3 are ticked, but going back reports only
        // id 13, the later of the two.
        QTest::newRow("two flagged: the later counts") << QList<int>{0, 2} << QList<int>{1, 3} << qint64(13);
    }
    void backWithoutATap()
    {
        QFETCH(QList<int>, flagged);
        QFETCH(QList<int>, ticked);
        QFETCH(qint64, reported);
        const RedPacketList list = threeVouchers(flagged);
        Reports reports;
        RebateViewController *chooser = open(list, reports);
        QVERIFY(chooser);
        QCOMPARE(chooser->title(), u"抵扣券"_s);
        // Four rows: the no-voucher row plus one per voucher.
        QCOMPARE(chooser->tableView()->numberOfRows(0), 4);
        auto *noVoucher = qobject_cast<RebateCell *>(chooser->tableView()->cellForRow(0, 0));
        QVERIFY(noVoucher && noVoucher->textLabel());
        QCOMPARE(noVoucher->textLabel()->text(), u"不使用抵扣券"_s);
        QCOMPARE(textColour(noVoucher->textLabel()), Palette::color(Palette::textMiddle));
        QCOMPARE(tickedRows(chooser), ticked);
        // Nothing is reported while the chooser is merely shown.
        QVERIFY(reports.ids.isEmpty());

        QVERIFY(goBack(chooser));
        // Going back reports exactly once, even when nothing is flagged, in which case the report
        // is 0.
        QCOMPARE(reports.ids, QList<qint64>{reported});
        // Going back changes no flag.
        QList<qint64> before;
        // Builds the expected ids from the flagged indices the same way threeVouchers numbers
        // them, 11 + index.
        for (int i : flagged)
            before << 11 + i;
        QCOMPARE(flaggedIds(list), before);
    }

    // A tap chooses, pops the chooser and reports the choice once; the shared
    // list then flags only the choice, and the next chooser starts from it.
    void tapChooses_data()
    {
        // row is a table row: 0 taps no voucher, and row r chooses the voucher at index r - 1.
        QTest::addColumn<QList<int>>("flagged");
        QTest::addColumn<int>("row");
        QTest::addColumn<qint64>("reported");
        QTest::newRow("third voucher") << QList<int>{0} << 3 << qint64(13);
        QTest::newRow("first voucher over two flagged") << QList<int>{1, 2} << 1 << qint64(11);
        QTest::newRow("no voucher") << QList<int>{0, 2} << 0 << qint64(0);
    }
    void tapChooses()
    {
        QFETCH(QList<int>, flagged);
        QFETCH(int, row);
        QFETCH(qint64, reported);
        const RedPacketList list = threeVouchers(flagged);
        Reports reports;
        RebateViewController *chooser = open(list, reports);
        QVERIFY(chooser);
        // A tap alone is enough to pop the chooser back to the opener.
        QVERIFY(tapRow(chooser, row));
        QCOMPARE(reports.ids, QList<qint64>{reported});
        // The tap rewrites the shared flags: only the chosen voucher stays flagged, and a tap on
        // row 0 clears every flag while reporting 0.
        QCOMPARE(flaggedIds(list), reported ? QList<qint64>{reported} : QList<qint64>{});

        Reports again;
        // A second chooser on the same list starts from the flags the first one left, so it ticks
        // exactly the tapped row.
        RebateViewController *second = open(list, again);
        QVERIFY(second);
        QCOMPARE(tickedRows(second), row ? QList<int>{row} : QList<int>{});
        QVERIFY(goBack(second));
        // Going back from the second chooser reports the earlier choice again, as it is the only
        // flagged voucher left.
        QCOMPARE(again.ids, QList<qint64>{reported});
    }

    void secondTapWhileLeavingIsIgnored()
    {
        const RedPacketList list = threeVouchers({});
        Reports reports;
        RebateViewController *chooser = open(list, reports);
        QVERIFY(chooser);
        // The first tap chooses id 11 and starts the pop; the test does not wait, so the next
        // selection arrives mid-slide.
        QTest::mouseClick(chooser->tableView()->cellForRow(0, 1), Qt::LeftButton);
        // While the pop slides, a tap on another row changes nothing.
        QVERIFY(m_nav->isTransitioning());
        // Selected in code rather than clicked, so it reaches the table even while the screen is
        // moving.
        chooser->tableView()->selectRow(0, 2);
        QVERIFY(UserMoves::settle(m_nav, 1));
        QCOMPARE(reports.ids, QList<qint64>{11});
        QCOMPARE(flaggedIds(list), QList<qint64>{11});
        // The chooser still leaves exactly once, back to the opener alone.
        QCOMPARE(m_nav->viewControllers().size(), 1);
    }

    void voucherRowTexts_data()
    {
        // days is the number of days left; red says whether the date label uses the red colour or
        // the light one.
        QTest::addColumn<int>("days");
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("tag");
        QTest::newRow("ends today") << 0 << qint64(1) << u"0天后过期"_s << true << u"通用"_s;
        // Up to 7 days left the row shows the days-left text in red; from 8 days on it shows the
        // end date in the light colour.
        QTest::newRow("7 days left") << 7 << qint64(2) << u"7天后过期"_s << true << u"现金"_s;
        QTest::newRow("8 days left") << 8 << qint64(1) << u"有效期至2026-05-18"_s << false << u"通用"_s;
        // A type with no known tag leaves the tag button without a title and hidden.
        QTest::newRow("unknown type") << 30 << qint64(5) << u"有效期至2026-06-09"_s << false << QString();
    }
    void voucherRowTexts()
    {
        QFETCH(int, days);
        QFETCH(qint64, type);
        QFETCH(QString, date);
        QFETCH(bool, red);
        QFETCH(QString, tag);
        auto list = std::make_shared<QList<RedPacketModel>>();
        // One voucher, id 21 with amount 5, so the money reads with two decimals and the name
        // carries the id.
        list->append(RedPacketModel::redPacketWithDictionary(voucherEntry(21, 5, days, type)));
        Reports reports;
        RebateViewController *chooser = open(list, reports);
        QVERIFY(chooser);
        RebateCell *cell = chooser->cellAt(1);
        QVERIFY(cell);
        QCOMPARE(cell->lbl_Money()->text(), u"￥5.00"_s);
        QCOMPARE(cell->lbl_name()->text(), u"还款红包21"_s);
        QCOMPARE(cell->lbl_Date()->text(), date);
        QCOMPARE(textColour(cell->lbl_Date()),
                 Palette::color(red ? Palette::red : Palette::textLight));
        QCOMPARE(cell->btn_Cash()->title(), tag);
        QCOMPARE(cell->btn_Cash()->isVisible(), !tag.isEmpty());
        QCOMPARE(cell->lbl_Date()->font().pixelSize(), 12);
        QCOMPARE(cell->btn_Cash()->backgroundColor(), Palette::color(Palette::buttonYellow));
        // The voucher is not flagged, so its row shows no tick.
        QVERIFY(!cell->chooseImage()->isVisible());
        QVERIFY(goBack(chooser));
    }

    // The chooser builds its rows once, however many vouchers: opened, its
    // cards are set apart by the background's colour without a second build,
    // and a tap moves the tick on the rows shown while the chooser leaves.
    void buildsItsRowsOnce_data()
    {
        QTest::addColumn<int>("vouchers");
        QTest::newRow("3 vouchers") << 3;
        // 200 vouchers make 201 rows, enough that building every row at once would be noticed.
        QTest::newRow("200 vouchers") << 200;
    }
    void buildsItsRowsOnce()
    {
        QFETCH(int, vouchers);
        auto list = std::make_shared<QList<RedPacketModel>>();
        for (int i = 0; i < vouchers; ++i) {
            // End dates spread from 20 to 49 days ahead, all past 7 days, and only the first
            // voucher, row 1, is flagged.
            RedPacketModel red = RedPacketModel::redPacketWithDictionary(voucherEntry(100 + i, 5, 20 + i % 30));
            red.setChoose(i == 0);
            list->append(red);
        }
        // The chooser is opened by hand instead of through open so the spy is attached before
        // setRedModels and the push, and so counts every reload.
        auto *chooser = qobject_cast<RebateViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kRebateViewController));
        QVERIFY(chooser);
        QSignalSpy builds(chooser->tableView(), &TableView::reloaded);
        Reports reports;
        chooser->returnFrontVC(reports.block());
        chooser->setRedModels(list);
        QVERIFY(CommonHelp::pushScreen(m_nav->topViewController(), chooser));
        QVERIFY(UserMoves::settle(m_nav, 2));
        // One reload in all, although both setting the list and showing the screen happen before
        // this point.
        QCOMPARE(builds.count(), 1);
        // Later rows are made over later turns of the event loop, so the test waits for building
        // to end before counting.
        QTRY_VERIFY(!chooser->tableView()->isBuilding());
        QCOMPARE(chooser->tableView()->numberOfRows(0), vouchers + 1);
        int lines = 0;
        // Only frames whose exact class is QFrame are counted; labels and other QFrame subclasses
        // have other meta-objects and are skipped.
        for (QFrame *frame : chooser->tableView()->widget()->findChildren<QFrame *>()) {
            if (frame->metaObject() != &QFrame::staticMetaObject)
                continue;
            ++lines;
            QCOMPARE(frame->palette().color(QPalette::Window), Palette::color(Palette::background));
        }
        // One plain frame per voucher card, each in the background colour.
        QCOMPARE(lines, vouchers);
        QCOMPARE(tickedRows(chooser), QList<int>{1});

        // QPointer turns null if a cell is deleted, so a rebuild during the tap would show up in
        // the checks below rather than as a dangling pointer.
        QPointer<RebateCell> first = chooser->cellAt(1);
        QPointer<RebateCell> last = chooser->cellAt(vouchers);
        // Choosing the last row starts the pop at once.
        chooser->tableView()->selectRow(0, vouchers);
        QVERIFY(m_nav->isTransitioning());
        QCOMPARE(builds.count(), 1);
        // The same cell object is still in place, so the tick moved without the rows being built
        // again.
        QCOMPARE(chooser->cellAt(vouchers), last.data());
        // isVisibleTo is used because the chooser is sliding away, and whether it shows on screen
        // is not what is checked here.
        QVERIFY(last->chooseImage()->isVisibleTo(last));
        QVERIFY(!first->chooseImage()->isVisibleTo(first));
        QVERIFY(UserMoves::settle(m_nav, 1));
        // The last voucher has id 100 + vouchers - 1, which is 299 for 200 vouchers.
        QCOMPARE(reports.ids, QList<qint64>{100 + vouchers - 1});
    }

    // Voucher rows beyond the first screenful are made on later turns, even
    // for fewer vouchers than a form's rows; a tap meanwhile moves the tick
    // on the rows made and makes none of the rest in its turn, and the rows
    // made later show the choice as it is.
    void tapWhileRowsAreStillMade()
    {
        auto list = std::make_shared<QList<RedPacketModel>>();
        for (int i = 0; i < 60; ++i) {
            RedPacketModel red = RedPacketModel::redPacketWithDictionary(voucherEntry(100 + i, 5, 20 + i % 30));
            // The choice so far lies below the first screenful.
            red.setChoose(i == 54);
            list->append(red);
        }
        auto *chooser = qobject_cast<RebateViewController *>(
            CommonHelp::viewControllerWithClassName(CreditScreens::kRebateViewController));
        QVERIFY(chooser);
        Reports reports;
        chooser->returnFrontVC(reports.block());
        chooser->setRedModels(list);
        QVERIFY(CommonHelp::pushScreen(m_nav->topViewController(), chooser));
        // The push alone loads the view; without a settle the table is still making rows.
        QVERIFY(chooser->isViewLoaded());
        TableView *table = chooser->tableView();
        QVERIFY(table->isBuilding());
        const int made = int(table->widget()->findChildren<RebateCell *>().size());
        // Fewer than all 61 rows are made so far, yet enough to fill the phone's height.
        QVERIFY(made < 61);
        QVERIFY(made * RebateCell::kRowHeight >= Window::phoneSize().height());

        // madeCellForRow only looks at rows already made, so it does not bring row 55 into being,
        // unlike cellAt below.
        QCOMPARE(table->madeCellForRow(0, 55), nullptr);
        // Row 2 is the voucher at index 1, id 101.
        table->selectRow(0, 2);
        QVERIFY(table->isBuilding());
        // The tap made no new rows in its turn.
        QCOMPARE(int(table->widget()->findChildren<RebateCell *>().size()), made);
        QVERIFY(chooser->cellAt(2)->chooseImage()->isVisibleTo(chooser->cellAt(2)));
        // The former choice's row, made after the tap (asked for, so made
        // now), reads the new choice.
        RebateCell *late = chooser->cellAt(55);
        // Row 55 is the former choice, id 154, made now by asking for it.
        QVERIFY(late && late->redModel().redPacketId == 154);
        QVERIFY(!late->redModel().isChoose() && !late->chooseImage()->isVisibleTo(late));
        QVERIFY(UserMoves::settle(m_nav, 1));
        // Only the tapped voucher is reported, id 101.
        QCOMPARE(reports.ids, QList<qint64>{101});
    }

    // Without a block nothing is reported, and nothing breaks.
    void noBlockNoList()
    {
        // Built directly, with neither a block nor a list.
        auto *chooser = new RebateViewController;
        QVERIFY(CommonHelp::pushScreen(m_nav->topViewController(), chooser));
        QVERIFY(UserMoves::settle(m_nav, 2));
        // With no list the table holds only the no-voucher row.
        QCOMPARE(chooser->tableView()->numberOfRows(0), 1);
        QVERIFY(!chooser->redModel());
        // Tapping row 0 still pops the chooser though there is no block to report to.
        QVERIFY(tapRow(chooser, 0));
    }
};

// The moc include that follows is needed because this .cpp declares a Q_OBJECT class.
APP_TEST_MAIN(TestVoucherChooser)
#include "tst_voucherchooser.moc"

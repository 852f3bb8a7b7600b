/*
 * Tests GoodsModel::goodsWithDictionary, which reads a server goods record into start minutes,
 * days and hours left, clamped stock and a mark type, all measured against a given or app-clock
 * time. The data-driven rows build records with the goods helper and fix the time to m_now, while
 * fieldsAndClock drives the time through a manual clock instead. The remaining tests set mark
 * type, days or hours by hand and check the badge title, visibility and fill that goodsBadge and
 * hourBadge give, plus stockColour's red/grey split.
 */
#include "rewards/mall/GoodsModel.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/Palette.h"

#include <QJsonObject>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// The points goods record: what it works out from the start time and the
// remaining seconds at a fixed clock, and the badges and stock colour that
// the goods cells and the prize details show from it.
class TestGoods : public QObject
{
    Q_OBJECT

    // 2024-05-01 10:00:30 local time: the seconds are dropped when counting.
    const QDateTime m_now{QDate(2024, 5, 1), QTime(10, 0, 30)};

    // Passing countDown as false leaves the key out entirely, which is how rows get the
    // ended-whatever-else case.
    static QJsonObject goods(const QString &start, qint64 count, qint64 endCountdown, bool countDown = true)
    {
        QJsonObject d{{u"goodsId"_s, 7}, {u"name"_s, u"杯子"_s}, {u"points"_s, 200}, {u"startDate"_s, start},
                      {u"count"_s, count}, {u"endCountdown"_s, endCountdown}};
        if (countDown)
            d.insert(u"countDown"_s, 1);
        return d;
    }

private slots:
    void initTestCase()
    {
        // Minutes are counted in the system zone: fix it, so a daylight-saving
        // change of the machine's zone cannot move them.
        qputenv("TZ", "Asia/Shanghai");
    }

    void derivedFields_data()
    {
        QTest::addColumn<QJsonObject>("dictionary");
        QTest::addColumn<qint64>("willStartMinutes");
        QTest::addColumn<qint64>("overdue");
        QTest::addColumn<qint64>("overdueHours");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("markType");

        // From 2024-04-30 09:00 to 10:00 on May 1 is 25 hours, hence -1500 minutes in every row
        // that starts here.
        const QString started = u"2024-04-30 09:00"_s;
        // Against 10:00:30 the seconds drop to 10:00, so 0 minutes ahead already counts as
        // running.
        QTest::newRow("starts this minute: started") << goods(u"2024-05-01 10:00"_s, 5, 86400) << 0LL << 1LL << 24LL << 5LL
                                                     << GoodsModel::kRunning;
        // Stock 0 would mean sold out, but a start still ahead wins and marks it not started.
        QTest::newRow("one minute ahead beats sold out")
            << goods(u"2024-05-01 10:01"_s, 0, 86400) << 1LL << 1LL << 24LL << 0LL << GoodsModel::kNotStarted;
        // 90000 seconds is a day and an hour; both counts round up, giving 2 days and 25 hours.
        QTest::newRow("a day ahead") << goods(u"2024-05-02 10:00"_s, 5, 90000) << 1440LL << 2LL << 25LL << 5LL
                                     << GoodsModel::kNotStarted;
        // The min value is only a marker here: derivedFields then checks just that the minutes lie
        // far in the past.
        QTest::newRow("unreadable start counts as started")
            << goods(u"garbage"_s, 5, 1) << std::numeric_limits<qint64>::min() << 1LL << 1LL << 5LL << GoodsModel::kRunning;
        // One second past a full day already rounds up to a second day and a 25th hour.
        QTest::newRow("86401 seconds: 2 days, 25 hours")
            << goods(started, 1, 86401) << -1500LL << 2LL << 25LL << 1LL << GoodsModel::kRunning;
        QTest::newRow("no seconds left: ended") << goods(started, 3, 0) << -1500LL << 0LL << 0LL << 3LL << GoodsModel::kEnded;
        QTest::newRow("negative seconds: ended") << goods(started, 3, -5) << -1500LL << 0LL << 0LL << 3LL << GoodsModel::kEnded;
        QTest::newRow("negative stock becomes 0: sold out")
            << goods(started, -5, 86400 * 3) << -1500LL << 3LL << 72LL << 0LL << GoodsModel::kSoldOut;
        // The start is 60 minutes ahead, yet with no countDown the mark is ended, not not-started.
        QTest::newRow("no countDown: ended whatever else")
            << goods(u"2024-05-01 11:00"_s, 5, 86400, false) << 60LL << 1LL << 24LL << 5LL << GoodsModel::kEnded;
        QJsonObject nullCountDown = goods(started, 5, 86400);
        nullCountDown.insert(u"countDown"_s, QJsonValue::Null);
        QTest::newRow("null countDown counts as none") << nullCountDown << -1500LL << 1LL << 24LL << 5LL << GoodsModel::kEnded;
        QJsonObject noCount = goods(started, 0, 86400);
        noCount.remove(u"count"_s);
        QTest::newRow("missing stock reads as 0") << noCount << -1500LL << 1LL << 24LL << 0LL << GoodsModel::kSoldOut;
    }
    void derivedFields()
    {
        QFETCH(QJsonObject, dictionary);
        QFETCH(qint64, willStartMinutes);
        QFETCH(qint64, overdue);
        QFETCH(qint64, overdueHours);
        QFETCH(qint64, count);
        QFETCH(qint64, markType);
        const GoodsModel g = GoodsModel::goodsWithDictionary(dictionary, m_now);
        if (willStartMinutes == std::numeric_limits<qint64>::min())
            QVERIFY(g.willStartMinutes < -1000000);
        else
            QCOMPARE(g.willStartMinutes, willStartMinutes);
        QCOMPARE(g.overdue, overdue);
        QCOMPARE(g.overdueHours, overdueHours);
        QCOMPARE(g.count, count);
        QCOMPARE(g.markType, markType);
    }

    // Copied fields, unknown keys ignored; "now" comes from the app's clock.
    void fieldsAndClock()
    {
        // With no time passed in, goodsWithDictionary reads the app clock, which this scope
        // replaces with a manual one.
        ManualClockScope clock;
        clock.clock().setNow(QDateTime(QDate(2024, 5, 1), QTime(9, 59, 0)));
        QJsonObject d = goods(u"2024-05-01 10:00"_s, 2, 86400);
        d.insert(u"type"_s, 1);
        d.insert(u"infoUrl"_s, u"http://x/a.html"_s);
        d.insert(u"whatever"_s, u"ignored"_s);
        GoodsModel g = GoodsModel::goodsWithDictionary(d);
        // From 09:59:00 to 10:00 is exactly one minute, so the goods have not started.
        QCOMPARE(g.willStartMinutes, 1LL);
        QCOMPARE(g.markType, GoodsModel::kNotStarted);
        QCOMPARE(g.goodsId, QJsonValue(7));
        QCOMPARE(g.name, u"杯子"_s);
        QCOMPARE(g.points.value_or(-1), 200LL);
        QCOMPARE(g.type, GoodsModel::kPhysical);
        QCOMPARE(g.infoUrl, u"http://x/a.html"_s);
        // Sixty seconds on, the clock reads 10:00:00; the record is built again to take the new
        // time, and now counts as started.
        clock.advance(60 * 1000);
        g = GoodsModel::goodsWithDictionary(d);
        QCOMPARE(g.willStartMinutes, 0LL);
        QCOMPARE(g.markType, GoodsModel::kRunning);
    }

    void goodsBadge_data()
    {
        QTest::addColumn<qint64>("markType");
        QTest::addColumn<qint64>("overdue");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fill");
        QTest::newRow("ended") << GoodsModel::kEnded << 0LL << true << u"已结束"_s << u"666666"_s;
        // A not-started badge shows whatever days remain, here 9.
        QTest::newRow("about to start") << GoodsModel::kNotStarted << 9LL << true << u"即将开始"_s << u"33cc33"_s;
        QTest::newRow("1 day") << GoodsModel::kRunning << 1LL << true << u"仅剩1天"_s << u"ff4444"_s;
        QTest::newRow("3 days") << GoodsModel::kRunning << 3LL << true << u"仅剩3天"_s << u"ff4444"_s;
        // Running goods show a red days badge for 1 to 3 days; at 4 days left the badge is hidden
        // with empty texts.
        QTest::newRow("4 days: hidden") << GoodsModel::kRunning << 4LL << false << QString() << QString();
        // Sold out shows grey even with days left, unlike running goods.
        QTest::newRow("sold out") << GoodsModel::kSoldOut << 2LL << true << u"已抢光"_s << u"666666"_s;
    }
    void goodsBadge()
    {
        QFETCH(qint64, markType);
        QFETCH(qint64, overdue);
        QFETCH(bool, visible);
        QFETCH(QString, title);
        QFETCH(QString, fill);
        GoodsModel g;
        g.markType = markType;
        g.overdue = overdue;
        const GoodsModel::Badge badge = g.goodsBadge();
        QCOMPARE(badge.visible, visible);
        QCOMPARE(badge.title, title);
        QCOMPARE(QString(badge.fill), fill);
    }

    void hourBadge_data()
    {
        QTest::addColumn<qint64>("overdueHours");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("fill");
        QTest::newRow("0: ended") << 0LL << true << u"已结束"_s << u"666666"_s;
        QTest::newRow("1") << 1LL << true << u"仅剩1小时"_s << u"ff4444"_s;
        QTest::newRow("72") << 72LL << true << u"仅剩72小时"_s << u"ff4444"_s;
        // Hours run the same way as days but up to 72: 0 reads ended in grey, 73 hides the badge.
        QTest::newRow("73: hidden") << 73LL << false << QString() << QString();
    }
    void hourBadge()
    {
        QFETCH(qint64, overdueHours);
        QFETCH(bool, visible);
        QFETCH(QString, title);
        QFETCH(QString, fill);
        GoodsModel g;
        g.overdueHours = overdueHours;
        // The lottery ignores the goods' state: not started still counts hours.
        g.markType = GoodsModel::kNotStarted;
        const GoodsModel::Badge badge = g.hourBadge();
        QCOMPARE(badge.visible, visible);
        QCOMPARE(badge.title, title);
        QCOMPARE(QString(badge.fill), fill);
    }

    void stockColour_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("colour");
        QTest::newRow("0") << 0LL << u"666666"_s;
        QTest::newRow("1") << 1LL << u"ff4444"_s;
        QTest::newRow("10") << 10LL << u"ff4444"_s;
        // Stock of 1 to 10 is red to warn it is low; 0 and anything above 10 stay grey.
        QTest::newRow("11") << 11LL << u"666666"_s;
    }
    void stockColour()
    {
        QFETCH(qint64, count);
        QFETCH(QString, colour);
        QCOMPARE(QString(GoodsModel::stockColour(count)), colour);
    }
};

// The test class is declared with Q_OBJECT in this .cpp, so its moc output is included just after.
APP_TEST_MAIN(TestGoods)
#include "tst_goods.moc"

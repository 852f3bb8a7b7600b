// Which seeds a chaos walk runs: the caller's CHAOS_SEED or CHAOS_SEEDS win
// over the split CTest makes of one walk into parts run side by side.
#include "support/ChaosInvariants.h"
#include "support/TestMain.h"

#include <QScopeGuard>
#include <QTest>

class ChaosSeedsTest : public QObject
{
    Q_OBJECT

    static QList<quint64> range(quint64 first, quint64 last)
    {
        QList<quint64> seeds;
        // Both ends are included: range(1, 10) holds ten seeds, range(7, 7) holds one, and a first
        // above last gives an empty list.
        for (quint64 seed = first; seed <= last; ++seed)
            seeds.append(seed);
        return seeds;
    }

private slots:
    // Each row gives the values put into CHAOS_SEED, CHAOS_SEEDS and CHAOS_PART, and the exact
    // list chaosSeeds() must return for them.
    void seeds_data()
    {
        QTest::addColumn<QByteArray>("seed");
        QTest::addColumn<QByteArray>("seeds");
        QTest::addColumn<QByteArray>("part");
        QTest::addColumn<QList<quint64>>("walked");

        QTest::newRow("default") << QByteArray() << QByteArray() << QByteArray() << range(1, 10);
        // With no caller range the walk covers seeds 1 to 10, and part "1/2" takes 1-5 while "2/2"
        // takes 6-10.
        QTest::newRow("default, first half") << QByteArray() << QByteArray() << QByteArray("1/2") << range(1, 5);
        QTest::newRow("default, second half") << QByteArray() << QByteArray() << QByteArray("2/2") << range(6, 10);
        QTest::newRow("caller's range") << QByteArray() << QByteArray("11-40") << QByteArray() << range(11, 40);
        QTest::newRow("caller's range, first half")
            << QByteArray() << QByteArray("11-40") << QByteArray("1/2") << range(11, 25);
        QTest::newRow("caller's range, second half")
            << QByteArray() << QByteArray("11-40") << QByteArray("2/2") << range(26, 40);
        // When an odd count is split in two, the extra seed goes to the later part: 3-5 gives 4
        // and 5 to "2/2", and a lone seed 7 leaves "1/2" with nothing.
        QTest::newRow("odd range in halves") << QByteArray() << QByteArray("3-5") << QByteArray("2/2") << range(4, 5);
        QTest::newRow("one seed, second half") << QByteArray() << QByteArray("7-7") << QByteArray("2/2") << range(7, 7);
        QTest::newRow("one seed, first half") << QByteArray() << QByteArray("7-7") << QByteArray("1/2") << QList<quint64>();
        // A set CHAOS_SEED replaces both the caller's range and the part, so the walk runs that
        // one seed.
        QTest::newRow("CHAOS_SEED alone") << QByteArray("12345") << QByteArray("11-40") << QByteArray("2/2")
                                          << QList<quint64>{12345};
        // A range whose first seed is above its last, or a part numbered beyond its count, is not
        // applied, and the full default 1-10 is walked instead.
        QTest::newRow("bad range") << QByteArray() << QByteArray("9-3") << QByteArray() << range(1, 10);
        QTest::newRow("bad part") << QByteArray() << QByteArray() << QByteArray("3/2") << range(1, 10);
    }

    void seeds()
    {
        QFETCH(QByteArray, seed);
        QFETCH(QByteArray, seeds);
        QFETCH(QByteArray, part);
        QFETCH(QList<quint64>, walked);
        // The guard unsets all three variables whenever the slot leaves, including after a failed
        // QCOMPARE returns early, so one row's values never reach the next row.
        const auto restore = qScopeGuard([] {
            qunsetenv("CHAOS_SEED");
            qunsetenv("CHAOS_SEEDS");
            qunsetenv("CHAOS_PART");
        });
        qputenv("CHAOS_SEED", seed);
        qputenv("CHAOS_SEEDS", seeds);
        qputenv("CHAOS_PART", part);
        QCOMPARE(chaosSeeds(), walked);
    }
};

APP_TEST_MAIN(ChaosSeedsTest)
#include "tst_chaosseeds.moc"

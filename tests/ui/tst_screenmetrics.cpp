/*
 * Checks that lengths scale by the screen's width class against a base of 375, and that a scoped
 * width override lasts only while its scope lives.
 */
#include "support/TestMain.h"
#include "ui/ScreenMetrics.h"

#include <QTest>

using namespace ScreenMetrics;

class TestScreenMetrics : public QObject
{
    Q_OBJECT
private slots:
    // The factor follows the class of the width, not the width itself.
    void factorByWidthClass_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("widthClass");
        QTest::addColumn<double>("bannerHeight");
        // The factor is the class's width over 375: 113 × 320 / 375 ≈ 96.43, and 360 gives the
        // same because it shares that class.
        QTest::newRow("320") << 320.0 << int(WidthClass::Narrow) << 96.42666666666668;
        QTest::newRow("360 scales like 320") << 360.0 << int(WidthClass::Narrow) << 96.42666666666668;
        QTest::newRow("375") << 375.0 << int(WidthClass::Standard) << 113.0;
        // 113 × 414 / 375 = 124.752, which 428 also gets.
        QTest::newRow("414") << 414.0 << int(WidthClass::Wide) << 124.752;
        QTest::newRow("428 scales like 414") << 428.0 << int(WidthClass::Wide) << 124.752;
    }
    void factorByWidthClass()
    {
        QFETCH(double, width);
        QFETCH(int, widthClass);
        QFETCH(double, bannerHeight);
        QCOMPARE(int(ScreenMetrics::widthClass(width)), widthClass);
        QVERIFY(qAbs(scaled(113, width) - bannerHeight) < 1e-6);
    }

    // The window's width unless a test sets another, and back afterwards.
    void widthCanBeSetForAWhile()
    {
        // At the default width of 375, scaled returns a length unchanged.
        QCOMPARE(screenWidth(), 375.0);
        {
            ScreenWidthScope narrow(320);
            QCOMPARE(screenWidth(), 320.0);
            // 210 × 320 / 375 = 179.2.
            QVERIFY(qAbs(scaled(210) - 179.2) < 1e-6);
        }
        QCOMPARE(screenWidth(), 375.0);
        QCOMPARE(scaled(210), 210.0);
    }
};

APP_TEST_MAIN(TestScreenMetrics)
#include "tst_screenmetrics.moc"

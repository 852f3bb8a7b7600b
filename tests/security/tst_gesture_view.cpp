#include "security/GestureTestHelp.h"
#include "security/HZNCircle.h"
#include "security/HZNCircleInfoView.h"
#include "security/HZNCircleView.h"
#include "security/HZNCircleViewConst.h"
#include "security/HZNLockLabel.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QtMath>

using namespace GestureTestHelp;

// The drawing grid on its real geometry, with the real keychain behind it.
class TestGestureView : public QObject
{
    Q_OBJECT

private:
    QString m_phone;

    static QString reported(const QSignalSpy &spy)
    {
        return spy.isEmpty() ? QString() : spy.last().at(2).toString();
    }

private slots:
    void initTestCase()
    {
        m_phone = uniquePhone();
        signInPhone(m_phone);
    }

    void init()
    {
        signInPhone(m_phone);
        clearGestures();
    }

    void cleanupTestCase()
    {
        signInPhone(m_phone);
        clearGestures();
    }

    void geometry()
    {
        HZNCircleView view;
        // A square of the screen width less 60, centred on the 375 x 667 screen.
        QCOMPARE(view.geometry(), QRect(30, 176, 315, 315));
        QCOMPARE(view.circles().size(), 9);
        // Half a margin (22.5) at the edge, a full margin (45) between circles.
        QCOMPARE(view.circleFrame(view.circleWithTag(1)), QRectF(22.5, 22.5, 60, 60));
        QCOMPARE(view.circleFrame(view.circleWithTag(3)), QRectF(232.5, 22.5, 60, 60));
        QCOMPARE(view.circleFrame(view.circleWithTag(8)), QRectF(127.5, 232.5, 60, 60));

        // The preview lays its circles out when it is resized on screen.
        HZNCircleInfoView info;
        info.resize(36, 36);
        info.show();
        QCOMPARE(info.circles().size(), 9);
        QCOMPARE(info.circleWithTag(1)->geometry(), QRect(1, 1, 10, 10));
        QCOMPARE(info.circleWithTag(2)->geometry(), QRect(13, 1, 10, 10));
        QCOMPARE(info.circleWithTag(9)->geometry(), QRect(25, 25, 10, 10));
        QCOMPARE(info.circleWithTag(5)->type(), int(HZNCircle::TypeInfo));
        QVERIFY(!info.circleWithTag(5)->arrow());
    }

    void circleColours_data()
    {
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("ring");
        QTest::addColumn<QString>("dot");
        QTest::addColumn<QString>("arrow");
        const QString clear = QStringLiteral("transparent");
        QTest::newRow("untouched") << 0 << QStringLiteral("#a5a5a5") << clear << clear;
        QTest::newRow("normal") << 1 << QStringLiteral("#a5a5a5") << clear << clear;
        QTest::newRow("selected") << 2 << QStringLiteral("#00aaee") << QStringLiteral("#00aaee")
                                  << QStringLiteral("#00aaee");
        QTest::newRow("error") << 3 << QStringLiteral("#ff8500") << QStringLiteral("#ff8500")
                               << QStringLiteral("#ff8500");
        QTest::newRow("last selected") << 4 << QStringLiteral("#00aaee") << QStringLiteral("#00aaee") << clear;
        QTest::newRow("last error") << 5 << QStringLiteral("#ff8500") << QStringLiteral("#ff8500") << clear;
        QTest::newRow("unknown") << 9 << QStringLiteral("#a5a5a5") << clear << clear;
    }

    void circleColours()
    {
        QFETCH(int, state);
        QFETCH(QString, ring);
        QFETCH(QString, dot);
        QFETCH(QString, arrow);
        const auto name = [](const QColor &c) {
            return c.alpha() == 0 ? QStringLiteral("transparent") : c.name();
        };
        HZNCircle circle;
        circle.setState(state);
        QCOMPARE(name(circle.outCircleColor()), ring);
        QCOMPARE(name(circle.inCircleColor()), dot);
        QCOMPARE(name(circle.trangleColor()), arrow);
    }

    // Strokes with the mouse on the real grid, read back as the pattern text
    // that a login drawing reports (no pattern is stored, so every drawing
    // is reported as wrong but with its text).
    void strokeToPattern_data()
    {
        QTest::addColumn<QStringList>("stroke");
        QTest::addColumn<QString>("pattern");
        const auto t = [](const char *s) { return QString::fromLatin1(s).split(QLatin1Char(' ')); };
        QTest::newRow("straight row through every circle") << t("1 1-2 2 2-3 3") << QStringLiteral("123");
        QTest::newRow("row, middle circle jumped") << t("1 3") << QStringLiteral("123");
        QTest::newRow("column, middle circle jumped") << t("3 9") << QStringLiteral("369");
        QTest::newRow("diagonal through the centre") << t("1 1-5 5 5-9 9") << QStringLiteral("159");
        QTest::newRow("diagonal, centre jumped") << t("7 3") << QStringLiteral("753");
        QTest::newRow("knight's move inserts nothing") << t("1 1-6 6") << QStringLiteral("16");
        QTest::newRow("back over a drawn circle") << t("1 2 3 2-3 2 2-5 5") << QStringLiteral("1235");
        QTest::newRow("jumped circle already drawn") << t("2 1 3") << QStringLiteral("213");
        QTest::newRow("four corners") << t("1 3 9 7") << QStringLiteral("1236987");
        QTest::newRow("start outside every circle") << t("@2,2 1 1-2 2") << QStringLiteral("12");
        QTest::newRow("single tap") << t("5") << QStringLiteral("5");
        QTest::newRow("outside every circle") << t("@2,2 @10,100 1-2") << QString();
    }

    void strokeToPattern()
    {
        QFETCH(QStringList, stroke);
        QFETCH(QString, pattern);
        HZNCircleView view;
        view.setType(HZNCircleView::TypeLogin);
        view.show();
        QSignalSpy login(&view, &HZNCircleView::didCompleteLoginGesture);
        QSignalSpy first(&view, &HZNCircleView::didCompleteSetFirstGesture);

        press(&view, stroke);
        QString drawn;
        for (const HZNCircle *circle : view.circleSet())
            drawn += QString::number(circle->tag());
        QCOMPARE(drawn, pattern);
        release(&view, stroke);
        QVERIFY(waitForKeychain(&view));

        if (pattern.isEmpty()) {
            // Nothing touched: nothing reported, nothing stored.
            QCOMPARE(login.size(), 0);
            QCOMPARE(first.size(), 0);
            QVERIFY(GestureStore::text(HZNCircleViewConst::gestureFinalSaveKey()).isNull());
            return;
        }
        QCOMPARE(login.size(), 1);
        QCOMPARE(reported(login), pattern);
        QCOMPARE(login.last().at(3).toBool(), false);
    }

    void outsideStrokeStoresNothingWhileSetting()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeSetting);
        QSignalSpy tooFew(&view, &HZNCircleView::connectCirclesLessThanNeedWithGesture);
        QSignalSpy first(&view, &HZNCircleView::didCompleteSetFirstGesture);
        draw(&view, {QStringLiteral("@3,3"), QStringLiteral("@100,20"), QStringLiteral("1-5")});
        QCOMPARE(tooFew.size(), 0);
        QCOMPARE(first.size(), 0);
        QVERIFY(GestureStore::text(HZNCircleViewConst::gestureOneSaveKey()).isNull());
    }

    void arrowsAndJumpedCircleAngle()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeSetting);
        press(&view, {QStringLiteral("1"), QStringLiteral("3")});
        // Circle 2 was jumped: it joins between 1 and 3 and points the same way
        // (right: atan2(0, d) + pi/2).
        QCOMPARE(view.circleSet().size(), 3);
        QCOMPARE(view.circleSet().at(1)->tag(), 2);
        QCOMPARE(view.circleWithTag(1)->angle(), M_PI_2);
        QCOMPARE(view.circleWithTag(2)->angle(), M_PI_2);
        // Setting: arrows on the path, none on its end.
        QCOMPARE(states(&view), QStringLiteral("224000000"));
        QCOMPARE(view.circleWithTag(1)->trangleColor().name(), QStringLiteral("#00aaee"));
        QCOMPARE(view.circleWithTag(3)->trangleColor().alpha(), 0);
        // The loose end follows the finger.
        QTest::mouseMove(&view, QPoint(300, 150));
        QCOMPARE(view.currentPoint(), QPointF(300, 150));
        QTest::mouseMove(&view, pointOf(&view, QStringLiteral("6")));
        QCOMPARE(view.circleWithTag(3)->angle(), M_PI); // pointing down
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pointOf(&view, QStringLiteral("6")));
    }

    void loginShowsNoArrowsUntilWrong()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeLogin);
        const QStringList stroke = strokeOf(QStringLiteral("1236"));
        press(&view, stroke);
        QCOMPARE(states(&view), QStringLiteral("444004000"));
        release(&view, stroke);
        QVERIFY(waitForKeychain(&view));
        // Wrong: every circle but the last shows an orange arrow, the last none.
        QCOMPARE(states(&view), QStringLiteral("333005000"));
        QCOMPARE(view.circleWithTag(1)->trangleColor().name(), QStringLiteral("#ff8500"));
        QVERIFY(!view.hasClean());
        // The error stays a second, then the grid is grey and straight again.
        // (The clock starts after the drawing ended, so it under-reads the
        // delay; coarse timers may fire up to 5 % early.)
        QElapsedTimer sinceError;
        sinceError.start();
        QVERIFY(QTest::qWaitFor([&] { return view.hasClean(); }, 3000));
        QVERIFY2(sinceError.elapsed() >= 950, qPrintable(QString::number(sinceError.elapsed())));
        QCOMPARE(states(&view), QStringLiteral("111001000"));
        QVERIFY(view.circleSet().isEmpty());
        QVERIFY(view.hasClean());
        QCOMPARE(view.circleWithTag(1)->angle(), 0.0);
    }

    void touchDownClearsAnErrorAtOnce()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeLogin);
        draw(&view, strokeOf(QStringLiteral("147")));
        QElapsedTimer sinceError;
        sinceError.start();
        QCOMPARE(states(&view), QStringLiteral("300300500"));
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, pointOf(&view, QStringLiteral("9")));
        QCOMPARE(states(&view), QStringLiteral("100100104"));
        QCOMPARE(view.circleSet().size(), 1);
        // The earlier delayed reset must not clear the drawing under way:
        // watch the drawing until well past that reset's second.
        QVERIFY(!QTest::qWaitFor([&] { return states(&view) != QStringLiteral("100100104"); }, 1300));
        QVERIFY(sinceError.elapsed() >= 1250);
        QCOMPARE(states(&view), QStringLiteral("100100104"));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pointOf(&view, QStringLiteral("9")));
    }

    void settingFlowStoresInTheKeychain()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeSetting);
        QSignalSpy tooFew(&view, &HZNCircleView::connectCirclesLessThanNeedWithGesture);
        QSignalSpy first(&view, &HZNCircleView::didCompleteSetFirstGesture);
        QSignalSpy second(&view, &HZNCircleView::didCompleteSetSecondGesture);
        const QString oneKey = HZNCircleViewConst::gestureOneSaveKey();
        const QString finalKey = HZNCircleViewConst::gestureFinalSaveKey();

        // Three circles are too few; nothing is stored, the drawing turns orange.
        draw(&view, strokeOf(QStringLiteral("123")));
        QCOMPARE(tooFew.size(), 1);
        QCOMPARE(reported(tooFew), QStringLiteral("123"));
        QCOMPARE(states(&view), QStringLiteral("335000000"));
        QVERIFY(GestureStore::text(oneKey).isNull());

        // Four are accepted as the first drawing; the grid clears at once.
        draw(&view, strokeOf(QStringLiteral("1235")));
        QCOMPARE(first.size(), 1);
        QCOMPARE(reported(first), QStringLiteral("1235"));
        QCOMPARE(GestureStore::text(oneKey), QStringLiteral("1235"));
        QVERIFY(view.circleSet().isEmpty());

        // A different second drawing: reported unequal, first drawing kept.
        // (Circle 5 was reset to normal after the first drawing; circles
        // never touched keep state 0.)
        draw(&view, strokeOf(QStringLiteral("1236")));
        QCOMPARE(second.size(), 1);
        QCOMPARE(second.last().at(3).toBool(), false);
        QCOMPARE(states(&view), QStringLiteral("333015000"));
        QVERIFY(GestureStore::text(finalKey).isNull());
        QCOMPARE(GestureStore::text(oneKey), QStringLiteral("1235"));

        // Fewer than four while a first drawing exists is still "too few".
        draw(&view, strokeOf(QStringLiteral("12")));
        QCOMPARE(tooFew.size(), 2);

        // The same drawing again: equal, stored as the pattern in force.
        draw(&view, strokeOf(QStringLiteral("1235")));
        QCOMPARE(second.size(), 2);
        QCOMPARE(second.last().at(3).toBool(), true);
        QCOMPARE(GestureStore::text(finalKey), QStringLiteral("1235"));
        QCOMPARE(GestureStore::text(oneKey), QStringLiteral("1235"));
        QCOMPARE(first.size(), 1);
    }

    void loginAndVerifyCompareWithThePatternInForce_data()
    {
        QTest::addColumn<int>("type");
        QTest::newRow("login") << int(HZNCircleView::TypeLogin);
        QTest::newRow("verify") << int(HZNCircleView::TypeVerify);
    }

    void loginAndVerifyCompareWithThePatternInForce()
    {
        QFETCH(int, type);
        QVERIFY(GestureStore::save(QStringLiteral("74123"), HZNCircleViewConst::gestureFinalSaveKey()));
        HZNCircleView view;
        view.setType(type);
        QSignalSpy login(&view, &HZNCircleView::didCompleteLoginGesture);

        draw(&view, strokeOf(QStringLiteral("74123")));
        QCOMPARE(login.size(), 1);
        QCOMPARE(login.last().at(1).toInt(), type);
        QCOMPARE(login.last().at(3).toBool(), true);
        QVERIFY(view.circleSet().isEmpty()); // a correct drawing clears at once

        // No minimum length: one circle is compared, and is wrong. The
        // circles of the correct drawing were reset to normal (1).
        draw(&view, strokeOf(QStringLiteral("7")));
        QCOMPARE(login.size(), 2);
        QCOMPARE(reported(login), QStringLiteral("7"));
        QCOMPARE(login.last().at(3).toBool(), false);
        QCOMPARE(states(&view), QStringLiteral("111100500"));

        // A longer drawing that starts like the pattern is wrong too.
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, pointOf(&view, QStringLiteral("9")));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pointOf(&view, QStringLiteral("9")));
        draw(&view, strokeOf(QStringLiteral("741236")));
        QCOMPARE(login.last().at(3).toBool(), false);
    }

    void noPatternMeansEveryLoginIsWrong()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeLogin);
        QSignalSpy login(&view, &HZNCircleView::didCompleteLoginGesture);
        draw(&view, strokeOf(QStringLiteral("12369")));
        QCOMPARE(login.size(), 1);
        QCOMPARE(login.last().at(3).toBool(), false);
    }

    // The line stops at the rings and is blue while drawing.
    void linesAreClippedAtTheRings()
    {
        HZNCircleView view;
        view.setType(HZNCircleView::TypeSetting);
        view.show();
        press(&view, {QStringLiteral("1"), QStringLiteral("1-2"), QStringLiteral("2")});
        const QImage image = view.grab().toImage();
        const QPointF c1 = view.circleFrame(view.circleWithTag(1)).center();
        const QPointF c2 = view.circleFrame(view.circleWithTag(2)).center();
        const QColor blue(0x00, 0xaa, 0xee);
        // Blue anywhere in the pixels within one of p (a line 1 wide on a
        // half-pixel centre fills a single row).
        const auto blueNear = [&](const QPointF &p) {
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    const QColor c = image.pixelColor(qFloor(p.x()) + dx, qFloor(p.y()) + dy);
                    if (c.alpha() > 100 && qAbs(c.red() - blue.red()) < 60 && qAbs(c.blue() - blue.blue()) < 60
                        && c.green() > 100)
                        return true;
                }
            }
            return false;
        };
        // In the gap between the circles the line shows...
        QVERIFY(blueNear((c1 + c2) / 2));
        QVERIFY(blueNear(QPointF(c1.x() + 40, c1.y())));
        // ...inside the rings, between the ring and the dot, it does not:
        // past the tip of circle 1's arrow (which points right, 20 from the
        // centre) and before circle 2's dot (the last circle has no arrow).
        QVERIFY(!blueNear(QPointF(c1.x() + 25, c1.y())));
        QVERIFY(!blueNear(QPointF(c2.x() - 17, c2.y())));
        // Off the line nothing is blue.
        QVERIFY(!blueNear(QPointF((c1.x() + c2.x()) / 2, c1.y() + 10)));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, pointOf(&view, QStringLiteral("2")));
    }

    void lockLabel()
    {
        HZNLockLabel label;
        label.setGeometry(0, 100, 375, 14);
        label.showNormalMsg(QStringLiteral("绘制解锁图案"));
        QCOMPARE(label.palette().color(QPalette::WindowText).name(), QStringLiteral("#999999"));
        QCOMPARE(label.alignment(), Qt::AlignCenter);
        QCOMPARE(label.font().pixelSize(), 14);
        QVERIFY(!label.isShaking());
        label.showWarnMsg(QStringLiteral("再次绘制解锁图案"));
        QCOMPARE(label.palette().color(QPalette::WindowText).name(), QStringLiteral("#ff8500"));
        QVERIFY(!label.isShaking());
        label.showWarnMsgAndShake(QStringLiteral("与上次绘制不一致，请重新绘制"));
        QCOMPARE(label.text(), QStringLiteral("与上次绘制不一致，请重新绘制"));
        QVERIFY(label.isShaking());
        // Two runs of 0.3 s; afterwards the label is back where it was.
        QTRY_VERIFY_WITH_TIMEOUT(!label.isShaking(), 2000);
        QCOMPARE(label.pos(), QPoint(0, 100));
    }

    // The items belong to the phone number of the session.
    void keychainItemsPerPhone()
    {
        const QString other = uniquePhone();
        const QString finalKey = HZNCircleViewConst::gestureFinalSaveKey();
        QVERIFY(GestureStore::save(QStringLiteral("1478"), finalKey));

        signInPhone(other);
        QVERIFY(GestureStore::text(finalKey).isNull());
        QVERIFY(GestureStore::save(QStringLiteral("3698"), finalKey));
        QCOMPARE(GestureStore::text(finalKey), QStringLiteral("3698"));

        signInPhone(m_phone);
        QCOMPARE(GestureStore::text(finalKey), QStringLiteral("1478"));
        QVERIFY(GestureStore::save(QString(), finalKey));
        QVERIFY(GestureStore::text(finalKey).isNull());
        QVERIFY(GestureStore::read(finalKey).notFound());

        signInPhone(other);
        QCOMPARE(GestureStore::text(finalKey), QStringLiteral("3698"));
        QVERIFY(GestureStore::save(QString(), finalKey));
        QVERIFY(GestureStore::text(finalKey).isNull());

        // No phone in the session: no pattern, and none can be stored.
        signInPhone(QString());
        QVERIFY(GestureStore::text(finalKey).isNull());
        QVERIFY(GestureStore::read(finalKey).notFound());
        QVERIFY(!GestureStore::save(QStringLiteral("1478"), finalKey));
        QVERIFY(GestureStore::save(QString(), finalKey));
        signInPhone(m_phone);
    }
};

APP_TEST_MAIN(TestGestureView)
#include "tst_gesture_view.moc"

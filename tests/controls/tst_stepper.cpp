/*
 * Checks DWRStepper, a minus/field/plus control that keeps a float value between a minimum and a
 * maximum and moves it by a step interval. Taps move the value only while it has not reached the
 * bound they head to, and the result is never clamped; setValue takes any number. Changes are
 * reported through valueChangedCallback, and for taps also through incrementCallback or
 * decrementCallback. The stepper never writes its text field: the owner does, from
 * valueChangedCallback. Tests that click resize and show the stepper first, so its buttons have
 * geometry to click.
 */
#include "controls/DWRStepper.h"
#include "support/TestMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {
// One callback call as seen by a test: which callback ran ("changed", "plus" or "minus") and the
// value it was given.
struct Report
{
    QString kind;
    float value;
};
} // namespace

class StepperTest : public QObject
{
    Q_OBJECT
private slots:
    void defaults();
    void tapsRespectTheBoundsWithoutClamping_data();
    void tapsRespectTheBoundsWithoutClamping();
    void tapReportsValueChangedThenTheTapBlock();
    void setValueIsNotClampedAndReports();
    void setupReportsTheStartValue();
    void hideFlags();
    void layoutAndSizeThatFits();
    void ownerShowsTheValueThroughTheCallback();
};

void StepperTest::defaults()
{
    DWRStepper stepper;
    QCOMPARE(stepper.value(), 0.0f);
    QCOMPARE(stepper.stepInterval(), 1.0f);
    QCOMPARE(stepper.minimum(), 0.0f);
    QCOMPARE(stepper.maximum(), 100.0f);
    // The 35-pixel buttons are the ones layoutAndSizeThatFits places at each edge.
    QCOMPARE(stepper.buttonWidth(), 35.0);
    QVERIFY(!stepper.hidesDecrementWhenMinimum());
    QVERIFY(!stepper.hidesIncrementWhenMaximum());
    QCOMPARE(stepper.borderWidth(), 1.0);
    QCOMPARE(stepper.cornerRadius(), 3.0);
    QCOMPARE(stepper.borderColor(), QColor(0xe5, 0xe5, 0xe5));
    // Only the horizontal-centre bit of the alignment is compared, so any vertical alignment
    // passes.
    QCOMPARE(stepper.countText()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    // The stepper never writes the field itself.
    QVERIFY(stepper.countText()->text().isEmpty());
    QVERIFY(!stepper.incrementButton()->icon().isNull());
    QVERIFY(!stepper.decrementButton()->icon().isNull());
}

void StepperTest::tapsRespectTheBoundsWithoutClamping_data()
{
    QTest::addColumn<float>("start");
    QTest::addColumn<float>("step");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("taps");
    QTest::addColumn<float>("expected");
    QTest::addColumn<int>("reports");
    // A plus tap applies while the value is below the maximum, even if the result passes it: 99.5
    // becomes 100.5 and the next two taps do nothing, so one report.
    QTest::newRow("plus past the maximum once") << 99.5f << 1.0f << true << 3 << 100.5f << 1;
    // 98 → 99 → 100; at 100 the last three taps change nothing, so two reports.
    QTest::newRow("plus stops at the maximum") << 98.0f << 1.0f << true << 5 << 100.0f << 2;
    QTest::newRow("minus stops at the minimum") << 2.0f << 1.0f << false << 5 << 0.0f << 2;
    // Minus mirrors plus: 0.5 is above the minimum 0, so it goes to −0.5 once, then stops.
    QTest::newRow("minus below the minimum once") << 0.5f << 1.0f << false << 3 << -0.5f << 1;
    // Step 0.5 from 1: 1.5, then 2, two reports.
    QTest::newRow("half steps") << 1.0f << 0.5f << true << 2 << 2.0f << 2;
}

void StepperTest::tapsRespectTheBoundsWithoutClamping()
{
    QFETCH(float, start);
    QFETCH(float, step);
    QFETCH(bool, plus);
    QFETCH(int, taps);
    QFETCH(float, expected);
    QFETCH(int, reports);
    DWRStepper stepper;
    stepper.resize(120, 30);
    stepper.show();
    stepper.setStepInterval(step);
    // The start value is set before the counter is attached, so it is not counted among the
    // reports.
    stepper.setValue(start);
    int changes = 0;
    stepper.valueChangedCallback = [&changes](DWRStepper *, float) { ++changes; };
    QPushButton *button = plus ? stepper.incrementButton() : stepper.decrementButton();
    for (int i = 0; i < taps; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
    QCOMPARE(stepper.value(), expected);
    QCOMPARE(changes, reports);
}

void StepperTest::tapReportsValueChangedThenTheTapBlock()
{
    DWRStepper stepper;
    stepper.resize(120, 30);
    stepper.show();
    stepper.setValue(5);
    QList<Report> reports;
    stepper.valueChangedCallback = [&reports](DWRStepper *, float v) { reports.append({QStringLiteral("changed"), v}); };
    stepper.incrementCallback = [&reports, &stepper](DWRStepper *s, float v) {
        QCOMPARE(s, &stepper);
        reports.append({QStringLiteral("plus"), v});
    };
    stepper.decrementCallback = [&reports](DWRStepper *, float v) { reports.append({QStringLiteral("minus"), v}); };

    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    QTest::mouseClick(stepper.decrementButton(), Qt::LeftButton);
    // Each tap reports valueChanged first, then its own callback with the same new value: 5 → 6
    // for plus, then 6 → 5 for minus.
    QCOMPARE(reports.size(), 4);
    QCOMPARE(reports.at(0).kind, QStringLiteral("changed"));
    QCOMPARE(reports.at(0).value, 6.0f);
    QCOMPARE(reports.at(1).kind, QStringLiteral("plus"));
    QCOMPARE(reports.at(1).value, 6.0f);
    QCOMPARE(reports.at(2).kind, QStringLiteral("changed"));
    QCOMPARE(reports.at(2).value, 5.0f);
    QCOMPARE(reports.at(3).kind, QStringLiteral("minus"));
    QCOMPARE(reports.at(3).value, 5.0f);

    // A tap that changes nothing reports nothing.
    reports.clear();
    stepper.setValue(100);
    // setValue itself reports to valueChangedCallback, so the list is cleared again after it.
    reports.clear();
    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    // At the maximum 100 a plus tap moves nothing, and neither callback runs.
    QVERIFY(reports.isEmpty());
}

void StepperTest::setValueIsNotClampedAndReports()
{
    DWRStepper stepper;
    stepper.resize(120, 30);
    stepper.show();
    stepper.setHidesIncrementWhenMaximum(true);
    QList<float> values;
    stepper.valueChangedCallback = [&values](DWRStepper *, float v) { values.append(v); };
    // 150 is kept as given, above the default maximum of 100, and reported once.
    stepper.setValue(150);
    QCOMPARE(stepper.value(), 150.0f);
    QCOMPARE(values, QList<float>{150.0f});
    // isMaximum tests equality with the maximum, so 150 is not "at" the maximum and the hide flag
    // does not apply.
    QVERIFY(!stepper.isMaximum());
    // Not equal to the maximum: the plus button stays, but does nothing.
    QVERIFY(stepper.incrementButton()->isVisible());
    // The value is not below the maximum, so the tap moves nothing and reports nothing.
    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    QCOMPARE(stepper.value(), 150.0f);
    QCOMPARE(values.size(), 1);
}

void StepperTest::setupReportsTheStartValue()
{
    DWRStepper stepper;
    stepper.setup(); // no callback: nothing to do, nothing to crash
    stepper.setValue(1);
    // Changing the minimum reports nothing; the list below would stay empty without setup.
    stepper.setMinimum(1);
    QList<float> values;
    stepper.valueChangedCallback = [&values](DWRStepper *, float v) { values.append(v); };
    // setup reports the current value once through valueChangedCallback, which is how an owner
    // fills the field at start.
    stepper.setup();
    QCOMPARE(values, QList<float>{1.0f});
}

void StepperTest::hideFlags()
{
    DWRStepper stepper;
    stepper.resize(120, 30);
    stepper.show();
    stepper.setMinimum(1);
    stepper.setMaximum(3);
    stepper.setHidesDecrementWhenMinimum(true);
    stepper.setHidesIncrementWhenMaximum(true);
    // At the minimum 1 the minus button hides; plus stays.
    stepper.setValue(1);
    QVERIFY(stepper.isMinimum());
    QVERIFY(!stepper.decrementButton()->isVisible());
    QVERIFY(stepper.incrementButton()->isVisible());

    // 1 → 2 leaves the minimum, so minus shows again.
    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    QCOMPARE(stepper.value(), 2.0f);
    QVERIFY(stepper.decrementButton()->isVisible());
    // 2 → 3 reaches the maximum, so plus hides.
    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    QVERIFY(stepper.isMaximum());
    QVERIFY(!stepper.incrementButton()->isVisible());

    // Without the flags both buttons stay whatever the value.
    DWRStepper plain;
    plain.resize(120, 30);
    plain.show();
    plain.setValue(0);
    QVERIFY(plain.decrementButton()->isVisible());
    plain.setValue(100);
    QVERIFY(plain.incrementButton()->isVisible());
}

void StepperTest::layoutAndSizeThatFits()
{
    DWRStepper stepper;
    stepper.resize(150, 30);
    stepper.show();
    // In 150 pixels each 35-pixel button sits at an edge and the field takes the 150 − 70 = 80
    // between them.
    QCOMPARE(stepper.decrementButton()->geometry(), QRect(0, 0, 35, 30));
    QCOMPARE(stepper.countText()->geometry(), QRect(35, 0, 80, 30));
    QCOMPARE(stepper.incrementButton()->geometry(), QRect(115, 0, 35, 30));

    // A non-empty size is returned as given.
    QCOMPARE(stepper.sizeThatFits(QSize(80, 20)), QSize(80, 20));
    const QSize field = stepper.countText()->sizeHint();
    // An empty size gives the field's natural width plus two buttons: hint + 2 × 35.
    QCOMPARE(stepper.sizeThatFits(QSize()).width(), field.width() + 70);
    stepper.setButtonWidth(20);
    // With 20-pixel buttons the natural width is hint + 40, for QSize(0, 0) as for QSize().
    QCOMPARE(stepper.sizeThatFits(QSize(0, 0)).width(), field.width() + 40);
    // The new button width lays the stepper out again at once: plus now starts at 150 − 20 = 130.
    QCOMPARE(stepper.incrementButton()->geometry(), QRect(130, 0, 20, 30));
}

void StepperTest::ownerShowsTheValueThroughTheCallback()
{
    // How the repayment screen uses it: the block writes the field, the
    // field's typed number comes back through setValue.
    DWRStepper stepper;
    stepper.resize(120, 30);
    stepper.show();
    // The owner writes the field from each reported value; 1.0f is shown as "1".
    stepper.valueChangedCallback = [](DWRStepper *s, float v) { s->countText()->setText(QString::number(double(v))); };
    stepper.setValue(1);
    stepper.setMinimum(1);
    stepper.setMaximum(12);
    // setup pushes the start value 1 into the field before any tap.
    stepper.setup();
    QCOMPARE(stepper.countText()->text(), QStringLiteral("1"));
    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    QTest::mouseClick(stepper.incrementButton(), Qt::LeftButton);
    // Two plus taps: 1 → 2 → 3, each written by the callback.
    QCOMPARE(stepper.countText()->text(), QStringLiteral("3"));
    QTest::mouseClick(stepper.decrementButton(), Qt::LeftButton);
    QCOMPARE(stepper.countText()->text(), QStringLiteral("2"));
}

APP_TEST_MAIN(StepperTest)
#include "tst_stepper.moc"

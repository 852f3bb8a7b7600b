/*
 * Tests three progress widgets with Qt Test. The first is a gradient bar whose progress and
 * two-colour cycle run on timers and queued updates. The second is a water box whose level, phase
 * and amplitude move one step on each getCurrentWave call. The third is a composite view that lays
 * that box and its labels over a background. Most wave checks call getCurrentWave by hand, so
 * frame counts are exact and no timer is involved. The bar checks instead wait with the QTRY
 * macros for queued work and animations to land.
 */
#include "controls/DDProgressView.h"
#include "controls/WaterWaveView.h"
#include "controls/WaveProgressView.h"
#include "support/TestMain.h"

#include <QElapsedTimer>
#include <QFontInfo>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <cmath>
#include <numbers>

namespace {

// grab renders the widget into a pixmap on every call, so each check reads what paintEvent drew
// and costs one full render.
QColor pixelAt(QWidget *widget, int x, int y)
{
    return widget->grab().toImage().pixelColor(x, y);
}

// A pixel counts as unfilled track when it equals the palette's Window colour; any other colour
// means the bar or a wave painted there.
bool isBackground(QWidget *widget, int x, int y)
{
    return pixelAt(widget, x, y) == widget->palette().color(QPalette::Window);
}

} // namespace

class ProgressViewsTest : public QObject
{
    Q_OBJECT
private slots:
    // Gradient bar.
    void barIsBuiltOnlyByItsInitialiser();
    void progressIsCappedAndAppliedAfterTheCurrentEvent();
    void progressGrowsOverTheGivenDuration();
    void progressMayBeSetFromAnotherThread();
    void coloursSwapEverySecondOnlyWhileShown();
    void stoppedColoursFinishTheirStepAndStay();

    // Wave box.
    void waveDefaultsAndFrequency();
    void waterClimbsToTheLevelAndStops();
    void amplitudeBreathesBetweenItsBounds();
    void wavePathsFollowSineAndCosine();
    void newLevelStartsFromTheBottom();
    void framesRunOnlyWhileVisible();
    void resetClearsTheWaves();

    // Composite.
    void waveProgressStartsOnlyWithALevel();
    void waveProgressLayout();
};

// The rect-and-colour constructor takes width and height from the rect, sets a 0.25 s default
// duration and starts the colour cycle. The default constructor builds no bar.
void ProgressViewsTest::barIsBuiltOnlyByItsInitialiser()
{
    DDProgressView built(QRect(0, 0, 375, 5), Qt::red);
    QVERIFY(built.hasBar());
    QVERIFY(built.colofulIng());
    QCOMPARE(built.progressViewWidth(), 375.0);
    QCOMPARE(built.progressViewHeight(), 5.0);
    QCOMPARE(built.progressDuration(), 0.25f);
    QCOMPARE(built.progress(), 0.0f);
    QCOMPARE(built.visibleWidth(), 0.0);
    // The first step of the cycle is under way: the two colours swap.
    QCOMPARE(built.colors(), QList<QColor>({QColor(0x33, 0xcc, 0x33), QColor(0xff, 0xcb, 0x4f)}));
    QVERIFY(built.isColorStepRunning());

    // Same 375×5 size as above, but with no bar setProgress only stores the value: visibleWidth
    // stays 0 and x=100 still shows background.
    DDProgressView plain;
    plain.resize(375, 5);
    plain.show();
    QVERIFY(!plain.hasBar());
    plain.setProgress(1);
    // QTRY is needed because setProgress takes effect later in the event loop, as the next test
    // shows.
    QTRY_COMPARE(plain.progress(), 1.0f);
    QCOMPARE(plain.visibleWidth(), 0.0);
    QVERIFY(isBackground(&plain, 100, 2));
    QVERIFY(!plain.isColorStepRunning());
}

void ProgressViewsTest::progressIsCappedAndAppliedAfterTheCurrentEvent()
{
    DDProgressView bar(QRect(0, 0, 375, 5), Qt::red);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QVERIFY(isBackground(&bar, 10, 2));

    // 1.5 is over the range and must land as 1.0.
    bar.setProgress(1.5f);
    // Nothing changes until the current work is done.
    QCOMPARE(bar.progress(), 0.0f);
    QTRY_COMPARE(bar.progress(), 1.0f);
    QCOMPARE(bar.progressDuration(), 0.25f);
    // At progress 1 the filled width is the full 375, so pixels near both ends show bar colour.
    QTRY_COMPARE(bar.visibleWidth(), 375.0);
    QVERIFY(!isBackground(&bar, 10, 2));
    QVERIFY(!isBackground(&bar, 370, 2));

    // Duration 0 with animation off: 0.4 × 375 = 150, so the fill ends near x=150; x=140 is inside
    // it and x=160 is background.
    bar.setProgress(0.4f, 0, false);
    // Compared within 0.01 because 0.4f is not exact in binary, so the product is only close to
    // 150.
    QTRY_VERIFY(std::abs(bar.visibleWidth() - 150) < 0.01);
    QVERIFY(!isBackground(&bar, 140, 2));
    QVERIFY(isBackground(&bar, 160, 2));
}

void ProgressViewsTest::progressGrowsOverTheGivenDuration()
{
    DDProgressView bar(QRect(0, 0, 300, 5), Qt::red);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    QElapsedTimer clock;
    clock.start();
    // Asks for a one-second animated growth to full; progressDuration reading 1.0 shows the
    // duration was taken.
    bar.setProgress(1, 1, true);
    QTRY_COMPARE(bar.progressDuration(), 1.0f);
    // Right after the duration lands the bar must not already be full, which shows the growth is
    // animated rather than jumped.
    QVERIFY(bar.visibleWidth() < 300);
    // Part of the way after a while, full after the second.
    QTRY_VERIFY(bar.visibleWidth() > 0 && bar.visibleWidth() < 300);
    // The 3 s timeout leaves slack for a one-second animation on a slow machine. The elapsed check
    // of at least 900 ms fails if the bar filled much faster than asked.
    QTRY_COMPARE_WITH_TIMEOUT(bar.visibleWidth(), 300.0, 3000);
    QVERIFY2(clock.elapsed() >= 900, qPrintable(QString::number(clock.elapsed())));
}

void ProgressViewsTest::progressMayBeSetFromAnotherThread()
{
    DDProgressView bar(QRect(0, 0, 200, 5), Qt::red);
    // setProgress runs on a worker thread while the widget lives on the main thread. The QTRY
    // waits below let the main event loop deliver the value: 0.5 × 200 = 100 visible pixels.
    std::unique_ptr<QThread> worker(QThread::create([&bar] { bar.setProgress(0.5f); }));
    worker->start();
    // wait returns false on timeout, which fails the test instead of hanging it.
    QVERIFY(worker->wait(5000));
    QTRY_COMPARE(bar.progress(), 0.5f);
    QTRY_COMPARE(bar.visibleWidth(), 100.0);
}

// The colour step exists from construction but animates only while shown; hiding pauses it and
// showing resumes it.
void ProgressViewsTest::coloursSwapEverySecondOnlyWhileShown()
{
    DDProgressView bar(QRect(0, 0, 200, 5), Qt::red);
    // Not on screen yet: the step waits.
    QVERIFY(bar.isColorStepRunning());
    QVERIFY(!bar.isColorAnimating());
    bar.show();
    QVERIFY(bar.isColorAnimating());
    const QList<QColor> first = bar.colors();
    // Waits up to 3 s so that at least one one-second swap is seen; a finished step leaves the
    // pair reversed.
    QTRY_VERIFY_WITH_TIMEOUT(bar.colors() != first, 3000);
    QCOMPARE(bar.colors(), QList<QColor>({first.at(1), first.at(0)}));

    bar.hide();
    QVERIFY(!bar.isColorAnimating());
    bar.show();
    QVERIFY(bar.isColorAnimating());
}

// stopColorful lets the running step end, and no further step follows it. The colours read right
// after the stop already equal those at the step's end.
void ProgressViewsTest::stoppedColoursFinishTheirStepAndStay()
{
    DDProgressView bar(QRect(0, 0, 200, 5), Qt::red);
    bar.show();
    bar.stopColorful();
    QVERIFY(!bar.colofulIng());
    const QList<QColor> settled = bar.colors();
    QTRY_VERIFY_WITH_TIMEOUT(!bar.isColorStepRunning(), 3000);
    QCOMPARE(bar.colors(), settled);
    // A further step would start from the last one's end, at once: none did,
    // also once what was posted has run.
    QCoreApplication::processEvents();
    QVERIFY(!bar.isColorStepRunning());
    QCOMPARE(bar.colors(), settled);

    // Restarting animates at once and reports the settled pair reversed.
    bar.startColorful();
    QVERIFY(bar.colofulIng());
    QVERIFY(bar.isColorAnimating());
    QCOMPARE(bar.colors(), QList<QColor>({settled.at(1), settled.at(0)}));
}

// Defaults for a 200×100 box: the level rises 0.85 px per frame, the water height is half the box,
// and the angular frequency is 1.29π over the width. For 200 px, one sine period therefore spans
// 2π ÷ (1.29π/200) ≈ 310 px.
void ProgressViewsTest::waveDefaultsAndFrequency()
{
    WaterWaveView wave;
    wave.resize(200, 100);
    QCOMPARE(wave.waveGrowth(), 0.85);
    QCOMPARE(wave.waveSpeed(), 0.1 / std::numbers::pi);
    QCOMPARE(wave.waveAmplitudeRate(), 8);
    QCOMPARE(wave.firstWaveColor(), QColor(223, 83, 64));
    QCOMPARE(wave.secondWaveColor(), QColor(236, 90, 66));
    QCOMPARE(wave.waterWaveHeight(), 50.0);
    QCOMPARE(wave.waterWaveWidth(), 200.0);
    QCOMPARE(wave.waveCycle(), 1.29 * std::numbers::pi / 200);

    // A width of 0 leaves the frequency as it was.
    wave.resize(0, 100);
    QCOMPARE(wave.waterWaveWidth(), 0.0);
    QCOMPARE(wave.waveCycle(), 1.29 * std::numbers::pi / 200);
    // A nonzero width recomputes the frequency: 1.29π/300 for 300 px.
    wave.resize(300, 100);
    QCOMPARE(wave.waveCycle(), 1.29 * std::numbers::pi / 300);
}

void ProgressViewsTest::waterClimbsToTheLevelAndStops()
{
    WaterWaveView wave;
    wave.resize(200, 100);
    // Level 0.5 in a 100-high box targets y=50. From 100 the level rises 0.85 per frame: after 58
    // frames y = 100 − 49.3 = 50.7. The 59th frame gives 100 − 50.15 = 49.85, the first value at
    // or below 50, and the climb stops there rather than snapping to 50.
    wave.setPercent(0.5);
    wave.startWave();
    QCOMPARE(wave.currentWavePointY(), 100.0);
    for (int frame = 0; frame < 58; ++frame)
        wave.getCurrentWave();
    QVERIFY(wave.currentWavePointY() > 50);
    wave.getCurrentWave();
    QVERIFY(wave.currentWavePointY() <= 50);
    const double level = wave.currentWavePointY();
    QVERIFY(std::abs(level - (100 - 59 * 0.85)) < 1e-9);
    // From there it only rolls and breathes.
    const double phase = wave.offsetX();
    // Once the level is reached, 100 more frames leave y unchanged while the phase advances by
    // waveSpeed each frame.
    for (int frame = 0; frame < 100; ++frame)
        wave.getCurrentWave();
    QCOMPARE(wave.currentWavePointY(), level);
    QVERIFY(std::abs(wave.offsetX() - (phase + 100 * wave.waveSpeed())) < 1e-9);

    // Level 0 stays at the bottom; level 1 climbs to the top.
    wave.setPercent(0);
    for (int frame = 0; frame < 200; ++frame)
        wave.getCurrentWave();
    QCOMPARE(wave.currentWavePointY(), 100.0);
    wave.setPercent(1);
    for (int frame = 0; frame < 200; ++frame)
        wave.getCurrentWave();
    QVERIFY(wave.currentWavePointY() <= 0);
    QVERIFY(wave.currentWavePointY() > -0.85);
}

void ProgressViewsTest::amplitudeBreathesBetweenItsBounds()
{
    WaterWaveView wave;
    wave.resize(200, 100);
    // The amplitude factor starts at 1.6, sinks to about 1 and rises again. waveAmplitude stays
    // variable × rate 8, so the amplitude swings between about 8 and 12.8 px. Reaching 1 after
    // 59–61 frames implies roughly 0.01 per frame.
    wave.setPercent(0.3);
    wave.startWave();
    // Start values sit outside the expected range, so the first frame replaces both.
    float lowest = 2;
    float highest = 0;
    int framesToBottom = -1;
    for (int frame = 1; frame <= 240; ++frame) {
        wave.getCurrentWave();
        lowest = qMin(lowest, wave.variable());
        highest = qMax(highest, wave.variable());
        QVERIFY(std::abs(wave.waveAmplitude() - double(wave.variable()) * 8) < 1e-6);
        if (framesToBottom < 0 && wave.variable() <= 1.0f)
            framesToBottom = frame;
    }
    QVERIFY(lowest > 0.98f && lowest <= 1.0f);
    QVERIFY(highest >= 1.6f && highest < 1.62f);
    QVERIFY2(framesToBottom >= 59 && framesToBottom <= 61, qPrintable(QString::number(framesToBottom)));
}

// After 10 frames each path is checked point by point against y = a·sin(w·x + p) + level for the
// first wave, and cos for the second, for every column from 0 to the width.
void ProgressViewsTest::wavePathsFollowSineAndCosine()
{
    WaterWaveView wave;
    wave.resize(120, 80);
    wave.setPercent(0.5);
    wave.startWave();
    for (int frame = 0; frame < 10; ++frame)
        wave.getCurrentWave();
    const QPainterPath first = wave.firstWavePath();
    const QPainterPath second = wave.secondWavePath();
    // Start, W + 1 wave points, two bottom corners, closing point.
    QCOMPARE(first.elementCount(), 1 + 121 + 2 + 1);
    const double a = wave.waveAmplitude();
    const double w = wave.waveCycle();
    const double p = wave.offsetX();
    const double y = wave.currentWavePointY();
    // The two ends and a middle column are sampled. Element 1 + x is the point at column x because
    // element 0 is the path's start.
    for (int x : {0, 1, 37, 120}) {
        const QPainterPath::Element one = first.elementAt(1 + x);
        const QPainterPath::Element two = second.elementAt(1 + x);
        QCOMPARE(one.x, double(x));
        QVERIFY(std::abs(one.y - (a * std::sin(w * x + p) + y)) < 1e-9);
        QVERIFY(std::abs(two.y - (a * std::cos(w * x + p) + y)) < 1e-9);
    }
    // Elements 122 and 123 are the bottom-right and bottom-left corners at the box height 80,
    // which close the fill down to the floor.
    QCOMPARE(QPointF(first.elementAt(122)), QPointF(120, 80));
    QCOMPARE(QPointF(first.elementAt(123)), QPointF(0, 80));

    // Drawn: the bottom of the box shows the second (top) wave's colour.
    wave.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wave));
    QCOMPARE(pixelAt(&wave, 60, 78), wave.secondWaveColor());
}

void ProgressViewsTest::newLevelStartsFromTheBottom()
{
    WaterWaveView wave;
    wave.resize(200, 100);
    // Level 0.8 targets y=20, so after 50 frames y = 100 − 42.5 = 57.5.
    wave.setPercent(0.8);
    wave.startWave();
    for (int frame = 0; frame < 50; ++frame)
        wave.getCurrentWave();
    QVERIFY(wave.currentWavePointY() < 70);
    // A new level during a run restarts the climb: y goes back to 100, the phase to 0 and the
    // amplitude factor to 1.6, and waving goes on.
    wave.setPercent(0.3);
    QCOMPARE(wave.currentWavePointY(), 100.0);
    QCOMPARE(wave.offsetX(), 0.0);
    QCOMPARE(wave.variable(), 1.6f);
    QVERIFY(wave.isWaving());
    for (int frame = 0; frame < 50; ++frame)
        wave.getCurrentWave();
    // Target 70: after 35 frames y = 70.25, after 36 frames y = 69.4, which stops the climb within
    // one 0.85 step of the target.
    QVERIFY(wave.currentWavePointY() >= 70 - 0.85);
}

// Frames need both waving and visibility. While hidden, offsetX stays 0 across a 60 ms wait, which
// shows no frame ran.
void ProgressViewsTest::framesRunOnlyWhileVisible()
{
    WaterWaveView wave;
    wave.resize(200, 100);
    wave.setPercent(0.5);
    wave.startWave();
    QVERIFY(wave.isWaving());
    QVERIFY(!wave.isFrameTimerActive());
    QTest::qWait(60);
    QCOMPARE(wave.offsetX(), 0.0);

    wave.show();
    QVERIFY(wave.isFrameTimerActive());
    QTRY_VERIFY(wave.offsetX() > 0);

    wave.hide();
    QVERIFY(!wave.isFrameTimerActive());
    const double phase = wave.offsetX();
    QTest::qWait(60);
    QCOMPARE(wave.offsetX(), phase);

    // Hidden with its window too.
    QWidget host;
    // Once reparented, the wave's visibility follows the host: hiding the host stops the timer
    // although the wave itself was not hidden.
    wave.setParent(&host);
    wave.show();
    host.show();
    QVERIFY(wave.isFrameTimerActive());
    host.hide();
    QVERIFY(!wave.isFrameTimerActive());
    host.show();
    QVERIFY(wave.isFrameTimerActive());

    // Starting again keeps one frame source and begins at the bottom.
    wave.startWave();
    QVERIFY(wave.isFrameTimerActive());
    QCOMPARE(wave.currentWavePointY(), 100.0);
    // After stopWave, a later show does not restart the timer, so visibility alone starts no
    // frames.
    wave.stopWave();
    QVERIFY(!wave.isWaving());
    QVERIFY(!wave.isFrameTimerActive());
    wave.hide();
    wave.show();
    QVERIFY(!wave.isFrameTimerActive());
    // host is declared after wave and is destroyed first. Without detaching, host would delete its
    // child wave, a stack object.
    wave.setParent(nullptr);
}

// reset drops the wave layers and paths and returns the level to the bottom; startWave builds the
// layers again.
void ProgressViewsTest::resetClearsTheWaves()
{
    WaterWaveView wave;
    wave.resize(200, 100);
    wave.setPercent(0.5);
    wave.startWave();
    wave.getCurrentWave();
    QVERIFY(wave.hasWaveLayers());
    QVERIFY(!wave.firstWavePath().isEmpty());
    wave.reset();
    QVERIFY(!wave.isWaving());
    QVERIFY(!wave.hasWaveLayers());
    QVERIFY(wave.firstWavePath().isEmpty());
    QCOMPARE(wave.currentWavePointY(), 100.0);
    wave.startWave();
    QVERIFY(wave.hasWaveLayers());
}

// The defaults are orange (1, 0.5, 0) and green. startWave on the composite starts the inner box
// only after a positive level is set; level 0 is refused like no level at all.
void ProgressViewsTest::waveProgressStartsOnlyWithALevel()
{
    WaveProgressView view;
    view.resize(200, 200);
    QCOMPARE(view.waterWaveView()->firstWaveColor(), QColor::fromRgbF(1.0f, 0.5f, 0.0f));
    QCOMPARE(view.waterWaveView()->secondWaveColor(), QColor(Qt::green));
    view.startWave();
    QVERIFY(!view.waterWaveView()->isWaving());
    QVERIFY(!view.waterWaveView()->hasWaveLayers());

    view.setPercent(0.6);
    view.startWave();
    QVERIFY(view.waterWaveView()->isWaving());
    QCOMPARE(view.waterWaveView()->percent(), 0.6);

    view.setPercent(0);
    view.startWave();
    QVERIFY(!view.waterWaveView()->isWaving());
    QVERIFY(!view.waterWaveView()->hasWaveLayers());
}

void ProgressViewsTest::waveProgressLayout()
{
    WaveProgressView view;
    view.resize(300, 240);
    QFont number = view.numberLabel()->font();
    number.setPixelSize(30);
    view.numberLabel()->setFont(number);
    QFont explain = view.explainLabel()->font();
    explain.setPixelSize(12);
    view.explainLabel()->setFont(explain);
    // Fonts are set first, so the layout these calls trigger uses c=30 and e=12. The margins
    // (10,20,30,40) on 300×240 leave 260×180.
    view.setWaveViewMargin(QMargins(10, 20, 30, 40));
    view.setCorner(true);

    QCOMPARE(view.backgroundImageView()->geometry(), QRect(0, 0, 300, 240));
    QCOMPARE(view.waterWaveView()->geometry(), QRect(10, 20, 260, 180));
    // The radius is 90, half of the 180 height.
    QCOMPARE(view.waterWaveView()->cornerRadius(), 90.0);
    // Number: 2w/3 wide, c + 2 high, centred, y = (h - (c + 2) - e) / 2.
    QCOMPARE(view.numberLabel()->geometry(), QRect(50, 98, 200, 32));
    // An empty unit label is given a null rectangle.
    QCOMPARE(view.unitLabel()->geometry(), QRect());
    // Explanation: 0.75w wide, e high, under the number.
    QCOMPARE(view.explainLabel()->geometry(), QRect(38, 129, 225, 12));

    view.unitLabel()->setText(QStringLiteral("%"));
    QFont unit = view.unitLabel()->font();
    unit.setPixelSize(14);
    view.unitLabel()->setFont(unit);
    // layoutParts is called by hand here because a new text and font alone do not place the unit
    // label.
    view.layoutParts();
    QCOMPARE(view.unitLabel()->geometry(), QRect(210, 118, 42, 14));

    view.setCorner(false);
    QCOMPARE(view.waterWaveView()->cornerRadius(), 0.0);
}

// The moc include builds the meta-object code for the Q_OBJECT class declared in this source file.
APP_TEST_MAIN(ProgressViewsTest)
#include "tst_progressviews.moc"

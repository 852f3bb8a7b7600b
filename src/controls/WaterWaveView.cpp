/*
 * Draws two filled waves, a sine and a cosine of the same phase, that rise from the bottom of the
 * box to a fill level and roll sideways. A precise 16 ms timer calls getCurrentWave while the wave
 * is started and the box is visible. Each frame takes over any new size, swings the amplitude,
 * lifts the level one step until it reaches its mark, advances the phase, rebuilds both paths and
 * repaints. resetProperty puts the level back at the bottom, so startWave and setPercent both
 * start the rise again.
 */
#include "controls/WaterWaveView.h"

#include <QPainter>
#include <cmath>
#include <numbers>

WaterWaveView::WaterWaveView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    // The timer is connected here but only started by startWave or showEvent.
    m_frameTimer.setInterval(frameIntervalMs);
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, &WaterWaveView::getCurrentWave);
    setUp();
}

WaterWaveView::~WaterWaveView()
{
    stopWave();
}

void WaterWaveView::setUp()
{
    m_syncedSize = size();
    m_waterWaveHeight = height() / 2.0;
    m_waterWaveWidth = width();
    m_firstWaveColor = QColor::fromRgbF(223 / 255.0f, 83 / 255.0f, 64 / 255.0f, 1);
    m_secondWaveColor = QColor::fromRgbF(236 / 255.0f, 90 / 255.0f, 66 / 255.0f, 1);
    m_waveGrowth = kGrowthStep;
    // The phase moves 0.1/π ≈ 0.032 radians a frame, so one full period takes about 197 frames,
    // some 3.2 s at 16 ms.
    m_waveSpeed = 0.1 / std::numbers::pi;
    m_waveAmplitudeRate = defaultAmplitudeRate;
    // Across the width the phase grows by 1.29π, a little over half a period; a zero width is
    // skipped, and syncFrame sets the cycle once a width arrives.
    if (width() > 0)
        m_waveCycle = 1.29 * std::numbers::pi / width();
    resetProperty();
}

void WaterWaveView::resetProperty()
{
    syncFrame();
    // The bottom edge (twice the half-height), so the water rises again from empty.
    m_currentWavePointY = 2 * m_waterWaveHeight;
    m_variable = kMostSwing;
    m_increase = false;
    m_offsetX = 0;
}

void WaterWaveView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    syncFrame();
}

void WaterWaveView::syncFrame() const
{
    // Only a changed size recomputes; the mutable fields let the const getters call this.
    if (m_syncedSize == size())
        return;
    m_syncedSize = size();
    m_waterWaveHeight = height() / 2.0;
    m_waterWaveWidth = width();
    if (m_waterWaveWidth > 0)
        m_waveCycle = 1.29 * std::numbers::pi / m_waterWaveWidth;
    // A level at 0 or above the top, as a zero-height box leaves it, moves to the new bottom; any
    // other level keeps its pixel position.
    if (m_currentWavePointY <= 0)
        m_currentWavePointY = height();
}

void WaterWaveView::setFirstWaveColor(const QColor &colour)
{
    m_firstWaveColor = colour;
    update();
}

void WaterWaveView::setSecondWaveColor(const QColor &colour)
{
    m_secondWaveColor = colour;
    update();
}

void WaterWaveView::setPercent(double percent)
{
    m_percent = percent;
    resetProperty();
}

void WaterWaveView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    update();
}

double WaterWaveView::highestWaterY(double boxHeight, double percent, int amplitudeRate)
{
    // The rising level stops within one step past its mark; a crest stands
    // one amplitude over the level.
    return boxHeight * (1 - percent) - kGrowthStep - double(kMostSwing) * amplitudeRate;
}

double WaterWaveView::highestWaterY() const
{
    return highestWaterY(height(), m_percent, m_waveAmplitudeRate);
}

void WaterWaveView::startWave()
{
    resetProperty();
    m_hasLayers = true;
    m_frameTimer.stop();
    m_waving = true;
    // Frames come only while the box is on screen; showEvent picks up a
    // wave started while hidden.
    if (isVisible())
        m_frameTimer.start();
}

void WaterWaveView::stopWave()
{
    m_waving = false;
    m_frameTimer.stop();
}

void WaterWaveView::reset()
{
    stopWave();
    resetProperty();
    // Without layers paintEvent draws nothing, so the box stays empty until startWave.
    m_hasLayers = false;
    m_firstPath = QPainterPath();
    m_secondPath = QPainterPath();
    update();
}

void WaterWaveView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_waving && !m_frameTimer.isActive())
        m_frameTimer.start();
}

void WaterWaveView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_frameTimer.stop();
}

void WaterWaveView::animateWave()
{
    if (m_increase)
        m_variable += 0.01f;
    else
        m_variable -= 0.01f;
    // With steps of 0.01 the swing runs from 1.6 down to about 1.0 and back, so at rate 8 the
    // amplitude moves between about 8 and 12.8.
    if (m_variable <= kLeastSwing)
        m_increase = true;
    if (m_variable >= kMostSwing)
        m_increase = false;
    m_waveAmplitude = double(m_variable) * m_waveAmplitudeRate;
}

void WaterWaveView::getCurrentWave()
{
    syncFrame();
    animateWave();
    // The level rises 0.85 a frame until it reaches height × (1 − percent): at height 100 and 0.5
    // it goes 100, 99.15, … and stops at 49.85 after 59 frames.
    if (m_currentWavePointY > 2 * m_waterWaveHeight * (1 - m_percent))
        m_currentWavePointY -= m_waveGrowth;
    m_offsetX += m_waveSpeed;
    rebuildPaths();
    update();
}

void WaterWaveView::rebuildPaths()
{
    const double w = m_waterWaveWidth;
    const double h = 2 * m_waterWaveHeight;
    QPainterPath first;
    QPainterPath second;
    first.moveTo(0, m_currentWavePointY);
    second.moveTo(0, m_currentWavePointY);
    // One point per pixel from 0 to the width inclusive; the cosine puts the second wave a quarter
    // period ahead of the first.
    for (double x = 0; x <= w; x += 1) {
        const double phase = m_waveCycle * x + m_offsetX;
        first.lineTo(x, m_waveAmplitude * std::sin(phase) + m_currentWavePointY);
        second.lineTo(x, m_waveAmplitude * std::cos(phase) + m_currentWavePointY);
    }
    for (QPainterPath *path : {&first, &second}) {
        // Closing each path through the bottom corners makes it the filled water under the curve.
        path->lineTo(w, h);
        path->lineTo(0, h);
        path->closeSubpath();
    }
    m_firstPath = first;
    m_secondPath = second;
}

void WaterWaveView::paintEvent(QPaintEvent *)
{
    if (!m_hasLayers || m_firstPath.isEmpty())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    if (m_cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
        painter.setClipPath(clip);
    }
    // The second wave lies on top of the first.
    painter.fillPath(m_firstPath, m_firstWaveColor);
    painter.fillPath(m_secondPath, m_secondWaveColor);
}

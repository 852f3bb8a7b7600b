#pragma once

#include <QColor>
#include <QPainterPath>
#include <QSize>
#include <QTimer>
#include <QWidget>

// A box in which two filled waves rise from the bottom to a fill level and
// roll sideways, one step per display frame while the box is on screen.
class WaterWaveView : public QWidget
{
    Q_OBJECT
public:
    // About one display refresh.
    static constexpr int frameIntervalMs = 16;
    // The amplitude's rate unless set otherwise.
    static constexpr int defaultAmplitudeRate = 8;

    explicit WaterWaveView(QWidget *parent = nullptr);
    ~WaterWaveView() override;

    QColor firstWaveColor() const { return m_firstWaveColor; }
    void setFirstWaveColor(const QColor &colour);
    QColor secondWaveColor() const { return m_secondWaveColor; }
    void setSecondWaveColor(const QColor &colour);

    double percent() const { return m_percent; }
    // A new level starts the water again from the bottom.
    void setPercent(double percent);
    int waveAmplitudeRate() const { return m_waveAmplitudeRate; }
    void setWaveAmplitudeRate(int rate) { m_waveAmplitudeRate = rate; }

    // Rounds the box's corners (the wave is clipped to them).
    double cornerRadius() const { return m_cornerRadius; }
    void setCornerRadius(double radius);

    // The highest the water's crests reach once it has risen to its level,
    // in the box's own coordinates (a box of that height): what is drawn
    // above it is never covered.
    static double highestWaterY(double boxHeight, double percent, int amplitudeRate = defaultAmplitudeRate);
    double highestWaterY() const;

    void startWave();
    void stopWave();
    void reset();

    // One frame of motion: what the display refresh runs.
    void getCurrentWave();

    // Started and not yet stopped (it moves only while visible).
    bool isWaving() const { return m_waving; }
    bool isFrameTimerActive() const { return m_frameTimer.isActive(); }
    bool hasWaveLayers() const { return m_hasLayers; }

    double waveAmplitude() const { return m_waveAmplitude; }
    double waveCycle() const { syncFrame(); return m_waveCycle; }
    double waveSpeed() const { return m_waveSpeed; }
    double waveGrowth() const { return m_waveGrowth; }
    double waterWaveHeight() const { syncFrame(); return m_waterWaveHeight; }
    double waterWaveWidth() const { syncFrame(); return m_waterWaveWidth; }
    double offsetX() const { return m_offsetX; }
    double currentWavePointY() const { syncFrame(); return m_currentWavePointY; }
    float variable() const { return m_variable; }
    QPainterPath firstWavePath() const { return m_firstPath; }
    QPainterPath secondWavePath() const { return m_secondPath; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void setUp();
    // Takes over a new size. A hidden widget hears of its resize only when
    // it shows, so everything that uses the size asks here first.
    void syncFrame() const;
    void resetProperty();
    void animateWave();
    void rebuildPaths();

    // The wave's amplitude swings between these multiples of its rate.
    static constexpr float kLeastSwing = 1.0f;
    static constexpr float kMostSwing = 1.6f;
    // How far the level rises in a frame.
    static constexpr double kGrowthStep = 0.85;

    double m_waveAmplitude = 0;
    mutable double m_waveCycle = 0;
    double m_waveSpeed = 0;
    double m_waveGrowth = 0;
    mutable double m_waterWaveHeight = 0;
    mutable double m_waterWaveWidth = 0;
    double m_offsetX = 0;
    mutable double m_currentWavePointY = 0;
    mutable QSize m_syncedSize;
    float m_variable = kMostSwing;
    bool m_increase = false;

    QColor m_firstWaveColor;
    QColor m_secondWaveColor;
    double m_percent = 0;
    int m_waveAmplitudeRate = defaultAmplitudeRate;
    double m_cornerRadius = 0;

    bool m_waving = false;
    bool m_hasLayers = false;
    QTimer m_frameTimer;
    QPainterPath m_firstPath;
    QPainterPath m_secondPath;
};

#pragma once

#include "controls/WaterWaveView.h"

#include <QLabel>
#include <QMargins>
#include <QPointer>
#include <QWidget>

// A background picture with a wave box inset by margins and three labels
// over it: a number, its unit and a line of explanation.
class WaveProgressView : public QWidget
{
    Q_OBJECT
public:
    explicit WaveProgressView(QWidget *parent = nullptr);

    QLabel *backgroundImageView() const { return m_backgroundImageView; }
    QLabel *numberLabel() const { return m_numberLabel; }
    QLabel *unitLabel() const { return m_unitLabel; }
    QLabel *explainLabel() const { return m_explainLabel; }
    WaterWaveView *waterWaveView() const { return m_waterWaveView; }

    double percent() const { return m_percent; }
    void setPercent(double percent) { m_percent = percent; }
    QMargins waveViewMargin() const { return m_waveViewMargin; }
    void setWaveViewMargin(const QMargins &margins);
    bool isCorner() const { return m_corner; }
    void setCorner(bool corner);

    // With a level above 0 the wave rises to it; otherwise the box is cleared.
    void startWave();
    void resetWave();

    // Lays the parts out again; labels call it after their text or font
    // changes, which a widget does not notice by itself.
    void layoutParts();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    QPointer<QLabel> m_backgroundImageView;
    QPointer<WaterWaveView> m_waterWaveView;
    QPointer<QLabel> m_numberLabel;
    QPointer<QLabel> m_unitLabel;
    QPointer<QLabel> m_explainLabel;
    double m_percent = 0;
    QMargins m_waveViewMargin;
    bool m_corner = false;
};

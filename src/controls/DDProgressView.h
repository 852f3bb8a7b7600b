#pragma once

#include <QColor>
#include <QList>
#include <QPointer>
#include <QRect>
#include <QWidget>

class QVariantAnimation;

// A thin bar that grows from the left to a fraction of its width, painted
// with a yellow-to-green gradient whose two colours swap every second.
class DDProgressView : public QWidget
{
    Q_OBJECT
public:
    // A plain view without a bar.
    explicit DDProgressView(QWidget *parent = nullptr);
    // The bar sized to the frame. The colour is accepted for the callers'
    // sake and not used: the bar always shows its gradient.
    DDProgressView(const QRect &frame, const QColor &backGroundColor, QWidget *parent = nullptr);
    ~DDProgressView() override;

    float progress() const { return m_progress; }
    // Both setters take effect after the current event and may be called
    // from any thread. Values above 1 are capped.
    void setProgress(float progress);
    void setProgress(float progress, float duation, bool animated);

    float progressDuration() const { return m_progressDuration; }
    void setProgressDuration(float seconds) { m_progressDuration = seconds; }
    double progressViewWidth() const { return m_progressViewWidth; }
    double progressViewHeight() const { return m_progressViewHeight; }
    bool colofulIng() const { return m_colorful; }
    bool hasBar() const { return m_hasBar; }

    void startColorful();
    void stopColorful();

    // The width of the bar that shows right now, mid-animation included.
    double visibleWidth() const { return m_maskWidth; }
    // The gradient's colours, left to right, after the step under way.
    QList<QColor> colors() const { return m_colors; }
    bool isColorStepRunning() const;
    // True while the colours are actually moving: a bar off screen keeps
    // its step paused until it shows again.
    bool isColorAnimating() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void addLayer();
    void applyProgress();
    void performAnimation();

    bool m_hasBar = false;
    float m_progress = 0;
    float m_progressDuration = 0.25f;
    double m_progressViewWidth = 0;
    double m_progressViewHeight = 0;
    bool m_colorful = false;
    double m_maskWidth = 0;
    QList<QColor> m_colors;
    QList<QColor> m_fromColors;
    double m_colorPhase = 1;
    QPointer<QVariantAnimation> m_widthAnimation;
    QPointer<QVariantAnimation> m_colorAnimation;
};

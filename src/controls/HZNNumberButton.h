#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QImage>
#include <QPixmap>

// One key of the number pad. Keys draw themselves (a background picture per
// state, a title, an optional picture) and track a touch of their own
// ("touch up inside"), but they never receive mouse or touch events
// directly: the pad sees every touch first-hand and drives the key that the
// touch landed on, so it can follow a finger from key to key.
class HZNNumberButton : public QAbstractButton
{
    Q_OBJECT
public:
    static HZNNumberButton *buttonWithBackgroundColor(const QColor &background,
                                                      const QColor &highlighted,
                                                      QWidget *parent = nullptr);
    HZNNumberButton(const QColor &background, const QColor &highlighted, QWidget *parent = nullptr);

    // A one-pixel picture of a colour, stretched as a key background.
    static QImage hznImageWithColor(const QColor &colour);

    void setBackgroundImage(const QImage &image, bool highlighted);
    void setImage(const QPixmap &image, bool highlighted);
    void setTitleColor(const QColor &colour);
    QColor titleColor() const { return m_titleColor; }

    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted);

    // A key without interaction is skipped by hit-testing: touches on it go
    // to the pad alone.
    bool isUserInteractionEnabled() const { return m_interactive; }
    void setUserInteractionEnabled(bool enabled) { m_interactive = enabled; }
    bool isExclusiveTouch() const { return m_exclusiveTouch; }
    void setExclusiveTouch(bool exclusive) { m_exclusiveTouch = exclusive; }

    // The key's own tracking of the touch that landed on it.
    bool isTracking() const { return m_tracking; }
    void trackingBegan();
    void trackingMoved(bool inside);
    // Emits touchUpInside() when the touch lifts inside while still tracked.
    void trackingEnded(bool inside);
    // Ends the key's own tracking without telling the pad again.
    void hzn_touchesCancelled();

signals:
    void touchUpInside();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_background;
    QImage m_highlightedBackground;
    QPixmap m_image;
    QPixmap m_highlightedImage;
    QColor m_titleColor = Qt::black;
    bool m_highlighted = false;
    bool m_interactive = true;
    bool m_exclusiveTouch = false;
    bool m_tracking = false;
};

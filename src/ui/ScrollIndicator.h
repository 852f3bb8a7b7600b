#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QTimer;

// A phone's scroll indicator: the scroll area's own bars are off, and a thin
// rounded thumb drawn over the right edge of its viewport shows where the
// content stands while it moves, then goes. It takes no input: taps reach
// the rows beneath, the wheel and the keys still scroll.
class ScrollIndicator : public QWidget
{
    Q_OBJECT
public:
    // Puts an indicator on the area (once; a second call returns the first).
    static ScrollIndicator *attach(QAbstractScrollArea *area);

    // How long the thumb stays after the content stops moving.
    static constexpr int kLingerMs = 800;

    // The thumb's rectangle in the viewport; empty while the content fits.
    QRect thumbRect() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollIndicator(QAbstractScrollArea *area);
    void flash();
    void place();

    QPointer<QAbstractScrollArea> m_area;
    QTimer *m_linger;
};

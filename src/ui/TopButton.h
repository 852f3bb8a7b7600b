#pragma once

#include "ui/NoHighlitedButton.h"

class QLabel;
class QVariantAnimation;

// The header button of a drop-down list: centred 333333 title and a small
// "open22" arrow 10 right of the title, as high and wide as the title is high.
// Like NoHighlitedButton it shows no change while pressed.
class TopButton : public NoHighlitedButton
{
    Q_OBJECT
public:
    explicit TopButton(QWidget *parent = nullptr);
    explicit TopButton(const QString &title, QWidget *parent = nullptr);

    QLabel *arrowImgView() const { return m_arrowImgView; }

    // Turns the arrow half a turn further (its list opens or closes),
    // animated over kArrowTurnMs. Each call adds half a turn to where the
    // last one was heading.
    void turnArrow();
    // Where the arrow is heading, in degrees (0, 180, 360...).
    qreal arrowAngle() const { return m_arrowAngle; }
    bool isArrowTurning() const;

    static constexpr int kArrowTurnMs = 150;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contentChanged() override;

private:
    void layoutArrow();
    void drawArrow(qreal angle);

    QLabel *m_arrowImgView = nullptr;
    QVariantAnimation *m_arrowTurn = nullptr;
    qreal m_arrowAngle = 0;
};

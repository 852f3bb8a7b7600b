#pragma once

#include "ui/StatefulButton.h"

// The app's action button: a border and rounded corners on top of the
// per-state button, plus the named style presets every screen uses. Each
// preset changes only what it names and returns the button, so a caller can
// style and keep it in one expression.
class BaseButton : public StatefulButton
{
    Q_OBJECT
    Q_PROPERTY(QColor borderColor READ borderColor WRITE setBorderColor)
    Q_PROPERTY(qreal borderWidth READ borderWidth WRITE setBorderWidth)
    Q_PROPERTY(qreal cornerRound READ cornerRound WRITE setCornerRound)
public:
    explicit BaseButton(QWidget *parent = nullptr);
    explicit BaseButton(const QString &title, QWidget *parent = nullptr);

    QColor borderColor() const { return m_borderColour; }
    void setBorderColor(const QColor &colour);
    qreal borderWidth() const { return m_borderWidth; }
    void setBorderWidth(qreal width);
    qreal cornerRound() const { return m_cornerRound; }
    void setCornerRound(qreal radius);

    BaseButton *setButtonOrangeStyle();
    BaseButton *setButtonOrangeBorderStyle();
    BaseButton *setButtonGreenStyle();
    BaseButton *setButtonFailStyle();
    BaseButton *setButtonFf4444Style();
    BaseButton *setButtonColor(const QColor &colour);
    BaseButton *setButtonCashStyle();
    BaseButton *setButtonYellowStyle();
    BaseButton *setButtonNoUseStyle();
    BaseButton *setButtonNEWStyle();
    BaseButton *setButtonWhiteBorderStyle();
    BaseButton *setButtonWhiteStyle();
    BaseButton *setButtonDefaultBorderStyle();
    BaseButton *setButtonBlueStyle();
    BaseButton *setButtonBlueBorderStyle();

protected:
    void paintBackground(QPainter &painter) override;

private:
    BaseButton *filled(qreal radius, const QString &background, const QString &title);
    BaseButton *bordered(const QString &colour);

    QColor m_borderColour;
    qreal m_borderWidth = 0;
    qreal m_cornerRound = 0;
};

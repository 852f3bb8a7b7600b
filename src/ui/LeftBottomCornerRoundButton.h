#pragma once

#include "ui/StatefulButton.h"

// A badge button filled with its own colour in a shape rounded (10) only at
// the bottom-left corner; the other three corners stay square. Without a
// colour nothing is filled.
class LeftBottomCornerRoundButton : public StatefulButton
{
    Q_OBJECT
public:
    explicit LeftBottomCornerRoundButton(QWidget *parent = nullptr);
    explicit LeftBottomCornerRoundButton(const QString &title, QWidget *parent = nullptr);

    static QPainterPath shapeFor(const QRectF &rect);

protected:
    void paintBackground(QPainter &painter) override;
};

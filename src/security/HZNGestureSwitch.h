#pragma once

#include <QAbstractButton>

// An on/off switch in the phone's style: a rounded track with a sliding knob,
// green when on. A tap flips it and emits clicked(bool); setChecked from code
// does not emit clicked.
class HZNGestureSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HZNGestureSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {51, 31}; }

protected:
    void paintEvent(QPaintEvent *event) override;
};

#pragma once

#include <QAbstractButton>

// An on/off switch in the phone's style: a rounded track with a sliding knob,
// green when on, faded while disabled. A tap flips it and emits clicked(bool);
// setChecked from code does not emit clicked.
class HZNGestureSwitch : public QAbstractButton
{
    Q_OBJECT
public:
    explicit HZNGestureSwitch(QWidget *parent = nullptr);

    QSize sizeHint() const override { return {51, 31}; }

    // How strongly a disabled switch is drawn.
    static constexpr double kDisabledOpacity = 0.4;

protected:
    void paintEvent(QPaintEvent *event) override;
};

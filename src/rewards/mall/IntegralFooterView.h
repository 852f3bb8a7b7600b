#pragma once

#include <QWidget>

// The points mall's foot, below the statement line that ends its last
// section: 50 high on the platform's standard green.
class IntegralFooterView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit IntegralFooterView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};

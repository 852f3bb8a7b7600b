#pragma once

#include <QWidget>

class QLabel;

// The points mall's footer, below its last section: 50 high on the
// platform's standard green, holding the statement line of the mall.
class IntegralFooterView : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kHeight = 50;

    explicit IntegralFooterView(const QString &statement, QWidget *parent = nullptr);

    QLabel *lbl_CopyRight() const { return m_copyRight; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_copyRight = nullptr;
};

#pragma once

#include <QWidget>

// A part of a row that answers a tap of its own (the mall's points row holds
// three), so the tap never selects the row around it.
class IntegralTapView : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

signals:
    void tapped();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
};

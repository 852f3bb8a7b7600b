#pragma once

#include <QWidget>

// The red dot of unread marks. Its corner radius is half the width it has
// when made, so a square frame gives a dot; resizing later keeps that radius.
class RedCircleView : public QWidget
{
    Q_OBJECT
public:
    explicit RedCircleView(QWidget *parent = nullptr);
    RedCircleView(const QRect &frame, QWidget *parent = nullptr);

    qreal cornerRadius() const { return m_radius; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_radius = 0;
};

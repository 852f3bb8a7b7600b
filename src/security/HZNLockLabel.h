#pragma once

#include <QLabel>
#include <QPoint>
#include <QPointer>

class QVariantAnimation;

// The one-line message above the gesture grid.
class HZNLockLabel : public QLabel
{
    Q_OBJECT
public:
    explicit HZNLockLabel(QWidget *parent = nullptr);

    // Grey text for guidance.
    void showNormalMsg(const QString &msg);
    // Orange text for a problem.
    void showWarnMsg(const QString &msg);
    // Orange text that shakes sideways to catch the eye.
    void showWarnMsgAndShake(const QString &msg);

    void shake();
    bool isShaking() const;

private:
    void setup();
    void setTextColor(const QString &hex);

    QPointer<QVariantAnimation> m_shake;
    QPoint m_restPos;
};

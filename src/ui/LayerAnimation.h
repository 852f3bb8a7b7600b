#pragma once

class QWidget;
class QAbstractAnimation;

// The little horizontal shake of a wrong entry: -5, 0, 5, 0, -5, 0, 5, 0
// points over 0.3 s, twice, then the view is back where it was.
class LayerAnimation
{
public:
    // A shake started while one runs replaces it (the view first goes back).
    static QAbstractAnimation *shake(QWidget *view);
    static QAbstractAnimation *runningShake(const QWidget *view);
};

/*
 * Shakes a widget sideways by animating its position through a child animation, found again by its
 * object name, which stores the start position.
 */
#include "ui/LayerAnimation.h"

#include <QPropertyAnimation>
#include <QWidget>

namespace {
const char *const kShakeName = "shake";
const char *const kHomeProperty = "shakeHome";
constexpr int kDurationMs = 300;
constexpr int kRepeats = 2;
} // namespace

QAbstractAnimation *LayerAnimation::runningShake(const QWidget *view)
{
    if (!view)
        return nullptr;
    return view->findChild<QPropertyAnimation *>(QLatin1String(kShakeName), Qt::FindDirectChildrenOnly);
}

QAbstractAnimation *LayerAnimation::shake(QWidget *view)
{
    if (!view)
        return nullptr;
    // The old shake is stopped and the view put back first, so the new home is the resting
    // position and not a mid-shake offset.
    if (auto *old = qobject_cast<QPropertyAnimation *>(runningShake(view))) {
        old->stop();
        view->move(old->property(kHomeProperty).toPoint());
        delete old;
    }
    const QPoint home = view->pos();
    auto *animation = new QPropertyAnimation(view, "pos", view);
    animation->setObjectName(QLatin1String(kShakeName));
    animation->setProperty(kHomeProperty, home);
    animation->setDuration(kDurationMs);
    animation->setLoopCount(kRepeats);
    const int offsets[] = {-5, 0, 5, 0, -5, 0, 5, 0};
    const int last = int(std::size(offsets)) - 1;
    // Eight offsets give keys at 0, 1/7, …, 1: i = 3 sits at 3/7 of each 300 ms loop.
    for (int i = 0; i <= last; ++i)
        animation->setKeyValueAt(qreal(i) / last, home + QPoint(offsets[i], 0));
    QObject::connect(animation, &QAbstractAnimation::finished, view, [view, animation, home] {
        view->move(home);
        // The name is cleared at once, so runningShake stops finding this animation before
        // deleteLater runs.
        animation->setObjectName(QString());
        animation->deleteLater();
    });
    animation->start();
    return animation;
}

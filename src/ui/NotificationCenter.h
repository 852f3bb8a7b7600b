#pragma once

#include <QObject>
#include <QString>

// The app-wide hub for names that one screen posts and others observe
// ("AddCardNotification", the choosers' names). Observers connect to
// posted() with themselves as context, so an observation ends when the
// observer is destroyed.
class NotificationCenter : public QObject
{
    Q_OBJECT
public:
    static NotificationCenter *defaultCenter();

    void post(const QString &name);

signals:
    void posted(const QString &name);

private:
    NotificationCenter() = default;
};

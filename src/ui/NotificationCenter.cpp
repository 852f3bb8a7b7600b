#include "ui/NotificationCenter.h"

NotificationCenter *NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = new NotificationCenter;
    return center;
}

void NotificationCenter::post(const QString &name)
{
    emit defaultCenter()->posted(name);
}

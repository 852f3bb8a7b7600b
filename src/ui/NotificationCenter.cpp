/*
 * One center, created on first use and never freed, emits both signals for every post; a post of a
 * name alone arrives with an empty map.
 */
#include "ui/NotificationCenter.h"

NotificationCenter *NotificationCenter::defaultCenter()
{
    static NotificationCenter *center = new NotificationCenter;
    return center;
}

void NotificationCenter::post(const QString &name)
{
    post(name, {});
}

void NotificationCenter::post(const QString &name, const QVariantMap &userInfo)
{
    emit defaultCenter()->posted(name);
    emit defaultCenter()->postedWithInfo(name, userInfo);
}

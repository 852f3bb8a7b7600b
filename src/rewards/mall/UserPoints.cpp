/*
 * Reads, tests, drops and formats the points balance kept under "points" in the cached merchant
 * info record.
 */
#include "rewards/mall/UserPoints.h"

#include "net/UserDataHelp.h"
#include "util/MoneyHelp.h"

#include <QJsonObject>
#include <QJsonValue>

std::optional<qint64> UserPoints::cached()
{
    return MoneyHelp::countFromValue(UserDataHelp::getMerchantInfo().value(QLatin1String("points")));
}

bool UserPoints::covers(std::optional<qint64> price)
{
    const std::optional<qint64> points = cached();
    // Either side unreadable gives false; a balance equal to the price gives true.
    return points && price && *points >= *price;
}

void UserPoints::forget()
{
    QJsonObject info = UserDataHelp::getMerchantInfo();
    // Without a "points" key the record is not written again.
    if (!info.contains(QLatin1String("points")))
        return;
    info.remove(QLatin1String("points"));
    UserDataHelp::setValue(QStringLiteral("merchantInfo"), info);
}

QString UserPoints::text(std::optional<qint64> points)
{
    return MoneyHelp::countText(points);
}

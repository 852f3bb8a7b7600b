#include "rewards/mall/UserPoints.h"

#include "net/UserDataHelp.h"
#include "util/MoneyHelp.h"

#include <QJsonObject>
#include <QJsonValue>

std::optional<qint64> UserPoints::cached()
{
    const QJsonValue points = UserDataHelp::getMerchantInfo().value(QLatin1String("points"));
    if (points.isUndefined() || points.isNull())
        return 0;
    return MoneyHelp::amountFromValue(points);
}

bool UserPoints::covers(std::optional<qint64> price)
{
    const std::optional<qint64> points = cached();
    return points && price && *points >= *price;
}

QString UserPoints::text(std::optional<qint64> points)
{
    return MoneyHelp::countText(points);
}

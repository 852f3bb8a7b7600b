#include "rewards/mall/UserPoints.h"

#include "net/UserDataHelp.h"
#include "net/UserInfoModel.h"

double UserPoints::cached()
{
    return UserInfoModel::userInfoWithDictionary(UserDataHelp::getMerchantInfo()).points;
}

QString UserPoints::text(double points)
{
    // Up to fifteen digits print as a plain number, a fraction only when
    // the server sent one.
    return QString::number(points, 'g', 15);
}

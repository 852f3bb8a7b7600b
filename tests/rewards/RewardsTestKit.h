#pragma once

// Shared by the points mall's tests: a signed-in sandbox merchant with a
// points balance, a stack to open the mall's screens on, and the waits and
// reads those tests repeat (requests at the sandbox, a paged list at rest).

#include "security/CashTestHelp.h"
#include "support/SandboxFixture.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"

#include "app/NavigationController.h"
#include "net/UserDataHelp.h"
#include "rewards/GoodsModel.h"
#include "rewards/RewardsScreens.h"
#include "ui/PagedList.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

namespace RewardsTestKit {

using namespace CashTestHelp;

// The sandbox merchant of the mall's fixtures, and one whose sign-in was done.
inline constexpr int kMerchant = 10086;
inline constexpr int kSignedInToday = 10088;

inline void setPoints(double points)
{
    QJsonObject info = UserDataHelp::getMerchantInfo();
    info.insert(QStringLiteral("points"), points);
    UserDataHelp::setValue(QStringLiteral("merchantInfo"), info);
}

// Signs the merchant in with that many points in the cached record.
inline void signInWithPoints(double points, int merchantId = kMerchant)
{
    signIn(merchantId, QStringLiteral("13800138000"));
    setPoints(points);
}

// Waits until the list is at rest with that many rows.
inline bool waitRows(PagedList *list, int rows)
{
    return QTest::qWaitFor(
        [&] { return !list->isRefreshing() && !list->isLoadingMore() && list->rowCount() == rows; }, 5000);
}

// A goods record as the lists build it, at a fixed clock.
inline GoodsModel goods(qint64 id, qint64 type, qint64 accessGoodsType, qint64 points, qint64 markType,
                        const QString &name = QStringLiteral("杯子"))
{
    GoodsModel g;
    g.goodsId = id;
    g.type = type;
    g.accessGoodsType = accessGoodsType;
    g.points = points;
    g.markType = markType;
    g.name = name;
    g.count = 5;
    g.overdue = 5;
    return g;
}

} // namespace RewardsTestKit

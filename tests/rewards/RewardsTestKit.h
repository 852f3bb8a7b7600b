#pragma once

// Shared by the points mall's tests, on top of the test kit and the address
// form's kit: a signed-in sandbox merchant with a points balance, a stack to
// open the mall's screens on, and the waits those tests repeat.

#include "rewards/addresses/AddressTestKit.h"
#include "support/TestKit.h"
#include "support/UserMoves.h"

#include "net/UserDataHelp.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/RewardsScreens.h"
#include "ui/PagedList.h"
#include "ui/PictureLabel.h"
#include "ui/UrlImageLoader.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QUrl>

namespace RewardsTestKit {

using AddressTestKit::setUpApp;
using TestKit::clearScreen;
using UserMoves::overlayShown;
using UserMoves::settle;
using UserMoves::tap;
using UserMoves::waitForRequests;

// The sandbox merchant of the mall's fixtures, and one whose sign-in was done.
inline constexpr int kMerchant = 10086;
inline constexpr int kSignedInToday = 10088;

inline void setPoints(double points)
{
    QJsonObject info = UserDataHelp::getMerchantInfo();
    info.insert(QStringLiteral("points"), points);
    UserDataHelp::setValue(QStringLiteral("merchantInfo"), info);
}

// A clean device with the merchant signed in with that many points.
inline void signInWithPoints(double points, int merchantId = kMerchant)
{
    TestKit::resetDevice();
    TestKit::signIn({.id = merchantId});
    setPoints(points);
}

// A stack in the window whose one screen (the "opener") opens the mall's screens.
inline NavigationController *stackWithOpener(ViewController **opener)
{
    NavigationController *stack = AddressTestKit::openerStack();
    *opener = stack->topViewController();
    return stack;
}

// The pictures' start: no overrides, the merchant signed in with that many
// points, a stack to open on, and no delivery address yet.
inline NavigationController *startPictures(SandboxFixture &sandbox, ViewController **opener, double points = 1280)
{
    sandbox->clearOverrides();
    signInWithPoints(points);
    NavigationController *stack = stackWithOpener(opener);
    sandbox->setOverride(QStringLiteral("app"), QStringLiteral("user/addressList"),
                         SandboxOverride::json({{QStringLiteral("status"), 0}, {QStringLiteral("addressList"), QJsonArray()}}));
    return stack;
}

// Waits until the list is at rest with that many rows.
inline bool waitRows(PagedList *list, int rows)
{
    return QTest::qWaitFor(
        [&] { return !list->isRefreshing() && !list->isLoadingMore() && list->rowCount() == rows; }, 5000);
}

// True when the row shows its picture and none of the texts lies over it.
inline bool textsClearOfPicture(const QWidget *row, const QWidget *picture, const QList<const QWidget *> &texts)
{
    const QRect pictureRect(picture->mapTo(row, QPoint()), picture->size());
    if (pictureRect.isEmpty() || !row->rect().contains(pictureRect))
        return false;
    for (const QWidget *text : texts) {
        const QRect textRect(text->mapTo(row, QPoint()), text->size());
        if (textRect.isEmpty() || textRect.intersects(pictureRect))
            return false;
    }
    return true;
}

// True when the picture label shows its loaded picture (not the
// placeholder) in its own aspect ratio, covering the label: never stretched.
inline bool showsPictureUnstretched(QLabel *label, const QString &url)
{
    const QPixmap loaded = UrlImageLoader::shared()->cachedImage(QUrl(url));
    auto *picture = qobject_cast<PictureLabel *>(label);
    if (loaded.isNull() || !picture || picture->pixmap().cacheKey() != loaded.cacheKey())
        return false;
    const QRectF shown = picture->shownPictureRect();
    const QSizeF size = loaded.deviceIndependentSize();
    const double aspect = size.width() / size.height();
    return !shown.isEmpty() && qAbs(shown.width() / shown.height() - aspect) < aspect * 0.005
           && shown.adjusted(-0.5, -0.5, 0.5, 0.5).contains(QRectF(picture->contentsRect()));
}

// A goods record as the lists build it.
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

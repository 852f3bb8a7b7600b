/*
 * Builds goods records from server dictionaries and works out their display state: the price as an
 * exact count, minutes to the start, whole days and hours to the end, a stock never below zero,
 * and the markType that the badge methods read. goodsWithDictionary must fill a record before
 * goodsBadge or hourBadge mean anything, since both read only fields it works out.
 */
#include "rewards/mall/GoodsModel.h"

#include "ui/Palette.h"
#include "util/CountdownClock.h"
#include "util/MoneyHelp.h"
#include "util/TimeHelp.h"

namespace {
const QString kDateFormat = QStringLiteral("yyyy-MM-dd HH:mm");
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kSecondsPerHour = 3600;
// Badges count down the last three days, or the last 72 hours.
constexpr qint64 kBadgeDays = 3;
constexpr qint64 kBadgeHours = 72;
// The stock shows red while at most this many pieces are left.
constexpr qint64 kLowStock = 10;
} // namespace

GoodsModel GoodsModel::goodsWithDictionary(const QJsonObject &dictionary)
{
    return goodsWithDictionary(dictionary, CountdownClock::instance()->now());
}

GoodsModel GoodsModel::goodsWithDictionary(const QJsonObject &dictionary, const QDateTime &now)
{
    GoodsModel goods = modelWithDictionary<GoodsModel>(dictionary);
    goods.points = MoneyHelp::countFromValue(goods.sentPoints);
    // Both times are whole minutes: the current one without its seconds.
    goods.willStartMinutes
        = TimeHelp::numberOfMinutesFromTodayByStartTime(now.toString(kDateFormat), goods.startDate, kDateFormat);
    // Per the fields' rule a part unit counts whole, so 90000 seconds gives 2 days and 25 hours; 0
    // or negative seconds give 0 for both.
    goods.overdue = goods.endCountdown >= 1 ? TimeHelp::wholeUnits(goods.endCountdown, kSecondsPerDay) : 0;
    goods.overdueHours = goods.endCountdown >= 1 ? TimeHelp::wholeUnits(goods.endCountdown, kSecondsPerHour) : 0;
    // A negative stock from the server reads as 0, so the record counts as sold out below.
    goods.count = qMax<qint64>(0, goods.count);

    // Not started beats sold out, and sold out beats days left.
    if (!goods.hasCountDown())
        goods.markType = kEnded;
    else if (goods.willStartMinutes >= 1)
        goods.markType = kNotStarted;
    else if (goods.count <= 0)
        goods.markType = kSoldOut;
    else if (goods.overdue >= 1)
        goods.markType = kRunning;
    else
        goods.markType = kEnded;
    return goods;
}

GoodsModel::Badge GoodsModel::goodsBadge() const
{
    switch (markType) {
    case kEnded:
        return {true, QStringLiteral("已结束"), Palette::textMiddle};
    case kNotStarted:
        return {true, QStringLiteral("即将开始"), Palette::green};
    case kRunning:
        // Only the last three days show: overdue 2 gives 仅剩2天, while overdue 5 gives an invisible
        // badge.
        if (overdue <= kBadgeDays)
            return {true, QStringLiteral("仅剩%1天").arg(overdue), Palette::red};
        return {};
    case kSoldOut:
        return {true, QStringLiteral("已抢光"), Palette::textMiddle};
    default:
        return {};
    }
}

GoodsModel::Badge GoodsModel::hourBadge() const
{
    // Lottery rows ignore markType: 0 hours reads as ended, 1 to 72 hours count down, and more
    // shows nothing.
    if (overdueHours <= 0)
        return {true, QStringLiteral("已结束"), Palette::textMiddle};
    if (overdueHours <= kBadgeHours)
        return {true, QStringLiteral("仅剩%1小时").arg(overdueHours), Palette::red};
    return {};
}

QString GoodsModel::pointsText() const
{
    return MoneyHelp::countText(points);
}

QLatin1String GoodsModel::stockColour(qint64 count)
{
    // 0 pieces stay in the middle text colour (that is sold out), as do 11 or more; only 1 to 10
    // are red.
    return count >= 1 && count <= kLowStock ? Palette::red : Palette::textMiddle;
}

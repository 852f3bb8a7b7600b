#pragma once

#include "net/BaseModel.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1String>
#include <QMetaType>
#include <QString>

#include <optional>

// One goods item of the points mall, exchanged for points or drawn in the
// points lottery, as the "goods" answers carry it. Building the record works
// out, from the server's start time and remaining seconds, the minutes left
// until the start, the days and hours left until the end and the badge state
// that every goods cell and the prize details show.
class GoodsModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QJsonValue goodsId MEMBER goodsId)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString assistant MEMBER assistant)
    Q_PROPERTY(QJsonValue points MEMBER sentPoints)
    Q_PROPERTY(qint64 count MEMBER count)
    Q_PROPERTY(QString smallImage MEMBER smallImage)
    Q_PROPERTY(QString bigImage MEMBER bigImage)
    Q_PROPERTY(QString infoUrl MEMBER infoUrl)
    Q_PROPERTY(qint64 type MEMBER type)
    Q_PROPERTY(QString startDate MEMBER startDate)
    Q_PROPERTY(QString endDate MEMBER endDate)
    Q_PROPERTY(QJsonValue countDown MEMBER countDown)
    Q_PROPERTY(qint64 endCountdown MEMBER endCountdown)
    Q_PROPERTY(QJsonValue version MEMBER version)
public:
    // Kinds of prize (`type`).
    static constexpr qint64 kPhysical = 1;
    static constexpr qint64 kVirtual = 2;
    // The list a record comes from (`accessGoodsType`).
    static constexpr qint64 kLottery = 1;
    static constexpr qint64 kExchange = 2;
    // Badge states (`markType`).
    static constexpr qint64 kEnded = 0;
    static constexpr qint64 kNotStarted = 1;
    static constexpr qint64 kRunning = 2;
    static constexpr qint64 kSoldOut = 3;

    // The goods' id on the server, sent back as it came.
    QJsonValue goodsId;
    QString name;
    // The line under the name.
    QString assistant;
    // The price in points, read exactly as a whole count
    // (MoneyHelp::countFromValue): none for a price that cannot be read
    // (none sent, no number, a fraction, below zero, absurd), which shows
    // as "--" and on which nothing is exchanged or drawn.
    std::optional<qint64> points;
    // The price as the server sent it, read into `points` when the record
    // is built.
    QJsonValue sentPoints;
    // Pieces left; never below 0 once built.
    qint64 count = 0;
    QString smallImage;
    QString bigImage;
    // The goods' description page.
    QString infoUrl;
    // 1 a physical prize shipped to an address, 2 a red packet.
    qint64 type = 0;
    // "yyyy-MM-dd HH:mm".
    QString startDate;
    QString endDate;
    // Only its presence counts: without it the goods have ended.
    QJsonValue countDown;
    // Seconds left until the end of the offer.
    qint64 endCountdown = 0;
    QJsonValue version;

    // Worked out when the record is built.
    qint64 overdue = 0;          // days left, a part day counting whole; 0 when none left
    qint64 willStartMinutes = 0; // minutes until the start; 0 or less once started
    qint64 overdueHours = 0;     // hours left, a part hour counting whole; 0 when none left
    qint64 markType = kEnded;

    // Set by the list that built the record: 1 the lottery, 2 the exchange goods.
    qint64 accessGoodsType = 0;
    // The outcome of the last exchange or draw of these goods.
    bool result = false;
    bool isResult() const { return result; }

    bool hasCountDown() const { return !countDown.isUndefined() && !countDown.isNull(); }

    // The record of one goods dictionary, "now" read from the app's clock.
    static GoodsModel goodsWithDictionary(const QJsonObject &dictionary);
    static GoodsModel goodsWithDictionary(const QJsonObject &dictionary, const QDateTime &now);

    // What a goods badge shows.
    struct Badge
    {
        bool visible = false;
        QString title;
        QLatin1String fill;
    };
    // The corner badge of the exchange goods and strips: ended, about to
    // start, days left (only the last three), sold out.
    Badge goodsBadge() const;
    // The lottery rows' badge: the hours left of the last three days.
    Badge hourBadge() const;
    // The colour of a text showing the stock: red while 1 to 10 pieces are left.
    static QLatin1String stockColour(qint64 count);
    // The price as the screens write it: a whole number ("200"), or "--".
    QString pointsText() const;
};

Q_DECLARE_METATYPE(GoodsModel)

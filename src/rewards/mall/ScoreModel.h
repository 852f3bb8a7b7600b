#pragma once

#include "net/BaseModel.h"
#include "util/MoneyHelp.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

#include <optional>

// One movement of the user's points, as "points/getPointsRecord" lists them.
class ScoreModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QJsonValue pointsRecordId MEMBER pointsRecordId)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QJsonValue points MEMBER sentPoints)
    Q_PROPERTY(qint64 flag MEMBER flag)
public:
    QJsonValue pointsRecordId;
    // What happened, shown as the row's title.
    QString note;
    // When, shown as sent.
    QString createDate;
    // The change of the balance as sent: positive is income. points() reads it.
    QJsonValue sentPoints;
    // The record's kind as the server sends it.
    qint64 flag = 0;

    // The change read exactly as a whole count (below zero for spending);
    // none when it cannot be read, a fraction included.
    std::optional<qint64> points() const { return MoneyHelp::signedCountFromValue(sentPoints); }

    static ScoreModel scoreWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<ScoreModel>(dictionary);
    }
};

Q_DECLARE_METATYPE(ScoreModel)

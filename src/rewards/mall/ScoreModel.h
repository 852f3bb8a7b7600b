#pragma once

#include "net/BaseModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QMetaType>
#include <QString>

// One movement of the user's points, as "points/getPointsRecord" lists them.
class ScoreModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QJsonValue pointsRecordId MEMBER pointsRecordId)
    Q_PROPERTY(QString note MEMBER note)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(qint64 points MEMBER points)
    Q_PROPERTY(qint64 flag MEMBER flag)
public:
    QJsonValue pointsRecordId;
    // What happened, shown as the row's title.
    QString note;
    // When, shown as sent.
    QString createDate;
    // The change of the balance: positive is income.
    qint64 points = 0;
    // The record's kind as the server sends it.
    qint64 flag = 0;

    static ScoreModel scoreWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<ScoreModel>(dictionary);
    }
};

Q_DECLARE_METATYPE(ScoreModel)

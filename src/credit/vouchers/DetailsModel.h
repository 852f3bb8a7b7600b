#pragma once

#include "net/BaseModel.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// The detail record of one voucher: its name, validity, value in whole yuan,
// the service's description ("info", HTML) and its id.
class DetailsModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString validity MEMBER validity)
    Q_PROPERTY(qint64 money MEMBER money)
    Q_PROPERTY(QString info MEMBER info)
    Q_PROPERTY(qint64 redPacketId MEMBER redPacketId)
public:
    static DetailsModel detailsWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<DetailsModel>(dictionary);
    }

    QString name;
    QString validity;
    qint64 money = 0;
    QString info;
    qint64 redPacketId = 0;
};

Q_DECLARE_METATYPE(DetailsModel)

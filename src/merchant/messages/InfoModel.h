#pragma once

#include "net/BaseModel.h"

#include <QMetaType>
#include <QString>

// One message of the message centre, from one entry of "messageList".
class InfoModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 messageId MEMBER messageId)
    Q_PROPERTY(QString createDate MEMBER createDate)
    Q_PROPERTY(QString title MEMBER title)
    Q_PROPERTY(QString content MEMBER content)
    Q_PROPERTY(bool isRead MEMBER isRead)
    Q_PROPERTY(QString readTime MEMBER readTime)
    Q_PROPERTY(qint64 type MEMBER type)
public:
    qint64 messageId = 0;
    QString createDate;
    QString title;
    QString content;
    bool isRead = false;
    QString readTime;
    qint64 type = 0;
    // Local only: ticked in edit mode.
    bool selected = false;

    static InfoModel infoWithDictionary(const QJsonObject &dictionary)
    {
        return modelWithDictionary<InfoModel>(dictionary);
    }
};

Q_DECLARE_METATYPE(InfoModel)

#pragma once

#include "net/BaseModel.h"

#include <QMetaType>
#include <QString>

// One reason a customer may give for a refund, and whether it is the ticked one.
class FlitRefundModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool choose MEMBER choose)
public:
    qint64 id = 0;
    qint64 index = 0;
    QString name;
    bool choose = false;

    bool isChoose() const { return choose; }
};

Q_DECLARE_METATYPE(FlitRefundModel)

#pragma once

#include "net/BaseModel.h"

#include <QString>

// One instalment plan the instalment server offers for an amount (an entry of
// "installmentList").
class InstallmentModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 id MEMBER id)
    Q_PROPERTY(qint64 index MEMBER index)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(bool choose MEMBER choose)
public:
    // Sent as "installmentId".
    qint64 id = 0;
    // The server's position of the plan; the list keeps the answer's order.
    qint64 index = 0;
    QString name;
    // The tick of the plan list: the server may mark a plan, the sheet moves it.
    bool choose = false;

    bool isChoose() const { return choose; }
};

Q_DECLARE_METATYPE(InstallmentModel)

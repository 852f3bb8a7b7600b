/*
 * One wallet top-up pay method as a Qt gadget, so its fields can be read and written by property
 * name.
 */
#pragma once

#include "net/BaseModel.h"

#include <QString>

// One top-up pay method of the wallet.
class PayModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(qint64 index MEMBER index)
    Q_PROPERTY(qint64 value MEMBER value)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(bool choose MEMBER choose)
public:
    // The kinds of top-up.
    enum Kind : qint64 { WebForm = 1, QuickPay = 2, WebAddress = 3 };

    qint64 index = 0;
    qint64 value = 0;
    QString name;
    QString icon;
    bool choose = false;

    bool isChoose() const { return choose; }
};

// Registers the type so a PayModel can be held in a QVariant.
Q_DECLARE_METATYPE(PayModel)

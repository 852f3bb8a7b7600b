#pragma once

#include "net/BaseModel.h"

#include <QString>

// A place the map picker found around its pin: what the store form keeps
// and sends as the shop's position.
class PlaceModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString address MEMBER address)
    Q_PROPERTY(double longitude MEMBER longitude)
    Q_PROPERTY(double latitude MEMBER latitude)
public:
    QString name;
    QString address;
    double longitude = 0;
    double latitude = 0;
};

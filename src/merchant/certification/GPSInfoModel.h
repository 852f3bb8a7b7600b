#pragma once

#include "net/BaseModel.h"

#include <QString>

// A position with the time it was taken and what the merchant was doing.
class GPSInfoModel : public BaseModel
{
    Q_GADGET
    Q_PROPERTY(double longitude MEMBER longitude)
    Q_PROPERTY(double latitude MEMBER latitude)
    Q_PROPERTY(qint64 time MEMBER time)
    Q_PROPERTY(QString action MEMBER action)
public:
    double longitude = 0;
    double latitude = 0;
    qint64 time = 0;
    QString action;

    static GPSInfoModel GPSInfoWithLongitude(double longitude, double latitude, qint64 time, const QString &action)
    {
        GPSInfoModel model;
        model.longitude = longitude;
        model.latitude = latitude;
        model.time = time;
        model.action = action;
        return model;
    }
};

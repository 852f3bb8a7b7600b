#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

// A city of a province in the choosers.
class CityModel
{
public:
    QString name;

    static CityModel cityWithDict(const QJsonObject &dict)
    {
        return {dict.value(QLatin1String("name")).toString()};
    }
};

Q_DECLARE_METATYPE(CityModel)

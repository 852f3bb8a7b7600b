#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QMetaType>
#include <QString>

// A province, municipality or region of the choosers, as "school-area"
// holds it: its name and, for a place with a city step, its cities.
class ProvinceModel
{
public:
    QString name;
    // The "sub" array as read, its elements still objects.
    QJsonArray sub;
    // Whether the entry has "sub" at all: a place without it files its
    // schools under its own name.
    bool hasSub = false;

    static ProvinceModel provinceWithDict(const QJsonObject &dict)
    {
        ProvinceModel model;
        model.name = dict.value(QLatin1String("name")).toString();
        model.hasSub = dict.contains(QLatin1String("sub"));
        model.sub = dict.value(QLatin1String("sub")).toArray();
        return model;
    }
};

Q_DECLARE_METATYPE(ProvinceModel)

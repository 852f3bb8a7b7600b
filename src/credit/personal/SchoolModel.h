#pragma once

#include <QJsonObject>
#include <QString>

// A school of the school chooser.
class SchoolModel
{
public:
    QString name;

    static SchoolModel nameWithDict(const QJsonObject &dict) { return {dict.value(QLatin1String("name")).toString()}; }
};

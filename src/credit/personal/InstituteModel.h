#pragma once

#include <QJsonObject>
#include <QString>

// A department (faculty) of a school in the department chooser.
class InstituteModel
{
public:
    QString name;

    static InstituteModel nameWithDict(const QJsonObject &dict) { return {dict.value(QLatin1String("name")).toString()}; }
};

#include "credit/personal/SchoolData.h"

#include <QFile>
#include <QJsonObject>

namespace {
QString g_folder;
}

QJsonDocument SchoolData::resource(const QString &name)
{
    const QString folder = g_folder.isEmpty() ? QStringLiteral(":/school") : g_folder;
    QFile file(folder + u'/' + name + QStringLiteral(".json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    return error.error == QJsonParseError::NoError ? document : QJsonDocument();
}

QJsonArray SchoolData::namedEntries(const QJsonArray &array)
{
    QJsonArray named;
    for (const QJsonValue &entry : array) {
        if (entry.toObject().value(QLatin1String("name")).isString())
            named.append(entry);
    }
    return named;
}

void SchoolData::setFolderForTesting(const QString &folder)
{
    g_folder = folder;
}

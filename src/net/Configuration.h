#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

// The deployment's settings (server addresses, service keys, the store
// lookup). A Configuration.plist beside the executable wins over the copy
// built into the app, so a deployment or scripts/run can point the app
// elsewhere without a rebuild. Missing keys read as the empty text.
class Configuration
{
public:
    static QString value(const QString &key);

    // Tests replace single values without writing files;
    // clearTestingOverrides() goes back to what the files say.
    static void setValueForTesting(const QString &key, const QString &value);
    static void clearTestingOverrides();

    // Parses an XML property list whose top level is a dictionary; nested
    // containers are skipped, scalars become text. Exposed for tests.
    static QHash<QString, QString> parsePlist(const QByteArray &xml);
};

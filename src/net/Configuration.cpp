/*
 * Serves configuration values from an XML property list that is read and parsed once, on the first
 * value() call that no test override answers. One shared store behind a single mutex holds the
 * parsed values, the loaded flag and the overrides. Overrides are consulted before the file on
 * every call.
 */
#include "net/Configuration.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QMutex>
#include <QXmlStreamReader>

namespace {

struct Store
{
    QMutex mutex;
    bool loaded = false;
    QHash<QString, QString> values;
    QHash<QString, QString> overrides;
};

Store &store()
{
    static Store s;
    return s;
}

QByteArray readConfigurationFile()
{
    // The file beside the executable belongs to the deployment and replaces
    // the built-in copy as a whole.
    if (QCoreApplication::instance()) {
        QFile local(QCoreApplication::applicationDirPath() + QStringLiteral("/Configuration.plist"));
        if (local.open(QIODevice::ReadOnly))
            return local.readAll();
    }
    QFile builtIn(QStringLiteral(":/Configuration.plist"));
    if (builtIn.open(QIODevice::ReadOnly))
        return builtIn.readAll();
    // With neither file readable, the data is empty and parsePlist returns an empty map, so every
    // key reads as the empty text.
    return {};
}

void skipElement(QXmlStreamReader &xml)
{
    xml.skipCurrentElement();
}

} // namespace

QHash<QString, QString> Configuration::parsePlist(const QByteArray &data)
{
    QHash<QString, QString> result;
    QXmlStreamReader xml(data);
    // Find the top-level <dict>.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("dict"))
            break;
    }
    if (xml.atEnd() || xml.hasError())
        return result;

    QString key;
    while (xml.readNextStartElement()) {
        const auto name = xml.name();
        if (name == QLatin1String("key")) {
            key = xml.readElementText();
            continue;
        }
        if (name == QLatin1String("string") || name == QLatin1String("integer")
            || name == QLatin1String("real") || name == QLatin1String("date")) {
            const QString text = xml.readElementText();
            if (!key.isNull())
                result.insert(key, text);
        } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
            if (!key.isNull())
                result.insert(key, name.toString());
            // The boolean element has no content but must still be consumed, so that the next
            // readNextStartElement stays at the dict's level.
            skipElement(xml);
        } else {
            // Arrays, nested dicts and data are skipped whole, and the key before them is dropped.
            skipElement(xml);
        }
        // A key pairs only with the element right after it. A repeated key overwrites the earlier
        // value, so the last one wins.
        key.clear();
    }
    // An error anywhere discards everything read so far.
    if (xml.hasError())
        return {};
    return result;
}

QString Configuration::value(const QString &key)
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    if (auto it = s.overrides.constFind(key); it != s.overrides.cend())
        return *it;
    if (!s.loaded) {
        s.values = parsePlist(readConfigurationFile());
        // This is set even when nothing was read, so a missing or broken file is not read again
        // until the next start.
        s.loaded = true;
    }
    return s.values.value(key);
}

void Configuration::setValueForTesting(const QString &key, const QString &value)
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    s.overrides.insert(key, value);
}

void Configuration::clearTestingOverrides()
{
    Store &s = store();
    QMutexLocker lock(&s.mutex);
    s.overrides.clear();
}

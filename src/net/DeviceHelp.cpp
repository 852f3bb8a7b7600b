/*
 * Gathers facts about the machine and writes them into one client description text. uname's
 * machine field is looked up in a table of identifiers to get a model name, and QSysInfo gives the
 * product type and version. A stable vendor identifier is derived from the machine id as a
 * name-based UUID. describe assembles the fixed format and writes "(null)" for missing parts;
 * getDevice builds the text once and keeps it for the process.
 */
#include "net/DeviceHelp.h"

#include "net/VersionHelp.h"

#include <QSysInfo>
#include <QUuid>
#include <sys/utsname.h>

#include <array>
#include <utility>

namespace {

// Inserted after "device=" and "sim=" because the format requires it; the request code removes
// only this character before sending.
const QChar kObjectReplacement(0xFFFC);
// Stays inside the app field of the sent header; it is not removed along with the object
// replacement characters.
const QChar kSoftHyphen(0x00AD);

QString orNull(const QString &value)
{
    // Only a null text becomes "(null)"; an empty but non-null text is written empty.
    return value.isNull() ? QStringLiteral("(null)") : value;
}

// A per-app identifier that stays the same across starts on this machine,
// like a vendor identifier: derived from the machine id, never the raw id.
QString vendorIdentifier()
{
    const QByteArray machineId = QSysInfo::machineUniqueId();
    // With no machine id the result is a null text, which the description writes as "(null)".
    if (machineId.isEmpty())
        return QString();
    static const QUuid ns(QStringLiteral("{6f1c0e8a-3b52-4c1e-9a57-2d8e44b1c0f3}"));
    // A version 5 UUID from the fixed namespace and the machine id plus a fixed suffix. The same
    // machine always yields the same 36-character upper-case value.
    return QUuid::createUuidV5(ns, machineId + QByteArrayLiteral("/chenghe")).toString(QUuid::WithoutBraces).toUpper();
}

QString machineIdentifier()
{
    utsname info{};
    // On failure, the null text passes through modelNameForIdentifier unchanged and shows as
    // "(null)" in the system field.
    if (uname(&info) != 0)
        return QString();
    return QString::fromUtf8(info.machine);
}

// On a phone this is the device class ("iPhone"); a desktop tells its
// operating system's product type instead.
QString localizedModel()
{
    const QString type = QSysInfo::productType();
    // "unknown" is treated as no value, so it is also written as "(null)".
    return type.isEmpty() || type == QLatin1String("unknown") ? QString() : type;
}

QString systemVersion()
{
    const QString version = QSysInfo::productVersion();
    return version.isEmpty() || version == QLatin1String("unknown") ? QString() : version;
}

} // namespace

QString DeviceHelp::modelNameForIdentifier(const QString &identifier)
{
    // The size, 49, must match the number of entries listed.
    static const std::array<std::pair<const char *, const char *>, 49> table = {{
        {"iPhone1,1", "iPhone 1G"},
        {"iPhone1,2", "iPhone 3G"},
        {"iPhone2,1", "iPhone 3GS"},
        {"iPhone3,1", "iPhone 4"},
        {"iPhone3,3", "Verizon iPhone 4"},
        {"iPhone4,1", "iPhone 4S"},
        {"iPhone5,1", "iPhone 5 (GSM)"},
        {"iPhone5,2", "iPhone 5 (GSM+CDMA)"},
        {"iPhone5,3", "iPhone 5c (GSM)"},
        {"iPhone5,4", "iPhone 5c (GSM+CDMA)"},
        {"iPhone6,1", "iPhone 5s (GSM)"},
        {"iPhone6,2", "iPhone 5s (GSM+CDMA)"},
        {"iPhone7,2", "iPhone 6"},
        {"iPhone7,1", "iPhone 6 Plus"},
        {"iPod1,1", "iPod Touch 1G"},
        {"iPod2,1", "iPod Touch 2G"},
        {"iPod3,1", "iPod Touch 3G"},
        {"iPod4,1", "iPod Touch 4G"},
        {"iPod5,1", "iPod Touch 5G"},
        {"iPad1,1", "iPad"},
        {"iPad2,1", "iPad 2 (WiFi)"},
        {"iPad2,2", "iPad 2 (GSM)"},
        {"iPad2,3", "iPad 2 (CDMA)"},
        {"iPad2,4", "iPad 2 (WiFi)"},
        {"iPad2,5", "iPad Mini (WiFi)"},
        {"iPad2,6", "iPad Mini (GSM)"},
        {"iPad2,7", "iPad Mini (GSM+CDMA)"},
        {"iPad3,1", "iPad 3 (WiFi)"},
        {"iPad3,2", "iPad 3 (GSM+CDMA)"},
        {"iPad3,3", "iPad 3 (GSM)"},
        {"iPad3,4", "iPad 4 (WiFi)"},
        {"iPad3,5", "iPad 4 (GSM)"},
        {"iPad3,6", "iPad 4 (GSM+CDMA)"},
        {"iPad4,1", "iPad Air (WiFi)"},
        {"iPad4,2", "iPad Air (Cellular)"},
        {"iPad4,3", "iPad Air"},
        {"iPad4,4", "iPad Mini 2G (WiFi)"},
        {"iPad4,5", "iPad Mini 2G (Cellular)"},
        {"iPad4,6", "iPad Mini 2G"},
        {"iPad4,7", "iPad Mini 3 (WiFi)"},
        {"iPad4,8", "iPad Mini 3 (Cellular)"},
        {"iPad4,9", "iPad Mini 3 (China)"},
        {"iPad5,3", "iPad Air 2 (WiFi)"},
        {"iPad5,4", "iPad Air 2 (Cellular)"},
        {"AppleTV2,1", "Apple TV 2"},
        {"AppleTV3,1", "Apple TV 3"},
        {"AppleTV3,2", "Apple TV 3 (2013)"},
        {"i386", "Simulator"},
        {"x86_64", "Simulator"},
    }};
    for (const auto &[key, name] : table) {
        // Exact, case-sensitive match, scanned in order. For example, a desktop whose machine
        // field is "x86_64" is reported as "Simulator".
        if (identifier == QLatin1String(key))
            return QString::fromUtf8(name);
    }
    return identifier;
}

QString DeviceHelp::deviceString()
{
    return modelNameForIdentifier(machineIdentifier());
}

QString DeviceHelp::uuid()
{
    // A new random value on each call, unlike the vendor identifier, which stays fixed for the
    // machine.
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

QString DeviceHelp::describe(const QString &localizedModelName, const QString &vendorId, const QString &modelName,
                             const QString &sysVersion, const QString &mcc, const QString &mnc,
                             const QString &appVersion)
{
    QString d;
    // The multi-argument arg fills all placeholders in one pass, so a "%" sequence inside a value
    // is not replaced again. The imei/meid slot gets an empty text, not "(null)".
    d += QStringLiteral("device=") + kObjectReplacement + QStringLiteral("manufacturer:%1, model:%2, uuid:%3,imei/meid:%4;")
                                                             .arg(QStringLiteral("Apple"), orNull(localizedModelName),
                                                                  orNull(vendorId), QString());
    d += QStringLiteral("system=%1/%2;").arg(orNull(modelName), orNull(sysVersion));
    // Number and serial are always empty. mcc and mnc show "(null)" when they are passed as null,
    // which is what getDevice does.
    d += QStringLiteral("sim=") + kObjectReplacement
         + QStringLiteral("number:%1, serial:%2, mcc:%3,mnc:%4;").arg(QString(), QString(), orNull(mcc), orNull(mnc));
    // The app field is built separately and passed through a single arg, so any "%" in the version
    // is kept as it is.
    const QString app = QStringLiteral("ios-") + kSoftHyphen + QStringLiteral("native/") + orNull(appVersion);
    d += QStringLiteral("app=%1;").arg(app);
    d += QStringLiteral("source=%1;").arg(QStringLiteral("Appstore"));
    return d;
}

QString DeviceHelp::getDevice()
{
    // Built once: a change of the machine while the app runs shows at the
    // next start. A desktop has no SIM, so the codes are missing values.
    static const QString description = describe(localizedModel(), vendorIdentifier(), deviceString(), systemVersion(),
                                                QString(), QString(), VersionHelp::getCurrentVersion());
    return description;
}

#pragma once

#include <QString>

// The client description sent with every POST as the "jyw-client" header:
// device, system, SIM, app version and distribution source in the service's
// fixed format. Built once per process on first use.
class DeviceHelp
{
public:
    // The stored description (with the object replacement characters of
    // the format; the request class strips them before sending).
    static QString getDevice();
    // The model name of this machine's identifier (uname's machine field).
    static QString deviceString();
    // The model name for a machine identifier; unknown identifiers come back unchanged.
    static QString modelNameForIdentifier(const QString &identifier);
    // A new random UUID, 36 characters, upper case.
    static QString uuid();

    // Builds a description from its parts; a null text is written as "(null)",
    // the way a missing value always appeared in this header.
    static QString describe(const QString &localizedModel, const QString &vendorId, const QString &modelName,
                            const QString &systemVersion, const QString &mcc, const QString &mnc,
                            const QString &appVersion);
};

#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Standard Base64 (RFC 4648 alphabet, "=" padding) without line breaks.
class DataExtension
{
public:
    static QString base64Encoding(const QByteArray &data);
    // Skips white space and every "=" wherever they stand; gives nothing for
    // any other character outside the alphabet, for non-ASCII text, and for a
    // last group of a single character.
    static std::optional<QByteArray> dataWithBase64EncodedString(const QString &text);
};

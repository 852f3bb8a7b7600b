/*
 * Encodes bytes with QByteArray::toBase64 and decodes with a hand-written loop that shifts six
 * bits per alphabet character into a buffer and writes three bytes for each full group of four;
 * skipped characters never enter a group.
 */
#include "util/DataExtension.h"

namespace {
int sextet(char16_t c)
{
    if (c >= u'A' && c <= u'Z')
        return c - u'A';
    if (c >= u'a' && c <= u'z')
        return c - u'a' + 26;
    if (c >= u'0' && c <= u'9')
        return c - u'0' + 52;
    if (c == u'+')
        return 62;
    if (c == u'/')
        return 63;
    return -1;
}
} // namespace

QString DataExtension::base64Encoding(const QByteArray &data)
{
    return QString::fromLatin1(data.toBase64());
}

std::optional<QByteArray> DataExtension::dataWithBase64EncodedString(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int pending = 0;
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c > 0x7f)
            return std::nullopt;
        if (c == u'=' || c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\f' || c == u'\v')
            continue;
        const int value = sextet(c);
        if (value < 0)
            return std::nullopt;
        buffer = (buffer << 6) | quint32(value);
        if (++pending == 4) {
            out.append(char((buffer >> 16) & 0xff));
            out.append(char((buffer >> 8) & 0xff));
            out.append(char(buffer & 0xff));
            buffer = 0;
            pending = 0;
        }
    }
    if (pending == 1)
        return std::nullopt;
    // Two leftover characters carry 12 bits, of which the top 8 are one byte; three carry 18 bits
    // for two bytes. Example: "TQ==" gives 19 and 16, buffer 1232, and 1232 >> 4 = 77, the byte
    // 'M'.
    if (pending == 2) {
        out.append(char((buffer >> 4) & 0xff));
    } else if (pending == 3) {
        out.append(char((buffer >> 10) & 0xff));
        out.append(char((buffer >> 2) & 0xff));
    }
    return out;
}

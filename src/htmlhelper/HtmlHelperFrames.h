#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// How the app and its HTML helper (chenghe-html) talk over the helper's
// standard input and output, one description at a time, in order.
//
// A request: the length of the HTML in bytes and the width the view has for
// its text in pixels, each four bytes, most significant first, then the HTML
// as UTF-8. An answer: the length of the rebuilt HTML in bytes (four bytes,
// likewise), then the rebuilt HTML as UTF-8. The helper ends at the end of
// its input.
namespace HtmlHelperFrames {

inline constexpr int kHeaderSize = 4;
// The largest request the helper reads: a larger length is not a request.
inline constexpr quint32 kMaxRequest = 64u * 1024 * 1024;

inline void appendNumber(QByteArray &to, quint32 number)
{
    const char bytes[kHeaderSize] = {char(number >> 24), char(number >> 16), char(number >> 8), char(number)};
    to.append(bytes, kHeaderSize);
}

inline quint32 numberAt(QByteArrayView from, qsizetype at = 0)
{
    quint32 number = 0;
    for (int i = 0; i < kHeaderSize; ++i)
        number = (number << 8) | quint8(from.at(at + i));
    return number;
}

inline QByteArray request(QByteArrayView utf8Html, int width)
{
    QByteArray frame;
    frame.reserve(2 * kHeaderSize + utf8Html.size());
    appendNumber(frame, quint32(utf8Html.size()));
    appendNumber(frame, quint32(width));
    frame.append(utf8Html);
    return frame;
}

} // namespace HtmlHelperFrames

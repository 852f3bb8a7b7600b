#pragma once

#include <QString>

// Pinyin of names for the school search, from the platform's converter
// (ICU): no tones, ü written v, lower case. The converter is made on the
// first call with a Chinese character, so a list calls these off the GUI
// thread when it can (see SearchResultHandle::prepare).
class PinYinHelp
{
public:
    PinYinHelp() = delete;

    // The first reading of every character joined without separator;
    // characters without a reading stay ("MIT商学院" -> "MITshangxueyuan").
    static QString chineseConvertToPinYin(const QString &text);
    // One capital letter: the first letter of the first character that has
    // a reading ("MIT商学院" -> "S"); without any, englishToHeade of the text.
    static QString chineseConvertToPinYinHead(const QString &text);
    // The text's first character in upper case when that is a letter A to
    // Z, else "#".
    static QString englishToHeade(const QString &text);
    // True for exactly one of the 26 capital letters A to Z.
    static bool isKindOfChar(const QString &text);
};

#pragma once

#include <QString>

// The input checks the forms run before they send anything. Each check is a
// pure test of one text: it shows nothing and keeps nothing; the screens pick
// their own messages and cap their own field lengths.
//
// Every pattern must match the whole text. Digit classes (\d) accept any
// Unicode decimal digit, full-width ones included, the way the checks have
// always behaved on the phone; [0-9] stays ASCII only.
class ValidationHelp
{
public:
    ValidationHelp() = delete;

    // Mobile number: 11 digits, the second one of 3, 4, 5, 7, 8.
    static bool isTelNumber(const QString &text);
    // Landline: 3 or 4 digits, an optional hyphen, then digits.
    static bool validatePhone(const QString &text);
    // Identity card: 17 digits, then a digit, x or X.
    static bool validateIdentityCard(const QString &text);
    // Login password: 6 to 20 characters, none of them in U+4E00..U+9FA5.
    static bool validatePassword(const QString &text);
    // Cash password: exactly 6 digits.
    static bool validateNumberPassword(const QString &text);
    // Contact text: 6 to 30 characters, none of them in U+4E00..U+9FA5.
    static bool validateASCII(const QString &text);
    // Chinese name: 2 to 10 characters in U+4E00..U+9FA3.
    static bool validateIdentityCardName(const QString &text);
    static bool validateEmail(const QString &text);
    // Bank card: exactly 16 or exactly 19 digits.
    static bool validateBankCard(const QString &text);
    // Non-negative number without leading zeros, optional fraction.
    static bool validateDecimalOrInteger(const QString &text);
    static bool validateURL(const QString &text);
    // Only ASCII letters and code units strictly between U+4E00 and U+9FFF;
    // the empty text passes.
    static bool isChineseOrEnglish(const QString &text);
    // How many characters of the text a reader sees: code points, less
    // blanks (spaces of every width, line breaks), control characters and
    // the marks that draw nothing (direction marks, zero-width spaces and
    // joiners, the other default-ignorable code points, the blank filler
    // letters and the blank braille cell).
    static qsizetype visibleLength(const QString &text);
};

#pragma once

#include <QHash>
#include <QMutex>
#include <QString>

#include <memory>

// The Chinese-to-pinyin converter of the school search, over ICU's Han-Latin
// transliteration. Its readings have no tone marks, ü written v, in lower
// case ("lv" for 绿). ICU compiles its Han-Latin rules when the converter is
// first asked for a Chinese character, which takes a noticeable while, so
// the first reading is best asked for off the GUI thread; the app never
// creates it before a chooser needs it. Every call may come from any thread.
class PinyinConverter
{
public:
    static PinyinConverter &shared();

    // The first reading of one character; a null text when it has none
    // (anything but a Chinese character).
    QString reading(char32_t character);
    // The readings of every character joined with `separator`; characters
    // without a reading stay as they are.
    QString convert(const QString &text, const QString &separator = QString());

    // Whether ICU's transliterator has been made (for the start-up checks).
    static bool isCreated();

private:
    PinyinConverter();
    ~PinyinConverter();
    QString transliterate(char32_t character);

    struct Icu;
    QMutex m_lock;
    std::unique_ptr<Icu> m_icu;
    bool m_failed = false;
    QHash<char32_t, QString> m_readings;
};

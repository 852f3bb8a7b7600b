#pragma once

// The HTML helper the app starts, for a test: a stand-in that misbehaves
// (tests/support/htmlstandins), or the real one.
//
//   HtmlStandIns::Use crash(u"crash"_s);   // until it goes out of scope
//   ... open a screen; its description shows HtmlTextView::kFailedText ...

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>

namespace HtmlStandIns {

// The kinds (htmlstandins/HtmlStandIn.cpp says what each does): "crash",
// "hang", "flood", "garbage", "cut", "once", "record"; "deep", "paragraph",
// "runs", which answer HTML that would hold the window (tables 25 deep, a
// paragraph of 4 MiB, 20,000 runs of bold in one paragraph); and the
// breakers "open", "connect", "fork", "exec".
inline QString path(const QString &kind)
{
    return QStringLiteral(APP_HTML_STANDINS "/html-standin-") + kind;
}

// Longer than a short description takes with a fresh real helper on a
// loaded machine under the sanitizers, far shorter than the helper's 3 s
// limit: what the next description waited behind a parse nobody reads.
inline constexpr qint64 kFreshHelperMs = 1500;

// Points the app at the stand-in of `kind` (APP_HTML_HELPER) while it
// lives, and back at the real helper after.
class Use
{
public:
    explicit Use(const QString &kind) { qputenv("APP_HTML_HELPER", path(kind).toLocal8Bit()); }
    ~Use() { qunsetenv("APP_HTML_HELPER"); }
    Use(const Use &) = delete;
    Use &operator=(const Use &) = delete;
};

// The breakers: each shuts itself in as the real helper does, then opens a
// file, connects, starts a process or replaces itself.
inline QStringList breakers()
{
    return {QStringLiteral("open"), QStringLiteral("connect"), QStringLiteral("fork"), QStringLiteral("exec")};
}

// What the "record" stand-in was given, read from the text it answered.
struct Record
{
    QStringList variables;
    QString folder;
    QList<int> descriptors;

    static Record from(const QString &shown)
    {
        Record record;
        QStringList *words = nullptr;
        QStringList folder;
        QStringList descriptors;
        for (const QString &word : shown.split(u' ', Qt::SkipEmptyParts)) {
            if (word == QLatin1String("variables:"))
                words = &record.variables;
            else if (word == QLatin1String("folder:"))
                words = &folder;
            else if (word == QLatin1String("descriptors:"))
                words = &descriptors;
            else if (words)
                words->append(word);
        }
        record.folder = folder.join(u' ');
        for (const QString &descriptor : descriptors)
            record.descriptors.append(descriptor.toInt());
        std::sort(record.descriptors.begin(), record.descriptors.end());
        record.variables.sort();
        return record;
    }
};

// The variables the helper may be given: none, or in a sanitizer build the
// sanitizers' options it runs with (ASAN_OPTIONS always: its memory limit).
inline QStringList allowedVariables()
{
#ifdef APP_SANITIZED
    QStringList allowed{QStringLiteral("ASAN_OPTIONS")};
    for (const char *name : {"LSAN_OPTIONS", "UBSAN_OPTIONS"}) {
        if (qEnvironmentVariableIsSet(name))
            allowed.append(QString::fromLatin1(name));
    }
    allowed.sort();
    return allowed;
#else
    return {};
#endif
}

} // namespace HtmlStandIns

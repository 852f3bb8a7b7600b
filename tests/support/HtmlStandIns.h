#pragma once

// The HTML helper the app starts, for a test: a stand-in that misbehaves
// (tests/support/htmlstandins), or the real one.
//
//   HtmlStandIns::Use crash(u"crash"_s);   // until it goes out of scope
//   ... open a screen; its description shows HtmlTextView::kFailedText ...

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <algorithm>
#include <sys/resource.h>

namespace HtmlStandIns {

// The kinds (htmlstandins/HtmlStandIn.cpp says what each does): "crash",
// "hang", "flood", "garbage", "cut", "once", "chatter", "record"; "deep",
// "paragraph", "runs", which answer HTML that would hold the window (tables
// 25 deep, a paragraph of 4 MiB, 20,000 runs of bold in one paragraph);
// "echo", which answers each description as it came (notRebuilt() holds
// such answers); and the breakers "open", "connect", "fork", "exec", "map".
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
    return {QStringLiteral("open"), QStringLiteral("connect"), QStringLiteral("fork"), QStringLiteral("exec"),
            QStringLiteral("map")};
}

// What the "record" stand-in was given, read from the text it answered.
struct Record
{
    QStringList variables;
    QString folder;
    QList<int> descriptors;
    // Its limit of a core dump's size, as it read it.
    QString core;

    static Record from(const QString &shown)
    {
        Record record;
        QStringList *words = nullptr;
        QStringList folder;
        QStringList descriptors;
        QStringList core;
        for (const QString &word : shown.split(u' ', Qt::SkipEmptyParts)) {
            if (word == QLatin1String("variables:"))
                words = &record.variables;
            else if (word == QLatin1String("folder:"))
                words = &folder;
            else if (word == QLatin1String("descriptors:"))
                words = &descriptors;
            else if (word == QLatin1String("core:"))
                words = &core;
            else if (words)
                words->append(word);
        }
        record.folder = folder.join(u' ');
        record.core = core.join(u' ');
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

// Core dumps allowed while it lives: the soft limit of a core dump's size
// raised to the hard one for this process and what it starts (a machine's
// default of 0 would hide a helper that allows them itself).
class CoreDumpsAllowed
{
public:
    CoreDumpsAllowed()
    {
        getrlimit(RLIMIT_CORE, &m_was);
        const rlimit raised{m_was.rlim_max, m_was.rlim_max};
        setrlimit(RLIMIT_CORE, &raised);
    }
    ~CoreDumpsAllowed() { setrlimit(RLIMIT_CORE, &m_was); }
    CoreDumpsAllowed(const CoreDumpsAllowed &) = delete;
    CoreDumpsAllowed &operator=(const CoreDumpsAllowed &) = delete;

private:
    rlimit m_was{};
};

// Answers in a frame the app reads but not in the rebuild's own form, each
// of which the layout reads as no rebuild writes it, and lays out for
// seconds or for good: for the "echo" stand-in, which answers a description
// with itself. Name and HTML.
inline QList<QPair<QString, QString>> notRebuilt()
{
    const auto repeated = [](const QString &text, int count) { return text.repeated(count); };
    const QString cell = QStringLiteral("<tr><td>x</td></tr>");
    QString cells;
    for (int row = 1; row <= 375; ++row) {
        cells += QStringLiteral("<tr>");
        for (int column = 0; column < 8; ++column)
            cells += QStringLiteral("<td>%1</td>").arg(row * 8 + column);
        cells += QStringLiteral("</tr>");
    }
    return {
        // 59 bytes that froze the window for good.
        {QStringLiteral("cellspacing"), QStringLiteral("<table cellspacing=\"100000000\">") + cell + QStringLiteral("</table>")},
        {QStringLiteral("cellpadding"), QStringLiteral("<table cellpadding=\"100000000\">") + cell + QStringLiteral("</table>")},
        // Over 30 s.
        {QStringLiteral("tall pictures"), QStringLiteral("<p>") + repeated(QStringLiteral("<img height=\"2000000\">"), 5) + QStringLiteral("</p>")},
        // 1.9 to 2.4 s.
        {QStringLiteral("unquoted spans"), QStringLiteral("<table>") + repeated(QStringLiteral("<tr><td colspan=1000 rowspan=65535>x</td></tr>"), 10) + QStringLiteral("</table>")},
        // 3,000 cells of the rebuild's form in one piece: 141 ms.
        {QStringLiteral("3000 cells in one piece"), QStringLiteral("<table>") + cells + QStringLiteral("</table>")},
        // The layout takes the last of two.
        {QStringLiteral("spacing twice"), QStringLiteral("<table cellspacing=\"2\" cellspacing=\"100000000\">") + cell + QStringLiteral("</table>")},
        {QStringLiteral("spans twice"), QStringLiteral("<table>") + repeated(QStringLiteral("<tr><td colspan=\"2\" rowspan=\"2\" colspan=\"1000\" rowspan=\"65535\">x</td></tr>"), 10) + QStringLiteral("</table>")},
        {QStringLiteral("single-quoted"), QStringLiteral("<table cellspacing='100000000'>") + cell + QStringLiteral("</table>")},
        {QStringLiteral("blank-led"), QStringLiteral("<table>") + repeated(QStringLiteral("<tr><td colspan=\" 1000\" rowspan=\" 65535\">x</td></tr>"), 10) + QStringLiteral("</table>")},
        {QStringLiteral("upper case"), QStringLiteral("<table CELLSPACING=\"100000000\">") + cell + QStringLiteral("</table>")},
        // An attribute the rebuild never keeps, which the layout reads.
        {QStringLiteral("cell width"), QStringLiteral("<table><tr><td width=\"100000000\">x</td></tr></table>")},
        // A style property beyond its bound.
        {QStringLiteral("style"), QStringLiteral("<p style=\"margin-top:100000000px;\">x</p>")},
    };
}

} // namespace HtmlStandIns

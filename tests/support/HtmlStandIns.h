#pragma once

// The HTML helper the app starts, for a test: a stand-in that misbehaves
// (tests/support/htmlstandins), or the real one.
//
//   HtmlStandIns::Use crash(u"crash"_s);   // until it goes out of scope
//   ... open a screen; its description shows HtmlTextView::kFailedText ...

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace HtmlStandIns {

// The kinds: "crash", "hang", "flood", "garbage"; and "deep", "paragraph",
// "runs", which answer HTML that would hold the window (tables 25 deep, a
// paragraph of 4 MiB, 20,000 runs of bold in one paragraph).
inline QString path(const QString &kind)
{
    return QStringLiteral(APP_HTML_STANDINS "/html-standin-") + kind;
}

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

} // namespace HtmlStandIns

#pragma once

// Server HTML of a few bytes to a few dozen kilobytes that the rich-text
// layout cannot bear on the window's thread, one row each: values past the
// layout's arithmetic (about 33.5 million pixels), with which it never ends
// or ends with a page of negative height, and text, tables, spans and style
// sheets within the size, element and nesting bounds that take it a twentieth
// of a second to seconds (in a release build). A view of server HTML shows
// each as its text, laid out at once:
//
//   void heavy_data() { HeavyHtml::addRows(HeavyHtml::rows()); }
//   void heavy() { QFETCH(QString, html); QFETCH(QString, text); ...
//   QVERIFY(HeavyHtml::laidOut(view));
//   QVERIFY(HeavyHtml::showsPlainText(view));
//
// The voucher details and the message page walk the rows past the layout's
// arithmetic in their tests, and all rows when the stall benchmark runs them.

#include "support/StallMeter.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

struct HeavyHtml
{
    QString name;
    QString html;
    // How the text it shows starts.
    QString text;
    // A value past the layout's arithmetic (the rest are slow).
    bool hangs = false;

    static QList<HeavyHtml> rows()
    {
        using namespace Qt::StringLiterals;
        const QString table = u"<tr><td>x</td></tr></table>"_s;
        return {
            // The layout never ends on these.
            {u"cellspacing 1e8"_s, u"<table cellspacing=\"100000000\">"_s + table, u"x"_s, true},
            {u"cellpadding 1e8"_s, u"<table cellpadding=\"100000000\">"_s + table, u"x"_s, true},
            {u"table margin 1e8 px"_s, u"<table style=\"margin:100000000px\">"_s + table, u"x"_s, true},
            {u"table margin 1e8 px by a style sheet"_s,
             u"<style>table { margin: 100000000px }</style><table>"_s + table, u"x"_s, true},
            {u"cellspacing written 1e8"_s, u"<table cellspacing=\"1e8\">"_s + table, u"x"_s, true},
            {u"margin 1e8 px by character references"_s, u"<table style=\"margin:&#49;00000000px\">"_s + table,
             u"x"_s, true},
            // These end with a page of a negative height.
            {u"picture 1e8 px high"_s, u"<p>x</p><img src=\"a.png\" width=\"10\" height=\"100000000\">"_s, u"x"_s,
             true},
            {u"line height 1e8 px"_s, u"<p style=\"line-height:100000000px\">x</p><p>y</p>"_s, u"x"_s, true},
            // Within the size, element and nesting bounds, a twentieth of a
            // second to seconds of layout (a span of 2^31 this Qt reads as
            // none, and the view refuses as absurd all the same).
            {u"60,000 combining accents"_s, u"<p>a"_s + QString(60000, QChar(0x0301)) + u"</p>"_s, u"a\u0301"_s},
            {u"one 60,000-letter word"_s, u"<p>"_s + QString(60000, u'a') + u"</p>"_s, u"aaaa"_s},
            {u"60,000 full stops"_s, u"<p>"_s + QString(60000, QChar(0x3002)) + u"</p>"_s, u"\u3002\u3002"_s},
            {u"six nested tables of 150 cells"_s, nestedTables(6, 150), u"x"_s},
            {u"colspan 2^31"_s, u"<table><tr><td colspan=\"2147483648\">x</td></tr></table>"_s, u"x"_s},
            {u"colspan 2^31-1"_s, u"<table><tr><td colspan=\"2147483647\">x</td></tr></table>"_s, u"x"_s},
            {u"a row of 330 cells over 330 rows"_s,
             u"<table><tr>"_s + u"<td>x</td>"_s.repeated(330) + u"</tr>"_s + u"<tr><td>y</td></tr>"_s.repeated(330)
                 + u"</table>"_s,
             u"x x"_s},
            {u"4,000 style rules for every element"_s,
             u"<style>"_s + u"*{color:red}"_s.repeated(4000) + u"</style>"_s + u"<p>x</p>"_s.repeated(900), u"x\nx"_s},
            {u"16,000 letters of two scripts in turn"_s, u"<p>"_s + u"a\u0431"_s.repeated(8000) + u"</p>"_s,
             u"a\u0431a"_s},
            {u"990 font families"_s, fontFamilies(990), u"xxx"_s},
        };
    }

    // The rows a screen's test walks: those past the layout's arithmetic,
    // and all of them when the stall benchmark runs it (STALL_REPORT set),
    // which also starts the stall meter for it.
    static QList<HeavyHtml> screenRows()
    {
        const bool benchmarked = qEnvironmentVariableIsSet("STALL_REPORT");
        if (benchmarked)
            StallMeter::start();
        QList<HeavyHtml> list = rows();
        list.removeIf([benchmarked](const HeavyHtml &row) { return !row.hangs && !benchmarked; });
        return list;
    }

    // A data function's table of `list`, one test row each, by its name:
    // the columns "html" and "text" (how the text shown starts).
    static void addRows(const QList<HeavyHtml> &list)
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        for (const HeavyHtml &row : list)
            QTest::newRow(qPrintable(row.name)) << row.html << row.text;
    }

    // `depth` tables inside one another, each a row of `cells` cells, the
    // next table in the last.
    static QString nestedTables(int depth, int cells)
    {
        const QString before =
            QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(cells - 1) + QStringLiteral("<td>");
        return before.repeated(depth) + QStringLiteral("y") + QStringLiteral("</td></tr></table>").repeated(depth);
    }

    static QString fontFamilies(int count)
    {
        QString html;
        for (int i = 0; i < count; ++i)
            html += QStringLiteral("<span style=\"font-family:family%1\">x</span>").arg(i);
        return html;
    }

    // The view's document laid out whole, with a height of this side of the
    // layout's arithmetic (a page that overflowed it has a negative one).
    static bool laidOut(QTextBrowser *view)
    {
        const QSizeF size = view->document()->size();
        return size.height() > 0 && size.height() < 16777216 && size.width() > 0 && size.width() < 16777216;
    }

    // True when the view shows its text as plain text, not as HTML.
    static bool showsPlainText(QTextBrowser *view)
    {
        QTextBrowser plain;
        plain.setFont(view->font());
        plain.setPlainText(view->toPlainText());
        return plain.document()->toHtml() == view->document()->toHtml();
    }
};

#pragma once

// Server HTML of a few bytes to 2 MiB that the rich-text layout, or a
// reading of the HTML by hand, cannot bear on the window's thread, one row
// each: values past the layout's arithmetic (about 33.5 million pixels),
// with which it never ends or ends with a page of negative height; text,
// tables, spans and style sheets that took it a twentieth of a second to
// minutes; markup a count by hand misses (an attribute's quote left open, a
// blank after '<', a character reference in a tag's name); and HTML whose
// text a reading by hand took minutes over. A view of server HTML shows each
// at once, laid out whole, within its bounds: as HTML rebuilt with its values
// clamped, or as its text:
//
//   void heavy_data() { HeavyHtml::addRows(HeavyHtml::rows()); }
//   void heavy() { QFETCH(QString, html); QFETCH(QString, text); QFETCH(bool, asText); ...
//   QVERIFY(HeavyHtml::laidOut(view));
//   QCOMPARE(HeavyHtml::showsPlainText(view), asText);
//
// The voucher details and the message page walk every row in their tests,
// the window's gaps measured (HeavyHtml::worstGapMs); the stall benchmark
// runs them with its meter started (HeavyHtml::screenRows).

#include "support/StallMeter.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <QTest>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>

struct HeavyHtml
{
    QString name;
    QString html;
    // How the text it shows starts (blanks at either end aside).
    QString text;
    // Shown as plain text (the rest as HTML rebuilt within the bounds).
    bool asText = false;

    // The longest gap of the window the tests allow a row: the 50 ms the
    // merchant notices, four times that under the address sanitizer, which
    // makes the same work several times slower.
#if defined(__SANITIZE_ADDRESS__)
    static constexpr double kGapBoundMs = 4 * StallMeter::kStallMs;
#else
    static constexpr double kGapBoundMs = StallMeter::kStallMs;
#endif

    static QList<HeavyHtml> rows()
    {
        using namespace Qt::StringLiterals;
        const QString table = u"<tr><td>x</td></tr></table>"_s;
        return {
            // The layout never ends on these: their values are clamped.
            {u"cellspacing 1e8"_s, u"<table cellspacing=\"100000000\">"_s + table, u"x"_s},
            {u"cellpadding 1e8"_s, u"<table cellpadding=\"100000000\">"_s + table, u"x"_s},
            {u"table margin 1e8 px"_s, u"<table style=\"margin:100000000px\">"_s + table, u"x"_s},
            {u"table margin 1e8 px by a style sheet"_s,
             u"<style>table { margin: 100000000px }</style><table>"_s + table, u"x"_s},
            {u"cellspacing written 1e8"_s, u"<table cellspacing=\"1e8\">"_s + table, u"x"_s},
            {u"margin 1e8 px by character references"_s, u"<table style=\"margin:&#49;00000000px\">"_s + table,
             u"x"_s},
            // These ended with a page of a negative height.
            {u"picture 1e8 px high"_s, u"<p>x</p><img src=\"a.png\" width=\"10\" height=\"100000000\">"_s, u"x"_s},
            {u"line height 1e8 px"_s, u"<p style=\"line-height:100000000px\">x</p><p>y</p>"_s, u"x"_s},
            // Within the size, element and nesting bounds, a twentieth of a
            // second to seconds of layout (a span of 2^31 this Qt reads as
            // none, and the view clamps all the same).
            {u"60,000 combining accents"_s, u"<p>a"_s + QString(60000, QChar(0x0301)) + u"</p>"_s, u"a\u0301"_s, true},
            {u"one 60,000-letter word"_s, u"<p>"_s + QString(60000, u'a') + u"</p>"_s, u"aaaa"_s, true},
            {u"60,000 full stops"_s, u"<p>"_s + QString(60000, QChar(0x3002)) + u"</p>"_s, u"\u3002\u3002"_s, true},
            {u"six nested tables of 150 cells"_s, nestedTables(6, 150), u"x"_s, true},
            {u"colspan 2^31"_s, u"<table><tr><td colspan=\"2147483648\">x</td></tr></table>"_s, u"x"_s},
            {u"colspan 2^31-1"_s, u"<table><tr><td colspan=\"2147483647\">x</td></tr></table>"_s, u"x"_s},
            {u"a row of 330 cells over 330 rows"_s,
             u"<table><tr>"_s + u"<td>x</td>"_s.repeated(330) + u"</tr>"_s + u"<tr><td>y</td></tr>"_s.repeated(330)
                 + u"</table>"_s,
             u"x x"_s, true},
            {u"4,000 style rules for every element"_s,
             u"<style>"_s + u"*{color:red}"_s.repeated(4000) + u"</style>"_s + u"<p>x</p>"_s.repeated(900), u"x\nx"_s,
             true},
            {u"16,000 letters of two scripts in turn"_s, u"<p>"_s + u"a\u0431"_s.repeated(8000) + u"</p>"_s,
             u"a\u0431a"_s, true},
            {u"990 font families"_s, fontFamilies(990), u"xxx"_s, true},
            // One rule of several selectors and thousands of declarations
            // over about 1,000 breaks (61 KB): 23 seconds of reading styles.
            {u"a style rule of 4,600 declarations over 990 breaks"_s,
             u"<style>p, div, span, br, b, i { "_s + u"color: red; "_s.repeated(4600) + u"}</style>"_s
                 + u"x<br>"_s.repeated(990),
             u"x\nx"_s, true},
            // Markup a count by hand took for text or for one element: an
            // attribute's quote left open, a blank after '<', a character
            // reference in a tag's name.
            {u"4,000 style rules behind an open quote"_s,
             u"<p x\"y>"_s + styleRules(4000) + u"<p>x</p>"_s.repeated(600) + u"<p z\">"_s, u"x\nx"_s, true},
            {u"a style sheet after a blank"_s, u"< style>"_s + u"*{color:red}"_s.repeated(4000) + u"</style>"_s
                 + u"<p>x</p>"_s.repeated(600),
             u"< style>*{color:red}"_s, true},
            {u"10,000 bold runs after a blank"_s, u"< b>x"_s.repeated(10000), u"< b>x< b>x"_s, true},
            {u"a table of 330 by 50 by a character reference"_s,
             (u"<t&#114;>"_s + u"<t&#100;>x</t&#100;>"_s.repeated(50) + u"</t&#114;>"_s).repeated(330).prepend(u"<t&#97;ble>"_s)
                 + u"</t&#97;ble>"_s,
             u"xxxx"_s, true},
            {u"seven nested tables"_s, nestedTables(7, 3), u"x"_s, true},
            {u"seven nested tables by character references"_s,
             (u"<t&#97;ble><tr><td>"_s + u"x</td><td>"_s.repeated(40)).repeated(7) + u"y"_s, u"xxxx"_s, true},
            // Text a reading by hand took minutes over (1,000,000 '&'; 40,000
            // bold runs left open and as many italic ends).
            {u"1,000,000 ampersands"_s, QString(1000000, u'&'), u"&&&&"_s, true},
            {u"40,000 bold runs and 40,000 italic ends"_s, u"<b>x"_s.repeated(40000) + u"</i>"_s.repeated(40000),
             u"xxxx"_s, true},
            // As large an answer as is taken: elements inside one another.
            {u"a 2 MiB answer"_s, u"<div><span>x"_s.repeated(2 * 1024 * 1024 / 13 - 100), u"x"_s, true},
        };
    }

    // The rows a screen's test walks; when the stall benchmark runs it
    // (STALL_REPORT set), this also starts the stall meter for it.
    static QList<HeavyHtml> screenRows()
    {
        if (qEnvironmentVariableIsSet("STALL_REPORT"))
            StallMeter::start();
        return rows();
    }

    // The longest gap of the window's thread while `walk` ran (a first load
    // of a plugin and the in-process sandbox's answering taken out), the
    // least of up to five walks: a stall the HTML causes comes back every
    // time, a moment the busy machine gave the thread to others does not.
    template<typename Walk>
    static double worstGapMs(Walk walk)
    {
        double least = 0;
        for (int attempt = 0; attempt < 5; ++attempt) {
            StallMeter meter;
            meter.begin();
            walk();
            meter.stop();
            double worst = 0;
            for (const StallMeter::Gap &gap : meter.gaps())
                worst = std::max(worst, gap.otherMs());
            least = attempt == 0 ? worst : std::min(least, worst);
            if (least <= kGapBoundMs)
                break;
        }
        return least;
    }

    // A data function's table of `list`, one test row each, by its name:
    // the columns "html", "text" (how the text shown starts) and "asText".
    static void addRows(const QList<HeavyHtml> &list)
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("asText");
        for (const HeavyHtml &row : list)
            QTest::newRow(qPrintable(row.name)) << row.html << row.text << row.asText;
    }

    // `depth` tables inside one another, each a row of `cells` cells, the
    // next table in the last.
    static QString nestedTables(int depth, int cells)
    {
        const QString before =
            QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(cells - 1) + QStringLiteral("<td>");
        return before.repeated(depth) + QStringLiteral("y") + QStringLiteral("</td></tr></table>").repeated(depth);
    }

    static QString styleRules(int count)
    {
        return QStringLiteral("<style>") + QStringLiteral("*{color:red}").repeated(count) + QStringLiteral("</style>");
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

#pragma once

// Server HTML of a few bytes to 2 MiB that the rich-text layout, or a
// reading of the HTML by hand or by an HTML5 parser, cannot bear on the
// window's thread, one row each: values past the layout's arithmetic (about
// 33.5 million pixels), with which it never ends or ends with a page of
// negative height; text, tables, spans, scripts, directions and style sheets
// that took it a twentieth of a second to minutes; markup a count by hand
// misses (an attribute's quote left open, a blank after '<', a character
// reference in a tag's name); HTML whose text a reading by hand took minutes
// over; attributes a parser copies into every paragraph; layout the
// characters do not count (pictures, spans and line breaks in one
// paragraph, runs of colour, long text in one cell, the glyphs of the
// colour emoji font, tables of 10 by 10 in every row); and what editors
// really write, long and rich. A view of server HTML shows each whole (or,
// past what the helper sends, its start and a mark that it goes on), as
// HTML rebuilt within the layout's bounds, in steps the merchant does not
// notice:
//
//   void heavy_data() { HeavyHtml::addRows(HeavyHtml::rows()); }
//   void heavy() { QFETCH(QString, html); QFETCH(QString, text); QFETCH(QString, last); ...
//   QVERIFY(HeavyHtml::laidOut(view));
//   QVERIFY(HeavyHtml::endsWith(view, last));
//
// The voucher details and the message page walk every row in their tests,
// the window's gaps measured (HeavyHtml::worstGapMs); the stall benchmark
// runs them with its meter started (HeavyHtml::screenRows).

#include "support/StallMeter.h"
#include "ui/HtmlTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QScrollBar>
#include <QSizeF>
#include <QString>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

#include <algorithm>
#include <iterator>
#include <limits>

#ifdef APP_SANITIZED
#include <cstddef>
// The sanitizers' allocator's count of the heap handed out and not taken
// back (their public interface; not every compiler ships its header).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

struct HeavyHtml
{
    QString name;
    QString html;
    // How the text it shows starts and ends (blanks at either end and the
    // places to break a line the view adds to long words aside).
    QString text;
    QString last;
    // A row past any description a server sends (a megabyte and more): the
    // helper's limits may end its parse, and the notice in its place is then
    // what the merchant sees; the window still never waits.
    bool mayEnd = false;

    // The longest gap of the window the tests allow a row: the 50 ms the
    // merchant notices, four times that under the address sanitizer, which
    // makes the same work several times slower.
#ifdef APP_SANITIZED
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
            {u"cellspacing 1e8"_s, u"<table cellspacing=\"100000000\">"_s + table, u"x"_s, {}},
            {u"cellpadding 1e8"_s, u"<table cellpadding=\"100000000\">"_s + table, u"x"_s, {}},
            {u"table margin 1e8 px"_s, u"<table style=\"margin:100000000px\">"_s + table, u"x"_s, {}},
            {u"table margin 1e8 px by a style sheet"_s,
             u"<style>table { margin: 100000000px }</style><table>"_s + table, u"x"_s, {}},
            {u"cellspacing written 1e8"_s, u"<table cellspacing=\"1e8\">"_s + table, u"x"_s, {}},
            {u"margin 1e8 px by character references"_s, u"<table style=\"margin:&#49;00000000px\">"_s + table,
             u"x"_s, {}},
            // These ended with a page of a negative height.
            {u"picture 1e8 px high"_s, u"<p>x</p><img src=\"a.png\" width=\"10\" height=\"100000000\">"_s, u"x"_s, {}},
            {u"line height 1e8 px"_s, u"<p style=\"line-height:100000000px\">x</p><p>y</p>"_s, u"x"_s, {}},
            // Within the size, element and nesting bounds, a twentieth of a
            // second to seconds of layout (a span of 2^31 this Qt reads as
            // none, and the view clamps all the same).
            {u"60,000 combining accents"_s, u"<p>a"_s + QString(60000, QChar(0x0301)) + u"</p>"_s, u"a\u0301"_s, {}},
            {u"one 60,000-letter word"_s, u"<p>"_s + QString(60000, u'a') + u"</p>"_s, u"aaaa"_s, {}},
            {u"60,000 full stops"_s, u"<p>"_s + QString(60000, QChar(0x3002)) + u"</p>"_s, u"\u3002\u3002"_s, {}},
            {u"six nested tables of 150 cells"_s, nestedTables(6, 150), u"x"_s, {}},
            {u"colspan 2^31"_s, u"<table><tr><td colspan=\"2147483648\">x</td></tr></table>"_s, u"x"_s, {}},
            {u"colspan 2^31-1"_s, u"<table><tr><td colspan=\"2147483647\">x</td></tr></table>"_s, u"x"_s, {}},
            {u"a row of 330 cells over 330 rows"_s,
             u"<table><tr>"_s + u"<td>x</td>"_s.repeated(330) + u"</tr>"_s + u"<tr><td>y</td></tr>"_s.repeated(330)
                 + u"</table>"_s,
             u"x\nx"_s, {}},
            // One row wider than a grid goes on in rows of the grid's width,
            // each laid out at a wide grid's cost; past a table's cost, its
            // cells show as their content.
            {u"a row of 2,000 cells under a head"_s,
             u"<table><tr><th>期数</th></tr><tr>"_s + u"<td>1期</td>"_s.repeated(2000) + u"</tr></table>"_s,
             u"期数"_s, u"1期"_s},
            // Every change of script in a cell starts a run of its layout.
            {u"10,000 letters of two scripts in turn in a cell"_s,
             u"<table><tr><td>"_s + u"a\u0431"_s.repeated(5000) + u"</td><td>x</td></tr></table>"_s, u"a\u0431a"_s,
             u"x"_s},
            {u"4,000 style rules for every element"_s,
             u"<style>"_s + u"*{color:red}"_s.repeated(4000) + u"</style>"_s + u"<p>x</p>"_s.repeated(900), u"x\nx"_s, {}},
            {u"16,000 letters of two scripts in turn"_s, u"<p>"_s + u"a\u0431"_s.repeated(8000) + u"</p>"_s,
             u"a\u0431a"_s, {}},
            {u"990 font families"_s, fontFamilies(990), u"xxx"_s, {}},
            // One rule of several selectors and thousands of declarations
            // over about 1,000 breaks (61 KB): 23 seconds of reading styles.
            {u"a style rule of 4,600 declarations over 990 breaks"_s,
             u"<style>p, div, span, br, b, i { "_s + u"color: red; "_s.repeated(4600) + u"}</style>"_s
                 + u"x<br>"_s.repeated(990),
             u"x\nx"_s, {}},
            // Markup a count by hand took for text or for one element: an
            // attribute's quote left open, a blank after '<', a character
            // reference in a tag's name.
            {u"4,000 style rules behind an open quote"_s,
             u"<p x\"y>"_s + styleRules(4000) + u"<p>x</p>"_s.repeated(600) + u"<p z\">"_s, u"x\nx"_s, {}},
            {u"a style sheet after a blank"_s, u"< style>"_s + u"*{color:red}"_s.repeated(4000) + u"</style>"_s
                 + u"<p>x</p>"_s.repeated(600),
             u"< style>*{color:red}"_s, {}},
            {u"10,000 bold runs after a blank"_s, u"< b>x"_s.repeated(10000), u"< b>x< b>x"_s, {}},
            {u"a table of 330 by 50 by a character reference"_s,
             (u"<t&#114;>"_s + u"<t&#100;>x</t&#100;>"_s.repeated(50) + u"</t&#114;>"_s).repeated(330).prepend(u"<t&#97;ble>"_s)
                 + u"</t&#97;ble>"_s,
             u"xxxx"_s, {}},
            {u"seven nested tables"_s, nestedTables(7, 3), u"x"_s, {}},
            {u"seven nested tables by character references"_s,
             (u"<t&#97;ble><tr><td>"_s + u"x</td><td>"_s.repeated(40)).repeated(7) + u"y"_s, u"xxxx"_s, {}},
            // Text a reading by hand took minutes over (1,000,000 '&'; 40,000
            // bold runs left open and as many italic ends).
            {u"1,000,000 ampersands"_s, QString(1000000, u'&'), u"&&&&"_s, {}, true},
            {u"40,000 bold runs and 40,000 italic ends"_s, u"<b>x"_s.repeated(40000) + u"</i>"_s.repeated(40000),
             u"xxxx"_s, {}},
            // Directions: isolates and overrides in turn with letters of the
            // other direction, and isolates inside one another.
            {u"16,000 isolates in turn"_s, u"<p>"_s + u"\u2067\u05d0\u05d1\u2069a"_s.repeated(4000) + u"</p>"_s, u"\u2067"_s,
             u"\u2069a"_s},
            {u"16,000 overrides in turn"_s, u"<p>"_s + u"\u202e\u0639\u0631\u202cb"_s.repeated(4000) + u"</p>"_s, u"\u202e"_s,
             u"\u202cb"_s},
            {u"5,000 isolates inside one another"_s,
             u"<p>"_s + QString(5000, QChar(0x2067)) + u"\u05d0\u05d1 abc"_s + QString(5000, QChar(0x2069)) + u"</p>"_s, u""_s,
             u"abc"_s + QString(16, QChar(0x2069))},
            // Letters of 67 scripts (a font looked for each).
            {u"letters of 67 scripts"_s, u"<p>"_s + scripts(67) + u"</p>"_s, scripts(1), u""_s},
            // What editors write: a rich notice, and a long announcement.
            {u"a rich notice of 150 paragraphs"_s, richNotice(), u"第1部分 活动说明"_s, u"以上规则的最终解释权归澄禾所有。"_s},
            {u"an announcement of 100,000 characters"_s, announcement(100000), u"1.尊敬的商户"_s,
             announcement(100000).section(u"<p>"_s, -1).chopped(4)},
            // As large an answer as is taken: elements inside one another.
            {u"a 2 MiB answer"_s, u"<div><span>x"_s.repeated(2 * 1024 * 1024 / 13 - 100), u"x"_s, {}, true},
            // Layout the characters do not count: pictures in one paragraph
            // (laid out in about their square), a table's spans, a cell of
            // long text, line breaks and runs of formatting in one block.
            {u"10,000 pictures of a pixel in a paragraph"_s, pictures(10000), QString(QChar(0xFFFC)),
             QString(QChar(HtmlRebuild::kLeftOut))},
            {u"30,000 pictures of a pixel in a paragraph"_s, pictures(30000), QString(QChar(0xFFFC)),
             QString(QChar(HtmlRebuild::kLeftOut))},
            {u"100 rows of two cells spanning 16 by 16"_s,
             u"<table>"_s + u"<tr><td rowspan=16 colspan=16>x</td><td rowspan=16 colspan=16>y</td></tr>"_s.repeated(100)
                 + u"</table>"_s,
             u"x\ny"_s, u"y"_s},
            {u"the announcement of 100,000 characters inside one cell"_s,
             u"<table><tr><td>"_s + announcement(100000) + u"</td></tr></table>"_s, u"1.尊敬的商户"_s,
             announcement(100000).section(u"<p>"_s, -1).chopped(4)},
            // Past the most the helper sends: its start and a mark that it
            // goes on.
            {u"4,000 words of 255 letters in a cell"_s,
             u"<table><tr><td>"_s + (QString(255, u'a') + u' ').repeated(4000) + u"</td></tr></table>"_s, u"aaaa"_s,
             QString(QChar(HtmlRebuild::kLeftOut))},
            {u"3,000 numbered rules"_s, rules(3000), u"第1条"_s, rules(3000).section(u"<li>"_s, -1).chopped(10)},
            {u"30,000 runs of colour"_s, colourRuns(30000), u"xxxx"_s, QString(QChar(HtmlRebuild::kLeftOut))},
            {u"60,000 line breaks in a paragraph"_s, u"<p>x"_s + u"<br>"_s.repeated(60000) + u"y</p>"_s, u"x"_s, u"y"_s},
            // What the colour emoji font draws, a glyph hundreds of times a
            // letter's layout: emoji in one paragraph and in many, flags
            // (two characters each), sequences joined into one glyph.
            {u"5,000 emoji in a paragraph"_s, u"<p>"_s + emoji(5000) + u"</p>"_s, emoji(2), emoji(5000).right(4)},
            {u"5,000 emoji in 50 paragraphs"_s, (u"<p>"_s + emoji(100) + u"</p>"_s).repeated(50), emoji(2),
             emoji(100).right(4)},
            {u"500 emoji in a paragraph"_s, u"<p>限时优惠"_s + emoji(500) + u"</p>"_s, u"限时优惠"_s + emoji(2),
             emoji(500).right(4)},
            {u"1,000 flags in a paragraph"_s, u"<p>"_s + flags(1000) + u"</p>"_s, flags(2), flags(1000).right(8)},
            {u"1,000 joined emoji in a paragraph"_s, u"<p>"_s + joinedEmoji(1000) + u"</p>"_s, joinedEmoji(1),
             joinedEmoji(1000).right(joinedEmoji(1).size())},
            // Tables inside cells, as large as keep their grid: 50 rows each
            // holding two of 10 by 10.
            {u"50 rows of two tables of 10 by 10"_s, twoTablesInRows(50), u"方案1"_s, u"末行"_s},
            // A caption written after a table's first row, as long as a
            // notice: no row's cost holds it.
            {u"a caption of 70,000 characters after a table's first row"_s,
             u"<table border=\"1\"><tr><td>期数</td><td>金额</td></tr><caption>"_s
                 + (u"<p>"_s + u"说明文字"_s.repeated(250) + u"</p>"_s).repeated(70)
                 + u"</caption><tr><td>3</td><td>100.00</td></tr></table>"_s,
             u"期数\n金额"_s, u"100.00"_s},
        };
    }

    // `count` emoji as a notice holds them, of a dozen kinds in turn.
    static QString emoji(int count)
    {
        static const char32_t kinds[] = {0x1F381, 0x1F9E7, 0x1F389, 0x1F4B0, 0x1F525, 0x1F44D,
                                         0x1F4E2, 0x2728,  0x1F3C6, 0x1F4B3, 0x1F6D2, 0x23F0};
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString::fromUcs4(&kinds[i % std::size(kinds)], 1);
        return text;
    }

    // `count` flags, each a pair of regional indicators.
    static QString flags(int count)
    {
        static const char32_t pairs[][2] = {{0x1F1E8, 0x1F1F3}, {0x1F1ED, 0x1F1F0}, {0x1F1F2, 0x1F1F4},
                                            {0x1F1F9, 0x1F1FC}, {0x1F1EF, 0x1F1F5}, {0x1F1F8, 0x1F1EC}};
        QString text;
        for (int i = 0; i < count; ++i)
            text += QString::fromUcs4(pairs[i % std::size(pairs)], 2);
        return text;
    }

    // `count` emoji sequences joined into one glyph each: a family, a face
    // of another skin, a keycap.
    static QString joinedEmoji(int count)
    {
        static const QString kinds[] = {QString::fromUcs4(U"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                                        QString::fromUcs4(U"\U0001F44D\U0001F3FD"), QString::fromUcs4(U"3\uFE0F\u20E3")};
        QString text;
        for (int i = 0; i < count; ++i)
            text += kinds[i % std::size(kinds)];
        return text;
    }

    // A table of `rows` plans, each row holding two tables of 10 by 10 in
    // its cells, then a last line.
    static QString twoTablesInRows(int rows)
    {
        QString inner = QStringLiteral("<table border=\"1\">");
        for (int row = 1; row <= 10; ++row) {
            inner += QStringLiteral("<tr><td>第%1期</td><td>100.00元</td>").arg(row);
            for (int column = 2; column < 10; ++column)
                inner += QStringLiteral("<td>项%1</td>").arg(column);
            inner += QStringLiteral("</tr>");
        }
        inner += QStringLiteral("</table>");
        QString html = QStringLiteral("<table border=\"1\">");
        for (int row = 1; row <= rows; ++row)
            html += QStringLiteral("<tr><td>方案%1").arg(row) + inner + QStringLiteral("</td><td>") + inner
                    + QStringLiteral("</td></tr>");
        return html + QStringLiteral("</table><p>末行</p>");
    }

    // The rows a screen's test walks; when the stall benchmark runs it
    // (STALL_REPORT set), this also starts the stall meter for it, once the
    // rows are built: building them is the test's work, not the app's.
    static QList<HeavyHtml> screenRows()
    {
        QList<HeavyHtml> list = rows();
        if (qEnvironmentVariableIsSet("STALL_REPORT"))
            StallMeter::start();
        return list;
    }

    // The memory the process holds now, in bytes; -1 when unread. Its
    // resident memory; under the address sanitizer, whose quarantine keeps
    // freed memory resident for a while, the heap it has handed out and not
    // taken back.
    static qint64 residentBytes()
    {
#ifdef APP_SANITIZED
        return qint64(__sanitizer_get_current_allocated_bytes());
#else
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith("VmRSS:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        return -1;
#endif
    }

    // What the app's memory may grow by while it opens one description of these.
    static constexpr qint64 kMaxGrowth = 64 * 1024 * 1024;

    // What opening a description held: the window (the longest gap, as
    // worstGapMs gives it) and the app's memory (the most it grew by, read
    // wherever the walk calls the note it is given: at its fullest).
    struct Held
    {
        double worstMs = 0;
        qint64 grownBytes = 0;
        bool memoryRead = false;

        // No gap over the bound, and memory read and grown by under
        // kMaxGrowth.
        bool isBrief() const { return worstMs <= kGapBoundMs && memoryRead && grownBytes < kMaxGrowth; }
        QString text() const
        {
            return QStringLiteral("%1 ms, %2 MB%3")
                .arg(worstMs)
                .arg(grownBytes >> 20)
                .arg(memoryRead ? QString() : QStringLiteral(" (memory unread)"));
        }
    };

    // Walks `walk(noteMemory)` as worstGapMs does.
    template<typename Walk>
    static Held held(Walk walk)
    {
        Held held;
        const qint64 before = residentBytes();
        held.memoryRead = before > 0;
        const auto noteMemory = [&held, before] {
            held.grownBytes = std::max(held.grownBytes, residentBytes() - before);
        };
        held.worstMs = worstGapMs([&] { walk(noteMemory); });
        return held;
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
            // A walk that ends holding the thread (a paint, a scroll) left
            // its beat unanswered: the gap counts once the beat is read.
            const bool read =
                QTest::qWaitFor([&meter] { return meter.beatsAnswered() >= meter.beatsPosted(); }, 60000);
            meter.stop();
            // Never read: the thread is held still.
            double worst = read ? 0 : std::numeric_limits<double>::infinity();
            for (const StallMeter::Gap &gap : meter.gaps())
                worst = std::max(worst, gap.otherMs());
            least = attempt == 0 ? worst : std::min(least, worst);
            if (least <= kGapBoundMs)
                break;
        }
        return least;
    }

    // A data function's table of `list`, one test row each, by its name:
    // the columns "html", "text" and "last" (how the text shown starts and
    // ends).
    static void addRows(const QList<HeavyHtml> &list)
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        QTest::addColumn<bool>("mayEnd");
        for (const HeavyHtml &row : list)
            QTest::newRow(qPrintable(row.name)) << row.html << row.text << row.last << row.mayEnd;
    }

    // The text a view shows (emoji as written, not as the pictures the
    // document holds them as), without the places to break a line (spaces
    // of no width) it adds to words longer than a line, blanks at either end
    // aside.
    static QString shownText(QTextBrowser *view)
    {
        const auto *html = qobject_cast<HtmlTextView *>(view);
        return (html ? html->shownText() : view->toPlainText()).remove(QChar(0x200B)).trimmed();
    }

    // True when the view shows the notice of a description whose parse the
    // helper's limits ended.
    static bool endedByLimits(QTextBrowser *view)
    {
        return shownText(view) == HtmlTextView::kFailedText;
    }

    // Scrolls the view to its end, as dragging its scroll bar down does, and
    // paints what the scroll shows (once: a paint forced beside the one the
    // scroll asked for would paint the screen twice in a row).
    static void scrollToEnd(QTextBrowser *view)
    {
        view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderToMaximum);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
    }

    // True when the text the view shows ends with `last`, and `last` is in
    // sight (after scrollToEnd): the last line of the view holds the end of
    // the text.
    static bool endsWith(QTextBrowser *view, const QString &last)
    {
        if (!shownText(view).endsWith(last))
            return false;
        QTextBlock block = view->document()->lastBlock();
        while (block.isValid() && block.text().trimmed().isEmpty())
            block = block.previous();
        if (!block.isValid())
            return last.isEmpty();
        const QRectF place = view->document()->documentLayout()->blockBoundingRect(block).translated(
            0, -view->verticalScrollBar()->value());
        return place.bottom() > 0 && place.bottom() <= view->viewport()->height() + 1;
    }

    // A notice as editors write it: 150 paragraphs (5,800 characters) of
    // coloured and sized runs and bold text under headings, a list, a table
    // of five rows by four columns and two pictures 1080 pixels wide.
    static QString richNotice()
    {
        QString html;
        for (int i = 0; i < 150; ++i) {
            if (i == 30) {
                html += QStringLiteral("<ul>");
                for (int item = 1; item <= 5; ++item)
                    html += QStringLiteral("<li>第%1项：<b>按时还款</b>可提升额度</li>").arg(item);
                html += QStringLiteral("</ul>");
            }
            if (i == 60) {
                html += QStringLiteral("<table border=\"1\" cellpadding=\"4\">");
                for (int row = 0; row < 5; ++row) {
                    html += QStringLiteral("<tr>");
                    for (int column = 0; column < 4; ++column)
                        html += QStringLiteral("<td>第%1行第%2列</td>").arg(row + 1).arg(column + 1);
                    html += QStringLiteral("</tr>");
                }
                html += QStringLiteral("</table>");
            }
            if (i == 40 || i == 100)
                html += QStringLiteral("<p><img src=\"https://example.com/notice%1.png\" width=\"1080\" height=\"608\"></p>").arg(i);
            if (i % 25 == 0) {
                html += QStringLiteral("<h2>第%1部分 活动说明</h2>").arg(i / 25 + 1);
                continue;
            }
            html += QStringLiteral("<p>第%1段：本次活动面向全体商户，<span style=\"color:#ff6600;font-size:18px\">"
                                   "限时优惠</span>期间<b>分期手续费减半</b>，<font color=\"#3366cc\">详情</font>"
                                   "请咨询客服。</p>").arg(i + 1);
        }
        return html + QStringLiteral("<p>以上规则的最终解释权归澄禾所有。</p>");
    }

    // An announcement of plain paragraphs of 100 characters, `characters`
    // in all, each paragraph numbered at its start.
    static QString announcement(int characters)
    {
        const QString words = QStringLiteral("尊敬的商户您好，为保障资金安全，系统将于本周末进行升级维护，"
                                             "届时分期、还款与提现服务暂停使用，给您带来不便敬请谅解，感谢您的支持与配合。"
                                             "如有疑问请联系客服热线。");
        QString html;
        for (int paragraph = 1; paragraph <= characters / 100; ++paragraph) {
            const QString number = QStringLiteral("%1.").arg(paragraph);
            html += QStringLiteral("<p>") + number + words.left(100 - number.size()) + QStringLiteral("</p>");
        }
        return html;
    }

    // Words of the letters of `count` scripts, five letters each.
    static QString scripts(int count)
    {
        QString text;
        QList<QChar::Script> seen;
        for (char32_t c = 0x41; c < 0x20000 && seen.size() < count; ++c) {
            const QChar::Script script = QChar::script(c);
            if (script <= QChar::Script_Common || seen.contains(script) || !QChar::isLetter(c))
                continue;
            seen.append(script);
            QString word;
            for (char32_t letter = c; word.size() < 10 && letter < c + 64; ++letter) {
                if (QChar::script(letter) == script && QChar::isLetter(letter))
                    word += QString::fromUcs4(&letter, 1);
            }
            text += word.left(10) + u' ';
        }
        return text.trimmed();
    }

    // `depth` tables inside one another, each a row of `cells` cells, the
    // next table in the last.
    static QString nestedTables(int depth, int cells)
    {
        const QString before =
            QStringLiteral("<table><tr>") + QStringLiteral("<td>x</td>").repeated(cells - 1) + QStringLiteral("<td>");
        return before.repeated(depth) + QStringLiteral("y") + QStringLiteral("</td></tr></table>").repeated(depth);
    }

    // A numbered list of `count` rules of 100 characters.
    static QString rules(int count)
    {
        const QString words = QStringLiteral("商户应按约定还款，逾期将产生罚息并影响信用记录，提前还款不收取额外费用，"
                                             "具体以合同为准，澄禾保留对本规则的解释权，如有疑问请联系客服。");
        QString html = QStringLiteral("<ol>");
        for (int rule = 1; rule <= count; ++rule) {
            const QString lead = QStringLiteral("第%1条").arg(rule);
            html += QStringLiteral("<li>") + lead + words.repeated(2).left(100 - lead.size()) + QStringLiteral("</li>");
        }
        return html + QStringLiteral("</ol>");
    }

    // A paragraph of `count` pictures of one pixel.
    static QString pictures(int count)
    {
        return QStringLiteral("<p>") + QStringLiteral("<img width=1 height=1>").repeated(count) + QStringLiteral("</p>");
    }

    // A paragraph of `count` letters, each in a colour of its own.
    static QString colourRuns(int count)
    {
        QString html = QStringLiteral("<p>");
        for (int i = 0; i < count; ++i)
            html += QStringLiteral("<span style=\"color:#%1\">x</span>").arg(i * 37 % 0xffffff, 6, 16, QChar(u'0'));
        return html + QStringLiteral("</p>");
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

};

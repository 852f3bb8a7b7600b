#include "sandbox/SandboxServer.h"
#include "support/HeavyHtml.h"
#include "support/TestMain.h"
#include "ui/HtmlTextView.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>

using namespace Qt::StringLiterals;

namespace {

// Longer than the view needs for any of these on a slow machine under the
// address sanitizer, far shorter than the layout took for them as HTML.
constexpr qint64 kQuickMs = 3000;

QString nestedTables(int depth, const QString &inside)
{
    return u"<table><tr><td>"_s.repeated(depth) + inside + u"</td></tr></table>"_s.repeated(depth);
}

// A description of about `bytes` bytes (as UTF-8): paragraphs of text.
QString largeDescription(qsizetype bytes)
{
    const QString paragraph = u"<p>本券仅限澄禾分期还款时抵扣使用，每笔还款限用一张。</p>"_s;
    return paragraph.repeated(bytes / paragraph.toUtf8().size() + 1);
}

// A table of many short rows.
QString longTable(int rows)
{
    return u"<table>"_s + u"<tr><td>期数</td><td>金额</td></tr>"_s.repeated(rows) + u"</table>"_s;
}

bool hasTable(QTextDocument *document)
{
    return !document->rootFrame()->childFrames().isEmpty();
}

// The longest stretch of `text` between two boundaries of the kind.
qsizetype longestBetween(QTextBoundaryFinder::BoundaryType type, const QString &text)
{
    QTextBoundaryFinder finder(type, text);
    qsizetype longest = 0;
    qsizetype last = 0;
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        longest = std::max(longest, at - last);
        last = at;
    }
    return longest;
}

} // namespace

// The rich-text view of server HTML (voucher descriptions, message texts)
// on a shown window.
class TestHtmlTextView : public QObject
{
    Q_OBJECT

private:
    // Shows the HTML and lays it out and paints it, as the screen does;
    // returns the time that took.
    static qint64 showTimed(HtmlTextView &view, const QString &html)
    {
        QElapsedTimer timer;
        timer.start();
        view.setHtml(html);
        view.document()->size();
        view.viewport()->repaint();
        return timer.elapsed();
    }

private slots:
    // HTML the layout would take seconds or minutes over never reaches it:
    // its text shows instead, at once, for the merchant to read.
    void heavyHtmlShowsItsTextQuickly_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        const QString words = u"满100可用"_s;
        QTest::newRow("tables nested 20 deep") << nestedTables(20, words + u"&amp;更多"_s) << u"满100可用&更多"_s;
        QTest::newRow("tables nested 25 deep") << nestedTables(25, words) << words;
        QTest::newRow("tables nested 1,000 deep") << nestedTables(1000, words) << words;
        QTest::newRow("elements nested 1,000 deep") << u"<div>"_s.repeated(1000) + words + u"</div>"_s.repeated(1000)
                                                    << words;
        QTest::newRow("a table of 5,000 rows") << longTable(5000) << u"期数 金额"_s;
        QTest::newRow("a 2 MB description") << largeDescription(2 * 1024 * 1024)
                                             << u"本券仅限澄禾分期还款时抵扣使用，每笔还款限用一张。\n本券"_s;
    }

    void heavyHtmlShowsItsTextQuickly()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        const qint64 took = showTimed(view, html);
        QVERIFY2(took < kQuickMs, qPrintable(u"%1 ms"_s.arg(took)));
        QVERIFY2(view.toPlainText().startsWith(text), qPrintable(view.toPlainText().left(200)));
        QVERIFY(view.toPlainText().size() <= HtmlTextView::kMaxPlainText + 1);
        QVERIFY(!hasTable(view.document()));
    }

    // What is laid out stays within the bounds; just past them the text shows.
    void boundsHoldAtTheirEdges_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<bool>("asHtml");
        const int tables = HtmlTextView::kMaxTableNesting;
        QTest::newRow("tables nested to the bound") << nestedTables(tables, u"x"_s) << true;
        QTest::newRow("one table deeper") << nestedTables(tables + 1, u"x"_s) << false;
        const int elements = HtmlTextView::kMaxElements;
        QTest::newRow("elements to the bound") << u"<b>字</b>"_s.repeated(elements) << true;
        QTest::newRow("more elements") << u"<b>字</b>"_s.repeated(elements + 1) << false;
        // Rows left open close themselves: a long table of them is not deep.
        QTest::newRow("rows left open") << u"<table>"_s + u"<tr><td>a<td>b"_s.repeated(50) + u"</table>"_s << true;
        QTest::newRow("items left open") << u"<ul>"_s + u"<li>a"_s.repeated(100) + u"</ul>"_s << true;
        QTest::newRow("paragraphs left open") << u"<p>a"_s.repeated(300) << true;
        // A comment costs the layout nothing, but counts to the size.
        const auto padded = [](qsizetype size) { return u"<p>字</p><!--"_s + u"x"_s.repeated(size - 15) + u"-->"_s; };
        QTest::newRow("as large as the bound") << padded(HtmlTextView::kMaxHtmlSize) << true;
        QTest::newRow("larger") << padded(HtmlTextView::kMaxHtmlSize + 1) << false;
        // The layout values, in attributes, styles and style sheets.
        const QString cell = u"<tr><td>x</td></tr></table>"_s;
        QTest::newRow("cell spacing at the bound") << u"<table cellspacing=\"1000\">"_s + cell << true;
        QTest::newRow("more cell spacing") << u"<table cellspacing=\"1001\">"_s + cell << false;
        QTest::newRow("cell padding at the bound") << u"<table cellpadding=\"1000\">"_s + cell << true;
        QTest::newRow("more cell padding") << u"<table cellpadding=\"1001\">"_s + cell << false;
        QTest::newRow("a margin at the bound") << u"<p style=\"margin-left:-1000px\">x</p>"_s << true;
        QTest::newRow("a larger margin") << u"<p style=\"margin-left:-1001px\">x</p>"_s << false;
        QTest::newRow("a margin in em") << u"<style>p { margin-top: 100em }</style><p>x</p>"_s << false;
        QTest::newRow("a width in percent at the bound") << u"<table width=\"300%\">"_s + cell << true;
        QTest::newRow("a larger width in percent") << u"<table width=\"301%\">"_s + cell << false;
        QTest::newRow("a font at the bound") << u"<p style=\"font-size:72px\">x</p>"_s << true;
        QTest::newRow("a larger font") << u"<p style=\"font-size:73pt\">x</p>"_s << false;
        QTest::newRow("a line height at the bound") << u"<p style=\"line-height:300%\">x</p>"_s << true;
        QTest::newRow("a higher line") << u"<p style=\"line-height:301%\">x</p>"_s << false;
        QTest::newRow("letter spacing at the bound") << u"<p style=\"letter-spacing:32px\">x</p>"_s << true;
        QTest::newRow("more letter spacing") << u"<p style=\"letter-spacing:33px\">x</p>"_s << false;
        QTest::newRow("more word spacing") << u"<p style=\"word-spacing:33px\">x y</p>"_s << false;
        QTest::newRow("an indent past the bound") << u"<p style=\"-qt-block-indent:65\">x</p>"_s << false;
        QTest::newRow("a picture at the bound") << u"<img src=\"a.png\" width=\"1000\" height=\"1000\">"_s << true;
        QTest::newRow("a larger picture") << u"<img src=\"a.png\" width=\"10\" height=\"1001\">"_s << false;
        // Words, characters and how much text.
        QTest::newRow("a word at the bound") << u"<p>"_s + u"a"_s.repeated(HtmlTextView::kMaxWord) + u"</p>"_s << true;
        QTest::newRow("a longer word") << u"<p>"_s + u"a"_s.repeated(HtmlTextView::kMaxWord + 1) + u"</p>"_s << false;
        const QString marks(HtmlTextView::kMaxCluster - 1, QChar(0x0301));
        QTest::newRow("a character with marks at the bound") << u"<p>a"_s + marks + u"</p>"_s << true;
        QTest::newRow("one mark more") << u"<p>a"_s + marks + QChar(0x0301) + u"</p>"_s << false;
        const auto letters = [](qint64 count) { return u"<p>"_s + u"字"_s.repeated(count) + u"</p>"_s; };
        QTest::newRow("text well within the cost") << letters(HtmlTextView::kMaxLayoutCost / 4) << true;
        QTest::newRow("text beyond the cost") << letters(HtmlTextView::kMaxLayoutCost + 1) << false;
        QTest::newRow("a table of 10 by 10") << u"<table>"_s + (u"<tr>"_s + u"<td>x</td>"_s.repeated(10) + u"</tr>"_s).repeated(10) + u"</table>"_s
                                             << true;
        QTest::newRow("a span beyond the cost") << u"<table><tr><td colspan=\"1000\">x</td></tr></table>"_s << false;
    }

    void boundsHoldAtTheirEdges()
    {
        QFETCH(QString, html);
        QFETCH(bool, asHtml);
        HtmlTextView view;
        view.setHtml(html);
        HtmlTextView plain;
        plain.setPlainText(view.toPlainText());
        QCOMPARE(view.document()->toHtml() != plain.document()->toHtml(), asHtml);
        if (html.contains(u"<table>"_s))
            QCOMPARE(hasTable(view.document()), asHtml);
    }

    // HTML whose values overflow the layout's arithmetic (it never ended),
    // and HTML within the size and element bounds that took the layout
    // seconds: each shows its text as plain text, laid out at once, itself
    // within the bounds (no word or character longer than they allow).
    void heavyHtmlShowsItsTextWithinTheBounds_data()
    {
        HeavyHtml::addRows(HeavyHtml::rows());
    }

    void heavyHtmlShowsItsTextWithinTheBounds()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        view.setHtml(html);
        QVERIFY(HeavyHtml::laidOut(&view));
        view.viewport()->repaint();
        QVERIFY2(view.toPlainText().startsWith(text), qPrintable(view.toPlainText().left(40)));
        QVERIFY(HeavyHtml::showsPlainText(&view));
        const QString shown = view.toPlainText();
        QVERIFY(shown.size() <= HtmlTextView::kMaxPlainText + 1);
        QVERIFY2(longestBetween(QTextBoundaryFinder::Line, shown) <= HtmlTextView::kMaxWord + 1,
                 qPrintable(QString::number(longestBetween(QTextBoundaryFinder::Line, shown))));
        QVERIFY(longestBetween(QTextBoundaryFinder::Grapheme, shown) <= HtmlTextView::kMaxCluster);
    }

    // The sandbox's own descriptions show exactly as rich text, as before.
    void fixtureDescriptionsShowAsBefore_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("field");
        QTest::newRow("voucher") << u"app"_s << u"red/getRedInfo"_s << QJsonObject{{u"redPacketId"_s, 1}} << u"info"_s;
        QTest::newRow("message") << u"merchant"_s << u"message/getDetailMessage"_s
                                 << QJsonObject{{u"messageId"_s, 101}} << u"detailContent"_s;
        QTest::newRow("message with a link and a script")
            << u"merchant"_s << u"message/getDetailMessage"_s << QJsonObject{{u"messageId"_s, 126}}
            << u"detailContent"_s;
    }

    void fixtureDescriptionsShowAsBefore()
    {
        QFETCH(QString, server);
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, field);
        SandboxServer sandbox;
        SandboxRequest request;
        request.method = u"POST"_s;
        request.server = server;
        request.endpoint = endpoint;
        request.json = fields;
        const QString html =
            QJsonDocument::fromJson(sandbox.fixtureAnswer(request).body).object().value(field).toString();
        QVERIFY(html.contains(u"<p>"_s));

        HtmlTextView view;
        view.setHtml(html);
        HtmlTextView before;
        before.QTextEdit::setHtml(html);
        QCOMPARE(view.document()->toHtml(), before.document()->toHtml());
    }
};

APP_TEST_MAIN(TestHtmlTextView)
#include "tst_htmltextview.moc"

#include "sandbox/SandboxServer.h"
#include "support/HeavyHtml.h"
#include "support/HtmlStandIns.h"
#include "support/StallMeter.h"
#include "support/TestMain.h"
#include "ui/HtmlRenderer.h"
#include "ui/HtmlTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QTextBoundaryFinder>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include <QScopeGuard>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <csignal>
#include <limits>

using namespace Qt::StringLiterals;

namespace {

// Longer than the view needs to show the first piece of any of these on a
// slow machine under the address sanitizer, far shorter than the layout
// took for them whole.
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

// The formats of the document's text, fragment by fragment, tables' cells
// included.
QList<QTextCharFormat> charFormats(QTextDocument *document)
{
    QList<QTextCharFormat> formats;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
            formats.append(it.fragment().charFormat());
    }
    return formats;
}

// The format of the fragment of `text`, or an invalid one.
QTextCharFormat formatOf(QTextDocument *document, const QString &text)
{
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() == text)
                return it.fragment().charFormat();
        }
    }
    return {};
}

QTextTable *firstTable(QTextDocument *document)
{
    const QList<QTextFrame *> frames = document->rootFrame()->childFrames();
    return frames.isEmpty() ? nullptr : qobject_cast<QTextTable *>(frames.first());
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
    // Shows the HTML on the shown view and waits for its last piece; true
    // once it is in.
    static bool showWhole(HtmlTextView &view, const QString &html)
    {
        QSignalSpy shown(&view, &HtmlTextView::shown);
        view.setHtml(html);
        if (shown.isEmpty() && !shown.wait(60000))
            return false;
        return shown.first().first().toBool() && !view.isFeeding();
    }

    // Tables inside one another in the document, at most.
    static int tableDepth(QTextFrame *frame)
    {
        int deepest = 0;
        for (QTextFrame *child : frame->childFrames())
            deepest = std::max(deepest, tableDepth(child) + (qobject_cast<QTextTable *>(child) ? 1 : 0));
        return deepest;
    }

    // Hands the view the HTML and waits for its answer to show.
    static bool showAndWait(HtmlTextView &view, const QString &html)
    {
        QSignalSpy shown(&view, &HtmlTextView::shown);
        view.setHtml(html);
        return shown.wait(20000) && shown.first().first().toBool();
    }

private slots:
    // The first description of a run with letters of 67 scripts: the fonts
    // of only a few are looked for and opened, the letters of the others
    // show as a mark (seconds of font loading on the window's thread
    // otherwise). First of this suite, so that no font of those scripts is
    // open yet.
    void theFirstTextOfManyScriptsHoldsTheWindowBriefly()
    {
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        StallMeter meter;
        meter.begin();
        QVERIFY(showWhole(view, u"<p>"_s + HeavyHtml::scripts(67) + u"</p>"_s));
        view.viewport()->repaint();
        meter.stop();
        double worst = 0;
        for (const StallMeter::Gap &gap : meter.gaps())
            worst = std::max(worst, gap.otherMs());
        QVERIFY2(worst <= 5 * HeavyHtml::kGapBoundMs, qPrintable(u"%1 ms"_s.arg(worst)));
        const QString shown = HeavyHtml::shownText(&view);
        QVERIFY(shown.startsWith(HeavyHtml::scripts(1 + HtmlTextView::kMaxScripts)));
        QVERIFY(shown.contains(QChar(0xFFFD)));
        QCOMPARE(shown.count(u' '), HeavyHtml::scripts(67).count(u' '));
    }

    // HTML the layout would take seconds or minutes over shows every word,
    // its first piece at once and the rest in steps.
    void heavyHtmlShowsEveryWordInSteps_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("last");
        const QString words = u"满100可用"_s;
        QTest::newRow("tables nested 20 deep") << nestedTables(20, words + u"&amp;更多"_s) << u"满100可用&更多"_s
                                               << u"满100可用&更多"_s;
        QTest::newRow("tables nested 25 deep") << nestedTables(25, words) << words << words;
        QTest::newRow("tables nested 300 deep") << nestedTables(300, words) << words << words;
        QTest::newRow("tables nested 1,000 deep") << nestedTables(1000, words) << words << words;
        QTest::newRow("elements nested 1,000 deep") << u"<div>"_s.repeated(1000) + words + u"</div>"_s.repeated(1000)
                                                    << words << words;
        QTest::newRow("a table of 5,000 rows") << longTable(5000) << u"期数\n金额"_s << u"期数\n金额"_s;
        // Past the most the helper sends, its start and a mark that it
        // goes on.
        QTest::newRow("a 2 MB description") << largeDescription(2 * 1024 * 1024)
                                             << u"本券仅限澄禾分期还款时抵扣使用，每笔还款限用一张。\n本券"_s
                                             << u"本券仅限澄禾分期还款时抵扣使用，每笔还款限用一张。\n"_s
                                                    + QChar(HtmlRebuild::kLeftOut);
    }

    void heavyHtmlShowsEveryWordInSteps()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, last);
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QElapsedTimer timer;
        timer.start();
        QSignalSpy shown(&view, &HtmlTextView::shown);
        view.setHtml(html);
        QVERIFY2(timer.elapsed() < kQuickMs, qPrintable(u"%1 ms"_s.arg(timer.elapsed())));
        // The first piece shows with the answer, the rest in steps.
        QTRY_VERIFY_WITH_TIMEOUT(HeavyHtml::shownText(&view).startsWith(text.section(u'\n', 0, 0)), 60000);
        QTRY_COMPARE_WITH_TIMEOUT(shown.count(), 1, 60000);
        QVERIFY(shown.first().first().toBool());
        QVERIFY(!view.isFeeding());
        QVERIFY2(HeavyHtml::shownText(&view).startsWith(text), qPrintable(view.toPlainText().left(200)));
        QVERIFY(tableDepth(view.document()->rootFrame()) <= HtmlTextView::kMaxTableNesting);
        HeavyHtml::scrollToEnd(&view);
        QVERIFY2(HeavyHtml::endsWith(&view, last), qPrintable(HeavyHtml::shownText(&view).right(200)));
    }

    // A description fed in many pieces leaves the view as a reader starts
    // it: at its top, its cursor at its first word, where a search finds
    // what it holds; the pieces fed after the first carried the cursor to
    // their end, and a search from there found nothing.
    void aDescriptionFedInPiecesStartsAtItsTop()
    {
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(showWhole(view, HeavyHtml::announcement(100000)));
        QCOMPARE(view.textCursor().position(), 0);
        QCOMPARE(view.verticalScrollBar()->value(), 0);
        QVERIFY(view.find(u"2.尊敬的商户"_s));
    }

    // The layout's bounds at their edges: what is within shows as written;
    // past them every word still shows, with places to break a long word,
    // a character's marks cut to the bound, deeper tables as their text, a
    // long row in rows of the bound, deeper directions left out, further
    // scripts as a mark.
    void layoutBoundsHoldAtTheirEdges_data()
    {
        QTest::addColumn<QString>("html");
        // The text shown, the tables inside one another, the rows of the
        // first table.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tables");
        QTest::addColumn<int>("rows");
        const int tables = HtmlTextView::kMaxTableNesting;
        QTest::newRow("tables nested to the bound") << nestedTables(tables, u"x"_s) << u"x"_s << tables << 1;
        QTest::newRow("one table deeper") << nestedTables(tables + 1, u"x"_s) << u"x"_s << tables << 1;
        QTest::newRow("elements past the old count") << u"<b>字</b>"_s.repeated(600) << u"字"_s.repeated(600) << 0 << 0;
        const QString word = u"a"_s.repeated(HtmlTextView::kMaxWord);
        QTest::newRow("a word at the bound") << u"<p>"_s + word + u"</p>"_s << word << 0 << 0;
        QTest::newRow("a longer word") << u"<p>"_s + word + u"b</p>"_s << word + QChar(0x200B) + u"b"_s << 0 << 0;
        const QString marks(HtmlTextView::kMaxCluster - 1, QChar(0x0301));
        QTest::newRow("a character with marks at the bound") << u"<p>a"_s + marks + u"</p>"_s << u"a"_s + marks << 0 << 0;
        QTest::newRow("one mark more") << u"<p>a"_s + marks + QChar(0x0301) + u"b</p>"_s << u"a"_s + marks + u"b"_s
                                       << 0 << 0;
        const auto row = [](int cells) {
            return u"<table><tr>"_s + u"<td>x</td>"_s.repeated(cells) + u"</tr></table>"_s;
        };
        const auto cellsText = [](int cells) { return QStringList(cells, u"x"_s).join(u'\n'); };
        QTest::newRow("a row of columns to the bound") << row(HtmlTextView::kMaxColumns) << cellsText(HtmlTextView::kMaxColumns)
                                                      << 1 << 1;
        QTest::newRow("one column more") << row(HtmlTextView::kMaxColumns + 1) << cellsText(HtmlTextView::kMaxColumns + 1)
                                         << 1 << 2;
        const QString opened(HtmlTextView::kMaxDirections, QChar(0x2067));
        const QString closed(HtmlTextView::kMaxDirections, QChar(0x2069));
        QTest::newRow("isolates to the bound") << u"<p>"_s + opened + u"ab"_s + closed + u"</p>"_s
                                               << opened + u"ab"_s + closed << 0 << 0;
        QTest::newRow("one isolate deeper") << u"<p>"_s + opened + QChar(0x2067) + u"ab"_s + QChar(0x2069) + closed
                                                   + u"</p>"_s
                                            << opened + u"ab"_s + closed << 0 << 0;
        const QString kept = HeavyHtml::scripts(1 + HtmlTextView::kMaxScripts);
        QTest::newRow("scripts to the bound") << u"<p>"_s + kept + u"</p>"_s << kept << 0 << 0;
        const QString more = HeavyHtml::scripts(2 + HtmlTextView::kMaxScripts);
        QTest::newRow("one script more")
            << u"<p>"_s + more + u"</p>"_s
            << more.left(kept.size() + 1) + QString(more.size() - kept.size() - 1, QChar(0xFFFD)) << 0 << 0;
        QTest::newRow("a span clamped") << u"<table><tr><td colspan=\"1000\">x</td></tr></table>"_s << u"x"_s << 1 << 1;
    }

    void layoutBoundsHoldAtTheirEdges()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(int, tables);
        QFETCH(int, rows);
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(showWhole(view, html));
        QCOMPARE(view.toPlainText().trimmed(), text);
        QCOMPARE(tableDepth(view.document()->rootFrame()), tables);
        if (QTextTable *table = firstTable(view.document()))
            QCOMPARE(table->rows(), rows);
        QVERIFY(HeavyHtml::laidOut(&view));
    }

    // A block longer than the layout lays out in a step goes on in new
    // blocks, every word kept, with no gap between them; a long paragraph
    // of words is cut between words.
    void longBlocksGoOnInNewBlocks()
    {
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QString words = u"word "_s.repeated(10000).trimmed();
        QVERIFY(showWhole(view, u"<p><b>"_s + words + u"</b></p><p>next</p>"_s));
        QCOMPARE(view.toPlainText().simplified(), words + u" next"_s);
        QVERIFY(view.document()->blockCount() > 10000 * 5 / HtmlTextView::kMaxBlockText);
        QAbstractTextDocumentLayout *layout = view.document()->documentLayout();
        for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
            QVERIFY(block.length() <= HtmlTextView::kMaxBlockText + HtmlTextView::kMaxWord + 1);
            QVERIFY(block.text().isEmpty() || !block.text().startsWith(u"ord"_s));
            if (block.text() == u"next"_s)
                break;
            for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it)
                QCOMPARE(it.fragment().charFormat().fontWeight(), int(QFont::Bold));
            // The paragraph goes on in the next block with no gap.
            if (block.next().text() != u"next"_s)
                QCOMPARE(layout->blockBoundingRect(block.next()).top(), layout->blockBoundingRect(block).bottom());
        }
    }

    // HTML whose values overflow the layout's arithmetic (it never ended),
    // HTML that took the layout seconds, attributes a parser copies, and
    // what editors write: each shows every word, within the bounds (no word
    // or character longer than they allow), fed in steps the merchant does
    // not notice (the least of five, as the machine may be busy).
    void heavyHtmlShowsWithinTheBounds_data()
    {
        HeavyHtml::addRows(HeavyHtml::rows());
    }

    void heavyHtmlShowsWithinTheBounds()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        QFETCH(QString, last);
        QFETCH(bool, mayEnd);
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        bool ended = false;
        const double worst = HeavyHtml::worstGapMs([&] {
            const bool whole = showWhole(view, html);
            ended = !whole && mayEnd && HeavyHtml::endedByLimits(&view);
            QVERIFY(whole || ended);
            view.viewport()->repaint();
            // The merchant's scroll comes on a turn of its own.
            QCoreApplication::processEvents();
            HeavyHtml::scrollToEnd(&view);
        });
        QVERIFY2(worst <= HeavyHtml::kGapBoundMs, qPrintable(u"%1 ms"_s.arg(worst)));
        // The helper's limits ended the parse: the notice shows, and no
        // more is asked of the row.
        if (ended)
            return;
        QVERIFY(HeavyHtml::laidOut(&view));
        QVERIFY2(HeavyHtml::shownText(&view).startsWith(text), qPrintable(view.toPlainText().left(40)));
        QVERIFY2(HeavyHtml::endsWith(&view, last), qPrintable(HeavyHtml::shownText(&view).right(40)));
        // A word, the place to break after it, and a block's end.
        const QString shown = view.toPlainText();
        QVERIFY2(longestBetween(QTextBoundaryFinder::Line, shown) <= HtmlTextView::kMaxWord + 2,
                 qPrintable(QString::number(longestBetween(QTextBoundaryFinder::Line, shown))));
        QVERIFY(longestBetween(QTextBoundaryFinder::Grapheme, shown) <= HtmlTextView::kMaxCluster);
    }

    // A picture or table wider than the view shows as wide as the view, the
    // text around it with its formatting (one such value once made the
    // whole text plain).
    void wideValuesShowScaledToTheView_data()
    {
        QTest::addColumn<QString>("html");
        QTest::newRow("a picture 1080 wide")
            << u"<p><b>粗体</b>说明</p><img src=\"a.png\" width=\"1080\" height=\"540\"><p>后文</p>"_s;
        QTest::newRow("a picture 200% wide") << u"<p><b>粗体</b>说明</p><img src=\"a.png\" width=\"200%\">"_s;
        QTest::newRow("a table 1200 wide")
            << u"<p><b>粗体</b>说明</p><table width=\"1200\"><tr><td>期数</td><td>金额</td></tr></table>"_s;
        QTest::newRow("a table 500% wide")
            << u"<p><b>粗体</b>说明</p><table width=\"500%\"><tr><td>期数</td></tr></table>"_s;
    }

    void wideValuesShowScaledToTheView()
    {
        QFETCH(QString, html);
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(showAndWait(view, html));

        QCOMPARE(formatOf(view.document(), u"粗体"_s).fontWeight(), int(QFont::Bold));
        QCOMPARE(formatOf(view.document(), u"说明"_s).fontWeight(), int(QFont::Normal));
        const qreal textWidth = view.viewport()->width() - 2 * view.document()->documentMargin();
        for (const QTextCharFormat &format : charFormats(view.document())) {
            if (format.isImageFormat())
                QVERIFY2(format.toImageFormat().width() <= textWidth, qPrintable(QString::number(format.toImageFormat().width())));
        }
        if (QTextTable *table = firstTable(view.document())) {
            const QTextLength width = table->format().width();
            QVERIFY(width.type() != QTextLength::FixedLength || width.rawValue() <= textWidth);
            QVERIFY(width.type() != QTextLength::PercentageLength || width.rawValue() <= 100);
        }
        QVERIFY(view.document()->size().width() <= view.viewport()->width());
        // The picture keeps its shape.
        if (html.contains(u"540"_s)) {
            const QList<QTextCharFormat> formats = charFormats(view.document());
            const auto picture = std::find_if(formats.begin(), formats.end(),
                                              [](const QTextCharFormat &format) { return format.isImageFormat(); });
            QVERIFY(picture != formats.end());
            QVERIFY(std::abs(picture->toImageFormat().height() * 2 - picture->toImageFormat().width()) <= 2);
        }
    }

    // Only the listed elements and their listed attributes reach the
    // document: style sheets, scripts, frames and what the parser reads as
    // text (a blank after '<', a character reference in a name) do not; the
    // text of an unlisted element does.
    void onlyListedMarkupReachesTheDocument_data()
    {
        QTest::addColumn<QString>("html");
        QTest::addColumn<QString>("text");
        QTest::newRow("a style sheet") << u"<style>p { color: red }</style><p>文字</p>"_s << u"文字"_s;
        QTest::newRow("a script") << u"<p>文字</p><script>document.title = 'x'</script>"_s << u"文字"_s;
        QTest::newRow("a template") << u"<template><p>隐藏</p></template><p>文字</p>"_s << u"文字"_s;
        QTest::newRow("a frame") << u"<iframe src=\"https://example.com\">隐藏</iframe><p>文字</p>"_s << u"文字"_s;
        QTest::newRow("a head") << u"<head><title>隐藏</title></head><p>文字</p>"_s << u"文字"_s;
        QTest::newRow("an unlisted element") << u"<article><section>文字</section></article>"_s << u"文字"_s;
        QTest::newRow("a blank after <") << u"< style>p{color:red}</style>文字"_s << u"< style>p{color:red}文字"_s;
        QTest::newRow("a bold run after a blank") << u"< b>文字</b>"_s << u"< b>文字"_s;
        QTest::newRow("a character reference in a name")
            << u"<t&#97;ble><tr><td>文</td><td>字</td></tr></t&#97;ble>"_s << u"文字"_s;
        QTest::newRow("an open quote") << u"<p x\"y>文</p><p z\">字</p>"_s << u"文\n字"_s;
        QTest::newRow("svg") << u"<svg><style>text{fill:red}</style><text>文字</text></svg>"_s << u"文字"_s;
    }

    void onlyListedMarkupReachesTheDocument()
    {
        QFETCH(QString, html);
        QFETCH(QString, text);
        HtmlTextView view;
        QVERIFY(showAndWait(view, html));
        QCOMPARE(view.toPlainText().trimmed(), text);
        QVERIFY(!hasTable(view.document()));
        for (const QTextCharFormat &format : charFormats(view.document()))
            QVERIFY(format.foreground().color() != QColor(Qt::red));
    }

    // Of an inline style only the colour, a clamped font size, the weight
    // and the alignment are kept; of a font its colour and a clamped size;
    // of a cell its spans, clamped; of a link its address (a tap opens only
    // a web address: HtmlTextView::openLink).
    void inlineStylesKeepOnlyColourSizeWeightAndAlignment()
    {
        HtmlTextView view;
        QVERIFY(showAndWait(view, u"<p style=\"margin-left:500px;text-indent:300px;line-height:200px;letter-spacing:20px;"
                     "word-spacing:20px;font-family:Serif;color:#ff0000;font-size:500px;font-weight:700;"
                     "text-align:center;background:url(https://example.com/a.png)\">甲</p>"
                     "<p><font face=\"Serif\" size=\"50\" color=\"#00ff00\">乙</font></p>"
                     "<table border=\"100\" cellspacing=\"100\" cellpadding=\"100\"><tr>"
                     "<td colspan=\"1000\" rowspan=\"1000\" width=\"5000\">丙</td></tr></table>"
                     "<p><a href=\"https://example.com/a?b=1&amp;c=2\" style=\"margin:100px\">网页</a></p>"_s));
        const QTextBlock first = view.document()->begin();
        QCOMPARE(first.text(), u"甲"_s);
        QCOMPARE(first.blockFormat().leftMargin(), 0.0);
        QCOMPARE(first.blockFormat().textIndent(), 0.0);
        QCOMPARE(first.blockFormat().lineHeight(), 0.0);
        QCOMPARE(first.blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        const QTextCharFormat styled = formatOf(view.document(), u"甲"_s);
        QCOMPARE(styled.foreground().color(), QColor(Qt::red));
        QCOMPARE(styled.fontWeight(), 700);
        QCOMPARE(styled.font().pixelSize(), int(HtmlTextView::kMaxFontSize));
        QVERIFY(!styled.hasProperty(QTextFormat::FontLetterSpacing));
        QVERIFY(!styled.hasProperty(QTextFormat::FontWordSpacing));
        QVERIFY(!styled.hasProperty(QTextFormat::FontFamilies));
        QVERIFY(!styled.hasProperty(QTextFormat::BackgroundBrush));
        const QTextCharFormat font = formatOf(view.document(), u"乙"_s);
        QCOMPARE(font.foreground().color(), QColor(Qt::green));
        QVERIFY(font.intProperty(QTextFormat::FontSizeAdjustment) <= 4);
        QVERIFY(!font.hasProperty(QTextFormat::FontFamilies));
        QTextTable *table = firstTable(view.document());
        QVERIFY(table);
        QVERIFY(table->format().border() <= HtmlTextView::kMaxTableSpacing);
        QVERIFY(table->format().cellSpacing() <= HtmlTextView::kMaxTableSpacing);
        QVERIFY(table->format().cellPadding() <= HtmlTextView::kMaxTableSpacing);
        QCOMPARE(table->cellAt(0, 0).columnSpan(), HtmlTextView::kMaxSpan);
        QCOMPARE(table->cellAt(0, 0).rowSpan(), 1);
        QCOMPARE(table->format().columnWidthConstraints().value(0).type(), QTextLength::VariableLength);
        QCOMPARE(formatOf(view.document(), u"网页"_s).anchorHref(), u"https://example.com/a?b=1&c=2"_s);
    }

    // The helper answers later: a second description handed to the view
    // before the first's answer replaces it (the first never shows), and a
    // view that is gone before its answer costs nothing more. The helper
    // serves in order, so once a later description of another view has
    // shown, every earlier answer has come.
    void aLaterDescriptionReplacesOneStillWaiting()
    {
        HtmlTextView view;
        QSignalSpy shown(&view, &HtmlTextView::shown);
        view.setHtml(u"<p>第一</p>"_s);
        QVERIFY(view.isWaiting());
        view.setHtml(u"<p>第二</p>"_s);
        auto *gone = new HtmlTextView;
        gone->setHtml(u"<p>不再</p>"_s);
        delete gone;
        HtmlTextView last;
        QVERIFY(showAndWait(last, u"<p>第三</p>"_s));
        QCOMPARE(last.toPlainText(), u"第三"_s);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first().toBool(), true);
        QCOMPARE(view.toPlainText(), u"第二"_s);
        QVERIFY(!view.isWaiting());
    }

    // A helper that ends by itself after an answer (as the real one does
    // past half its CPU time) fails no description queued behind that
    // answer: it goes to a fresh helper.
    void aHelperEndingAfterAnAnswerFailsNothingQueued()
    {
        const HtmlStandIns::Use standIn(u"once"_s);
        HtmlTextView first;
        HtmlTextView second;
        QSignalSpy firstShown(&first, &HtmlTextView::shown);
        QSignalSpy secondShown(&second, &HtmlTextView::shown);
        first.setHtml(u"<p>第一</p>"_s);
        second.setHtml(u"<p>第二</p>"_s);
        QTRY_COMPARE_WITH_TIMEOUT(secondShown.size(), 1, 10000);
        QCOMPARE(firstShown.size(), 1);
        QCOMPARE(firstShown.first().first().toBool(), true);
        QCOMPARE(secondShown.first().first().toBool(), true);
        QCOMPARE(second.toPlainText(), u"答"_s);
    }

    // A helper that writes to its standard error without end (here after
    // its answer, idle) is ended once it passes the bound: its answer
    // shows, the app's log keeps only the first lines of what it wrote and
    // says it was ended, and the next description goes to a fresh helper.
    void aHelperWritingWithoutEndToItsStandardErrorIsEnded()
    {
        static QByteArray logged;
        static int endedNotes = 0;
        logged.clear();
        endedNotes = 0;
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                                                    const QString &message) {
            // What the helper wrote, without the app's prefix.
            if (message.startsWith(u"HTML helper: "_s))
                logged += message.sliced(13).toUtf8();
            else if (message.contains(u"standard error; ended"_s))
                ++endedNotes;
        });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        const HtmlStandIns::Use standIn(u"chatter"_s);
        HtmlTextView view;
        QSignalSpy shown(&view, &HtmlTextView::shown);
        view.setHtml(u"<p>满100可用</p>"_s);
        QVERIFY(shown.wait(10000));
        QCOMPARE(shown.first().first().toBool(), true);
        const QStringList words = view.toPlainText().split(u' ');
        QCOMPARE(words.value(0), u"答"_s);
        const pid_t helper = pid_t(words.value(1).toLong());
        QVERIFY(helper > 0);
        // Ended and reaped.
        QTRY_VERIFY_WITH_TIMEOUT(::kill(helper, 0) != 0 && errno == ESRCH, 10000);
        QCOMPARE(endedNotes, 1);
        QVERIFY2(!logged.isEmpty() && logged.size() <= HtmlRenderer::kKeptErrorBytes,
                 qPrintable(QString::number(logged.size())));
        // The answer stays; the next description is answered by a fresh
        // helper.
        QCOMPARE(view.toPlainText(), words.join(u' '));
        view.setHtml(u"<p>满200可用</p>"_s);
        QVERIFY(shown.wait(10000));
        QCOMPARE(shown.last().first().toBool(), true);
        QVERIFY(view.toPlainText().startsWith(u"答 "_s));
        QVERIFY(view.toPlainText() != words.join(u' '));
    }

    // The helper's 3 s for a description are 3 s: one it never answers
    // fails neither sooner nor much later. Sent 600 to 700 ms into a second
    // of the monotonic clock, where a coarse timer would round its end down
    // to the half second, 100 to 150 ms early.
    void aDescriptionGetsItsThreeSecondsExactly()
    {
        const HtmlStandIns::Use standIn(u"hang"_s);
        HtmlTextView view;
        QSignalSpy shown(&view, &HtmlTextView::shown);
        // Qt's timers run on the monotonic clock, as the standard steady one.
        const auto intoTheSecond = [] {
            using namespace std::chrono;
            return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count() % 1000;
        };
        QTRY_VERIFY_WITH_TIMEOUT(intoTheSecond() >= 600 && intoTheSecond() < 700, 3000);
        QElapsedTimer sent;
        sent.start();
        view.setHtml(u"<p>满100可用</p>"_s);
        QVERIFY(shown.wait(10000));
        const qint64 took = sent.elapsed();
        QCOMPARE(shown.first().first().toBool(), false);
        QVERIFY2(took >= HtmlRenderer::kWallClockMs && took < HtmlRenderer::kWallClockMs + 250,
                 qPrintable(u"%1 ms"_s.arg(took)));
    }

    // Emoji (the colour font's glyphs, which Qt 6.4 scales from the font's
    // picture at every paint) are drawn from pictures made once: the
    // document holds an object for each, in the text's own format. What the
    // view shows, and what a copy of all or part of it holds, is the text as
    // written. A pictograph the text font draws (©, ™) stays text.
    void emojiAreDrawnFromPicturesAndReadAsWritten()
    {
        const QString written = u"限时优惠🥰🇨🇳，满100减20 👨‍👩‍👧 1️⃣ ©2026 ™"_s;
        HtmlTextView view;
        view.resize(375, 600);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(showWhole(view, u"<p><b>"_s + written + u"</b></p>"_s));
        const QString held = view.document()->toPlainText();
        QCOMPARE(held.count(QChar::ObjectReplacementCharacter), 4);
        QVERIFY(held.startsWith(u"限时优惠"_s) && held.endsWith(u"©2026 ™"_s));
        QTextCursor flag(view.document());
        flag.setPosition(6);
        QVERIFY(flag.charFormat().font().bold());
        QCOMPARE(view.shownText(), written);

        view.selectAll();
        view.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), written);
        // From the flag to the family.
        QTextCursor part(view.document());
        part.setPosition(5);
        part.setPosition(16, QTextCursor::KeepAnchor);
        view.setTextCursor(part);
        view.copy();
        QCOMPARE(QGuiApplication::clipboard()->text(), u"🇨🇳，满100减20 👨‍👩‍👧"_s);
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
        QVERIFY(showAndWait(view, html));
        HtmlTextView before;
        before.QTextEdit::setHtml(html);
        QCOMPARE(view.document()->toHtml(), before.document()->toHtml());
    }
};

APP_TEST_MAIN(TestHtmlTextView)
#include "tst_htmltextview.moc"

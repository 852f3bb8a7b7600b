#pragma once

#include <QTextBrowser>

class QUrl;

// HTML from the server shown as rich text in place: no scripts run, no
// picture or style sheet it points to is fetched or read (nothing is
// contacted, no local file, resource or data: address is opened; a picture
// shows as empty space of its size), and a tapped link opens only when it is
// an http(s) address, in the system browser. Message texts and voucher
// descriptions use it.
//
// The HTML is read by an HTML5 parser (Gumbo), as a browser reads it, and
// the rich-text layout gets only HTML rebuilt from the parsed tree: the
// elements the descriptions need (paragraphs, breaks, bold, italic and
// underlined text, font colour and size, headings, lists, simple tables,
// pictures, links), each with the few attributes it needs, every number
// clamped to the view (a picture or table wider than the view is as wide as
// the view), an inline style of colour, font size, weight and alignment
// only, and all text escaped. Style sheets, scripts and what is not listed
// never reach the layout (the text inside an unlisted element does).
//
// The parser's tree building slows down with elements left open inside one
// another, so it reads at most the first kMaxHtmlSize characters and
// kMaxTags tags of the HTML. The rich-text layout runs on the window's
// thread and takes time that grows steeply with what it is given (tables
// inside tables, a table's rows times its columns, words longer than a line,
// letters with thousands of marks, runs of scripts), so the rebuilt HTML is
// measured as well: when it has more elements, nesting or tables inside
// tables than the bounds below, or its document would cost more than
// kMaxLayoutCost to lay out, or the HTML was longer than was read, the
// text content of the parsed tree shows as plain text instead (at most
// kMaxPlainText characters of it, itself within the bounds, cut with "…"),
// so the merchant still reads what it says.
class HtmlTextView : public QTextBrowser
{
    Q_OBJECT
public:
    // What is read of the HTML: at most this many characters and tags
    // (a '<' starts every tag, so the first kMaxTags of them end it).
    static constexpr qsizetype kMaxHtmlSize = 64 * 1024;
    static constexpr int kMaxTags = 1024;
    // What is laid out as HTML: at most this many elements, elements inside
    // one another and tables inside one another.
    static constexpr int kMaxElements = 500;
    static constexpr int kMaxNesting = 64;
    static constexpr int kMaxTableNesting = 6;
    // The layout values the rebuilt document may hold: lengths in pixels
    // (pictures are also no wider than the view), font sizes in pixels or
    // points, spacing between words in pixels, and percentages; a cell spans
    // at most kMaxSpan rows or columns. Far below the layout's overflow
    // (about 33 million pixels) even summed over every element and line.
    // The rebuilding clamps to them; the measuring of the document holds
    // them too.
    static constexpr double kMaxLength = 1000;
    static constexpr double kMaxFontSize = 72;
    static constexpr double kMaxSpacing = 32;
    static constexpr double kMaxPercent = 300;
    static constexpr int kMaxSpan = 16;
    // Borders, cell spacing and padding of a table, in pixels.
    static constexpr int kMaxTableSpacing = 16;
    // A word (a run of text without a place to break a line) and a character
    // with its marks, in UTF-16 units.
    static constexpr int kMaxWord = 256;
    static constexpr int kMaxCluster = 32;
    // What laying the whole document out at once may cost, in units of
    // about one letter of a plain paragraph (HtmlTextView.cpp says how each
    // part counts): about 10 ms on a desktop core, 25 ms when it is busy, so
    // that reading the HTML twice, laying it out and painting it stays well
    // inside the 50 ms the merchant notices. The plain text of refused HTML
    // is held to it too.
    static constexpr qint64 kMaxLayoutCost = 16 * 1024;
    // How much of a refused text is shown.
    static constexpr qsizetype kMaxPlainText = 32 * 1024;

    explicit HtmlTextView(QWidget *parent = nullptr);

    // Shows server HTML rebuilt within the bounds above, or its text content
    // as plain text. Hides QTextEdit::setHtml, so a caller of this view
    // cannot hand the layout more than it bears.
    void setHtml(const QString &html);

    // What a tap on a link does: opens an http(s) address in the system
    // browser, ignores anything else (files, other schemes, page anchors).
    static void openLink(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

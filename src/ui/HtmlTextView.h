#pragma once

#include <QTextBrowser>

class QUrl;

// HTML from the server shown as rich text in place: no scripts run, no
// picture or style sheet it points to is fetched or read (nothing is
// contacted, no local file, resource or data: address is opened; a picture
// shows as nothing), and a tapped link opens only when it is an http(s)
// address, in the system browser. Message texts and voucher descriptions
// use it.
//
// The rich-text layout runs on the window's thread and takes time that grows
// steeply with what it is given: tables inside tables take about twice as
// long per level, a table's cost grows with its rows times its columns,
// text with its letters and the runs of script and direction in it, a word
// longer than a line or a letter with thousands of marks on it take seconds,
// and lengths past about 33 million pixels overflow its arithmetic so that
// it never ends. So setHtml first measures the HTML, then reads it into a
// document that is never laid out and measures that, and what is beyond the
// bounds below is not laid out as HTML: its text content shows as plain text
// (at most kMaxPlainText characters of it, itself within the bounds), so the
// merchant still reads what it says.
class HtmlTextView : public QTextBrowser
{
    Q_OBJECT
public:
    // What is laid out as HTML: at most this many characters, elements,
    // elements inside one another and tables inside one another.
    static constexpr qsizetype kMaxHtmlSize = 64 * 1024;
    static constexpr int kMaxElements = 1000;
    static constexpr int kMaxNesting = 64;
    static constexpr int kMaxTableNesting = 6;
    // The layout values the HTML may give (in its attributes, its styles and
    // its style sheets, in any unit): lengths in pixels (margins, paddings,
    // borders, cell spacing, widths, heights, indents, pictures), font sizes
    // in pixels or points, spacing between letters and between words in
    // pixels, and percentages (of a length, a line height, a letter's
    // width). A line is at most as high as the largest font at the largest
    // percentage; an indent is at most kMaxNesting levels. Far below the
    // overflow even summed over every element and line, and the widest letter
    // with the widest spacing still leaves a few letters to a phone's line.
    static constexpr double kMaxLength = 1000;
    static constexpr double kMaxFontSize = 72;
    static constexpr double kMaxSpacing = 32;
    static constexpr double kMaxPercent = 300;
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

    // Shows server HTML within the bounds above, or its text content as
    // plain text. Hides QTextEdit::setHtml, so a caller of this view cannot
    // hand the layout more than it bears.
    void setHtml(const QString &html);

    // What a tap on a link does: opens an http(s) address in the system
    // browser, ignores anything else (files, other schemes, page anchors).
    static void openLink(const QUrl &url);

protected:
    QVariant loadResource(int type, const QUrl &name) override;
};

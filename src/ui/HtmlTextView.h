#pragma once

#include "htmlhelper/HtmlRebuild.h"

#include <QStringView>
#include <QTextBrowser>

class QUrl;

// HTML from the server shown as rich text in place: no scripts run, no
// picture or style sheet it points to is fetched or read (nothing is
// contacted, no local file, resource or data: address is opened; a picture
// shows as empty space of its size), and a tapped link opens only when it is
// an http(s) address, in the system browser. Message texts and voucher
// descriptions use it.
//
// The HTML is read and rebuilt into allow-listed HTML by HtmlRebuild (see
// htmlhelper/HtmlRebuild.h), within the bounds it lists. The rich-text
// layout runs on the window's thread and takes time that grows steeply with
// what it is given (tables inside tables, a table's rows times its columns,
// words longer than a line, letters with thousands of marks, runs of
// scripts), so the rebuilt HTML is measured as well: when its document would
// cost more than kMaxLayoutCost to lay out, or holds a value, word or
// cluster beyond the bounds below, its text shows as plain text instead (at
// most kMaxPlainText characters of it, itself within the bounds, cut with
// "…"), so the merchant still reads what it says.
class HtmlTextView : public QTextBrowser
{
    Q_OBJECT
public:
    // What is laid out as HTML: at most this many elements, elements inside
    // one another and tables inside one another.
    static constexpr int kMaxElements = HtmlRebuild::kMaxElements;
    static constexpr int kMaxNesting = HtmlRebuild::kMaxNesting;
    static constexpr int kMaxTableNesting = HtmlRebuild::kMaxTableNesting;
    // The layout values the rebuilt document may hold: lengths in pixels
    // (pictures are also no wider than the view), font sizes in pixels or
    // points, spacing between words in pixels, and percentages; a cell spans
    // at most kMaxSpan rows or columns. Far below the layout's overflow
    // (about 33 million pixels) even summed over every element and line.
    // The rebuilding clamps to them; the measuring of the document holds
    // them too.
    static constexpr double kMaxLength = HtmlRebuild::kMaxLength;
    static constexpr double kMaxFontSize = HtmlRebuild::kMaxFontSize;
    static constexpr double kMaxSpacing = 32;
    static constexpr double kMaxPercent = 300;
    static constexpr int kMaxSpan = HtmlRebuild::kMaxSpan;
    // Borders, cell spacing and padding of a table, in pixels.
    static constexpr int kMaxTableSpacing = HtmlRebuild::kMaxTableSpacing;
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
    static constexpr qsizetype kMaxPlainText = HtmlRebuild::kMaxPlainText;

    explicit HtmlTextView(QWidget *parent = nullptr);

    // What shows in place of a description the HTML helper could not
    // rebuild (it crashed, passed a limit, answered nothing readable).
    static constexpr QStringView kFailedText = u"内容暂时无法显示";

    // Shows server HTML: it is sent to the HTML helper (HtmlRenderer) and
    // the view shows nothing until the answer comes, then the rebuilt HTML
    // (or its text, see above), or kFailedText. A later call replaces an
    // earlier one still waiting (its answer is dropped). Hides
    // QTextEdit::setHtml, so a caller of this view cannot hand the layout
    // more than it bears.
    void setHtml(const QString &html);
    // True while a description waits for its answer.
    bool isWaiting() const { return m_waiting != 0; }

    // What a tap on a link does: opens an http(s) address in the system
    // browser, ignores anything else (files, other schemes, page anchors).
    static void openLink(const QUrl &url);

signals:
    // A description's answer is shown: the description (`ok`), or kFailedText.
    void shown(bool ok);

protected:
    // Every rebuilt document reaches the view through here: shown as HTML
    // when its layout stays within the bounds, else as its text.
    void showRebuilt(const QString &rebuiltHtml);

    QVariant loadResource(int type, const QUrl &name) override;

private:
    // The description sent and not answered yet (HtmlRenderer's number), or 0.
    quint64 m_waiting = 0;
};

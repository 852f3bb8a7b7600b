#pragma once

#include "htmlhelper/HtmlRebuild.h"

#include <QStringView>
#include <QTextBrowser>

class HtmlFeed;
class QUrl;

// HTML from the server shown as rich text in place: no scripts run, no
// picture or style sheet it points to is fetched or read (nothing is
// contacted, no local file, resource or data: address is opened; a picture
// shows as empty space of its size), and a tapped link opens only when it is
// an http(s) address, in the system browser. Message texts and voucher
// descriptions use it.
//
// The HTML is read and rebuilt into allow-listed HTML by HtmlRebuild (see
// htmlhelper/HtmlRebuild.h), every word kept and only what the rich-text
// layout needs bounded, in the HTML helper (HtmlRenderer, which lays out
// only what the rebuild writes: ui/RebuiltHtml.h). The rebuilt document is
// fed to the view in pieces cut by what their layout costs, on the next
// turns of the event loop (ui/HtmlFeed.h): the layout runs on the window's
// thread, and a piece is read and laid out in a few milliseconds (a long
// paragraph or a table of 200 rows in a few tens) where a long document set
// whole held the window for a tenth of a second or more. shown(true) tells
// when the last piece is in. The view scrolls with the app's indicator
// (ui/ScrollIndicator.h), not a scroll bar.
class HtmlTextView : public QTextBrowser
{
    Q_OBJECT
public:
    // The bounds of the rebuilt HTML (HtmlRebuild.h says what each holds).
    static constexpr qsizetype kMaxHtmlSize = HtmlRebuild::kMaxHtmlSize;
    static constexpr int kMaxTags = HtmlRebuild::kMaxTags;
    static constexpr int kMaxNesting = HtmlRebuild::kMaxNesting;
    static constexpr int kMaxTableNesting = HtmlRebuild::kMaxTableNesting;
    static constexpr int kMaxInnerRows = HtmlRebuild::kMaxInnerRows;
    static constexpr int kMaxInnerColumns = HtmlRebuild::kMaxInnerColumns;
    static constexpr int kMaxColumns = HtmlRebuild::kMaxColumns;
    static constexpr double kMaxLength = HtmlRebuild::kMaxLength;
    static constexpr double kMaxFontSize = HtmlRebuild::kMaxFontSize;
    static constexpr int kMaxSpan = HtmlRebuild::kMaxSpan;
    static constexpr int kMaxTableSpacing = HtmlRebuild::kMaxTableSpacing;
    static constexpr int kMaxWord = HtmlRebuild::kMaxWord;
    static constexpr int kMaxCluster = HtmlRebuild::kMaxCluster;
    static constexpr qsizetype kMaxBlockText = HtmlRebuild::kMaxBlockText;
    static constexpr int kMaxBlockRuns = HtmlRebuild::kMaxBlockRuns;
    static constexpr int kMaxBlockLines = HtmlRebuild::kMaxBlockLines;
    static constexpr int kMaxPictures = HtmlRebuild::kMaxPictures;
    static constexpr int kMaxBlockColourGlyphs = HtmlRebuild::kMaxBlockColourGlyphs;
    static constexpr int kMaxSpanArea = HtmlRebuild::kMaxSpanArea;
    static constexpr int kMaxDirections = HtmlRebuild::kMaxDirections;
    static constexpr int kMaxScripts = HtmlRebuild::kMaxScripts;

    explicit HtmlTextView(QWidget *parent = nullptr);

    // What shows in place of a description the HTML helper could not
    // rebuild (it crashed, passed a limit, answered nothing readable).
    static constexpr QStringView kFailedText = u"内容暂时无法显示";

    // Shows server HTML: it is sent to the HTML helper (HtmlRenderer) and
    // the view shows nothing until the answer comes, then the rebuilt HTML
    // fed in pieces, or kFailedText. A later call replaces an
    // earlier one still waiting (its answer is dropped). Hides
    // QTextEdit::setHtml, so a caller of this view cannot hand the layout
    // more than it bears.
    void setHtml(const QString &html);
    // True while a description waits for its answer.
    bool isWaiting() const { return m_waiting != 0; }

    // True while pieces of the last HTML are still to come.
    bool isFeeding() const;

    // The text shown, as toPlainText() gives it but with every emoji (an
    // inline picture in the document: ui/ColourGlyphPictures.h) as written.
    QString shownText() const;

    // What a tap on a link does: opens an http(s) address in the system
    // browser, ignores anything else (files, other schemes, page anchors).
    static void openLink(const QUrl &url);

signals:
    // A description's answer is shown: the description whole, its last
    // piece in (`ok`), or kFailedText.
    void shown(bool ok);

protected:
    // Every rebuilt document reaches the view through here: fed to the
    // document in pieces, the first at once.
    void showRebuilt(const QString &rebuiltHtml);

    QVariant loadResource(int type, const QUrl &name) override;
    // A copy holds the text as shown, every emoji as written.
    QMimeData *createMimeDataFromSelection() const override;

private:
    HtmlFeed *m_feed = nullptr;
    // The description sent and not answered yet (HtmlRenderer's number), or 0.
    quint64 m_waiting = 0;
};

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
// The rich-text layout takes time that grows steeply with what it is given:
// tables inside tables take about three times as long per level, and a long
// table or a large text takes seconds, all on the window's thread. So
// setHtml first measures the HTML, and what is beyond the bounds below is
// not laid out as HTML: its text content shows as plain text (at most
// kMaxPlainText characters of it), so the merchant still reads what it says.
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

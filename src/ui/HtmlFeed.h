#pragma once

#include <QObject>
#include <QStringList>

class QTextEdit;

// Puts rebuilt HTML into a text view's document a piece at a time, the
// first piece at once and the others on the next turns of the event loop,
// a few milliseconds' worth a turn.
//
// The rich-text layout lays out what is added to a shown document as it is
// added, and what is set whole in steps that grow to 200,000 characters;
// reading HTML into a document is done at once. So a description of 100,000
// characters set whole holds the window for a tenth of a second or more;
// fed in pieces of a few thousand characters, each piece is read and laid
// out in a few milliseconds, and the merchant reads and scrolls the start
// while the rest comes.
//
// The rebuild (htmlhelper/HtmlRebuild) marks the places where the HTML may
// be cut with HtmlRebuild::kPieceMark, each piece whole HTML of its own (the
// elements open at the mark are closed before it and opened again after
// it). The document fed is the one the whole HTML makes: each piece after
// the first is added after the document's last block, its first block a
// block of its own with its own format.
class HtmlFeed : public QObject
{
    Q_OBJECT
public:
    // How long one turn of the event loop feeds pieces, in milliseconds.
    static constexpr int kTurnMs = 8;

    explicit HtmlFeed(QTextEdit *view);

    // Replaces the view's document with the first piece of `html` and feeds
    // the rest on the next turns; a feed under way is dropped.
    void start(const QString &html);
    // Drops what is left to feed.
    void stop();
    bool isFeeding() const { return m_next < m_pieces.size(); }

signals:
    // The last piece is in the document.
    void finished();

private:
    void feedTurn();
    // Feeds the rest on the next turn, or ends the feed when nothing is left.
    void carryOn();
    void append(const QString &piece);

    QTextEdit *m_view;
    QStringList m_pieces;
    qsizetype m_next = 0;
    // Counts the feeds, so a turn queued for an earlier one does nothing.
    quint64 m_serial = 0;
};

#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QTextDocument;
class QTextEdit;
class QTextList;

// Puts rebuilt HTML into a text view's document a piece at a time, the
// first piece at once and the others on the next turns of the event loop,
// a few milliseconds' worth a turn.
//
// The rich-text layout lays out what is added to a shown document as it is
// added, and what is set whole in steps that grow to 200,000 characters;
// reading HTML into a document is done at once. So a description of 100,000
// characters set whole holds the window for a tenth of a second or more;
// fed in pieces the rebuild made by what their layout costs, each piece is
// read and laid out in a few milliseconds (a long paragraph or a table of
// 200 rows, laid out whole, in a few tens), and the merchant reads and
// scrolls the start while the rest comes.
//
// The rebuild (htmlhelper/HtmlRebuild) marks the places where the HTML is
// cut with HtmlRebuild::pieceMark(), each piece whole HTML of its own (the
// elements open at the mark are closed before it and opened again after
// it). The document fed is the one the whole HTML makes: each piece after
// the first is added after the document's last block, its first block a
// block of its own with its own format; a list started again after a cut
// (HtmlRebuild::kListAgain) is joined to the list it goes on, so its items
// keep their numbers; a list item cut goes on without a number of its own;
// a table going on after a cut gets the column widths of the table before
// (those the first table of its grid was laid out with, handed on from
// table to table), and one going on in the same grid is drawn on from that
// one's last row, as its next row would be (the layout lays out a table whole whenever it
// changes: a grid fed as one table would be laid out whole with every
// piece of it).
class HtmlFeed : public QObject
{
    Q_OBJECT
public:
    // How long one turn of the event loop feeds pieces, in milliseconds,
    // and how long reading a piece takes for its layout to wait for the
    // next turn.
    static constexpr int kTurnMs = 8;
    static constexpr int kReadAloneMs = 2;

    explicit HtmlFeed(QTextEdit *view);
    ~HtmlFeed() override;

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
    // A piece of the HTML and what its mark says of its start.
    struct Piece
    {
        QString html;
        // Its first block goes on the list item before it.
        bool item = false;
        // Its first table goes on the table before it: in a further grid
        // (`rows`), or in the same one (`grid`).
        bool rows = false;
        bool grid = false;
    };

    static QList<Piece> piecesOf(const QString &html);

    void feedTurn();
    // Feeds the rest on the next turn, or ends the feed when nothing is left.
    void carryOn();
    // Reads the next piece into a document of its own, or puts the piece
    // read into the view's: a turn may end between the two, so the reading
    // of a long table and its layout hold the window apart.
    void step();
    void place(const Piece &piece);
    // Joins the lists started again from `position` on to those they go on,
    // and notes the lists of the blocks there; true when the first block
    // there went on a list.
    bool joinLists(int position, bool item);

    QTextEdit *m_view;
    QList<Piece> m_pieces;
    qsizetype m_next = 0;
    // The next piece, read.
    std::unique_ptr<QTextDocument> m_read;
    // The last list fed at each depth among lists, outside tables.
    QHash<int, QPointer<QTextList>> m_lists;
    // Counts the feeds, so a turn queued for an earlier one does nothing.
    quint64 m_serial = 0;
};

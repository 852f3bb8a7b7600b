#include "ui/HtmlFeed.h"

#include "htmlhelper/HtmlRebuild.h"
#include "ui/ColourGlyphPictures.h"

#include <QAbstractTextDocumentLayout>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QTimer>

#include <QtGui/private/qtextobject_p.h>

#include <algorithm>

namespace {

// The first or last table among a document's root frame's.
QTextTable *tableOf(QTextDocument *document, bool first)
{
    const QList<QTextFrame *> frames = document->rootFrame()->childFrames();
    for (qsizetype at = 0; at < frames.size(); ++at) {
        if (auto *table = qobject_cast<QTextTable *>(frames.at(first ? at : frames.size() - 1 - at)))
            return table;
    }
    return nullptr;
}

// A piece read on its own, where its first table can take the columns of
// the table it goes on before the layout sees it: what it names is asked of
// the view's document, as the view's own HTML is.
class PieceDocument : public QTextDocument
{
public:
    explicit PieceDocument(QTextDocument *view) : m_view(view) {}

protected:
    QVariant loadResource(int type, const QUrl &name) override { return m_view->resource(type, name); }

private:
    QTextDocument *m_view;
};

// The widths of a laid-out table's columns as the table's format gives
// them: a cell's text width and its padding on both sides.
QList<QTextLength> columnWidths(QTextTable *table, QAbstractTextDocumentLayout *layout)
{
    QList<QTextLength> widths;
    const qreal padding = 2 * table->format().cellPadding();
    for (int column = 0; column < table->columns(); ++column) {
        qreal width = -1;
        for (int row = 0; row < table->rows() && width < 0; ++row) {
            const QTextTableCell cell = table->cellAt(row, column);
            if (cell.column() == column && cell.columnSpan() == 1)
                width = layout->blockBoundingRect(cell.firstCursorPosition().block()).width() + padding;
        }
        if (width < 0)
            return {};
        widths.append(QTextLength(QTextLength::FixedLength, width));
    }
    return widths;
}

// A list of the fed document. A list marks all its blocks changed, for the
// layout to lay them out again, when a block joins or leaves it; when the
// block is its last, no other block's number changes, and the layout of a
// list of thousands of items, fed in pieces, would be done again with
// every piece. So a last block joins and leaves alone.
class FedList : public QTextList
{
public:
    using QTextList::QTextList;

protected:
    void blockInserted(const QTextBlock &block) override
    {
        QTextBlockGroupPrivate *d = blocksOf();
        if (!d->blocks.isEmpty() && d->blocks.last() < block) {
            d->blocks.append(block);
            return;
        }
        QTextList::blockInserted(block);
    }

    void blockRemoved(const QTextBlock &block) override
    {
        QTextBlockGroupPrivate *d = blocksOf();
        if (d->blocks.size() > 1 && d->blocks.last() == block) {
            d->blocks.removeLast();
            return;
        }
        QTextList::blockRemoved(block);
    }

private:
    QTextBlockGroupPrivate *blocksOf() { return static_cast<QTextBlockGroupPrivate *>(d_ptr.data()); }
};

// The view's document: its lists are FedLists.
class FedDocument : public QTextDocument
{
public:
    using QTextDocument::QTextDocument;

protected:
    QTextObject *createObject(const QTextFormat &format) override
    {
        if (format.isListFormat())
            return new FedList(this);
        return QTextDocument::createObject(format);
    }
};

} // namespace

HtmlFeed::HtmlFeed(QTextEdit *view)
    : QObject(view), m_view(view)
{
    // What the view shows for itself (its resources) stays the view's: the
    // document is the view's child.
    auto *document = new FedDocument(view);
    document->setDefaultFont(view->font());
    view->setDocument(document);
    ColourGlyphPictures::drawIn(document);
}

HtmlFeed::~HtmlFeed() = default;

QList<HtmlFeed::Piece> HtmlFeed::piecesOf(const QString &html)
{
    QList<Piece> pieces;
    Piece piece;
    qsizetype from = 0;
    for (;;) {
        const qsizetype mark = html.indexOf(HtmlRebuild::kPieceMarkStart, from);
        const qsizetype end = mark < 0 ? -1 : html.indexOf(HtmlRebuild::kPieceMarkEnd, mark);
        piece.html = html.sliced(from, (end < 0 ? html.size() : mark) - from);
        if (!piece.html.isEmpty() || pieces.isEmpty())
            pieces.append(piece);
        if (end < 0)
            return pieces;
        const QStringView says = QStringView(html).sliced(mark, end - mark);
        piece.item = says.contains(HtmlRebuild::kPieceItem);
        piece.rows = says.contains(HtmlRebuild::kPieceRows);
        piece.grid = says.contains(HtmlRebuild::kPieceGrid);
        from = end + HtmlRebuild::kPieceMarkEnd.size();
    }
}

void HtmlFeed::start(const QString &html)
{
    stop();
    m_pieces = piecesOf(html);
    m_lists.clear();
    // Nothing fed is ever undone: the view is read only.
    m_view->clear();
    m_view->document()->setUndoRedoEnabled(false);
    carryOn();
}

void HtmlFeed::stop()
{
    ++m_serial;
    m_pieces.clear();
    m_next = 0;
    m_read.reset();
}

void HtmlFeed::feedTurn()
{
    QElapsedTimer turn;
    turn.start();
    do {
        const bool reading = !m_read;
        const qint64 before = turn.elapsed();
        step();
        // A piece long to read is long to lay out: on a turn of its own.
        if (reading && turn.elapsed() - before >= kReadAloneMs)
            break;
    } while (isFeeding() && turn.elapsed() < kTurnMs);
    carryOn();
}

void HtmlFeed::carryOn()
{
    if (!isFeeding()) {
        m_pieces.clear();
        m_next = 0;
        emit finished();
        return;
    }
    const quint64 serial = m_serial;
    QTimer::singleShot(0, this, [this, serial] {
        if (serial == m_serial)
            feedTurn();
    });
}

void HtmlFeed::step()
{
    // HTML added at a cursor joins its first block to the block at the
    // cursor, which keeps its own format: a heading or list item first in
    // the piece would lose its own. So a piece after the first goes in
    // behind a block of one blank of no width, which joins the document's
    // last block and is taken out again, and the piece's first block is a
    // block of its own. (The first piece goes into an empty document, whose
    // block takes the format of the piece's first.)
    static const QString kJoint = QStringLiteral("<p>\u200B</p>");
    if (!m_read) {
        m_read = std::make_unique<PieceDocument>(m_view->document());
        m_read->setHtml(m_next == 0 ? m_pieces.at(0).html : kJoint + m_pieces.at(m_next).html);
        ColourGlyphPictures::turnIntoObjects(m_read.get());
        return;
    }
    place(m_pieces.at(m_next));
    m_read.reset();
    // The view's cursor sat where the first piece went in, and went along
    // to its end, where every later piece would carry it on: back to the
    // start, where a reader's selection and a search begin. Nothing was
    // shown before it, so the view is at its top already.
    if (m_next == 0)
        m_view->setTextCursor(QTextCursor(m_view->document()));
    ++m_next;
}

void HtmlFeed::place(const Piece &piece)
{
    QTextDocument *document = m_view->document();
    QTextCursor cursor(document);
    cursor.movePosition(QTextCursor::End);
    const int joint = cursor.position();
    if (piece.rows || piece.grid) {
        // A table going on takes the columns of the table before, set
        // before its one layout: as wide as its columns, as that one is.
        QTextTable *before = tableOf(document, false);
        QTextTable *table = tableOf(m_read.get(), true);
        // The widths the table before got from the one before it, or, the
        // first of its grid, those it was laid out with: every table of a
        // grid gets the first one's, whatever cells its rows have.
        QList<QTextLength> widths = before ? before->format().columnWidthConstraints() : QList<QTextLength>();
        const bool given = widths.size() == (before ? before->columns() : 0)
                           && std::all_of(widths.cbegin(), widths.cend(), [](const QTextLength &width) {
                                  return width.type() == QTextLength::FixedLength;
                              });
        if (before && table && !given)
            widths = columnWidths(before, document->documentLayout());
        if (table && !widths.isEmpty() && widths.size() == table->columns()) {
            QTextTableFormat format = table->format();
            format.setColumnWidthConstraints(widths);
            format.clearProperty(QTextFormat::FrameWidth);
            if (piece.grid) {
                // On the same grid: its first row where the next row of the
                // one before would be, its top border and spacing over that
                // one's bottom border and spacing (the empty block between
                // two tables takes no room).
                const QTextTableFormat above = before->format();
                format.setTopMargin(-(above.bottomMargin() + 2 * (above.border() + above.padding())
                                      + above.cellSpacing()));
            }
            table->setFormat(format);
        }
    }
    // One change to the document: the layout lays out the piece once,
    // with its lists joined and its seams made.
    cursor.beginEditBlock();
    const auto laidOut = qScopeGuard([&cursor] { cursor.endEditBlock(); });
    cursor.insertFragment(QTextDocumentFragment(m_read.get()));
    if (m_next == 0) {
        joinLists(0, false);
        return;
    }
    cursor.setPosition(joint);
    cursor.setPosition(joint + 1, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    const QTextBlock last = document->findBlock(joint);
    const int start = last.next().isValid() ? last.next().position() : joint;
    if (joinLists(start, piece.item)) {
        // The two halves of a list meet with no gap of their own.
        QTextCursor seam(last);
        QTextBlockFormat end = last.blockFormat();
        end.setBottomMargin(0);
        seam.setBlockFormat(end);
        seam.setPosition(start);
        QTextBlockFormat next = seam.blockFormat();
        next.setTopMargin(0);
        seam.setBlockFormat(next);
    }
}

bool HtmlFeed::joinLists(int position, bool item)
{
    QTextDocument *document = m_view->document();
    const QHash<int, QPointer<QTextList>> before = m_lists;
    bool joined = false;
    for (QTextBlock block = document->findBlock(position); block.isValid(); block = block.next()) {
        QTextList *list = block.textList();
        // A table's cells have lists of their own, never cut.
        if (!list || QTextCursor(block).currentTable())
            continue;
        const int indent = list->format().indent();
        if (indent > HtmlRebuild::kListAgain) {
            QTextList *goesOn = before.value(indent - HtmlRebuild::kListAgain);
            if (!goesOn) {
                // Nothing to go on: a list of its own at its own indent.
                QTextListFormat format = list->format();
                format.setIndent(indent - HtmlRebuild::kListAgain);
                list->setFormat(format);
                m_lists.insert(format.indent(), list);
                continue;
            }
            goesOn->add(block);
            if (block.position() == position) {
                joined = true;
                // The item open at the cut goes on: a block of it without
                // a number, as its later blocks are.
                if (item)
                    goesOn->remove(block);
            }
            continue;
        }
        m_lists.insert(indent, list);
    }
    return joined;
}

#pragma once

#include <QChar>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringView>

#include <gumbo.h>

#include <utility>

// What the rich-text layout bears, and what a rebuilt document costs it
// (HtmlRebuild.h): the text of a document held within the layout's bounds,
// and the cost of its tables' rows, read before the rebuild writes them.
namespace HtmlRebuild {

// The code point at `i` of `text` (a surrogate pair read as one), and its
// length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype *length);

// A character that belongs to the character before it: a mark, a joiner,
// a variation selector.
bool extendsCluster(char32_t c);

// The length in UTF-16 units of UTF-8 text.
qsizetype utf16Length(const char *utf8);

// The glyphs of the colour emoji font in UTF-8 text (ColourGlyphs.h).
int colourGlyphsIn(const char *utf8);

// The text of a document made to fit what the layout bears, node by node in
// document order: a character's marks past kMaxCluster are left out, a word
// longer than kMaxWord gets places to break (spaces of no width), directions
// are opened inside one another at most kMaxDirections deep (those opened
// deeper are left out with their ends), and letters of scripts past the
// first kMaxScripts beyond the everyday ones show as a mark (each script
// needs its fonts looked for and opened, tens of milliseconds each). It
// also tells where a block grown past kMaxBlockText may end, and counts
// what else a block holds: runs of formatting, line breaks and pictures.
class TextBounds
{
public:
    // A new block starts: words, characters and directions do not go on
    // across it.
    void newBlock();

    qsizetype blockText() const { return m_blockText; }
    // The block has all the text or runs it may hold.
    bool isFull() const;

    // The block's runs so far (of formatting, of a script, of a direction),
    // its line breaks and pictures, whether a picture of it was left out;
    // and the runs of text of all blocks so far. Likewise the glyphs of the
    // colour emoji font.
    int runs = 0;
    qint64 textRuns = 0;
    int colourGlyphs = 0;
    qint64 textColourGlyphs = 0;
    int lines = 0;
    int pictures = 0;
    bool picturesLeftOut = false;

    // A place in bounded text where a block that holds all it may ends, and
    // the runs of text and the glyphs of the colour emoji font of all blocks
    // up to it.
    struct End
    {
        qsizetype at;
        qint64 runs;
        qint64 colourGlyphs;
    };

    // `text` within the bounds; `ends` gets the places in it where a block
    // that holds all it may ends.
    QString bounded(QStringView text, QList<End> *ends);

private:
    void newRun()
    {
        ++runs;
        ++textRuns;
    }

    QList<QChar::Script> m_scripts;
    // The script of the last letter of the block.
    QChar::Script m_script = QChar::Script_Unknown;
    qsizetype m_word = 0;
    qsizetype m_cluster = 0;
    qsizetype m_blockText = 0;
    int m_directions = 0;
    int m_leftOut = 0;
    bool m_afterBreak = true;
    bool m_afterWide = false;
    // The last letter showed as a mark: its marks are left out.
    bool m_marked = false;
};

// What the layout of a document will cost, read before it is rebuilt: the
// cost of each table row as its table's content, the columns of each row
// and the rows and columns of each table, where a table's rows may be cut
// apart with no span open across the cut, and the block elements one of
// whose blocks passes a block's bounds (it goes on in a new block). Read as
// the rebuild reads the tree, near enough: what the rebuild leaves out
// counts here too, so a cost is never less than the rebuild's.
class Survey
{
public:
    explicit Survey(const GumboNode *root);

    qint64 rowCost(const GumboNode *row) const { return m_rowCost.value(row); }
    int rowColumns(const GumboNode *row) const { return m_rowColumns.value(row); }
    // The rows a row becomes: one, or more when its cells pass kMaxColumns
    // (each further row starts with the cell that would pass them).
    int rowLines(const GumboNode *row) const { return m_rowLines.value(row, 1); }
    // Rows and columns (at most kMaxColumns).
    std::pair<int, int> tableSize(const GumboNode *table) const { return m_tableSize.value(table); }
    bool goesOnInNewBlocks(const GumboNode *block) const { return m_seamed.contains(block); }
    // For a row before which no span of its table's earlier rows reaches,
    // the cost of the rows from it to the next such row (or the table's
    // end); -1 for a row that a span from above reaches.
    qint64 costToNextFreeRow(const GumboNode *row) const { return m_freeRowCost.value(row, -1); }

private:
    // A row of a table: its cost and the most rows one of its cells spans.
    struct Row
    {
        const GumboNode *node;
        qint64 cost;
        int span;
    };

    struct Frame
    {
        const GumboNode *node;
        GumboTag tag;
        qint64 cost = 0;
        // A row's columns so far, the rows it becomes and the columns of the
        // last of them; a table's rows and widest row.
        int columns = 0;
        int rows = 0;
        int lines = 1;
        int lineColumns = 0;
        // A row's tallest span; a table's rows.
        int span = 1;
        QList<Row> rowList = {};
    };

    // Notes, for each row of a table before which no span reaches, the
    // cost of the rows up to the next one.
    void noteFreeRows(const QList<Row> &rows);

    qint64 factor() const;

    void spend(qint64 units);

    // The block under way ends; the innermost open block element owns the
    // next one.
    void newBlock();

    // The block under way passed a bound: its element goes on in a new
    // block.
    void passed();

    bool enter(const GumboNode *node);
    void leave(const GumboNode *node);
    // The runs of text `utf8` starts, as the rebuild counts them: at each
    // change of script and each directional control.
    int textRuns(const char *utf8);

    QList<Frame> m_frames;
    int m_tables = 0;
    qsizetype m_text = 0;
    int m_runs = 0;
    // The script of the last letter of the block.
    QChar::Script m_script = QChar::Script_Unknown;
    int m_lines = 0;
    int m_colourGlyphs = 0;
    // Inside a <pre>: its line breaks are the text's.
    int m_preformatted = 0;
    QHash<const GumboNode *, qint64> m_rowCost;
    QHash<const GumboNode *, int> m_rowColumns;
    QHash<const GumboNode *, int> m_rowLines;
    QHash<const GumboNode *, std::pair<int, int>> m_tableSize;
    QSet<const GumboNode *> m_seamed;
    QHash<const GumboNode *, qint64> m_freeRowCost;
};

} // namespace HtmlRebuild

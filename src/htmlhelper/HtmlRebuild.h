#pragma once

#include <QByteArrayView>
#include <QString>

// Server HTML read by an HTML5 parser (Gumbo), as a browser reads it, and
// rebuilt into the HTML the rich-text view of the app is given: the elements
// the descriptions need (paragraphs, breaks, bold, italic, underlined and
// struck-out text, font colour and size, headings, lists, preformatted text,
// lists of definitions, simple tables and their captions, pictures, links;
// the sections, figures and addresses a browser starts a line for, as
// blocks), each with the few attributes it needs, every number clamped to
// the view (a picture or table wider than the view is as wide as the view),
// an inline style of colour, background colour, font size, weight, italics,
// the lines drawn with the text (under, through, over), alignment and the
// marks of a list's items only, and all text escaped. Style sheets, scripts
// and what is not listed never reach the layout (the text inside an
// unlisted element does). A list keeps the marks its editor chose (letters,
// roman numbers, bullets); one that starts elsewhere than at 1, which the
// layout cannot show, has its numbers written in its items. The text of a
// <pre> keeps its blanks and its lines, and wraps at the view's edge.
//
// Every word is kept, up to kMaxRebuiltSize characters of rebuilt HTML
// (about half a million, far more than any description holds; past them the
// text shows its start and kLeftOut, below). What the rich-text layout
// bears is bounded, not the text: elements are kept kMaxNesting deep and
// tables kMaxTableNesting deep
// (a table inside a cell keeps its grid when it is no larger than
// kMaxInnerRows by kMaxInnerColumns; a deeper or larger one leaves its
// content, its cells set apart by kCellSeparator and its rows by line
// breaks), a row holds kMaxColumns columns (further cells start a new row),
// the spans of a table cover at most kMaxSpanArea slots beyond their own
// cells (further cells span one), a character keeps kMaxCluster units of
// marks, a word longer than kMaxWord units gets places to break (spaces of
// no width), directions are opened kMaxDirections deep (deeper ones are
// left out with their ends), and the letters of kMaxScripts scripts beyond
// those of Chinese, Japanese, Korean and Latin text are kept (each script
// has its fonts looked for and opened on the window's thread, tens of
// milliseconds each; the letters of further scripts are a mark, U+FFFD).
//
// A block is laid out whole, and its cost grows with its text, its runs of
// formatting, its line breaks, the glyphs of the colour emoji font in it
// (hundreds of times a letter's each: ColourGlyphs.h) and (as their square)
// its pictures: a block goes on in a new block, with no gap between the
// two, past kMaxBlockText units of text, kMaxBlockRuns runs, kMaxBlockLines
// line breaks or kMaxBlockColourGlyphs such glyphs; past kMaxPictures
// pictures, which no editor writes, further pictures are left out, kLeftOut
// in their place. A paragraph of up to kMaxBlockText characters (and fewer
// such glyphs) is one block.
//
// A table is laid out whole as well, each cell at least twice (at its
// widest and at its column's width), so it is one grid while it costs at
// most kMaxTableCost (its cells, and the slots of its grid that rows
// shorter than the widest fill, with their content; a row too wide for
// kMaxColumns as the rows of the grid it becomes): 200 rows of 8 short
// cells. The layout lays such a grid out whole again whenever it grows, so
// the grid itself comes in tables of at most kMaxGridTableCost, which the
// view joins into one grid: the same column widths, no gap and no head
// between them. Every table of a grid has every column of it (the first
// row of each gets empty cells for those its rows lack), and a cell that
// spans rows past the end of one table goes on in the next (an empty cell
// there spans the rows it has left), so that every value stays under its
// heading; a grid is cut, where it can, between rows no span crosses. A
// longer table goes on in further grids of the same columns, each starting
// with the table's head again: its first row and the rows the spans of that
// row reach, up to a few; a row that alone costs
// more (an announcement inside one cell) shows as its cells' content, a
// block or more a cell.
//
// The layout takes a document set whole in steps that grow to 200,000
// characters, and reads HTML at once; so the rebuilt HTML comes in pieces
// of about kPieceCost, with a mark between them (pieceMark()), for the view
// to feed one after another (ui/HtmlFeed.h). Each piece is whole HTML: the
// elements open at a mark end before it and start again after it. A piece
// ends between blocks, never inside a table (but between the tables a long
// one goes on in). A list cut between pieces starts again with kListAgain
// more indent, which tells the feed to join it to the list it goes on; the
// mark says when the first block of the piece goes on the list item open
// at the cut, and when the first table goes on the table before.
//
// The rebuilt HTML is at most kMaxRebuiltSize characters: past them the
// text says it goes on (kLeftOut), as it does past the read caps.
namespace HtmlRebuild {

// What is read of the HTML: at most this many characters (the largest
// answer taken) and tags (a '<' starts every tag, so the first kMaxTags of
// them end it); past them the text says it goes on (kLeftOut).
inline constexpr qsizetype kMaxHtmlSize = 2 * 1024 * 1024;
inline constexpr int kMaxTags = 64 * 1024;
// The mark where something is left out, or where the text goes on past
// what is read or sent.
inline constexpr char16_t kLeftOut = u'\u2026';
// The rebuilt HTML, at most, in UTF-16 units.
inline constexpr qsizetype kMaxRebuiltSize = 512 * 1024;
// Elements kept inside one another, tables inside one another, the rows
// and columns of a table inside a cell, and the columns of a row.
inline constexpr int kMaxNesting = 64;
inline constexpr int kMaxTableNesting = 2;
inline constexpr int kMaxInnerRows = 10;
inline constexpr int kMaxInnerColumns = 10;
inline constexpr int kMaxColumns = 32;
// What sets apart the cells of a table shown as its content.
inline constexpr QLatin1StringView kCellSeparator{" | "};
// The layout values the rebuilt HTML may hold: lengths in pixels (pictures
// are also no wider than the view), font sizes in pixels or points, and a
// cell spans at most kMaxSpan rows or columns. Far below the layout's
// overflow (about 33 million pixels) even summed over every element and
// line.
inline constexpr double kMaxLength = 1000;
inline constexpr double kMaxFontSize = 72;
inline constexpr int kMaxSpan = 16;
// The slots of a table's grid its spans cover beyond their own cells.
inline constexpr int kMaxSpanArea = 1024;
// Borders, cell spacing and padding of a table, in pixels.
inline constexpr int kMaxTableSpacing = 16;
// A word (a run of text without a place to break a line) and a character
// with its marks, in UTF-16 units.
inline constexpr int kMaxWord = 256;
inline constexpr int kMaxCluster = 32;
// A block: its text in UTF-16 units, its runs of formatting (elements that
// format text), its line breaks, its pictures and its glyphs of the colour
// emoji font.
inline constexpr qsizetype kMaxBlockText = 10000;
inline constexpr int kMaxBlockRuns = 1000;
inline constexpr int kMaxBlockLines = 500;
inline constexpr int kMaxPictures = 100;
inline constexpr int kMaxBlockColourGlyphs = 40;
// Embeddings, overrides and isolates of direction inside one another.
inline constexpr int kMaxDirections = 16;
// Scripts beyond the everyday ones whose letters are kept.
inline constexpr int kMaxScripts = 4;

// What the layout of a piece costs, in units of about the layout of one
// character of a paragraph (about half a microsecond on the window's thread
// of a busy machine): a block, a run of formatting, a line break, a
// picture, a cell with its block (or a slot of a table's grid that a short
// row fills), a slot a span covers, a glyph of the colour emoji font. What lies inside a table's cell is laid out more than
// once: costFactor() times, by the tables it lies in.
inline constexpr qint64 kCostBlock = 24;
inline constexpr qint64 kCostRun = 20;
inline constexpr qint64 kCostLine = 16;
inline constexpr qint64 kCostPicture = 30;
inline constexpr qint64 kCostCell = 20;
// A slot of a table wider than kPlainColumns costs kCostWideColumn more for
// each column past them: a wide grid is split into smaller tables.
inline constexpr int kPlainColumns = 8;
inline constexpr qint64 kCostWideColumn = 3;
inline constexpr qint64 kCostSpanSlot = 12;
// A glyph of the colour emoji font (ColourGlyphs.h): a scaled picture from
// a font of pictures, laid out in 100 to 700 microseconds.
inline constexpr qint64 kCostColourGlyph = 400;
inline constexpr qint64 costFactor(int tables)
{
    return tables <= 0 ? 1 : tables == 1 ? 2 : 6;
}
// A piece, about (a block or a table alone may cost more, to its bound),
// a grid, at most, and one of the tables it comes in (a few milliseconds of
// layout: the first, laid out with its columns still to find, costs twice
// the others).
inline constexpr qint64 kPieceCost = 8000;
inline constexpr qint64 kMaxTableCost = 100000;
inline constexpr qint64 kMaxGridTableCost = kPieceCost;

// The mark between pieces, a comment: with `item` when the first block of
// the piece goes on the list item open at the cut, with `rows` when the
// first table of the piece goes on the table before it in a further grid
// (its columns, and its first row again), with `grid` when it goes on the
// same grid (its columns, joined to it).
inline constexpr QLatin1StringView kPieceMarkStart{"<!--piece"};
inline constexpr QLatin1StringView kPieceMarkEnd{"-->"};
inline constexpr QLatin1StringView kPieceItem{" item"};
inline constexpr QLatin1StringView kPieceRows{" rows"};
inline constexpr QLatin1StringView kPieceGrid{" grid"};
enum class TableGoesOn { No, Rows, Grid };
inline QString pieceMark(bool item = false, TableGoesOn table = TableGoesOn::No)
{
    return kPieceMarkStart + (item ? kPieceItem : QLatin1StringView())
           + (table == TableGoesOn::Rows ? kPieceRows
              : table == TableGoesOn::Grid ? kPieceGrid
                                           : QLatin1StringView())
           + kPieceMarkEnd;
}
// A list started again after a cut has this much more indent than its own
// (-qt-list-indent, its depth among lists): the feed joins it to the list
// it goes on.
inline constexpr int kListAgain = 100;

// The allow-listed HTML rebuilt from `utf8Html` for a view with `width`
// pixels for its text (held to 1 .. kMaxLength).
QString rebuild(QByteArrayView utf8Html, int width);

} // namespace HtmlRebuild

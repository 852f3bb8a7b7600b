#pragma once

#include <QByteArrayView>
#include <QString>

// Server HTML read by an HTML5 parser (Gumbo), as a browser reads it, and
// rebuilt into the HTML the rich-text view of the app is given: the elements
// the descriptions need (paragraphs, breaks, bold, italic and underlined
// text, font colour and size, headings, lists, simple tables, pictures,
// links), each with the few attributes it needs, every number clamped to the
// view (a picture or table wider than the view is as wide as the view), an
// inline style of colour, font size, weight and alignment only, and all text
// escaped. Style sheets, scripts and what is not listed never reach the
// layout (the text inside an unlisted element does).
//
// Every word is kept. What the rich-text layout bears is bounded, not the
// text: elements are kept kMaxNesting deep and tables kMaxTableNesting deep
// (deeper ones leave their content, a table's cells set apart by blanks and
// its rows by line breaks), a row holds kMaxColumns columns (further cells
// start a new row), a character keeps kMaxCluster units of marks, a word
// longer than kMaxWord units gets places to break (spaces of no width), a
// block goes on in a new block after about kMaxBlockText units, directions
// are opened kMaxDirections deep (deeper ones are left out with their
// ends), and the letters of kMaxScripts scripts beyond those of Chinese,
// Japanese, Korean and Latin text are kept (each script has its fonts looked
// for and opened on the window's thread, tens of milliseconds each; the
// letters of further scripts are a mark, U+FFFD).
//
// The layout takes a document set whole in steps that grow to 200,000
// characters, and reads HTML at once; so the rebuilt HTML comes in pieces of
// about kPieceSize characters, with kPieceMark between them, for the view to
// feed one after another (ui/HtmlFeed.h). Each piece is whole HTML: the
// elements open at a mark end before it and start again after it. A piece
// ends only between blocks outside cells and list items.
namespace HtmlRebuild {

// What is read of the HTML: at most this many characters (the largest
// answer taken) and tags (a '<' starts every tag, so the first kMaxTags of
// them end it); past them the text says it goes on ("…").
inline constexpr qsizetype kMaxHtmlSize = 2 * 1024 * 1024;
inline constexpr int kMaxTags = 64 * 1024;
// Elements kept inside one another, tables inside one another, and the
// columns of a row. A table inside a table's cell would be laid out whole
// with the cell (pieces are cut only between rows), so a table in a table
// leaves only its content, and every table can be fed in steps.
inline constexpr int kMaxNesting = 64;
inline constexpr int kMaxTableNesting = 1;
inline constexpr int kMaxColumns = 32;
// The layout values the rebuilt HTML may hold: lengths in pixels (pictures
// are also no wider than the view), font sizes in pixels or points, and a
// cell spans at most kMaxSpan rows or columns. Far below the layout's
// overflow (about 33 million pixels) even summed over every element and
// line.
inline constexpr double kMaxLength = 1000;
inline constexpr double kMaxFontSize = 72;
inline constexpr int kMaxSpan = 16;
// Borders, cell spacing and padding of a table, in pixels.
inline constexpr int kMaxTableSpacing = 16;
// A word (a run of text without a place to break a line) and a character
// with its marks, in UTF-16 units; the text of a block, about.
inline constexpr int kMaxWord = 256;
inline constexpr int kMaxCluster = 32;
inline constexpr qsizetype kMaxBlockText = 2048;
// Embeddings, overrides and isolates of direction inside one another.
inline constexpr int kMaxDirections = 16;
// Scripts beyond the everyday ones whose letters are kept.
inline constexpr int kMaxScripts = 4;
// The rebuilt HTML of a piece, about, and the comment between pieces.
inline constexpr qsizetype kPieceSize = 2048;
inline constexpr QLatin1StringView kPieceMark{"<!--piece-->"};

// The allow-listed HTML rebuilt from `utf8Html` for a view with `width`
// pixels for its text (held to 1 .. kMaxLength).
QString rebuild(QByteArrayView utf8Html, int width);

} // namespace HtmlRebuild

#pragma once

#include "htmlhelper/HtmlRebuild.h"

#include <QStringView>

// The HTML helper's answer, checked before the window lays any of it out.
// The helper runs apart so that what a description costs never reaches the
// window; a broken or compromised helper could answer what costs it as much
// (tables 25 deep in 475 bytes, one paragraph of megabytes, a table's
// spacing of a hundred million pixels in 59 bytes). The layout reads far
// more than the rebuild writes (the last of two equal attributes, values
// unquoted, single-quoted or led by blanks, numbers of any size), so an
// answer is taken only in the rebuild's own form (htmlhelper/HtmlRebuild.h),
// which it then reads exactly as the layout will: at most
// HtmlRebuild::kMaxRebuiltSize characters; only the listed elements
// (htmlhelper/RebuiltElements.h), each ended inside the one it started in;
// in a start tag only the attributes its element keeps
// (htmlhelper/RebuiltAttributes.h), each once, in lower case and
// double-quoted, every value and style property within the rebuild's
// bounds; in text and values only the references the rebuild escapes with;
// elements kMaxNesting deep and tables kMaxTableNesting deep; whole pieces
// between marks; no block past the bounds of its text, runs, line breaks
// and pictures (with room for what the rebuild lets past them: a word, the
// elements a piece starts again); no table's spans past kMaxSpanArea; no
// table costing its layout more than kMostTableCost and no piece more than
// kMostPieceCost, counted as the layout lays them out (cells, the slots
// spans cover, the slots short rows leave, wide grids, by the rebuild's own
// costs). One pass over the characters, no parse. HtmlRenderer checks every
// answer: a helper whose answer fails is ended, as one that answers what is
// not UTF-8, and the description shows the notice.
namespace RebuiltHtml {

// The most a piece the rebuild writes costs: the piece, about, then the
// costliest table and what follows it to the next place to cut, with room
// for the rebuild's reckoning before it writes a table.
inline constexpr qint64 kMostPieceCost = HtmlRebuild::kPieceCost + 2 * HtmlRebuild::kMaxTableCost;
// The most a table the rebuild writes costs, laid out whole: a grid's first
// row alone may cost up to HtmlRebuild::kMaxTableCost (its further rows go
// to further tables of at most HtmlRebuild::kMaxGridTableCost), with room for
// what the rebuild leaves out of a table's reckoning (its rows' own blocks,
// the slots of a row too wide for kMaxColumns that goes on in further
// rows). A table of 3,000 short cells (375 rows of 8) in one piece costs
// more, and held the window for 141 ms.
inline constexpr qint64 kMostTableCost = HtmlRebuild::kMaxTableCost + HtmlRebuild::kMaxTableCost / 4;

bool isSound(QStringView html);

} // namespace RebuiltHtml

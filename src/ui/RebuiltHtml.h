#pragma once

#include "htmlhelper/HtmlRebuild.h"

#include <QStringView>

// The HTML helper's answer, checked before the window lays any of it out.
// The helper runs apart so that what a description costs never reaches the
// window; a broken or compromised helper could answer what costs it as much
// (tables 25 deep in 475 bytes, one paragraph of megabytes). So an answer
// is taken only as the rebuild (htmlhelper/HtmlRebuild.h) writes it: at
// most HtmlRebuild::kMaxRebuiltSize characters; only the listed elements,
// each ended inside the one it started in; elements kMaxNesting deep and
// tables kMaxTableNesting deep; whole pieces between marks; no block past
// the bounds of its text, runs, line breaks and pictures (with room for
// what the rebuild lets past them: a word, the elements a piece starts
// again); no table's spans past kMaxSpanArea; and no piece costing its
// layout more than kMostPieceCost, by the rebuild's own costs. One pass
// over the characters, no parse. HtmlRenderer checks every answer: a helper
// whose answer fails is ended, as one that answers what is not UTF-8, and
// the description shows the notice.
namespace RebuiltHtml {

// The most a piece the rebuild writes costs: the piece, about, then the
// costliest table and what follows it to the next place to cut, with room
// for the rebuild's reckoning before it writes a table.
inline constexpr qint64 kMostPieceCost = HtmlRebuild::kPieceCost + 2 * HtmlRebuild::kMaxTableCost;

bool isSound(QStringView html);

} // namespace RebuiltHtml

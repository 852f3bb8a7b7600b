/*
 * Holds document text and table structure within what the rich-text layout bears. TextBounds takes
 * text through bounded() in document order, carrying word, cluster, direction and script state
 * from one call to the next. It cuts its output into blocks at line-break places once isFull()
 * reports a bound reached, and records each cut as an End. Survey walks the parsed tree once in
 * its constructor, charging each node's cost, scaled by table nesting, to the innermost open
 * element. On leaving, a frame's cost joins its parent's, so a row's cost includes all it holds.
 * What it finds is kept in hashes keyed by node, which the accessors read afterwards.
 */
#include "htmlhelper/HtmlBounds.h"

#include "htmlhelper/ColourGlyphs.h"
#include "htmlhelper/HtmlAttributes.h"
#include "htmlhelper/HtmlParse.h"
#include "htmlhelper/HtmlRebuild.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstring>

namespace HtmlRebuild {
namespace {

// Scripts whose letters any description may hold at no cost: those of
// Chinese, Japanese, Korean and Latin text, and the signs all scripts share.
bool isEverydayScript(QChar::Script script)
{
    switch (script) {
    case QChar::Script_Unknown:
    case QChar::Script_Inherited:
    case QChar::Script_Common:
    case QChar::Script_Latin:
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Hangul:
        return true;
    default:
        return false;
    }
}

// The explicit directional formatting characters that open an embedding,
// override or isolate, and those that close one.
bool opensDirection(char32_t c)
{
    // U+202A to U+202E without U+202C are LRE, RLE, LRO and RLO; U+2066 to U+2068 are LRI, RLI and
    // FSI. U+202C (PDF) and U+2069 (PDI) close them.
    return (c >= 0x202A && c <= 0x202E && c != 0x202C) || (c >= 0x2066 && c <= 0x2068);
}

bool closesDirection(char32_t c)
{
    return c == 0x202C || c == 0x2069;
}

} // namespace

// The code point at `i` of `text` (a surrogate pair read as one), and its
// length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype *length)
{
    const QChar c = text.at(i);
    // A lone surrogate, or a high one at the end of the text, is returned as its own unit with
    // length 1.
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

bool extendsCluster(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        // Besides marks: the zero width joiner and both ranges of variation selectors.
        return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
    }
}

int colourGlyphsIn(const char *utf8)
{
    int glyphs = 0;
    for (const auto *at = reinterpret_cast<const unsigned char *>(utf8); *at;) {
        // The characters past ASCII, as UTF-8 writes them (the parser's
        // text is valid UTF-8).
        if (*at < 0xC0) {
            ++at;
            continue;
        }
        // The lead byte gives the continuation bytes: from 0xF0 three, from 0xE0 two, else one.
        // The mask keeps the lead's payload bits; for example, C3 A9 gives 0x03, then (0x03 << 6)
        // | 0x29 = U+00E9.
        const int more = *at >= 0xF0 ? 3 : *at >= 0xE0 ? 2 : 1;
        char32_t c = *at & (0x3F >> more);
        ++at;
        // Reading stops at any byte that is not a continuation, so the terminating zero ends a
        // short sequence and is never passed.
        for (int each = 0; each < more && (*at & 0xC0) == 0x80; ++each, ++at)
            c = (c << 6) | (*at & 0x3F);
        glyphs += ColourGlyphs::drawnInColour(c);
    }
    return glyphs;
}

qsizetype utf16Length(const char *utf8)
{
    // Example: "a€😀" is 1 + 3 + 4 bytes and gives 1 + 1 + 2 = 4.
    qsizetype length = 0;
    for (const char *at = utf8; *at; ++at) {
        const auto byte = quint8(*at);
        // A sequence's first byte; four bytes make a surrogate pair.
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

void TextBounds::newBlock()
{
    // Only per-block state is reset. m_scripts, m_marked, textRuns and textColourGlyphs carry
    // over, so the kMaxScripts limit holds across all the text.
    m_word = 0;
    m_cluster = 0;
    m_blockText = 0;
    m_directions = 0;
    m_leftOut = 0;
    m_afterBreak = true;
    m_afterWide = false;
    runs = 0;
    lines = 0;
    pictures = 0;
    picturesLeftOut = false;
    colourGlyphs = 0;
    m_script = QChar::Script_Unknown;
}

bool TextBounds::isFull() const
{
    // A bound met exactly already makes the block full; Survey's checks pass a block only when a
    // bound is exceeded.
    return m_blockText >= kMaxBlockText || runs >= kMaxBlockRuns || colourGlyphs >= kMaxBlockColourGlyphs;
}

QString TextBounds::bounded(QStringView text, QList<End> *ends)
{
    // U+200B gives a long word a place to break with no width; U+FFFD shows a letter of a script
    // past kMaxScripts.
    static constexpr char32_t kBreak = 0x200B;
    static constexpr char32_t kMark = 0xFFFD;
    QString out;
    out.reserve(text.size());
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    for (qsizetype i = 0; i < text.size();) {
        qsizetype length = 0;
        const char32_t c = codePointAt(text, i, &length);
        const QStringView unit = text.sliced(i, length);
        i += length;
        // A line may break before this character. Where a node starts,
        // the text before it is in another node: a break follows a blank
        // and comes between wide letters.
        const bool wide = c >= 0x2E80 && !extendsCluster(c);
        // For the first character nothing before it is in this text, so the previous call's last
        // character decides: a line may break after a blank or next to a wide letter (U+2E80 and
        // up, marks aside).
        bool breakBefore = m_afterBreak || wide || m_afterWide;
        // Past the first character, the finder's line-break rule replaces that guess.
        if (i - length > 0) {
            breaks.setPosition(i - length);
            breakBefore = breaks.isAtBoundary();
        }
        // A full block is cut only where a line may break, recording where the next block starts
        // in `out` and the totals up to it.
        if (breakBefore) {
            m_word = 0;
            if (isFull()) {
                ends->append({out.size(), textRuns, textColourGlyphs});
                newBlock();
            }
        }
        // Updated for every character, even those dropped below, so the next call's first break
        // follows the last character read.
        m_afterBreak = QChar::isSpace(c);
        m_afterWide = wide;
        // Marks add to the cluster's length and are dropped once it passes kMaxCluster or its base
        // became U+FFFD. Any other character starts a new cluster.
        if (extendsCluster(c)) {
            m_cluster += length;
            if (m_cluster > kMaxCluster || m_marked)
                continue;
        } else {
            m_cluster = length;
            m_marked = false;
        }
        // An opener past kMaxDirections is dropped and counted. A closer then drops the latest
        // dropped opener before it can close a kept one, so kept openers and closers stay paired.
        // A stray closer cannot take the depth below 0.
        if (opensDirection(c)) {
            if (m_directions >= kMaxDirections) {
                ++m_leftOut;
                continue;
            }
            ++m_directions;
        } else if (closesDirection(c)) {
            if (m_leftOut > 0) {
                --m_leftOut;
                continue;
            }
            m_directions = std::max(0, m_directions - 1);
        }
        // A word about to pass kMaxWord gets U+200B before this character. The break counts in
        // neither the word nor the block, and it may itself end a full block.
        if (m_word + length > kMaxWord) {
            out += QChar(kBreak);
            m_word = 0;
            if (isFull()) {
                ends->append({out.size(), textRuns, textColourGlyphs});
                newBlock();
            }
        }
        m_word += length;
        m_blockText += length;
        const QChar::Script script = QChar::script(c);
        // Each change of script, and each directional control, starts a
        // run of its own, as formatting does.
        if (opensDirection(c) || closesDirection(c)) {
            newRun();
        } else if (script > QChar::Script_Common) {
            if (m_script != QChar::Script_Unknown && script != m_script)
                newRun();
            m_script = script;
        }
        // Each new script beyond the everyday ones takes a place in m_scripts. Once kMaxScripts
        // are taken, letters of any further script become U+FFFD and count as no colour glyph,
        // though their length already went into the word and the block.
        if (!isEverydayScript(script) && !m_scripts.contains(script)) {
            if (m_scripts.size() >= kMaxScripts) {
                out += QChar(kMark);
                m_marked = true;
                continue;
            }
            m_scripts.append(script);
        }
        if (ColourGlyphs::drawnInColour(c)) {
            ++colourGlyphs;
            ++textColourGlyphs;
        }
        out += unit;
    }
    return out;
}

Survey::Survey(const GumboNode *root)
{
    // enter pushes a frame exactly when it returns true, and leave pops one; the last callback
    // always returns false.
    walk(
        root, [this](const GumboNode *node) { return enter(node); },
        [this](const GumboNode *node) { leave(node); }, [] { return false; });
}

qint64 Survey::factor() const
{
    // Nesting deeper than kMaxTableNesting costs as much as kMaxTableNesting.
    return costFactor(std::min(m_tables, kMaxTableNesting));
}

void Survey::spend(qint64 units)
{
    // leave adds a frame's cost to its parent, so each frame ends with the cost of all it holds.
    m_frames.last().cost += units * factor();
}

void Survey::newBlock()
{
    m_text = 0;
    m_runs = 0;
    m_lines = 0;
    m_colourGlyphs = 0;
    m_script = QChar::Script_Unknown;
}

int Survey::textRuns(const char *utf8)
{
    int runs = 0;
    for (const auto *at = reinterpret_cast<const unsigned char *>(utf8); *at;) {
        // The parser's text is UTF-8: a lead byte and its continuations.
        const int length = *at < 0x80 ? 1 : *at < 0xE0 ? 2 : *at < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? *at : *at & (0x3F >> (length - 1));
        int read = 1;
        for (; read < length && (at[read] & 0xC0) == 0x80; ++read)
            c = (c << 6) | (at[read] & 0x3F);
        at += read;
        // Counted as bounded counts runs, except that every directional control counts here, even
        // one bounded drops. m_script carries across the text nodes of one block.
        if (opensDirection(c) || closesDirection(c)) {
            ++runs;
            continue;
        }
        const QChar::Script script = QChar::script(c);
        if (script <= QChar::Script_Common)
            continue;
        if (m_script != QChar::Script_Unknown && script != m_script)
            ++runs;
        m_script = script;
    }
    return runs;
}

void Survey::passed()
{
    // The innermost open element that starts a block owns the passed block. With none open,
    // nothing is marked, but the counts still reset.
    for (auto frame = m_frames.crbegin(); frame != m_frames.crend(); ++frame) {
        if (startsBlock(frame->tag)) {
            m_seamed.insert(frame->node);
            break;
        }
    }
    newBlock();
}

bool Survey::enter(const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        m_frames.append({node, GUMBO_TAG_UNKNOWN});
        return true;
    case GUMBO_NODE_TEXT:
    case GUMBO_NODE_CDATA:
    case GUMBO_NODE_WHITESPACE: {
        const char *text = node->v.text.text;
        const qsizetype length = utf16Length(text);
        const int runs = textRuns(text);
        const int colour = colourGlyphsIn(text);
        // Example: 10 UTF-16 units with 2 script changes and 1 colour glyph spend 10 + 2 *
        // kCostRun + kCostColourGlyph, times the factor.
        spend(length + runs * kCostRun + colour * kCostColourGlyph);
        m_text += length;
        m_runs += runs;
        m_colourGlyphs += colour;
        // Checked after the whole node is counted; the new block restarts at zero rather than
        // carrying the excess.
        if (m_text > kMaxBlockText || m_runs > kMaxBlockRuns || m_colourGlyphs > kMaxBlockColourGlyphs)
            passed();
        // Only inside a <pre> do newlines count as lines.
        if (m_preformatted > 0) {
            const int lines = int(std::count(text, text + std::strlen(text), '\n'));
            spend(lines * kCostLine);
            m_lines += lines;
            if (m_lines > kMaxBlockLines)
                passed();
        }
        return false;
    }
    case GUMBO_NODE_COMMENT:
        return false;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        break;
    }
    // A node whose keepOf is Keep::Nothing gets no frame, and nothing under it is counted.
    if (keepOf(node) == Keep::Nothing)
        return false;
    const GumboElement &element = node->v.element;
    const GumboTag tag = element.tag_namespace == GUMBO_NAMESPACE_HTML ? writtenAs(element.tag) : GUMBO_TAG_UNKNOWN;
    if (tag == GUMBO_TAG_PRE)
        ++m_preformatted;
    // A block's cost goes to the parent frame before the element's own frame is pushed. A table's
    // cost uses the factor outside it, because m_tables rises only after.
    if (startsBlock(tag)) {
        // A cell's block is in its cost.
        if (!isCell(tag))
            spend(kCostBlock);
        newBlock();
    } else if (formatsText(tag)) {
        spend(kCostRun);
        if (++m_runs > kMaxBlockRuns)
            passed();
    } else if (tag == GUMBO_TAG_BR) {
        spend(kCostLine);
        if (++m_lines > kMaxBlockLines)
            passed();
    } else if (tag == GUMBO_TAG_IMG) {
        spend(kCostPicture);
    }
    if (tag == GUMBO_TAG_TABLE)
        ++m_tables;
    if (isCell(tag)) {
        const int columns = spanOf(element, "colspan");
        const int rows = spanOf(element, "rowspan");
        // A cell pays for each grid slot it covers beyond its own: colspan 2 and rowspan 3 cost
        // kCostCell + 5 * kCostSpanSlot.
        spend(kCostCell + (columns * rows - 1) * kCostSpanSlot);
        // The nearest open row takes the cell. A cell that would carry the row's current line past
        // kMaxColumns starts a new line, unless that line is empty, so a cell wider than
        // kMaxColumns still makes only one line.
        for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
            if (frame->tag == GUMBO_TAG_TR) {
                frame->columns += columns;
                frame->span = std::max(frame->span, rows);
                if (frame->lineColumns > 0 && frame->lineColumns + columns > kMaxColumns) {
                    ++frame->lines;
                    frame->lineColumns = 0;
                }
                frame->lineColumns += columns;
                break;
            }
        }
    }
    m_frames.append({node, tag});
    return true;
}

void Survey::leave(const GumboNode *node)
{
    // The bottom frame is never popped, so the parent used below always exists.
    if (m_frames.size() < 2)
        return;
    const Frame done = m_frames.takeLast();
    m_frames.last().cost += done.cost;
    if (done.tag == GUMBO_TAG_PRE)
        --m_preformatted;
    // Text after a block element starts a new block.
    if (startsBlock(done.tag))
        newBlock();
    if (done.tag == GUMBO_TAG_TR) {
        m_rowCost.insert(node, done.cost);
        m_rowColumns.insert(node, done.columns);
        // rowLines defaults to 1, so only rows that wrap are stored.
        if (done.lines > 1)
            m_rowLines.insert(node, done.lines);
        // The nearest enclosing table counts the row and keeps its widest row, capped at
        // kMaxColumns.
        for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
            if (frame->tag == GUMBO_TAG_TABLE) {
                ++frame->rows;
                frame->columns = std::min(kMaxColumns, std::max(frame->columns, done.columns));
                frame->rowList.append({node, done.cost, done.span});
                break;
            }
        }
    }
    if (done.tag == GUMBO_TAG_TABLE) {
        --m_tables;
        m_tableSize.insert(node, {done.rows, done.columns});
        // noteFreeRows needs the table's whole row list, so it runs only when the table closes.
        noteFreeRows(done.rowList);
    }
}

void Survey::noteFreeRows(const QList<Row> &rows)
{
    // The last row any span of the rows so far reaches, then from the end
    // the cost up to the next row it reaches to.
    QList<bool> free(rows.size());
    // A row is free when reach, the last row any earlier span covers, lies before it. Example:
    // spans 1, 3, 1, 1, 1 make rows 0, 1 and 4 free. Row 4 gets its own cost, row 1 the costs of
    // rows 1 to 3, and row 0 its own.
    qsizetype reach = -1;
    for (qsizetype at = 0; at < rows.size(); ++at) {
        free[at] = reach < at;
        reach = std::max(reach, at + rows.at(at).span - 1);
    }
    qint64 toNext = 0;
    for (qsizetype at = rows.size() - 1; at >= 0; --at) {
        toNext += rows.at(at).cost;
        if (free.at(at)) {
            m_freeRowCost.insert(rows.at(at).node, toNext);
            toNext = 0;
        }
    }
}

} // namespace HtmlRebuild

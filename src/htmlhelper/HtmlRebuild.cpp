#include "htmlhelper/HtmlRebuild.h"

#include "htmlhelper/HtmlAttributes.h"
#include "htmlhelper/HtmlBounds.h"
#include "htmlhelper/HtmlParse.h"
#include "htmlhelper/RebuiltElements.h"

#include <QList>
#include <QStringView>

#include <algorithm>
#include <utility>

using namespace Qt::StringLiterals;

// The rebuild itself: the tree walked into the elements kept, lists and
// tables kept whole as a reader reads them, and the HTML cut into pieces
// with their marks. What an element's attributes and style become is in
// HtmlAttributes, what the layout bears and costs in HtmlBounds, the parse
// in HtmlParse.
namespace HtmlRebuild {
namespace {

// HTML rebuilt from a parsed tree (see HtmlRebuild.h) within what the
// layout bears, cut into pieces by what their layout costs. `width` is what
// the view has for its text, in pixels.
class Rebuilt
{
public:
    Rebuilt(const Parsed &parsed, int width) : m_width(width), m_survey(parsed.root())
    {
        m_text.newBlock();
        walk(
            parsed.root(), [this](const GumboNode *node) { return enter(node); },
            [this](const GumboNode *node) { leave(node); }, [this] { return m_full; });
        // Past the size sent, the elements still open end here.
        for (auto open = m_open.crbegin(); open != m_open.crend(); ++open)
            close(*open);
        // What was not read or not sent is said to go on.
        if (parsed.cut() || m_full)
            m_html += kLeftOut;
    }

    const QString &html() const { return m_html; }

private:
    // The rebuilt HTML stops this far below kMaxRebuiltSize: room for the
    // most that comes between two looks at its size (a block's text, every
    // character escaped) and for the ends of what is open.
    static constexpr qsizetype kSizeReserve = 96 * 1024;
    // The longest head of a table that a table going on starts with again
    // (a table's head is short).
    static constexpr qsizetype kMaxHeadRow = 4096;
    // The most rows a table's head has (its first row and the rows the
    // spans of its first row reach).
    static constexpr int kMaxHeadRows = 4;

    // An element entered and not yet left.
    struct Open
    {
        explicit Open(GumboTag name, bool keep = false, QString styled = {}, QString attributed = {})
            : tag(name), kept(keep), style(std::move(styled)), attributes(std::move(attributed))
        {
        }

        GumboTag tag;
        // Kept: its start tag is its name, its style and its attributes.
        bool kept;
        QString style;
        QString attributes;
        // Its start tag is in the HTML (a kept table is not while a row of
        // it shows as its content).
        bool shown = false;
        // A list's depth among lists (its indent).
        int listDepth = 0;
        // A text block that goes on in new blocks.
        bool seamed = false;
        // A list item: where its content starts in the HTML, and whether
        // it went on after a cut.
        qsizetype contentAt = 0;
        bool continued = false;
        // A table shown as its content, a row of it or of a table too
        // costly for one of its rows, and the rows or cells so far.
        bool flatTable = false;
        bool flatRow = false;
        int parts = 0;
        // A list whose items have their numbers written: how, and the next.
        QLatin1StringView numbering;
        qint64 nextNumber = 1;
    };

    // A cell of the outermost table that spans rows below its own: where
    // it lies, what it says of itself, and the rows it covers from the row
    // under way on.
    struct Span
    {
        int column = 0;
        int columns = 1;
        int rows = 1;
        GumboTag tag = GUMBO_TAG_TD;
        // Its style and its attributes but its spans.
        QString style;
        QString attributes;
        // Started again in the table shown.
        bool carried = false;
    };

    // A kept table: the slots its spans cover; for the outermost table of
    // a piece, what its rows cost so far, its head, and the spans open over
    // the row under way.
    struct Table
    {
        // Not inside a shown table: its rows go on in further tables.
        bool outer = false;
        int spanArea = 0;
        int columns = 0;
        qint64 cost = 0;
        // What the table shown of the grid costs so far.
        qint64 gridTableCost = 0;
        int rows = 0;
        // The head: the first row and the rows its spans reach, while it is
        // read (from headFrom), and once whole.
        QString head;
        qint64 headCost = 0;
        qsizetype headFrom = -1;
        int headRows = 0;
        // The spans of earlier rows open over the row under way, and those
        // the row under way opens; the next column of the row under way.
        QList<Span> spans;
        QList<Span> opened;
        int column = 0;
        // The row under way is the first of a table shown: the spans open
        // over it start again in it, and it holds every column of the grid.
        bool firstInTable = false;
    };

    QString startTag(const Open &open, QStringView extraStyle = {}) const
    {
        QString tag = u'<' + QLatin1StringView(gumbo_normalized_tagname(open.tag));
        if (!open.style.isEmpty() || !extraStyle.isEmpty())
            tag += u" style=\""_s + open.style + extraStyle.toString() + u'"';
        return tag + open.attributes + u'>';
    }

    // A start tag as it first comes.
    QString firstStartTag(const Open &open) const
    {
        QString extra;
        if (open.listDepth > 0)
            extra = u"-qt-list-indent:%1;"_s.arg(open.listDepth);
        if (open.seamed)
            extra += u"margin-bottom:0px;"_s;
        return startTag(open, extra);
    }

    // A start tag again after a cut: a list with kListAgain more indent, a
    // text block with no gap before it.
    QString againStartTag(const Open &open) const
    {
        if (open.listDepth > 0)
            return startTag(open, u"-qt-list-indent:%1;"_s.arg(kListAgain + open.listDepth));
        if (isTextBlock(open.tag))
            return startTag(open, u"margin-top:0px;margin-bottom:0px;");
        return startTag(open);
    }

    void close(const Open &open)
    {
        if (open.kept && open.shown && !isVoid(open.tag))
            m_html += u"</"_s + QLatin1StringView(gumbo_normalized_tagname(open.tag)) + u'>';
    }

    // What the layout of `units` costs where the HTML is now.
    void spend(qint64 units) { m_pieceCost += units * costFactor(m_tables); }

    // True once the HTML has reached the size sent.
    bool full()
    {
        if (!m_full && m_html.size() > kMaxRebuiltSize - kSizeReserve)
            m_full = true;
        return m_full;
    }

    bool enter(const GumboNode *node)
    {
        if (full())
            return false;
        switch (node->type) {
        case GUMBO_NODE_DOCUMENT:
            return true;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
            addText(textOf(node->v.text.text));
            return false;
        case GUMBO_NODE_WHITESPACE:
            // Blanks between the rows and cells of a table show nowhere.
            if (!m_open.isEmpty() && (m_open.last().tag == GUMBO_TAG_TABLE || m_open.last().tag == GUMBO_TAG_TR))
                return false;
            addText(textOf(node->v.text.text));
            return false;
        case GUMBO_NODE_COMMENT:
            return false;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        }
        const Keep keep = keepOf(node);
        if (keep == Keep::Nothing)
            return false;
        const GumboElement &element = node->v.element;
        const GumboTag tag = writtenAs(element.tag);
        if (keep == Keep::Content) {
            m_open.append(Open(tag));
            return true;
        }
        if (m_flatTables > 0 && (tag == GUMBO_TAG_TABLE || tag == GUMBO_TAG_TR || isCell(tag)))
            return enterFlat(tag, *innermostFlat());
        if (tag == GUMBO_TAG_TABLE && !keepsGrid(node)) {
            Open open(tag);
            open.flatTable = true;
            ++m_flatTables;
            m_open.append(open);
            return true;
        }
        if (m_depth >= kMaxNesting) {
            // Too deep to keep: a block still ends a line.
            if (startsBlock(tag) || tag == GUMBO_TAG_BR)
                addLine();
            m_open.append(Open(tag));
            return true;
        }
        if (tag == GUMBO_TAG_TR && !m_tableStack.isEmpty() && m_tableStack.last().outer)
            return enterOuterRow(node);
        // A caption the outermost table holds past its first row, which no
        // row's cost holds: the table shown ends before it, and its further
        // rows go on in a further grid.
        if (tag == GUMBO_TAG_CAPTION && !m_tableStack.isEmpty() && m_tableStack.last().outer
            && m_tableStack.last().rows > 0)
            endOuterTableShown();
        if (isCell(tag) && !m_open.isEmpty() && m_open.last().flatRow)
            return enterFlatRowCell(tag);
        if (tag == GUMBO_TAG_BR) {
            addLine();
            return false;
        }
        if (tag == GUMBO_TAG_IMG && m_text.pictures >= kMaxPictures) {
            if (!m_text.picturesLeftOut)
                m_html += kLeftOut;
            m_text.picturesLeftOut = true;
            return false;
        }
        if (formatsText(tag) && m_text.runs >= kMaxBlockRuns)
            endBlock();
        if (startsBlock(tag)) {
            cutIfDue();
            m_text.newBlock();
            if (!isCell(tag))
                spend(kCostBlock);
        }
        Open open(tag, true, styleOf(impliedStyle(element.tag) + attribute(element, "style")));
        if (isCell(tag))
            open.attributes = startCell(element);
        else
            open.attributes = attributesOf(element, m_width);
        if (isList(tag)) {
            open.listDepth = listDepth() + 1;
            markItems(element, open);
        }
        if (tag == GUMBO_TAG_PRE) {
            open.style += u"white-space:pre-wrap;"_s;
            ++m_preformatted;
        }
        if (tag == GUMBO_TAG_TR)
            m_rowColumns.append(0);
        open.seamed = isTextBlock(tag) && m_survey.goesOnInNewBlocks(node);
        if (formatsText(tag)) {
            ++m_text.runs;
            spend(kCostRun);
        } else if (tag == GUMBO_TAG_IMG) {
            ++m_text.pictures;
            spend(kCostPicture);
        }
        ++m_depth;
        if (tag == GUMBO_TAG_TABLE) {
            Table table;
            table.columns = m_survey.tableSize(node).second;
            table.outer = m_tables == 0;
            m_tableStack.append(table);
            // The outermost table shows with its first row.
            if (m_tables == 0) {
                m_open.append(open);
                return true;
            }
            ++m_tables;
        }
        open.shown = true;
        m_html += firstStartTag(open);
        open.contentAt = m_html.size();
        m_open.append(open);
        if (tag == GUMBO_TAG_LI)
            writeItemNumber();
        return true;
    }

    // How a list marks its items: as the editor wrote (numbers, letters,
    // roman numbers, bullets), and, when it starts elsewhere than at 1
    // (which the layout cannot), with the numbers written in its items.
    void markItems(const GumboElement &element, Open &list)
    {
        const QLatin1StringView style = listStyleOf(element);
        const qint64 start = element.tag == GUMBO_TAG_OL ? numberOf(attribute(element, "start")) : -1;
        if (start >= 0 && start != 1 && style != QLatin1StringView("none")) {
            list.numbering = style.isNull() ? QLatin1StringView("decimal") : style;
            list.nextNumber = start;
            list.style += u"list-style-type:none;"_s;
        } else if (!style.isNull()) {
            list.style += u"list-style-type:"_s + style + u';';
        }
    }

    // The number of the list item just started, written in it when its list
    // has its numbers written.
    void writeItemNumber()
    {
        for (auto open = m_open.rbegin() + 1; open != m_open.rend(); ++open) {
            if (!open->kept || !isList(open->tag))
                continue;
            if (!open->numbering.isNull())
                addText(itemNumber(open->nextNumber++, open->numbering) + u' ');
            return;
        }
    }

    void leave(const GumboNode *node)
    {
        if (node->type == GUMBO_NODE_DOCUMENT || m_open.isEmpty())
            return;
        const Open open = m_open.takeLast();
        if (open.flatTable)
            --m_flatTables;
        if (open.flatRow && !m_tableStack.isEmpty() && m_tableStack.last().outer)
            endOuterRow(m_tableStack.last());
        if (open.flatTable || open.flatRow || !open.kept)
            return;
        --m_depth;
        if (open.tag == GUMBO_TAG_PRE) {
            --m_preformatted;
            // The line break that ends the text of a <pre> starts no line.
            if (m_html.endsWith(u"<br>"_s)) {
                m_html.chop(4);
                --m_text.lines;
            }
        }
        const bool outerRow = open.tag == GUMBO_TAG_TR && !m_tableStack.isEmpty() && m_tableStack.last().outer;
        if (outerRow && m_tableStack.last().firstInTable)
            fillFirstRow(m_tableStack.last());
        close(open);
        if (open.tag == GUMBO_TAG_TABLE) {
            if (open.shown)
                --m_tables;
            m_tableStack.removeLast();
        }
        if (open.tag == GUMBO_TAG_TR)
            m_rowColumns.removeLast();
        if (outerRow)
            endOuterRow(m_tableStack.last());
        if (startsBlock(open.tag))
            m_text.newBlock();
    }

    // The first row of a table shown ends: the spans open over it that it
    // did not start again yet start again here, and it gets cells for the
    // columns of the grid it lacks, so that the table has every column of
    // the grid whatever cells its rows have.
    void fillFirstRow(Table &table)
    {
        std::sort(table.spans.begin(), table.spans.end(),
                  [](const Span &one, const Span &other) { return one.column < other.column; });
        int end = table.column;
        for (Span &span : table.spans) {
            if (!span.carried)
                carryOn(table, span);
            end = std::max(end, span.column + span.columns);
        }
        for (const Span &span : std::as_const(table.opened))
            end = std::max(end, span.column + span.columns);
        for (; end < table.columns; ++end) {
            m_html += u"<td></td>"_s;
            spend(kCostCell);
        }
        table.firstInTable = false;
    }

    // A span open over a table's first row starts again in it, empty: the
    // merged cell goes on under the same heading, as far down as it went.
    void carryOn(Table &table, Span &span)
    {
        const QLatin1StringView name(gumbo_normalized_tagname(span.tag));
        m_html += u'<' + name + span.style;
        if (span.columns > 1)
            m_html += pair(QLatin1StringView("colspan"), QString::number(span.columns));
        if (span.rows > 1)
            m_html += pair(QLatin1StringView("rowspan"), QString::number(span.rows));
        m_html += span.attributes + u"></"_s + name + u'>';
        const qint64 cost = kCostCell + (span.columns * span.rows - 1) * kCostSpanSlot;
        spend(cost);
        table.cost += cost * costFactor(1);
        table.gridTableCost += cost * costFactor(1);
        span.carried = true;
    }

    // A row of the outermost table ends: the spans over it cover one row
    // less, those it opened cover the rows below it; a head still read ends
    // with the first row no span reaches past.
    void endOuterRow(Table &table)
    {
        for (Span &span : table.spans)
            --span.rows;
        table.spans.removeIf([](const Span &span) { return span.rows <= 0; });
        for (Span &span : table.opened) {
            --span.rows;
            if (span.rows > 0)
                table.spans.append(span);
        }
        table.opened.clear();
        table.column = 0;
        if (table.headFrom < 0)
            return;
        ++table.headRows;
        const QStringView head = QStringView(m_html).sliced(table.headFrom);
        if (head.size() > kMaxHeadRow || table.headRows > kMaxHeadRows
            || head.count(u"<tr"_s) != table.headRows) {
            // Too long for a head, or one holding tables.
            table.headFrom = -1;
            table.headCost = 0;
        } else if (table.spans.isEmpty()) {
            table.head = head.toString();
            table.headFrom = -1;
        }
    }

    // A table keeps its grid: no deeper than kMaxTableNesting, and inside a
    // cell no larger than kMaxInnerRows by kMaxInnerColumns.
    bool keepsGrid(const GumboNode *table) const
    {
        if (m_tables >= kMaxTableNesting)
            return false;
        if (m_tables == 0)
            return true;
        const auto [rows, columns] = m_survey.tableSize(table);
        return rows <= kMaxInnerRows && columns <= kMaxInnerColumns;
    }

    Open *innermostFlat()
    {
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
            if (open->flatTable)
                return &*open;
        }
        return nullptr;
    }

    // A table inside a table shown as its content: its rows on lines of
    // their own, its cells set apart.
    bool enterFlat(GumboTag tag, Open &flat)
    {
        Open open(tag);
        if (tag == GUMBO_TAG_TABLE) {
            open.flatTable = true;
            ++m_flatTables;
        } else if (tag == GUMBO_TAG_TR) {
            if (flat.parts++ > 0)
                addLine();
        } else {
            for (auto row = m_open.rbegin(); row != m_open.rend() && !row->flatTable; ++row) {
                if (row->tag == GUMBO_TAG_TR) {
                    if (row->parts++ > 0)
                        m_html += kCellSeparator;
                    break;
                }
            }
        }
        m_open.append(open);
        return true;
    }

    // The depth among lists of the innermost list open outside a table's
    // cell (a cell's lists start again from the first).
    int listDepth() const
    {
        for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
            if (open->kept && isCell(open->tag))
                return 0;
            if (open->listDepth > 0)
                return open->listDepth;
        }
        return 0;
    }

    // A row of the outermost table: in the table while the table costs at
    // most kMaxTableCost; a further row starts a further table with the
    // same columns and the first row again, a row that alone costs more
    // shows as its cells' content.
    bool enterOuterRow(const GumboNode *node)
    {
        Table &table = m_tableStack.last();
        Open *tableOpen = nullptr;
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
            if (open->tag == GUMBO_TAG_TABLE) {
                tableOpen = &*open;
                break;
            }
        }
        if (!tableOpen || !tableOpen->kept) {
            m_open.append(Open(GUMBO_TAG_TR));
            return true;
        }
        // The slots a row shorter than the widest leaves are filled with
        // cells; each slot of a wide grid costs more. A row too wide for
        // kMaxColumns becomes rows of the grid, each of the grid's width.
        const int lines = m_survey.rowLines(node);
        const qint64 cost = m_survey.rowCost(node)
                            + (std::max(0, lines * table.columns - m_survey.rowColumns(node)) * kCostCell
                               + qint64(lines) * table.columns * std::max(0, table.columns - kPlainColumns)
                                     * kCostWideColumn)
                                  * costFactor(1);
        if (cost + table.headCost > kMaxTableCost) {
            if (tableOpen->shown) {
                close(*tableOpen);
                tableOpen->shown = false;
                --m_tables;
            }
            Open row(GUMBO_TAG_TR);
            row.flatRow = true;
            m_open.append(row);
            return true;
        }
        const bool goesOn = table.rows > 0;
        // The grid goes on in a table of its own: past its bound, or, half
        // full, where no span is open and the rows up to the next such
        // place would pass it, so that a merged cell is seldom cut.
        const qint64 ahead = table.spans.isEmpty()
                                 ? std::max(cost, m_survey.costToNextFreeRow(node) + cost - m_survey.rowCost(node))
                                 : cost;
        const bool fullEnough = table.gridTableCost + cost > kMaxGridTableCost
                                || (table.gridTableCost >= kMaxGridTableCost / 2
                                    && table.gridTableCost + ahead > kMaxGridTableCost);
        const bool sameGrid = tableOpen->shown && goesOn && table.cost + cost <= kMaxTableCost && fullEnough;
        if (tableOpen->shown && goesOn && (sameGrid || table.cost + cost > kMaxTableCost)) {
            close(*tableOpen);
            tableOpen->shown = false;
            --m_tables;
        }
        if (!tableOpen->shown) {
            if (goesOn) {
                cut(sameGrid ? TableGoesOn::Grid : TableGoesOn::Rows);
                if (!sameGrid)
                    table.cost = 0;
                table.gridTableCost = 0;
                // A head cut apart is no head.
                if (table.headFrom >= 0) {
                    table.headFrom = -1;
                    table.headCost = 0;
                }
            }
            m_text.newBlock();
            spend(kCostBlock);
            m_html += firstStartTag(*tableOpen);
            tableOpen->shown = true;
            ++m_tables;
            if (goesOn && !sameGrid && !table.head.isEmpty()) {
                m_html += table.head;
                table.cost += table.headCost;
                table.gridTableCost += table.headCost;
                m_pieceCost += table.headCost;
            }
            // Its first row starts again the spans open over it, and holds
            // every column.
            table.firstInTable = true;
            for (Span &span : table.spans)
                span.carried = false;
        }
        table.cost += cost;
        table.gridTableCost += cost;
        if (table.rows++ == 0)
            table.headFrom = m_html.size();
        if (table.headFrom >= 0)
            table.headCost += cost;
        m_text.newBlock();
        spend(kCostBlock);
        Open row(GUMBO_TAG_TR, true, styleOf(attribute(node->v.element, "style")),
                 attributesOf(node->v.element, m_width));
        row.shown = true;
        ++m_depth;
        m_rowColumns.append(0);
        m_html += firstStartTag(row);
        m_open.append(row);
        return true;
    }

    // The outermost table's start tag is in the HTML: it ends here.
    void endOuterTableShown()
    {
        for (auto open = m_open.rbegin(); open != m_open.rend(); ++open) {
            if (open->tag != GUMBO_TAG_TABLE)
                continue;
            if (open->kept && open->shown) {
                close(*open);
                open->shown = false;
                --m_tables;
            }
            return;
        }
    }

    // A cell of a row shown as its content: a block or more of its own.
    bool enterFlatRowCell(GumboTag)
    {
        cutIfDue();
        m_text.newBlock();
        spend(kCostBlock);
        Open open(GUMBO_TAG_DIV, true);
        open.shown = true;
        ++m_depth;
        m_html += firstStartTag(open);
        m_open.append(open);
        return true;
    }

    void addText(const QString &text)
    {
        // The line breaks of the text of a <pre> are the layout's.
        if (m_preformatted > 0 && text.contains(u'\n')) {
            const QList<QStringView> lines = QStringView(text).split(u'\n');
            for (qsizetype at = 0; at < lines.size(); ++at) {
                if (at > 0)
                    addLine();
                addWords(lines.at(at));
            }
            return;
        }
        addWords(text);
    }

    void addWords(QStringView text)
    {
        QList<TextBounds::End> ends;
        qint64 runs = m_text.textRuns;
        qint64 colourGlyphs = m_text.textColourGlyphs;
        const QString bounded = m_text.bounded(text, &ends);
        qsizetype from = 0;
        for (const TextBounds::End &end : std::as_const(ends)) {
            if (full())
                return;
            m_html += escaped(bounded.sliced(from, end.at - from));
            spend(end.at - from + (end.runs - runs) * kCostRun + (end.colourGlyphs - colourGlyphs) * kCostColourGlyph);
            endBlock();
            from = end.at;
            runs = end.runs;
            colourGlyphs = end.colourGlyphs;
        }
        if (full())
            return;
        m_html += escaped(bounded.sliced(from));
        spend(bounded.size() - from + (m_text.textRuns - runs) * kCostRun
              + (m_text.textColourGlyphs - colourGlyphs) * kCostColourGlyph);
    }

    // A line break; past a block's bounds, the end of the block.
    void addLine()
    {
        if (m_text.isFull() || m_text.lines >= kMaxBlockLines) {
            endBlock();
            return;
        }
        m_html += u"<br>"_s;
        ++m_text.lines;
        spend(kCostLine);
    }

    // Ends the block here and goes on in a new one: between pieces when a
    // piece is due, else with an empty block element, which the layout
    // takes for the end of a block and nothing more.
    void endBlock()
    {
        if (!cutIfDue())
            m_html += u"<div></div>"_s;
        m_text.newBlock();
        spend(kCostBlock);
    }

    // Cuts the HTML into pieces here when the piece so far costs enough and
    // a cut may come here: outside tables, and not at the start of a list
    // item (its first block is its number's). True when cut.
    bool cutIfDue()
    {
        if (m_pieceCost < kPieceCost || m_tables > 0 || m_flatTables > 0)
            return false;
        for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
            if (open->kept && open->tag == GUMBO_TAG_LI) {
                if (!open->continued && m_html.size() == open->contentAt)
                    return false;
                break;
            }
        }
        cut();
        return true;
    }

    // Cuts the HTML into pieces here: the open elements end before the mark
    // and start again after it. The mark says whether the first block goes
    // on the list item open here, and whether the first table goes on the
    // table before (`rows`).
    void cut(TableGoesOn table = TableGoesOn::No)
    {
        bool item = false;
        for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
            if (!open->kept || !open->shown)
                continue;
            if (open->tag == GUMBO_TAG_LI) {
                item = true;
                break;
            }
            if (isList(open->tag))
                break;
        }
        for (auto open = m_open.crbegin(); open != m_open.crend(); ++open)
            close(*open);
        m_html += pieceMark(item, table);
        for (Open &open : m_open) {
            if (!open.kept || !open.shown)
                continue;
            m_html += againStartTag(open);
            open.contentAt = m_html.size();
            if (open.tag == GUMBO_TAG_LI)
                open.continued = true;
        }
        m_pieceCost = 0;
    }

    // A cell: it starts a new row when the row would pass kMaxColumns, and
    // its spans count against kMaxSpanArea. Its attributes.
    QString startCell(const GumboElement &element)
    {
        int columns = spanOf(element, "colspan");
        int rows = spanOf(element, "rowspan");
        Table *table = m_tableStack.isEmpty() ? nullptr : &m_tableStack.last();
        if (table) {
            if (table->spanArea + columns * rows - 1 > kMaxSpanArea)
                columns = rows = 1;
            table->spanArea += columns * rows - 1;
        }
        spend(kCostCell + (columns * rows - 1) * kCostSpanSlot);
        const bool outer = table && table->outer;
        if (!m_rowColumns.isEmpty()) {
            if (m_rowColumns.last() > 0 && m_rowColumns.last() + columns > kMaxColumns) {
                for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
                    if (open->kept && open->tag == GUMBO_TAG_TR) {
                        if (outer && table->firstInTable)
                            fillFirstRow(*table);
                        m_html += u"</tr>"_s + startTag(*open);
                        if (outer) {
                            // A row too wide, cut into rows, is no head.
                            table->headFrom = -1;
                            table->headCost = 0;
                            endOuterRow(*table);
                        }
                        break;
                    }
                }
                m_rowColumns.last() = 0;
            }
            m_rowColumns.last() += columns;
        }
        const QString kept = alignment(element) + background(element);
        if (outer) {
            skipSpannedColumns(*table);
            if (rows > 1) {
                const QString style = styleOf(attribute(element, "style"));
                table->opened.append({table->column, columns, rows, element.tag,
                                      style.isEmpty() ? QString() : u" style=\""_s + style + u'"', kept});
            }
            table->column += columns;
        }
        QString spans;
        if (columns > 1)
            spans += pair(QLatin1StringView("colspan"), QString::number(columns));
        if (rows > 1)
            spans += pair(QLatin1StringView("rowspan"), QString::number(rows));
        return spans + kept;
    }

    // Moves the row under way past the columns spans from above cover; in
    // the first row of a table shown, those spans start again there.
    void skipSpannedColumns(Table &table)
    {
        for (;;) {
            const auto span = std::find_if(table.spans.begin(), table.spans.end(), [&table](const Span &one) {
                return one.column <= table.column && table.column < one.column + one.columns;
            });
            if (span == table.spans.end())
                return;
            if (table.firstInTable && !span->carried)
                carryOn(table, *span);
            table.column = span->column + span->columns;
        }
    }

    const qint64 m_width;
    const Survey m_survey;
    QString m_html;
    QList<Open> m_open;
    // Kept elements inside one another, kept tables shown and tables shown
    // as their content, now.
    int m_depth = 0;
    int m_tables = 0;
    int m_flatTables = 0;
    QList<Table> m_tableStack;
    // The columns of each open row so far.
    QList<int> m_rowColumns;
    TextBounds m_text;
    // What the piece under way costs so far.
    qint64 m_pieceCost = 0;
    // The HTML reached the size sent.
    bool m_full = false;
    // Inside a <pre>: the text's line breaks are kept.
    int m_preformatted = 0;
};

} // namespace

QString rebuild(QByteArrayView utf8Html, int width)
{
    const Parsed parsed(QString::fromUtf8(utf8Html));
    return Rebuilt(parsed, std::clamp(width, 1, int(kMaxLength))).html();
}

} // namespace HtmlRebuild

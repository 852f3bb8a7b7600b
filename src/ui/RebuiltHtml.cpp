#include "ui/RebuiltHtml.h"

#include "htmlhelper/RebuiltAttributes.h"
#include "htmlhelper/RebuiltElements.h"

#include <QVarLengthArray>

#include <algorithm>
#include <span>

namespace RebuiltHtml {
namespace {

using namespace HtmlRebuild;

using namespace RebuiltElements;

using RebuiltAttributes::Value;

// The one character a reference the rebuild writes stands for (it escapes
// nothing else), or a null character.
QChar referenced(QStringView name)
{
    if (name == u"lt")
        return u'<';
    if (name == u"gt")
        return u'>';
    if (name == u"amp")
        return u'&';
    if (name == u"quot")
        return u'"';
    return {};
}

// The number `digits` writes, when they are digits only (no sign, no blank,
// no leading zero but a lone one) and it lies within low .. high.
bool numberWithin(QStringView digits, qint64 low, qint64 high, qint64 *read = nullptr)
{
    if (digits.isEmpty() || digits.size() > 10 || (digits.size() > 1 && digits.front() == u'0'))
        return false;
    qint64 number = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return false;
        number = number * 10 + (digit.unicode() - u'0');
    }
    if (read)
        *read = number;
    return number >= low && number <= high;
}

bool isWord(QStringView value, std::span<const QLatin1StringView> words)
{
    return std::any_of(words.begin(), words.end(), [value](QLatin1StringView word) { return value == word; });
}

bool isColour(QStringView value)
{
    if (value.size() != 7 || value.front() != u'#')
        return false;
    return std::all_of(value.begin() + 1, value.end(), [](QChar c) {
        return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
    });
}

// Text as an attribute holds it: at most `high` characters, a reference
// the rebuild writes counting as one (it escapes every '<' and '&'), no
// blank at either end.
bool isText(QStringView value, qint64 low, qint64 high)
{
    qint64 characters = 0;
    for (qsizetype at = 0; at < value.size(); ++at, ++characters) {
        if (value.at(at) == u'<')
            return false;
        if (value.at(at) != u'&')
            continue;
        const qsizetype end = value.indexOf(u';', at);
        if (end < 0 || referenced(value.sliced(at + 1, end - at - 1)).isNull())
            return false;
        at = end;
    }
    return characters >= low && characters <= high && !value.front().isSpace() && !value.back().isSpace();
}

template<typename Entry>
bool fits(const Entry &entry, QStringView value);

// An inline style as the rebuild writes it: "name:value;" for each
// property it keeps, each once, no blanks.
bool isStyle(QStringView style)
{
    QVarLengthArray<const RebuiltAttributes::Property *, 8> seen;
    while (!style.isEmpty()) {
        const qsizetype end = style.indexOf(u';');
        if (end < 0)
            return false;
        const QStringView declaration = style.first(end);
        style = style.sliced(end + 1);
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            return false;
        const RebuiltAttributes::Property *property = RebuiltAttributes::findProperty(declaration.first(colon));
        if (!property || seen.contains(property) || !fits(*property, declaration.sliced(colon + 1)))
            return false;
        seen.append(property);
    }
    return true;
}

// A value within what the table allows an attribute or a property.
template<typename Entry>
bool fits(const Entry &entry, QStringView value)
{
    switch (entry.value) {
    case Value::Number:
        return numberWithin(value, entry.low, entry.high);
    case Value::NumberOrShare:
        if (value.endsWith(u'%'))
            return numberWithin(value.chopped(1), 1, 100);
        return numberWithin(value, entry.low, entry.high);
    case Value::NumberAndUnit:
        for (const QLatin1StringView unit : entry.words) {
            if (value.endsWith(unit))
                return numberWithin(value.chopped(unit.size()), entry.low, entry.high);
        }
        return false;
    case Value::Word:
        return isWord(value, entry.words);
    case Value::WordOrNumber:
        return isWord(value, entry.words) || numberWithin(value, entry.low, entry.high);
    case Value::Colour:
        return isColour(value);
    case Value::Text:
        return !value.isEmpty() && isText(value, entry.low, entry.high);
    case Value::Style:
        return isStyle(value);
    }
    return false;
}

// A start tag's attributes as the rebuild writes them: each of those
// `element` keeps (RebuiltAttributes), once, ` name="value"`, in lower case,
// every value within its bounds. The spans of a cell are read.
bool attributesFit(QLatin1StringView element, QStringView attributes, int *columns, int *rows)
{
    QVarLengthArray<const RebuiltAttributes::Attribute *, 8> seen;
    while (!attributes.isEmpty()) {
        if (attributes.front() != u' ')
            return false;
        const qsizetype equals = attributes.indexOf(u"=\"");
        if (equals < 0)
            return false;
        const QStringView name = attributes.sliced(1, equals - 1);
        const qsizetype end = attributes.indexOf(u'"', equals + 2);
        if (end < 0)
            return false;
        const QStringView value = attributes.sliced(equals + 2, end - equals - 2);
        attributes = attributes.sliced(end + 1);
        // The names are in lower case in the table: any other is not in it.
        const RebuiltAttributes::Attribute *attribute = RebuiltAttributes::find(element, name);
        if (!attribute || seen.contains(attribute) || !fits(*attribute, value))
            return false;
        seen.append(attribute);
        qint64 span = 1;
        if (name == u"colspan" && numberWithin(value, 1, kMaxSpan, &span))
            *columns = int(span);
        else if (name == u"rowspan" && numberWithin(value, 1, kMaxSpan, &span))
            *rows = int(span);
    }
    return true;
}

// The runs of a block, at most: the rebuild ends a block at the first place
// to break a line once it has kMaxBlockRuns, and a piece starts again the
// elements open at its cut.
constexpr int kMostRuns = kMaxBlockRuns + kMaxWord + kMaxNesting;

// The counts of a table open in the answer.
struct OpenTable
{
    int rows = 0;
    int widest = 0;
    int row = 0;
    qint64 cells = 0;
    int spanArea = 0;
    // What its layout costs so far, as a whole (the outermost table).
    qint64 cost = 0;
};

class Check
{
public:
    bool run(QStringView html)
    {
        if (html.size() > kMaxRebuiltSize)
            return false;
        for (qsizetype at = 0; at < html.size();) {
            const QChar c = html.at(at);
            if (c == u'<') {
                const qsizetype end = html.indexOf(u'>', at);
                if (end < 0 || !tag(html.sliced(at, end + 1 - at)))
                    return false;
                at = end + 1;
                continue;
            }
            if (c == u'>')
                return false;
            // A reference (only those the rebuild escapes with) is one
            // character.
            if (c == u'&') {
                const qsizetype end = html.indexOf(u';', at);
                if (end < 0 || end - at > 5 || referenced(QStringView(html).sliced(at + 1, end - at - 1)).isNull())
                    return false;
                at = end + 1;
            } else {
                char32_t point = c.unicode();
                if (c.isHighSurrogate() && at + 1 < html.size() && html.at(at + 1).isLowSurrogate())
                    point = QChar::surrogateToUcs4(c, html.at(++at));
                ++at;
                if (!textRun(point))
                    return false;
            }
            if (++m_blockText > kMaxBlockText + 2 * kMaxWord)
                return false;
            if (!spend(1))
                return false;
        }
        return m_open.isEmpty();
    }

private:
    // The layout lays out a table whole, with everything inside it: the
    // outermost table open keeps the count of it.
    bool spend(qint64 units) { return charge(units * costFactor(int(m_tables.size()))); }

    bool charge(qint64 cost)
    {
        m_pieceCost += cost;
        if (!m_tables.isEmpty()) {
            m_tables.first().cost += cost;
            if (m_tables.first().cost > kMostTableCost)
                return false;
        }
        return m_pieceCost <= kMostPieceCost;
    }

    // A change of script or a directional control starts a run, as the
    // rebuild counts them.
    bool textRun(char32_t point)
    {
        const QChar::Script script = QChar::script(point);
        const bool direction = (point >= 0x202A && point <= 0x202E) || (point >= 0x2066 && point <= 0x2069);
        if (!direction && script <= QChar::Script_Common)
            return true;
        const bool changed = direction || (m_script != QChar::Script_Unknown && script != m_script);
        if (!direction)
            m_script = script;
        if (!changed)
            return true;
        return ++m_runs <= kMostRuns && spend(kCostRun);
    }

    void newBlock()
    {
        m_script = QChar::Script_Unknown;
        m_blockText = 0;
        m_runs = 0;
        m_lines = 0;
        m_pictures = 0;
    }

    bool tag(QStringView tag)
    {
        if (tag.startsWith(u"<!--")) {
            // Only the marks between pieces, each between whole pieces.
            const QStringView says = tag.sliced(kPieceMarkStart.size()).chopped(kPieceMarkEnd.size());
            if (!tag.startsWith(kPieceMarkStart) || !tag.endsWith(kPieceMarkEnd) || !m_open.isEmpty())
                return false;
            const QStringView table = says.startsWith(kPieceItem) ? says.sliced(kPieceItem.size()) : says;
            if (!table.isEmpty() && table != kPieceRows && table != kPieceGrid)
                return false;
            m_pieceCost = 0;
            newBlock();
            return true;
        }
        const bool closing = tag.startsWith(u"</");
        const QStringView rest = tag.sliced(closing ? 2 : 1).chopped(1);
        qsizetype length = 0;
        while (length < rest.size() && rest.at(length).isLetterOrNumber())
            ++length;
        const int element = indexOf(rest.first(length));
        if (element < 0)
            return false;
        const unsigned kind = kElements[element].kind;
        if (closing)
            return close(element, kind, length == rest.size());
        int columns = 1;
        int rows = 1;
        if (!attributesFit(kElements[element].name, rest.sliced(length), &columns, &rows))
            return false;
        if (kind & Void)
            return single(kind);
        if (m_open.size() >= kMaxNesting + 1)
            return false;
        m_open.append(element);
        if (kind & Run) {
            if (++m_runs > kMostRuns)
                return false;
            return spend(kCostRun);
        }
        if (kind & Cell)
            return cell(columns, rows);
        if (kind & Block)
            newBlock();
        if (kind & Table) {
            if (m_tables.size() >= kMaxTableNesting)
                return false;
            m_tables.append(OpenTable());
        }
        if ((kind & Row) && !m_tables.isEmpty()) {
            OpenTable &table = m_tables.last();
            ++table.rows;
            table.row = 0;
        }
        return spend(kCostBlock);
    }

    bool single(unsigned kind)
    {
        if (kind & Line) {
            if (++m_lines > kMaxBlockLines + 1)
                return false;
            return spend(kCostLine);
        }
        if (kind & Picture) {
            if (++m_pictures > kMaxPictures)
                return false;
            return spend(kCostPicture);
        }
        newBlock();
        return spend(kCostBlock);
    }

    bool cell(int columns, int rows)
    {
        newBlock();
        if (!m_tables.isEmpty()) {
            OpenTable &table = m_tables.last();
            table.spanArea += columns * rows - 1;
            if (table.spanArea > kMaxSpanArea)
                return false;
            table.row += columns;
            table.widest = std::max(table.widest, table.row);
            table.cells += columns;
        }
        return spend(kCostCell + (columns * rows - 1) * kCostSpanSlot);
    }

    bool close(int element, unsigned kind, bool bare)
    {
        if (!bare || m_open.isEmpty() || m_open.last() != element)
            return false;
        m_open.removeLast();
        if (kind & Block)
            newBlock();
        if ((kind & Table) && !m_tables.isEmpty()) {
            // The slots of the grid that rows shorter than the widest fill,
            // each laid out as a cell; in the outermost table each slot
            // of a grid wider than kPlainColumns costs more for each column
            // past them, as the rebuild reckons it.
            const OpenTable &table = m_tables.last();
            qint64 filled = std::max<qint64>(0, qint64(table.rows) * table.widest - table.cells) * kCostCell;
            if (m_tables.size() == 1)
                filled += qint64(table.rows) * table.widest * std::max(0, table.widest - kPlainColumns)
                         * kCostWideColumn;
            const bool fits = charge(filled * costFactor(1));
            m_tables.removeLast();
            return fits;
        }
        return true;
    }

    QVarLengthArray<int, 64> m_open;
    QVarLengthArray<OpenTable, 2> m_tables;
    qint64 m_pieceCost = 0;
    QChar::Script m_script = QChar::Script_Unknown;
    qsizetype m_blockText = 0;
    int m_runs = 0;
    int m_lines = 0;
    int m_pictures = 0;
};

} // namespace

bool isSound(QStringView html)
{
    return Check().run(html);
}

} // namespace RebuiltHtml

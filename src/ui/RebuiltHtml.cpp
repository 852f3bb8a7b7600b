#include "ui/RebuiltHtml.h"

#include "htmlhelper/RebuiltElements.h"

#include <QVarLengthArray>

#include <algorithm>

namespace RebuiltHtml {
namespace {

using namespace HtmlRebuild;

using namespace RebuiltElements;

// A span an attribute of `tag` gives (1 when none).
int spanIn(QStringView tag, QLatin1StringView name)
{
    const qsizetype at = tag.indexOf(name);
    if (at < 0)
        return 1;
    int span = 0;
    for (qsizetype digit = at + name.size(); digit < tag.size() && tag.at(digit).isDigit() && span <= kMaxSpan;
         ++digit)
        span = span * 10 + tag.at(digit).digitValue();
    return std::max(span, 1);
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
            // A character reference is one character.
            if (c == u'&') {
                const qsizetype end = html.indexOf(u';', at);
                if (end < 0 || end - at > 12)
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
    bool spend(qint64 units)
    {
        m_pieceCost += units * costFactor(int(m_tables.size()));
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
            return cell(rest);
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

    bool cell(QStringView tag)
    {
        newBlock();
        const int columns = spanIn(tag, QLatin1StringView("colspan=\""));
        const int rows = spanIn(tag, QLatin1StringView("rowspan=\""));
        if (columns > kMaxSpan || rows > kMaxSpan)
            return false;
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
            // The slots of the grid that rows shorter than the widest fill.
            const OpenTable table = m_tables.last();
            m_tables.removeLast();
            return spend(std::max<qint64>(0, qint64(table.rows) * table.widest - table.cells) * kCostCell);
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

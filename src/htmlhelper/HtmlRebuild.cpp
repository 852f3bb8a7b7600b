#include "htmlhelper/HtmlRebuild.h"

#include "htmlhelper/RebuiltElements.h"

#include <QColor>
#include <QList>
#include <QStringView>
#include <QHash>
#include <QSet>
#include <QTextBoundaryFinder>

#include <gumbo.h>

#include <algorithm>
#include <array>
#include <utility>

using namespace Qt::StringLiterals;

namespace HtmlRebuild {
namespace {

// ---------------------------------------------------------------- parsing

// A parse of at most the first kMaxHtmlSize characters and kMaxTags tags of
// some HTML, with the parser's own tree; `cut` when the HTML went on.
class Parsed
{
public:
    explicit Parsed(const QString &html)
    {
        QStringView read(html);
        if (read.size() > kMaxHtmlSize) {
            read = read.first(kMaxHtmlSize);
            // Never half a surrogate pair.
            if (read.back().isHighSurrogate())
                read.chop(1);
            m_cut = true;
        }
        // Every tag starts with a '<', so the text before the one past
        // kMaxTags holds at most kMaxTags tags (and as many elements, and
        // elements inside one another, give or take those implied by them).
        qsizetype from = 0;
        for (int tags = 0; from >= 0; ++tags) {
            from = read.indexOf(u'<', from);
            if (from < 0)
                break;
            if (tags == kMaxTags) {
                read = read.first(from);
                m_cut = true;
                break;
            }
            ++from;
        }
        m_source = read.toUtf8();
        m_options = kGumboDefaultOptions;
        // No list of the faults of the HTML: it is never looked at.
        m_options.max_errors = 0;
        m_output = gumbo_parse_with_options(&m_options, m_source.constData(), size_t(m_source.size()));
    }

    ~Parsed() { gumbo_destroy_output(&m_options, m_output); }

    Parsed(const Parsed &) = delete;
    Parsed &operator=(const Parsed &) = delete;

    const GumboNode *root() const { return m_output->root; }
    bool cut() const { return m_cut; }

private:
    QByteArray m_source;
    GumboOptions m_options;
    GumboOutput *m_output = nullptr;
    bool m_cut = false;
};

QString textOf(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

const GumboVector *childrenOf(const GumboNode *node)
{
    switch (node->type) {
    case GUMBO_NODE_DOCUMENT:
        return &node->v.document.children;
    case GUMBO_NODE_ELEMENT:
    case GUMBO_NODE_TEMPLATE:
        return &node->v.element.children;
    default:
        return nullptr;
    }
}

// Elements whose content is never shown, whatever their namespace.
bool isHidden(const GumboNode *node)
{
    if (node->type == GUMBO_NODE_TEMPLATE)
        return true;
    if (node->type != GUMBO_NODE_ELEMENT)
        return false;
    switch (node->v.element.tag) {
    case GUMBO_TAG_HEAD:
    case GUMBO_TAG_TITLE:
    case GUMBO_TAG_SCRIPT:
    case GUMBO_TAG_STYLE:
    case GUMBO_TAG_TEMPLATE:
    case GUMBO_TAG_NOSCRIPT:
    case GUMBO_TAG_NOEMBED:
    case GUMBO_TAG_NOFRAMES:
    case GUMBO_TAG_IFRAME:
        return true;
    default:
        return false;
    }
}

// A walk over a parsed tree in document order without recursion: enter()
// is called on each node, and leave() on each entered element after its
// children; a node enter() returns false for is left with its children
// unvisited (and not left). Stops when `done` says so.
template<typename Enter, typename Leave, typename Done>
void walk(const GumboNode *root, Enter enter, Leave leave, Done done)
{
    struct Level
    {
        const GumboNode *node;
        unsigned int next;
    };
    QList<Level> levels;
    if (!enter(root))
        return;
    levels.append({root, 0});
    while (!levels.isEmpty() && !done()) {
        Level &level = levels.last();
        const GumboVector *children = childrenOf(level.node);
        if (!children || level.next >= children->length) {
            const GumboNode *node = level.node;
            levels.removeLast();
            leave(node);
            continue;
        }
        const auto *child = static_cast<const GumboNode *>(children->data[level.next++]);
        if (enter(child) && childrenOf(child))
            levels.append({child, 0});
    }
}

// ---------------------------------------------------------------- rebuilding

// A number as an attribute gives it, read as a browser reads it: the first
// digits after blanks and a plus sign, however many, held at a billion; -1
// when there are none. `percent` is set when a '%' follows them.
qint64 numberOf(QStringView value, bool *percent = nullptr)
{
    value = value.trimmed();
    if (value.startsWith(u'+'))
        value = value.sliced(1);
    qint64 number = -1;
    qsizetype at = 0;
    for (; at < value.size() && value.at(at) >= u'0' && value.at(at) <= u'9'; ++at)
        number = std::min<qint64>(std::max<qint64>(number, 0) * 10 + (value.at(at).unicode() - u'0'), 1000000000);
    // Decimals are read, not kept.
    while (at < value.size() && (value.at(at) == u'.' || (value.at(at) >= u'0' && value.at(at) <= u'9')))
        ++at;
    if (percent)
        *percent = at < value.size() && value.at(at) == u'%';
    return number;
}

// A colour as "#rrggbb", or null when `value` names none.
QString colourOf(QStringView value)
{
    value = value.trimmed();
    if (value.isEmpty() || value.size() > 32)
        return {};
    const QColor colour = QColor::fromString(value);
    if (!colour.isValid())
        return {};
    return colour.name(QColor::HexRgb);
}

// An alignment of text, or null.
QLatin1StringView alignmentOf(QStringView value)
{
    value = value.trimmed();
    for (const QLatin1StringView one : {QLatin1StringView("left"), QLatin1StringView("right"),
                                        QLatin1StringView("center"), QLatin1StringView("justify")}) {
        if (value.compare(one, Qt::CaseInsensitive) == 0)
            return one;
    }
    return {};
}

// The inline style an element keeps of `style`: colour, font size (in
// pixels or points, within kMaxFontSize), weight and
// alignment, each rebuilt from the value read (the last one given wins);
// nothing else.
QString styleOf(QStringView style)
{
    QString colour;
    QString size;
    QString weight;
    QLatin1StringView align;
    for (const QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView property = declaration.first(colon).trimmed();
        const QStringView value = declaration.sliced(colon + 1).trimmed();
        if (property.compare(u"color", Qt::CaseInsensitive) == 0) {
            if (const QString read = colourOf(value); !read.isNull())
                colour = read;
        } else if (property.compare(u"font-size", Qt::CaseInsensitive) == 0) {
            const bool points = value.endsWith(u"pt", Qt::CaseInsensitive);
            if (!points && !value.endsWith(u"px", Qt::CaseInsensitive))
                continue;
            bool ok = false;
            const double read = value.chopped(2).trimmed().toDouble(&ok);
            if (ok && read > 0)
                size = QString::number(qRound(std::clamp(read, 1.0, kMaxFontSize)))
                       + (points ? u"pt"_s : u"px"_s);
        } else if (property.compare(u"font-weight", Qt::CaseInsensitive) == 0) {
            if (value.compare(u"bold", Qt::CaseInsensitive) == 0 || value.compare(u"bolder", Qt::CaseInsensitive) == 0)
                weight = QStringLiteral("bold");
            else if (value.compare(u"normal", Qt::CaseInsensitive) == 0
                     || value.compare(u"lighter", Qt::CaseInsensitive) == 0)
                weight = QStringLiteral("normal");
            else if (const qint64 read = numberOf(value); read >= 1 && read <= 1000)
                weight = QString::number(std::clamp<qint64>((read + 50) / 100 * 100, 100, 900));
        } else if (property.compare(u"text-align", Qt::CaseInsensitive) == 0) {
            if (const QLatin1StringView read = alignmentOf(value); !read.isNull())
                align = read;
        }
    }
    QString rebuilt;
    if (!colour.isNull())
        rebuilt += u"color:"_s + colour + u';';
    if (!size.isNull())
        rebuilt += u"font-size:"_s + size + u';';
    if (!weight.isNull())
        rebuilt += u"font-weight:"_s + weight + u';';
    if (!align.isNull())
        rebuilt += u"text-align:"_s + align + u';';
    return rebuilt;
}

// What becomes of an element of the HTML: kept (with the attributes that
// suit it), left out with its content kept, or left out whole.
enum class Keep { Element, Content, Nothing };

// What an element is to the layout (RebuiltElements::Kind), or 0 for one
// the rebuild does not keep.
unsigned kindOf(GumboTag tag)
{
    static const std::array<unsigned, GUMBO_TAG_LAST> kinds = [] {
        std::array<unsigned, GUMBO_TAG_LAST> read{};
        for (int each = 0; each < GUMBO_TAG_LAST; ++each) {
            if (each != GUMBO_TAG_UNKNOWN)
                read[each] = RebuiltElements::kindOf(QLatin1StringView(gumbo_normalized_tagname(GumboTag(each))));
        }
        return read;
    }();
    return tag >= 0 && tag < GUMBO_TAG_LAST ? kinds[tag] : 0;
}

Keep keepOf(const GumboNode *node)
{
    if (isHidden(node))
        return Keep::Nothing;
    if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return Keep::Content;
    return kindOf(node->v.element.tag) != 0 ? Keep::Element : Keep::Content;
}

bool isVoid(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Void;
}

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

// ---------------------------------------------------------------- text within the layout's bounds

// The code point at `i` of `text` (a surrogate pair read as one), and its
// length in UTF-16 units.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype *length)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(c, text.at(i + 1));
    }
    *length = 1;
    return c.unicode();
}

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
    return (c >= 0x202A && c <= 0x202E && c != 0x202C) || (c >= 0x2066 && c <= 0x2068);
}

bool closesDirection(char32_t c)
{
    return c == 0x202C || c == 0x2069;
}

// A character that belongs to the character before it: a mark, a joiner,
// a variation selector.
bool extendsCluster(char32_t c)
{
    switch (QChar::category(c)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
    }
}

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
    void newBlock()
    {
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
        m_script = QChar::Script_Unknown;
    }

    qsizetype blockText() const { return m_blockText; }
    // The block has all the text or runs it may hold.
    bool isFull() const { return m_blockText >= kMaxBlockText || runs >= kMaxBlockRuns; }

    // The block's runs so far (of formatting, of a script, of a direction),
    // its line breaks and pictures, whether a picture of it was left out;
    // and the runs of text of all blocks so far.
    int runs = 0;
    qint64 textRuns = 0;
    int lines = 0;
    int pictures = 0;
    bool picturesLeftOut = false;

    // A place in bounded text where a block that holds all it may ends, and
    // the runs of text of all blocks up to it.
    struct End
    {
        qsizetype at;
        qint64 runs;
    };

    // `text` within the bounds; `ends` gets the places in it where a block
    // that holds all it may ends.
    QString bounded(QStringView text, QList<End> *ends)
    {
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
            bool breakBefore = m_afterBreak || wide || m_afterWide;
            if (i - length > 0) {
                breaks.setPosition(i - length);
                breakBefore = breaks.isAtBoundary();
            }
            if (breakBefore) {
                m_word = 0;
                if (isFull()) {
                    ends->append({out.size(), textRuns});
                    newBlock();
                }
            }
            m_afterBreak = QChar::isSpace(c);
            m_afterWide = wide;
            if (extendsCluster(c)) {
                m_cluster += length;
                if (m_cluster > kMaxCluster || m_marked)
                    continue;
            } else {
                m_cluster = length;
                m_marked = false;
            }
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
            if (m_word + length > kMaxWord) {
                out += QChar(kBreak);
                m_word = 0;
                if (isFull()) {
                    ends->append({out.size(), textRuns});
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
            if (!isEverydayScript(script) && !m_scripts.contains(script)) {
                if (m_scripts.size() >= kMaxScripts) {
                    out += QChar(kMark);
                    m_marked = true;
                    continue;
                }
                m_scripts.append(script);
            }
            out += unit;
        }
        return out;
    }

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

// ---------------------------------------------------------------- rebuilding

// Elements that start a block of their own.
bool startsBlock(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Block;
}

// Elements that format the text inside them: each starts a run of its own.
bool formatsText(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Run;
}

// Blocks of text with margins of their own: one that goes on in a new block
// keeps no gap between the two.
bool isTextBlock(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::TextBlock;
}

bool isCell(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Cell;
}

bool isList(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::List;
}

QString attribute(const GumboElement &element, const char *name)
{
    const GumboAttribute *found = gumbo_get_attribute(&element.attributes, name);
    return found ? textOf(found->value) : QString();
}

// The length in UTF-16 units of UTF-8 text.
qsizetype utf16Length(const char *utf8)
{
    qsizetype length = 0;
    for (const char *at = utf8; *at; ++at) {
        const auto byte = quint8(*at);
        // A sequence's first byte; four bytes make a surrogate pair.
        if ((byte & 0xC0) != 0x80)
            length += byte >= 0xF0 ? 2 : 1;
    }
    return length;
}

// A cell's spans as kept: each within 1 .. kMaxSpan.
int spanOf(const GumboElement &element, const char *name)
{
    return int(std::clamp<qint64>(numberOf(attribute(element, name)), 1, kMaxSpan));
}

// What the layout of a document will cost, read before it is rebuilt: the
// cost of each table row as its table's content, the columns of each row
// and the rows and columns of each table, and the block elements one of
// whose blocks passes a block's bounds (it goes on in a new block). Read as
// the rebuild reads the tree, near enough: what the rebuild leaves out
// counts here too, so a cost is never less than the rebuild's.
class Survey
{
public:
    explicit Survey(const GumboNode *root)
    {
        walk(
            root, [this](const GumboNode *node) { return enter(node); },
            [this](const GumboNode *node) { leave(node); }, [] { return false; });
    }

    qint64 rowCost(const GumboNode *row) const { return m_rowCost.value(row); }
    int rowColumns(const GumboNode *row) const { return m_rowColumns.value(row); }
    // Rows and columns (at most kMaxColumns).
    std::pair<int, int> tableSize(const GumboNode *table) const { return m_tableSize.value(table); }
    bool goesOnInNewBlocks(const GumboNode *block) const { return m_seamed.contains(block); }

private:
    struct Frame
    {
        const GumboNode *node;
        GumboTag tag;
        qint64 cost = 0;
        // A row's columns so far; a table's rows and widest row.
        int columns = 0;
        int rows = 0;
    };

    qint64 factor() const { return costFactor(std::min(m_tables, kMaxTableNesting)); }

    void spend(qint64 units) { m_frames.last().cost += units * factor(); }

    // The block under way ends; the innermost open block element owns the
    // next one.
    void newBlock()
    {
        m_text = 0;
        m_runs = 0;
        m_lines = 0;
    }

    // The block under way passed a bound: its element goes on in a new
    // block.
    void passed()
    {
        for (auto frame = m_frames.crbegin(); frame != m_frames.crend(); ++frame) {
            if (startsBlock(frame->tag)) {
                m_seamed.insert(frame->node);
                break;
            }
        }
        newBlock();
    }

    bool enter(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_DOCUMENT:
            m_frames.append({node, GUMBO_TAG_UNKNOWN});
            return true;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE: {
            const qsizetype length = utf16Length(node->v.text.text);
            spend(length);
            m_text += length;
            if (m_text > kMaxBlockText)
                passed();
            return false;
        }
        case GUMBO_NODE_COMMENT:
            return false;
        case GUMBO_NODE_ELEMENT:
        case GUMBO_NODE_TEMPLATE:
            break;
        }
        if (keepOf(node) == Keep::Nothing)
            return false;
        const GumboElement &element = node->v.element;
        const GumboTag tag = element.tag_namespace == GUMBO_NAMESPACE_HTML ? element.tag : GUMBO_TAG_UNKNOWN;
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
            spend(kCostCell + (columns * spanOf(element, "rowspan") - 1) * kCostSpanSlot);
            for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
                if (frame->tag == GUMBO_TAG_TR) {
                    frame->columns += columns;
                    break;
                }
            }
        }
        m_frames.append({node, tag});
        return true;
    }

    void leave(const GumboNode *node)
    {
        if (m_frames.size() < 2)
            return;
        const Frame done = m_frames.takeLast();
        m_frames.last().cost += done.cost;
        if (startsBlock(done.tag))
            newBlock();
        if (done.tag == GUMBO_TAG_TR) {
            m_rowCost.insert(node, done.cost);
            m_rowColumns.insert(node, done.columns);
            for (auto frame = m_frames.rbegin(); frame != m_frames.rend(); ++frame) {
                if (frame->tag == GUMBO_TAG_TABLE) {
                    ++frame->rows;
                    frame->columns = std::min(kMaxColumns, std::max(frame->columns, done.columns));
                    break;
                }
            }
        }
        if (done.tag == GUMBO_TAG_TABLE) {
            --m_tables;
            m_tableSize.insert(node, {done.rows, done.columns});
        }
    }

    QList<Frame> m_frames;
    int m_tables = 0;
    qsizetype m_text = 0;
    int m_runs = 0;
    int m_lines = 0;
    QHash<const GumboNode *, qint64> m_rowCost;
    QHash<const GumboNode *, int> m_rowColumns;
    QHash<const GumboNode *, std::pair<int, int>> m_tableSize;
    QSet<const GumboNode *> m_seamed;
};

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
    // The longest first row of a table that a table going on starts with
    // again (a table's head is short).
    static constexpr qsizetype kMaxHeadRow = 4096;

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
    };

    // A kept table: the slots its spans cover; for the outermost table of
    // a piece, what its rows cost so far and its first row.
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
        QString headRow;
        qint64 headCost = 0;
        qsizetype headFrom = -1;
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
        const GumboTag tag = element.tag;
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
        Open open(tag, true, styleOf(attribute(element, "style")));
        if (isCell(tag))
            open.attributes = startCell(element);
        else
            open.attributes = attributesOf(element);
        if (isList(tag))
            open.listDepth = listDepth() + 1;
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
        return true;
    }

    void leave(const GumboNode *node)
    {
        if (node->type == GUMBO_NODE_DOCUMENT || m_open.isEmpty())
            return;
        const Open open = m_open.takeLast();
        if (open.flatTable)
            --m_flatTables;
        if (open.flatTable || open.flatRow || !open.kept)
            return;
        --m_depth;
        close(open);
        if (open.tag == GUMBO_TAG_TABLE) {
            if (open.shown)
                --m_tables;
            m_tableStack.removeLast();
        }
        if (open.tag == GUMBO_TAG_TR) {
            m_rowColumns.removeLast();
            // The first row of the outermost table, for the tables it goes
            // on in: a head is one short row (not one too wide, cut into
            // rows).
            if (!m_tableStack.isEmpty() && m_tableStack.last().outer && m_tableStack.last().headFrom >= 0) {
                Table &table = m_tableStack.last();
                const QStringView head = QStringView(m_html).sliced(table.headFrom);
                if (head.size() <= kMaxHeadRow && head.count(u"<tr"_s) == 1)
                    table.headRow = head.toString();
                table.headFrom = -1;
            }
        }
        if (startsBlock(open.tag))
            m_text.newBlock();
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
        // cells; each slot of a wide grid costs more.
        const qint64 cost = m_survey.rowCost(node)
                            + (std::max(0, table.columns - m_survey.rowColumns(node)) * kCostCell
                               + table.columns * std::max(0, table.columns - kPlainColumns) * kCostWideColumn)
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
        // The grid goes on in a table of its own.
        const bool sameGrid = tableOpen->shown && goesOn && table.cost + cost <= kMaxTableCost
                              && table.gridTableCost + cost > kMaxGridTableCost;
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
            }
            m_text.newBlock();
            spend(kCostBlock);
            m_html += firstStartTag(*tableOpen);
            tableOpen->shown = true;
            ++m_tables;
            if (goesOn && !sameGrid && !table.headRow.isEmpty()) {
                m_html += table.headRow;
                table.cost += table.headCost;
                table.gridTableCost += table.headCost;
                m_pieceCost += table.headCost;
            }
        }
        table.cost += cost;
        table.gridTableCost += cost;
        if (table.rows++ == 0) {
            table.headFrom = m_html.size();
            table.headCost = cost;
        }
        m_text.newBlock();
        spend(kCostBlock);
        Open row(GUMBO_TAG_TR, true, styleOf(attribute(node->v.element, "style")), attributesOf(node->v.element));
        row.shown = true;
        ++m_depth;
        m_rowColumns.append(0);
        m_html += firstStartTag(row);
        m_open.append(row);
        return true;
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
        QList<TextBounds::End> ends;
        qint64 runs = m_text.textRuns;
        const QString bounded = m_text.bounded(text, &ends);
        qsizetype from = 0;
        for (const TextBounds::End &end : std::as_const(ends)) {
            if (full())
                return;
            m_html += escaped(bounded.sliced(from, end.at - from));
            spend(end.at - from + (end.runs - runs) * kCostRun);
            endBlock();
            from = end.at;
            runs = end.runs;
        }
        if (full())
            return;
        m_html += escaped(bounded.sliced(from));
        spend(bounded.size() - from + (m_text.textRuns - runs) * kCostRun);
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
        if (!m_rowColumns.isEmpty()) {
            if (m_rowColumns.last() > 0 && m_rowColumns.last() + columns > kMaxColumns) {
                for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
                    if (open->kept && open->tag == GUMBO_TAG_TR) {
                        m_html += u"</tr>"_s + startTag(*open);
                        break;
                    }
                }
                m_rowColumns.last() = 0;
            }
            m_rowColumns.last() += columns;
        }
        QString kept;
        if (columns > 1)
            kept += pair(QLatin1StringView("colspan"), QString::number(columns));
        if (rows > 1)
            kept += pair(QLatin1StringView("rowspan"), QString::number(rows));
        return kept + alignment(element) + background(element);
    }

    static QString pair(QLatin1StringView name, const QString &value)
    {
        return u' ' + name + u"=\""_s + escaped(value) + u'"';
    }

    // A number of `name` within [low, high], or nothing.
    static QString clamped(const GumboElement &element, const char *name, qint64 low, qint64 high)
    {
        const qint64 value = numberOf(attribute(element, name));
        if (value < 0)
            return {};
        return pair(QLatin1StringView(name), QString::number(std::clamp(value, low, high)));
    }

    // The attributes an element keeps besides its style.
    QString attributesOf(const GumboElement &element) const
    {
        QString kept;
        switch (element.tag) {
        case GUMBO_TAG_P:
        case GUMBO_TAG_DIV:
        case GUMBO_TAG_H1:
        case GUMBO_TAG_H2:
        case GUMBO_TAG_H3:
        case GUMBO_TAG_H4:
        case GUMBO_TAG_H5:
        case GUMBO_TAG_H6:
            kept += alignment(element);
            break;
        case GUMBO_TAG_FONT:
            if (const QString colour = colourOf(attribute(element, "color")); !colour.isNull())
                kept += pair(QLatin1StringView("color"), colour);
            kept += fontSize(element);
            break;
        case GUMBO_TAG_A:
            kept += address(element, "href");
            break;
        case GUMBO_TAG_IMG:
            kept += address(element, "src") + pictureSize(element);
            break;
        case GUMBO_TAG_TABLE:
            kept += clamped(element, "border", 0, kMaxTableSpacing)
                    + clamped(element, "cellspacing", 0, kMaxTableSpacing)
                    + clamped(element, "cellpadding", 0, kMaxTableSpacing) + tableWidth(element)
                    + background(element);
            break;
        default:
            break;
        }
        return kept;
    }

    static QString alignment(const GumboElement &element)
    {
        const QLatin1StringView align = alignmentOf(attribute(element, "align"));
        return align.isNull() ? QString() : pair(QLatin1StringView("align"), align);
    }

    static QString background(const GumboElement &element)
    {
        const QString colour = colourOf(attribute(element, "bgcolor"));
        return colour.isNull() ? QString() : pair(QLatin1StringView("bgcolor"), colour);
    }

    // An address as written (a tap opens only a web address, see
    // HtmlTextView::openLink; a picture is never read), if of a sane length.
    static QString address(const GumboElement &element, const char *name)
    {
        const QString value = attribute(element, name).trimmed();
        if (value.isEmpty() || value.size() > 2048)
            return {};
        return pair(QLatin1StringView(name), value);
    }

    // Sizes of a font relative to the normal one: 1 to 7, or a step up or
    // down from it.
    static QString fontSize(const GumboElement &element)
    {
        const QString value = attribute(element, "size").trimmed();
        const qint64 size = numberOf(value.startsWith(u'-') ? value.sliced(1) : value);
        if (size < 0)
            return {};
        QString rebuilt;
        if (value.startsWith(u'+'))
            rebuilt = u'+' + QString::number(std::min<qint64>(size, 4));
        else if (value.startsWith(u'-'))
            rebuilt = u'-' + QString::number(std::min<qint64>(size, 2));
        else
            rebuilt = QString::number(std::clamp<qint64>(size, 1, 7));
        return pair(QLatin1StringView("size"), rebuilt);
    }

    // A picture no wider than the view, its height scaled with its width.
    QString pictureSize(const GumboElement &element) const
    {
        bool widthPercent = false;
        bool heightPercent = false;
        qint64 width = numberOf(attribute(element, "width"), &widthPercent);
        qint64 height = numberOf(attribute(element, "height"), &heightPercent);
        if (widthPercent)
            width = width < 0 ? -1 : m_width * std::min<qint64>(width, 100) / 100;
        if (heightPercent)
            height = -1;
        if (width > m_width) {
            if (height > 0)
                height = std::max<qint64>(1, height * m_width / width);
            width = m_width;
        }
        const qint64 highest = qint64(kMaxLength);
        if (height > highest) {
            if (width > 0)
                width = std::max<qint64>(1, width * highest / height);
            height = highest;
        }
        QString rebuilt;
        if (width >= 0)
            rebuilt += pair(QLatin1StringView("width"), QString::number(width));
        if (height >= 0)
            rebuilt += pair(QLatin1StringView("height"), QString::number(height));
        return rebuilt;
    }

    // A table no wider than the view: a width in pixels past it is the
    // whole width, one in percent is at most all of it.
    QString tableWidth(const GumboElement &element) const
    {
        bool percent = false;
        const qint64 width = numberOf(attribute(element, "width"), &percent);
        if (width <= 0)
            return {};
        if (percent || width > m_width)
            return pair(QLatin1StringView("width"), QString::number(percent ? std::min<qint64>(width, 100) : 100) + u'%');
        return pair(QLatin1StringView("width"), QString::number(width));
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
};

} // namespace

QString rebuild(QByteArrayView utf8Html, int width)
{
    const Parsed parsed(QString::fromUtf8(utf8Html));
    return Rebuilt(parsed, std::clamp(width, 1, int(kMaxLength))).html();
}

} // namespace HtmlRebuild

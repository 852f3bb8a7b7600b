#include "htmlhelper/HtmlRebuild.h"

#include <QColor>
#include <QList>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <gumbo.h>

#include <algorithm>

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

Keep keepOf(const GumboNode *node)
{
    if (isHidden(node))
        return Keep::Nothing;
    if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return Keep::Content;
    switch (node->v.element.tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_SPAN:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_B:
    case GUMBO_TAG_STRONG:
    case GUMBO_TAG_I:
    case GUMBO_TAG_EM:
    case GUMBO_TAG_U:
    case GUMBO_TAG_S:
    case GUMBO_TAG_STRIKE:
    case GUMBO_TAG_SUB:
    case GUMBO_TAG_SUP:
    case GUMBO_TAG_SMALL:
    case GUMBO_TAG_BIG:
    case GUMBO_TAG_FONT:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_IMG:
    case GUMBO_TAG_A:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_BLOCKQUOTE:
        return Keep::Element;
    default:
        return Keep::Content;
    }
}

bool isVoid(GumboTag tag)
{
    return tag == GUMBO_TAG_BR || tag == GUMBO_TAG_IMG || tag == GUMBO_TAG_HR;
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
// also tells where a block grown past kMaxBlockText may end.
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
    }

    qsizetype blockText() const { return m_blockText; }

    // `text` within the bounds; `ends` gets the places in it where a block
    // past kMaxBlockText may end.
    QString bounded(QStringView text, QList<qsizetype> *ends)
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
                if (m_blockText >= kMaxBlockText) {
                    ends->append(out.size());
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
                if (m_blockText >= kMaxBlockText) {
                    ends->append(out.size());
                    newBlock();
                }
            }
            m_word += length;
            m_blockText += length;
            const QChar::Script script = QChar::script(c);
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
    QList<QChar::Script> m_scripts;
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
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TD:
    case GUMBO_TAG_TH:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_CENTER:
    case GUMBO_TAG_BLOCKQUOTE:
        return true;
    default:
        return false;
    }
}

// Elements whose content cannot be cut into pieces: the pieces after it
// would make a new cell, row or list item.
bool holdsPieces(GumboTag tag)
{
    return tag != GUMBO_TAG_TD && tag != GUMBO_TAG_TH && tag != GUMBO_TAG_TR && tag != GUMBO_TAG_LI;
}

// HTML rebuilt from a parsed tree (see HtmlRebuild.h) within what the
// layout bears: elements deeper than kMaxNesting and tables deeper than
// kMaxTableNesting leave only their content (a deep table's cells set apart
// by blanks and rows by line breaks), a row has at most kMaxColumns columns
// (the cells past them start a new row), the text is bounded by TextBounds,
// and kPieceMark cuts the HTML into pieces of about kPieceSize characters,
// each whole HTML, between blocks. `width` is what the view has for its
// text, in pixels.
class Rebuilt
{
public:
    Rebuilt(const Parsed &parsed, int width) : m_width(width)
    {
        m_text.newBlock();
        walk(
            parsed.root(), [this](const GumboNode *node) { return enter(node); },
            [this](const GumboNode *node) { leave(node); }, [] { return false; });
        // What was not read is said to go on.
        if (parsed.cut())
            m_html += u'…';
    }

    const QString &html() const { return m_html; }

private:
    // An element entered and not yet left.
    struct Open
    {
        GumboTag tag = GUMBO_TAG_UNKNOWN;
        // Kept, with this start tag.
        bool kept = false;
        QString start;
        // A table too deep, shown as its content.
        bool flatTable = false;
    };

    bool enter(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_DOCUMENT:
            return true;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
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
            m_open.append(Open{tag, false, {}, false});
            return true;
        }
        if (tag == GUMBO_TAG_TABLE && (m_tables >= kMaxTableNesting || m_flatTables > 0)) {
            ++m_flatTables;
            m_open.append(Open{tag, false, {}, true});
            return true;
        }
        if (m_flatTables > 0 && (tag == GUMBO_TAG_TR || tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH)) {
            m_html += tag == GUMBO_TAG_TR ? u"<br>"_s : u" "_s;
            m_open.append(Open{tag, false, {}, false});
            return true;
        }
        if (m_depth >= kMaxNesting) {
            // Too deep to keep: a block still ends a line.
            if (startsBlock(tag) || tag == GUMBO_TAG_BR)
                m_html += u"<br>"_s;
            m_open.append(Open{tag, false, {}, false});
            return true;
        }
        if (tag == GUMBO_TAG_BR && m_text.blockText() >= kMaxBlockText) {
            endBlock();
            return false;
        }
        if (startsBlock(tag)) {
            cutIfDue();
            m_text.newBlock();
        }
        if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH)
            startCell(element);
        if (tag == GUMBO_TAG_TR)
            m_rowColumns.append(0);
        ++m_depth;
        if (tag == GUMBO_TAG_TABLE)
            ++m_tables;
        const QString start = u'<' + QLatin1StringView(gumbo_normalized_tagname(tag)) + attributesOf(element) + u'>';
        m_html += start;
        m_open.append(Open{tag, true, start});
        return true;
    }

    void leave(const GumboNode *node)
    {
        if (node->type == GUMBO_NODE_DOCUMENT || m_open.isEmpty())
            return;
        const Open open = m_open.takeLast();
        if (open.flatTable) {
            --m_flatTables;
            return;
        }
        if (!open.kept)
            return;
        --m_depth;
        if (open.tag == GUMBO_TAG_TABLE)
            --m_tables;
        if (open.tag == GUMBO_TAG_TR)
            m_rowColumns.removeLast();
        if (!isVoid(open.tag))
            m_html += u"</"_s + QLatin1StringView(gumbo_normalized_tagname(open.tag)) + u'>';
        if (startsBlock(open.tag))
            m_text.newBlock();
    }

    void addText(const QString &text)
    {
        QList<qsizetype> ends;
        const QString bounded = m_text.bounded(text, &ends);
        qsizetype from = 0;
        for (const qsizetype end : std::as_const(ends)) {
            m_html += escaped(bounded.sliced(from, end - from));
            endBlock();
            from = end;
        }
        m_html += escaped(bounded.sliced(from));
    }

    // Ends the block here and goes on in a new one: between pieces when a
    // piece is due, else with an empty block element, which the layout
    // takes for the end of a block and nothing more.
    void endBlock()
    {
        if (!cutIfDue())
            m_html += u"<div></div>"_s;
        m_text.newBlock();
    }

    // Cuts the HTML into pieces here when the piece so far is long enough
    // and no cell, row or list item is open: the open elements end before
    // the mark and start again after it. True when cut.
    bool cutIfDue()
    {
        if (m_html.size() - m_pieceStart < kPieceSize)
            return false;
        for (const Open &open : std::as_const(m_open)) {
            if (open.kept && !holdsPieces(open.tag))
                return false;
            if (open.flatTable)
                return false;
        }
        for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
            if (open->kept && !isVoid(open->tag))
                m_html += u"</"_s + QLatin1StringView(gumbo_normalized_tagname(open->tag)) + u'>';
        }
        m_html += kPieceMark;
        m_pieceStart = m_html.size();
        for (const Open &open : std::as_const(m_open)) {
            if (open.kept)
                m_html += open.start;
        }
        return true;
    }

    // A cell that would take the row past kMaxColumns starts a new row.
    void startCell(const GumboElement &element)
    {
        if (m_rowColumns.isEmpty())
            return;
        const qint64 span = std::clamp<qint64>(numberOf(attribute(element, "colspan")), 1, kMaxSpan);
        if (m_rowColumns.last() > 0 && m_rowColumns.last() + span > kMaxColumns) {
            for (auto open = m_open.crbegin(); open != m_open.crend(); ++open) {
                if (open->kept && open->tag == GUMBO_TAG_TR) {
                    m_html += u"</tr>"_s + open->start;
                    break;
                }
            }
            m_rowColumns.last() = 0;
        }
        m_rowColumns.last() += int(span);
    }

    static QString attribute(const GumboElement &element, const char *name)
    {
        const GumboAttribute *found = gumbo_get_attribute(&element.attributes, name);
        return found ? textOf(found->value) : QString();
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

    QString attributesOf(const GumboElement &element) const
    {
        QString kept;
        if (const QString style = styleOf(attribute(element, "style")); !style.isEmpty())
            kept += pair(QLatin1StringView("style"), style);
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
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            kept += clamped(element, "colspan", 1, kMaxSpan)
                    + clamped(element, "rowspan", 1, kMaxSpan) + alignment(element)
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
    QString m_html;
    QList<Open> m_open;
    // Kept elements inside one another, kept tables and tables shown as
    // their content, now.
    int m_depth = 0;
    int m_tables = 0;
    int m_flatTables = 0;
    // The columns of each open row so far.
    QList<int> m_rowColumns;
    TextBounds m_text;
    // Where the piece under way starts in m_html.
    qsizetype m_pieceStart = 0;
};

} // namespace

QString rebuild(QByteArrayView utf8Html, int width)
{
    const Parsed parsed(QString::fromUtf8(utf8Html));
    return Rebuilt(parsed, std::clamp(width, 1, int(kMaxLength))).html();
}

} // namespace HtmlRebuild

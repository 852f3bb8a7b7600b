#include "ui/HtmlTextView.h"

#include "net/URLHelp.h"
#include "platform/UrlOpener.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QStringView>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <gumbo.h>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

// What the layout costs, in units of about one Latin letter of a plain
// paragraph (measured with Qt 6.4 in this view on a desktop core: a paragraph
// of 64,000 such letters takes 25 to 40 ms to lay out whole, as the machine
// is busy; other text, pictures and tables take far more per letter).
//
// A letter of the wide scripts and signs (Chinese, Japanese, Korean, full
// width forms, emoji) costs two, one of a script whose words are found with
// a dictionary (Thai, Lao, Khmer, Myanmar) seven, and a mark or other part of
// a character beyond its first three more. A run of one script and
// direction is shaped on its own: a letter of another script or direction
// than the one before it (a Latin letter after a Cyrillic one, a Hebrew one
// after a Latin one) costs ten more, and ten more again for each 32 letters
// of the word it breaks up (a word is shaped again for every line it is
// tried on); each stretch of one format and each tab cost ten too. A
// paragraph costs ten besides its letters, fifty as an item of a list (its
// number or bullet is laid out on its own), and a picture two hundred and
// fifty. Every place of a table's grid (rows times columns, spans included)
// costs sixteen, and everything inside a table costs three times as much,
// twice that again for each table further in (a table's cells are laid out
// more than once to find its column widths). A picture or table floating
// beside the text costs eight for every float up to it (each is placed
// clear of all those before it, and every line clear of them all). Each font
// the text asks for (family, size, weight, style) costs five hundred: it is
// looked up and opened once per document.
constexpr qint64 kRunCost = 10;
constexpr qint64 kDictionaryCost = 6;
constexpr qint64 kWideCost = 2;
constexpr qint64 kMarkCost = 3;
constexpr qint64 kGridCost = 16;
constexpr qint64 kFontCost = 500;
constexpr qint64 kBlockCost = 10;
constexpr qint64 kListItemCost = 50;
constexpr qint64 kPictureCost = 250;
constexpr qint64 kFloatCost = 8;

// What one unit inside `tables` tables costs.
qint64 tableWeight(int tables)
{
    return tables <= 0 ? 1 : qint64(3) << std::min(tables - 1, 20);
}

// ---------------------------------------------------------------- parsing

// A parse of at most the first kMaxHtmlSize characters and kMaxTags tags of
// some HTML, with the parser's own tree; `cut` when the HTML went on.
class Parsed
{
public:
    explicit Parsed(const QString &html)
    {
        QStringView read(html);
        if (read.size() > HtmlTextView::kMaxHtmlSize) {
            read = read.first(HtmlTextView::kMaxHtmlSize);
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
            if (tags == HtmlTextView::kMaxTags) {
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

// Elements that end a line of the text content.
bool endsLine(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_P:
    case GUMBO_TAG_DIV:
    case GUMBO_TAG_BR:
    case GUMBO_TAG_LI:
    case GUMBO_TAG_TR:
    case GUMBO_TAG_TABLE:
    case GUMBO_TAG_UL:
    case GUMBO_TAG_OL:
    case GUMBO_TAG_DL:
    case GUMBO_TAG_DT:
    case GUMBO_TAG_DD:
    case GUMBO_TAG_H1:
    case GUMBO_TAG_H2:
    case GUMBO_TAG_H3:
    case GUMBO_TAG_H4:
    case GUMBO_TAG_H5:
    case GUMBO_TAG_H6:
    case GUMBO_TAG_HR:
    case GUMBO_TAG_PRE:
    case GUMBO_TAG_BLOCKQUOTE:
    case GUMBO_TAG_CENTER:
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

// The text content of a parsed tree, as a browser would show it without
// its layout: blanks run together, block elements end lines, cells are set
// apart; at most HtmlTextView::kMaxPlainText characters (and "…" after
// them, or when the HTML was cut), gathered in one pass.
QString textContent(const Parsed &parsed)
{
    QString text;
    bool space = false;
    const auto lineBreak = [&text, &space] {
        space = false;
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
    };
    const auto full = [&text] { return text.size() > HtmlTextView::kMaxPlainText; };
    const auto enter = [&](const GumboNode *node) {
        if (isHidden(node) || node->type == GUMBO_NODE_COMMENT)
            return false;
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_CDATA || node->type == GUMBO_NODE_WHITESPACE) {
            const QString part = textOf(node->v.text.text);
            for (const QChar c : part) {
                if (c.isSpace() && c != QChar::Nbsp) {
                    space = true;
                    continue;
                }
                if (space && !text.isEmpty() && !text.endsWith(u'\n'))
                    text += u' ';
                space = false;
                text += c;
            }
            return false;
        }
        if (node->type == GUMBO_NODE_ELEMENT) {
            const GumboTag tag = node->v.element.tag;
            if (endsLine(tag))
                lineBreak();
            else if (tag == GUMBO_TAG_TD || tag == GUMBO_TAG_TH)
                space = true;
        }
        return true;
    };
    const auto leave = [&](const GumboNode *node) {
        if (node->type == GUMBO_NODE_ELEMENT && endsLine(node->v.element.tag))
            lineBreak();
    };
    walk(parsed.root(), enter, leave, full);
    text = text.trimmed();
    if (text.size() > HtmlTextView::kMaxPlainText)
        text = text.left(HtmlTextView::kMaxPlainText) + u'…';
    else if (parsed.cut())
        text += u'…';
    return text;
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
// pixels or points, within HtmlTextView::kMaxFontSize), weight and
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
                size = QString::number(qRound(std::clamp(read, 1.0, HtmlTextView::kMaxFontSize)))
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

// HTML rebuilt from a parsed tree (see HtmlTextView.h), counting as it goes
// what the bounds of the view hold: elements, elements inside one another
// and tables inside one another. `width` is what the view has for its text,
// in pixels.
class Rebuilt
{
public:
    Rebuilt(const Parsed &parsed, int width) : m_width(width)
    {
        if (parsed.cut())
            m_withinBounds = false;
        walk(
            parsed.root(), [this](const GumboNode *node) { return enter(node); },
            [this](const GumboNode *node) { leave(node); }, [this] { return !m_withinBounds; });
    }

    bool withinBounds() const { return m_withinBounds; }
    const QString &html() const { return m_html; }

private:
    bool enter(const GumboNode *node)
    {
        switch (node->type) {
        case GUMBO_NODE_DOCUMENT:
            return true;
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            m_html += escaped(textOf(node->v.text.text));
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
        m_kept.append(keep == Keep::Element);
        if (keep == Keep::Content)
            return true;
        const GumboElement &element = node->v.element;
        if (++m_elements > HtmlTextView::kMaxElements || ++m_depth > HtmlTextView::kMaxNesting)
            m_withinBounds = false;
        if (element.tag == GUMBO_TAG_TABLE && ++m_tables > HtmlTextView::kMaxTableNesting)
            m_withinBounds = false;
        m_html += u'<' + QLatin1StringView(gumbo_normalized_tagname(element.tag)) + attributesOf(element) + u'>';
        return true;
    }

    void leave(const GumboNode *node)
    {
        if (node->type == GUMBO_NODE_DOCUMENT || m_kept.isEmpty())
            return;
        if (!m_kept.takeLast())
            return;
        --m_depth;
        const GumboTag tag = node->v.element.tag;
        if (tag == GUMBO_TAG_TABLE)
            --m_tables;
        if (!isVoid(tag))
            m_html += u"</"_s + QLatin1StringView(gumbo_normalized_tagname(tag)) + u'>';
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
            kept += clamped(element, "border", 0, HtmlTextView::kMaxTableSpacing)
                    + clamped(element, "cellspacing", 0, HtmlTextView::kMaxTableSpacing)
                    + clamped(element, "cellpadding", 0, HtmlTextView::kMaxTableSpacing) + tableWidth(element)
                    + background(element);
            break;
        case GUMBO_TAG_TD:
        case GUMBO_TAG_TH:
            kept += clamped(element, "colspan", 1, HtmlTextView::kMaxSpan)
                    + clamped(element, "rowspan", 1, HtmlTextView::kMaxSpan) + alignment(element)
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
        const qint64 highest = qint64(HtmlTextView::kMaxLength);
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
    // For each element entered and not yet left: whether it was kept.
    QList<bool> m_kept;
    int m_elements = 0;
    // Kept elements inside one another, and tables, now.
    int m_depth = 0;
    int m_tables = 0;
    bool m_withinBounds = true;
};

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

// What a code point costs by itself: one, more in scripts whose words are
// found with a dictionary, and in the wide scripts and signs from the CJK
// radicals on (Chinese, Japanese and Korean letters and punctuation, full
// width forms, emoji).
qint64 letterCost(char32_t c)
{
    switch (QChar::script(c)) {
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
        return 1 + kDictionaryCost;
    default:
        return c >= 0x2E80 ? kWideCost : 1;
    }
}

// The parts of one block's text the layout takes long over, cluster by
// cluster (a character with its marks): what they cost, runs of script and
// direction and the word they are in included.
class TextCost
{
public:
    // The longest start of `text` whose code points alone cost at most
    // `budget`; what the rest of the text costs is never less. Cheap: finding
    // clusters and words costs as much as a part of the layout does (a
    // dictionary for Thai), so it is only done on what could fit.
    static qsizetype affordable(QStringView text, qint64 budget)
    {
        qint64 cost = 0;
        for (qsizetype i = 0; i < text.size();) {
            qsizetype length = 0;
            cost += letterCost(codePointAt(text, i, &length));
            if (cost > budget)
                return i;
            i += length;
        }
        return text.size();
    }

    explicit TextCost(QStringView text)
        : m_text(text),
          m_clusters(QTextBoundaryFinder::Grapheme, text),
          m_breaks(QTextBoundaryFinder::Line, text)
    {
    }

    // The cluster from `start` on, or an empty one at the end.
    QStringView clusterAt(qsizetype start)
    {
        if (start >= m_text.size())
            return {};
        m_clusters.setPosition(start);
        const qsizetype end = m_clusters.toNextBoundary();
        return m_text.sliced(start, (end < 0 ? m_text.size() : end) - start);
    }

    // True when a line may break before `position` of the text.
    bool breaksBefore(qsizetype position)
    {
        m_breaks.setPosition(position);
        return m_breaks.isAtBoundary();
    }

    // The word so far: the units since the last place to break.
    qsizetype word() const { return m_word; }
    void breakWord() { m_word = 0; }

    // What `cluster` costs after the clusters before it, and it ends the
    // word so far. A new run costs more the longer the word it breaks up:
    // such a word is shaped again for each line it is tried on.
    qint64 add(QStringView cluster)
    {
        qint64 cost = 0;
        for (qsizetype i = 0; i < cluster.size();) {
            qsizetype length = 0;
            const char32_t c = codePointAt(cluster, i, &length);
            cost += letterCost(c) + (i == 0 ? runCost(c) : kMarkCost);
            // A tab's stop is found on its own.
            if (c == u'\t')
                cost += kRunCost;
            i += length;
        }
        m_word += cluster.size();
        return cost;
    }

private:
    qint64 runCost(char32_t c)
    {
        const qint64 run = kRunCost * (1 + m_word / 32);
        qint64 cost = 0;
        // Common and inherited letters (digits, punctuation, spaces) join
        // the run they are in; neutral directions likewise.
        const QChar::Script script = QChar::script(c);
        if (script > QChar::Script_Common && script != m_script) {
            if (m_script != QChar::Script_Unknown)
                cost += run;
            m_script = script;
        }
        const QChar::Direction direction = QChar::direction(c);
        const int strong = direction == QChar::DirL ? 1 : direction == QChar::DirR || direction == QChar::DirAL ? 2 : 0;
        if (strong != 0 && strong != m_direction) {
            if (m_direction != 0)
                cost += run;
            m_direction = strong;
        }
        return cost;
    }

    QStringView m_text;
    QTextBoundaryFinder m_clusters;
    QTextBoundaryFinder m_breaks;
    QChar::Script m_script = QChar::Script_Unknown;
    int m_direction = 0;
    qsizetype m_word = 0;
};

// A document read from HTML and never laid out, measured: every layout value
// of its formats within the view's bounds, no word or cluster beyond them,
// and what its layout would cost.
class DocumentMeasure
{
public:
    explicit DocumentMeasure(const QTextDocument &document) : m_document(document) {}

    bool withinBounds()
    {
        QSet<QString> fonts;
        for (const QTextFormat &format : m_document.allFormats()) {
            if (!formatWithinBounds(format))
                return false;
            if (format.isCharFormat())
                fonts.insert(format.toCharFormat().font().key());
        }
        m_cost = qint64(fonts.size()) * kFontCost;
        return measureFrame(m_document.rootFrame(), 0) && m_cost <= HtmlTextView::kMaxLayoutCost;
    }

private:
    static bool within(const QVariant &value, double bound)
    {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // Not a number (NaN, infinite, unreadable) is never within.
        return ok && std::abs(number) <= bound;
    }

    static bool lengthWithin(const QTextLength &length)
    {
        switch (length.type()) {
        case QTextLength::FixedLength:
            return within(length.rawValue(), HtmlTextView::kMaxLength);
        case QTextLength::PercentageLength:
            return within(length.rawValue(), HtmlTextView::kMaxPercent);
        case QTextLength::VariableLength:
            break;
        }
        return true;
    }

    static bool formatWithinBounds(const QTextFormat &format)
    {
        const auto has = [&format](int property) { return format.hasProperty(property); };
        const auto withinIfSet = [&format](int property, double bound) {
            return !format.hasProperty(property) || within(format.property(property), bound);
        };
        static const int pixels[] = {
            QTextFormat::BlockTopMargin,      QTextFormat::BlockBottomMargin,     QTextFormat::BlockLeftMargin,
            QTextFormat::BlockRightMargin,    QTextFormat::TextIndent,            QTextFormat::FrameBorder,
            QTextFormat::FrameMargin,         QTextFormat::FramePadding,          QTextFormat::FrameTopMargin,
            QTextFormat::FrameBottomMargin,   QTextFormat::FrameLeftMargin,       QTextFormat::FrameRightMargin,
            QTextFormat::TableCellSpacing,    QTextFormat::TableCellPadding,      QTextFormat::TableCellTopPadding,
            QTextFormat::TableCellBottomPadding, QTextFormat::TableCellLeftPadding, QTextFormat::TableCellRightPadding,
            QTextFormat::TableCellTopBorder,  QTextFormat::TableCellBottomBorder, QTextFormat::TableCellLeftBorder,
            QTextFormat::TableCellRightBorder, QTextFormat::ImageWidth,           QTextFormat::ImageHeight};
        for (const int property : pixels) {
            if (!withinIfSet(property, HtmlTextView::kMaxLength))
                return false;
        }
        for (const int property : {QTextFormat::FontPointSize, QTextFormat::FontPixelSize}) {
            if (!withinIfSet(property, HtmlTextView::kMaxFontSize))
                return false;
        }
        if (!withinIfSet(QTextFormat::FontWordSpacing, HtmlTextView::kMaxSpacing))
            return false;
        for (const int property : {QTextFormat::TextSuperScriptBaseline, QTextFormat::TextSubScriptBaseline,
                                   QTextFormat::TextBaselineOffset}) {
            if (!withinIfSet(property, HtmlTextView::kMaxPercent))
                return false;
        }
        // Sizes relative to the normal one: seven in HTML, from -2 to 4.
        if (!withinIfSet(QTextFormat::FontSizeAdjustment, 8))
            return false;
        for (const int property : {QTextFormat::BlockIndent, QTextFormat::ListIndent}) {
            if (!withinIfSet(property, HtmlTextView::kMaxNesting))
                return false;
        }
        if (has(QTextFormat::FontLetterSpacing)) {
            const bool percent = format.intProperty(QTextFormat::FontLetterSpacingType) == QFont::PercentageSpacing;
            if (!within(format.property(QTextFormat::FontLetterSpacing),
                        percent ? HtmlTextView::kMaxPercent : HtmlTextView::kMaxSpacing))
                return false;
        }
        if (has(QTextFormat::LineHeight)) {
            const bool proportional =
                format.intProperty(QTextFormat::LineHeightType) == QTextBlockFormat::ProportionalHeight;
            if (!within(format.property(QTextFormat::LineHeight),
                        proportional ? HtmlTextView::kMaxPercent
                                     : HtmlTextView::kMaxFontSize * HtmlTextView::kMaxPercent / 100))
                return false;
        }
        for (const int property :
             {QTextFormat::FrameWidth, QTextFormat::FrameHeight, QTextFormat::BlockTrailingHorizontalRulerWidth}) {
            if (has(property) && !lengthWithin(format.lengthProperty(property)))
                return false;
        }
        if (format.isTableFormat()) {
            const QList<QTextLength> columns = format.toTableFormat().columnWidthConstraints();
            if (!std::all_of(columns.begin(), columns.end(), lengthWithin))
                return false;
        }
        return true;
    }

    // Measures the blocks and frames of `frame`, `tables` tables deep.
    // False once a bound is passed.
    bool measureFrame(QTextFrame *frame, int tables)
    {
        for (QTextFrame::iterator it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                int inside = tables;
                if (child->frameFormat().position() != QTextFrameFormat::InFlow)
                    m_cost += kFloatCost * ++m_floats;
                if (auto *table = qobject_cast<QTextTable *>(child)) {
                    ++inside;
                    const double grid = double(table->rows()) * table->columns() * kGridCost * tableWeight(inside);
                    m_cost += qint64(std::min<double>(grid, HtmlTextView::kMaxLayoutCost + 1));
                }
                if (m_cost > HtmlTextView::kMaxLayoutCost || !measureFrame(child, inside))
                    return false;
            } else if (!measureBlock(it.currentBlock(), tables)) {
                return false;
            }
        }
        return true;
    }

    bool measureBlock(const QTextBlock &block, int tables)
    {
        const QString text = block.text();
        const qint64 weight = tableWeight(tables);
        const qint64 budget = (HtmlTextView::kMaxLayoutCost - m_cost) / weight;
        if (TextCost::affordable(text, budget) < text.size())
            return false;
        TextCost cost(text);
        qint64 blockCost = block.textList() ? kListItemCost : kBlockCost;
        // Each stretch of one format is shaped on its own; a picture is an
        // object of its own.
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            blockCost += kRunCost;
            if (fragment.charFormat().isImageFormat())
                blockCost += kPictureCost * fragment.length();
        }
        for (qsizetype at = 0; at < text.size();) {
            const QStringView cluster = cost.clusterAt(at);
            if (cluster.size() > HtmlTextView::kMaxCluster)
                return false;
            if (cost.breaksBefore(at))
                cost.breakWord();
            blockCost += cost.add(cluster);
            if (cost.word() > HtmlTextView::kMaxWord)
                return false;
            at += cluster.size();
        }
        m_cost += blockCost * weight;
        return m_cost <= HtmlTextView::kMaxLayoutCost;
    }

    const QTextDocument &m_document;
    qint64 m_cost = 0;
    qint64 m_floats = 0;
};

// Text shown in place of refused HTML, made to fit the bounds: a
// character's marks past kMaxCluster are left out, a word longer than
// kMaxWord gets places to break (spaces of no width), and what would cost
// more than kMaxLayoutCost, or run past kMaxPlainText, is cut with "…".
QString boundedPlainText(const QString &text)
{
    static constexpr QChar kBreak(0x200B);
    QString bounded;
    qint64 total = 0;
    const QList<QStringView> lines = QStringView(text).split(u'\n');
    for (qsizetype line = 0; line < lines.size(); ++line) {
        if (line > 0)
            bounded += u'\n';
        // Each line is a block of one format.
        total += kBlockCost + kRunCost;
        QStringView words = lines.at(line);
        const qsizetype affordable = TextCost::affordable(words, HtmlTextView::kMaxLayoutCost - total);
        const bool cut = affordable < words.size();
        words = words.first(affordable);
        TextCost cost(words);
        for (qsizetype at = 0; at < words.size();) {
            const QStringView whole = cost.clusterAt(at);
            QStringView cluster = whole.first(std::min<qsizetype>(whole.size(), HtmlTextView::kMaxCluster));
            // Never half a surrogate pair.
            if (cluster.size() < whole.size() && cluster.back().isHighSurrogate())
                cluster.chop(1);
            if (cost.breaksBefore(at))
                cost.breakWord();
            if (cost.word() + cluster.size() > HtmlTextView::kMaxWord) {
                bounded += kBreak;
                cost.breakWord();
            }
            total += cost.add(cluster);
            if (total > HtmlTextView::kMaxLayoutCost || bounded.size() + cluster.size() >= HtmlTextView::kMaxPlainText)
                return bounded + u'…';
            bounded += cluster;
            at += whole.size();
        }
        if (cut)
            return bounded + u'…';
    }
    return bounded;
}

// What every resource the HTML names is answered with, with a value that
// counts as loaded: left unanswered (an empty variant, a null picture), the
// document reads local files, qrc and data: addresses itself, and the
// picture handler loads the name as a file path. A picture is an empty
// transparent one, so nothing shows in its place, not even the "missing
// picture" icon.
QVariant nothingFor(int type)
{
    if (type == QTextDocument::ImageResource) {
        static const QImage nothing = [] {
            QImage blank(1, 1, QImage::Format_ARGB32_Premultiplied);
            blank.fill(Qt::transparent);
            return blank;
        }();
        return nothing;
    }
    if (type == QTextDocument::StyleSheetResource || type == QTextDocument::HtmlResource
        || type == QTextDocument::MarkdownResource)
        return QStringLiteral("");
    return QByteArray("", 0);
}

// A document to read HTML into for measuring, never laid out; it reads no
// resource, as the view does not.
class MeasuredDocument : public QTextDocument
{
protected:
    QVariant loadResource(int type, const QUrl &) override { return nothingFor(type); }
};

} // namespace

HtmlTextView::HtmlTextView(QWidget *parent)
    : QTextBrowser(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The browser itself never follows a link: a tap only reports it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlTextView::openLink);
}

void HtmlTextView::setHtml(const QString &html)
{
    const Parsed parsed(html);
    // The width the text has: the view's once it has one (less a scroll
    // bar, which a long text brings), and at most kMaxLength.
    int margins = 2 * int(std::ceil(document()->documentMargin())) + 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        margins += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int textWidth = testAttribute(Qt::WA_Resized) || isVisible() ? width() - margins : int(kMaxLength);
    const Rebuilt rebuilt(parsed, std::clamp(textWidth, 1, int(kMaxLength)));
    if (rebuilt.withinBounds()) {
        MeasuredDocument document;
        document.setHtml(rebuilt.html());
        if (DocumentMeasure(document).withinBounds()) {
            QTextBrowser::setHtml(rebuilt.html());
            return;
        }
    }
    setPlainText(boundedPlainText(textContent(parsed)));
}

void HtmlTextView::openLink(const QUrl &url)
{
    if (URLHelp::isWebAddress(url))
        UrlOpener::instance()->openUrl(url);
}

QVariant HtmlTextView::loadResource(int type, const QUrl &)
{
    // Every resource is answered here, so the document never reads one.
    return nothingFor(type);
}

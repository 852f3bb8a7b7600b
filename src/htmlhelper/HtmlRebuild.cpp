#include "htmlhelper/HtmlRebuild.h"

#include <QColor>
#include <QList>
#include <QStringView>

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
// apart; at most kMaxPlainText characters (and "…" after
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
    const auto full = [&text] { return text.size() > kMaxPlainText; };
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
    if (text.size() > kMaxPlainText)
        text = text.left(kMaxPlainText) + u'…';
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

// HTML rebuilt from a parsed tree (see HtmlRebuild.h), counting as it goes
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
        if (++m_elements > kMaxElements || ++m_depth > kMaxNesting)
            m_withinBounds = false;
        if (element.tag == GUMBO_TAG_TABLE && ++m_tables > kMaxTableNesting)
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
    // For each element entered and not yet left: whether it was kept.
    QList<bool> m_kept;
    int m_elements = 0;
    // Kept elements inside one another, and tables, now.
    int m_depth = 0;
    int m_tables = 0;
    bool m_withinBounds = true;
};

} // namespace

QString rebuild(QByteArrayView utf8Html, int width)
{
    const Parsed parsed(QString::fromUtf8(utf8Html));
    const Rebuilt rebuilt(parsed, std::clamp(width, 1, int(kMaxLength)));
    if (rebuilt.withinBounds())
        return rebuilt.html();
    return u"<pre>"_s + textContent(parsed).toHtmlEscaped() + u"</pre>"_s;
}

} // namespace HtmlRebuild

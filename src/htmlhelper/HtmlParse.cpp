/*
 * Reads server HTML with Gumbo after bounding its length and tag count, and tells the rebuild what
 * each parsed node is. Parsed owns both the UTF-8 copy it hands the parser and the parser's tree,
 * so the tree from root() is valid only while that Parsed lives. kindOf builds one table from
 * RebuiltElements, keyed by the tag the rebuild writes, and the small predicates below each test
 * one bit of it.
 */
#include "htmlhelper/HtmlParse.h"

#include "htmlhelper/HtmlRebuild.h"
#include "htmlhelper/RebuiltElements.h"

#include <QStringView>

#include <array>

namespace HtmlRebuild {

Parsed::Parsed(const QString &html)
{
    QStringView read(html);
    // The bound counts UTF-16 code units, not bytes or characters.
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
    // Each '<' is counted until the one past kMaxTags, and the text is cut just before that one.
    // With kMaxTags at 2, "<a><b><c>" stops at the third '<' and keeps "<a><b>".
    for (int tags = 0; from >= 0; ++tags) {
        from = read.indexOf(u'<', from);
        if (from < 0)
            break;
        if (tags == kMaxTags) {
            read = read.first(from);
            m_cut = true;
            break;
        }
        // The next search starts past this '<'.
        ++from;
    }
    // A member and not a local, because Gumbo's tree points into this buffer for as long as the
    // output exists.
    m_source = read.toUtf8();
    m_options = kGumboDefaultOptions;
    // No list of the faults of the HTML: it is never looked at.
    m_options.max_errors = 0;
    m_output = gumbo_parse_with_options(&m_options, m_source.constData(), size_t(m_source.size()));
}

Parsed::~Parsed()
{
    // These are the same options the parse was given, as Gumbo requires.
    gumbo_destroy_output(&m_options, m_output);
}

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

GumboTag writtenAs(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ARTICLE:
    case GUMBO_TAG_SECTION:
    case GUMBO_TAG_NAV:
    case GUMBO_TAG_ASIDE:
    case GUMBO_TAG_HEADER:
    case GUMBO_TAG_FOOTER:
    case GUMBO_TAG_ADDRESS:
    case GUMBO_TAG_MAIN:
    case GUMBO_TAG_FIGURE:
    case GUMBO_TAG_FIGCAPTION:
        return GUMBO_TAG_DIV;
    default:
        return tag;
    }
}

QLatin1StringView impliedStyle(GumboTag tag)
{
    switch (tag) {
    case GUMBO_TAG_ADDRESS:
        return QLatin1StringView("font-style:italic;");
    default:
        return {};
    }
}

unsigned kindOf(GumboTag tag)
{
    // Built once, on the first call. GUMBO_TAG_UNKNOWN is left at 0, so an element with an unknown
    // tag is never kept.
    static const std::array<unsigned, GUMBO_TAG_LAST> kinds = [] {
        std::array<unsigned, GUMBO_TAG_LAST> read{};
        for (int each = 0; each < GUMBO_TAG_LAST; ++each) {
            if (each != GUMBO_TAG_UNKNOWN)
                read[each] =
                    RebuiltElements::kindOf(QLatin1StringView(gumbo_normalized_tagname(writtenAs(GumboTag(each)))));
        }
        return read;
    }();
    // A tag outside the table counts as one that is not kept.
    return tag >= 0 && tag < GUMBO_TAG_LAST ? kinds[tag] : 0;
}

Keep keepOf(const GumboNode *node)
{
    if (isHidden(node))
        return Keep::Nothing;
    // Elements of other namespaces, such as SVG or MathML, keep their content but not themselves.
    if (node->v.element.tag_namespace != GUMBO_NAMESPACE_HTML)
        return Keep::Content;
    return kindOf(node->v.element.tag) != 0 ? Keep::Element : Keep::Content;
}

bool isVoid(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Void;
}

bool startsBlock(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Block;
}

bool formatsText(GumboTag tag)
{
    return kindOf(tag) & RebuiltElements::Run;
}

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
    // A missing attribute gives a null string, which can be told apart from an empty value.
    return found ? textOf(found->value) : QString();
}

} // namespace HtmlRebuild

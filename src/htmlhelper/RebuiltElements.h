#pragma once

#include <QLatin1StringView>
#include <QStringView>

#include <iterator>

// The elements the rebuilt HTML holds (htmlhelper/HtmlRebuild.h) and what
// each is to the rich-text layout: the one list the rebuild keeps elements
// by, the app checks the helper's answers by (ui/RebuiltHtml.h) and the fuzz
// target holds the rebuild to. Plain constants, so the app reads it without
// the parser.
namespace RebuiltElements {

enum Kind : unsigned {
    // Has no content and no end tag.
    Void = 1,
    // Starts a block of its own.
    Block = 2,
    // Formats the text inside it: a run of its own.
    Run = 4,
    Table = 8,
    Row = 16,
    Cell = 32,
    Picture = 64,
    Line = 128,
    // A block of text with margins of its own.
    TextBlock = 256,
    List = 512,
};

struct Element
{
    QLatin1StringView name;
    unsigned kind;
};

inline constexpr Element kElements[] = {
    {QLatin1StringView("p"), Block | TextBlock},
    {QLatin1StringView("div"), Block},
    {QLatin1StringView("h1"), Block | TextBlock},
    {QLatin1StringView("h2"), Block | TextBlock},
    {QLatin1StringView("h3"), Block | TextBlock},
    {QLatin1StringView("h4"), Block | TextBlock},
    {QLatin1StringView("h5"), Block | TextBlock},
    {QLatin1StringView("h6"), Block | TextBlock},
    {QLatin1StringView("ul"), Block | List},
    {QLatin1StringView("ol"), Block | List},
    {QLatin1StringView("li"), Block},
    {QLatin1StringView("center"), Block},
    {QLatin1StringView("blockquote"), Block},
    {QLatin1StringView("pre"), Block | TextBlock},
    {QLatin1StringView("dl"), Block},
    {QLatin1StringView("dt"), Block},
    {QLatin1StringView("dd"), Block},
    {QLatin1StringView("hr"), Block | Void},
    {QLatin1StringView("table"), Block | Table},
    {QLatin1StringView("tr"), Block | Row},
    {QLatin1StringView("td"), Block | Cell},
    {QLatin1StringView("th"), Block | Cell},
    {QLatin1StringView("caption"), Block | TextBlock},
    {QLatin1StringView("br"), Line | Void},
    {QLatin1StringView("img"), Picture | Void},
    {QLatin1StringView("span"), Run},
    {QLatin1StringView("b"), Run},
    {QLatin1StringView("strong"), Run},
    {QLatin1StringView("i"), Run},
    {QLatin1StringView("em"), Run},
    {QLatin1StringView("u"), Run},
    {QLatin1StringView("s"), Run},
    {QLatin1StringView("strike"), Run},
    {QLatin1StringView("sub"), Run},
    {QLatin1StringView("sup"), Run},
    {QLatin1StringView("small"), Run},
    {QLatin1StringView("big"), Run},
    {QLatin1StringView("font"), Run},
    {QLatin1StringView("a"), Run},
};

// The index in kElements of the element named `name` (in lower case), or -1.
template<typename Name>
int indexOf(Name name)
{
    for (int at = 0; at < int(std::size(kElements)); ++at) {
        if (name == kElements[at].name)
            return at;
    }
    return -1;
}

// What the element named `name` is, or 0 for one the rebuild never writes.
template<typename Name>
unsigned kindOf(Name name)
{
    const int at = indexOf(name);
    return at < 0 ? 0 : kElements[at].kind;
}

} // namespace RebuiltElements

#pragma once

#include "htmlhelper/HtmlRebuild.h"

#include <QLatin1StringView>

#include <iterator>
#include <span>

// The attributes the rebuilt HTML holds, each with the elements that keep it
// and the values it may have, and the properties of its inline styles: the
// one list that the rebuild writes by (htmlhelper/HtmlRebuild.h), that the
// app checks the helper's answers by (ui/RebuiltHtml.h) and that the fuzz
// target holds the rebuild to. Beside RebuiltElements.h, and like it plain
// constants, so the app reads it without the parser.
//
// The rebuild writes each attribute once, its name in lower case, its value
// double-quoted and escaped (only &lt; &gt; &amp; and &quot;); each style
// property once, as "name:value;" with no blanks (but those between the
// words of a text-decoration of several lines, kDecorations). The rich-text layout reads
// far more (the last of two equal attributes, values unquoted or
// single-quoted, blanks before a value, numbers of any size), and its
// arithmetic has no bounds of its own: a table's spacing of a hundred million
// pixels, or pictures two million pixels high, hold the window for good. So
// the app takes an answer only in the rebuild's own form, every value within
// the bounds below.
namespace RebuiltAttributes {

// What a value is, in the one form the rebuild writes it.
enum class Value {
    // Digits, a whole number within low .. high.
    Number,
    // A Number, or digits and '%': a share within 1 .. 100.
    NumberOrShare,
    // A Number with one of `words` straight after it (a unit).
    NumberAndUnit,
    // One of `words`.
    Word,
    // One of `words`, or a Number.
    WordOrNumber,
    // "#rrggbb", in lower case.
    Colour,
    // Text of at most `high` characters (a character reference counts as
    // one), with no blank at either end.
    Text,
    // Declarations of the properties in kStyles, each once.
    Style,
};

struct Attribute
{
    // The element that keeps it; empty: every element.
    QLatin1StringView element;
    QLatin1StringView name;
    Value value;
    qint64 low = 0;
    qint64 high = 0;
    std::span<const QLatin1StringView> words = {};
};

// A property of an inline style (the value of "style").
struct Property
{
    QLatin1StringView name;
    Value value;
    qint64 low = 0;
    qint64 high = 0;
    std::span<const QLatin1StringView> words = {};
};

inline constexpr QLatin1StringView kAlignments[] = {QLatin1StringView("left"), QLatin1StringView("right"),
                                                    QLatin1StringView("center"), QLatin1StringView("justify")};
// A font's size relative to the normal one: 1 to 7, or a step up or down.
inline constexpr QLatin1StringView kFontSizes[] = {
    QLatin1StringView("1"),  QLatin1StringView("2"),  QLatin1StringView("3"),  QLatin1StringView("4"),
    QLatin1StringView("5"),  QLatin1StringView("6"),  QLatin1StringView("7"),  QLatin1StringView("+0"),
    QLatin1StringView("+1"), QLatin1StringView("+2"), QLatin1StringView("+3"), QLatin1StringView("+4"),
    QLatin1StringView("-0"), QLatin1StringView("-1"), QLatin1StringView("-2")};
inline constexpr QLatin1StringView kFontSizeUnits[] = {QLatin1StringView("px"), QLatin1StringView("pt")};
inline constexpr QLatin1StringView kPixels[] = {QLatin1StringView("px")};
inline constexpr QLatin1StringView kWeights[] = {QLatin1StringView("bold"), QLatin1StringView("normal")};
inline constexpr QLatin1StringView kFontStyles[] = {QLatin1StringView("italic"), QLatin1StringView("normal")};
// The lines drawn with the text, in this order: the one value with blanks.
inline constexpr QLatin1StringView kDecorations[] = {
    QLatin1StringView("none"),
    QLatin1StringView("underline"),
    QLatin1StringView("line-through"),
    QLatin1StringView("overline"),
    QLatin1StringView("underline line-through"),
    QLatin1StringView("underline overline"),
    QLatin1StringView("line-through overline"),
    QLatin1StringView("underline line-through overline")};
// How a list marks its items; "none" where the rebuild writes its numbers.
inline constexpr QLatin1StringView kListStyles[] = {
    QLatin1StringView("disc"),        QLatin1StringView("circle"),      QLatin1StringView("square"),
    QLatin1StringView("decimal"),     QLatin1StringView("lower-alpha"), QLatin1StringView("upper-alpha"),
    QLatin1StringView("lower-roman"), QLatin1StringView("upper-roman"), QLatin1StringView("none")};
// A <pre>'s text keeps its blanks and wraps at the view's edge.
inline constexpr QLatin1StringView kWhiteSpace[] = {QLatin1StringView("pre-wrap")};

// The longest address kept (of a link or a picture).
inline constexpr qint64 kMaxAddress = 2048;
// The most a list's indent may be: its depth among lists, after a cut
// HtmlRebuild::kListAgain more.
inline constexpr qint64 kMaxListIndent = HtmlRebuild::kListAgain + HtmlRebuild::kMaxNesting;

inline constexpr Attribute kAttributes[] = {
    {QLatin1StringView(), QLatin1StringView("style"), Value::Style},
    {QLatin1StringView("p"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("div"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("h1"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("h2"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("h3"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("h4"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("h5"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("h6"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("font"), QLatin1StringView("color"), Value::Colour},
    {QLatin1StringView("font"), QLatin1StringView("size"), Value::Word, 0, 0, kFontSizes},
    {QLatin1StringView("a"), QLatin1StringView("href"), Value::Text, 1, kMaxAddress},
    {QLatin1StringView("img"), QLatin1StringView("src"), Value::Text, 1, kMaxAddress},
    // No wider than the view, no higher than the longest length.
    {QLatin1StringView("img"), QLatin1StringView("width"), Value::Number, 0, qint64(HtmlRebuild::kMaxLength)},
    {QLatin1StringView("img"), QLatin1StringView("height"), Value::Number, 0, qint64(HtmlRebuild::kMaxLength)},
    {QLatin1StringView("table"), QLatin1StringView("border"), Value::Number, 0, HtmlRebuild::kMaxTableSpacing},
    {QLatin1StringView("table"), QLatin1StringView("cellspacing"), Value::Number, 0, HtmlRebuild::kMaxTableSpacing},
    {QLatin1StringView("table"), QLatin1StringView("cellpadding"), Value::Number, 0, HtmlRebuild::kMaxTableSpacing},
    {QLatin1StringView("table"), QLatin1StringView("width"), Value::NumberOrShare, 1, qint64(HtmlRebuild::kMaxLength)},
    {QLatin1StringView("table"), QLatin1StringView("bgcolor"), Value::Colour},
    {QLatin1StringView("td"), QLatin1StringView("colspan"), Value::Number, 1, HtmlRebuild::kMaxSpan},
    {QLatin1StringView("td"), QLatin1StringView("rowspan"), Value::Number, 1, HtmlRebuild::kMaxSpan},
    {QLatin1StringView("td"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("td"), QLatin1StringView("bgcolor"), Value::Colour},
    {QLatin1StringView("th"), QLatin1StringView("colspan"), Value::Number, 1, HtmlRebuild::kMaxSpan},
    {QLatin1StringView("th"), QLatin1StringView("rowspan"), Value::Number, 1, HtmlRebuild::kMaxSpan},
    {QLatin1StringView("th"), QLatin1StringView("align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("th"), QLatin1StringView("bgcolor"), Value::Colour},
};

inline constexpr Property kStyles[] = {
    {QLatin1StringView("color"), Value::Colour},
    {QLatin1StringView("font-size"), Value::NumberAndUnit, 1, qint64(HtmlRebuild::kMaxFontSize), kFontSizeUnits},
    // Named, or 100 to 900.
    {QLatin1StringView("font-weight"), Value::WordOrNumber, 100, 900, kWeights},
    {QLatin1StringView("text-align"), Value::Word, 0, 0, kAlignments},
    {QLatin1StringView("background-color"), Value::Colour},
    {QLatin1StringView("font-style"), Value::Word, 0, 0, kFontStyles},
    {QLatin1StringView("text-decoration"), Value::Word, 0, 0, kDecorations},
    {QLatin1StringView("list-style-type"), Value::Word, 0, 0, kListStyles},
    {QLatin1StringView("white-space"), Value::Word, 0, 0, kWhiteSpace},
    {QLatin1StringView("-qt-list-indent"), Value::Number, 1, kMaxListIndent},
    // A block that goes on in a new one: no gap between the two.
    {QLatin1StringView("margin-top"), Value::NumberAndUnit, 0, 0, kPixels},
    {QLatin1StringView("margin-bottom"), Value::NumberAndUnit, 0, 0, kPixels},
};

// The entry of the attribute `name` of the element `element` (both in lower
// case), or nullptr when that element never keeps it.
template<typename Name>
const Attribute *find(QLatin1StringView element, Name name)
{
    for (const Attribute &attribute : kAttributes) {
        if (name == attribute.name && (attribute.element.isEmpty() || attribute.element == element))
            return &attribute;
    }
    return nullptr;
}

// The entry of the style property `name`, or nullptr.
template<typename Name>
const Property *findProperty(Name name)
{
    for (const Property &property : kStyles) {
        if (name == property.name)
            return &property;
    }
    return nullptr;
}

} // namespace RebuiltAttributes

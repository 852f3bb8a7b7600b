#pragma once

#include <QByteArrayView>
#include <QString>

// Server HTML read by an HTML5 parser (Gumbo), as a browser reads it, and
// rebuilt into the HTML the rich-text view of the app is given: the elements
// the descriptions need (paragraphs, breaks, bold, italic and underlined
// text, font colour and size, headings, lists, simple tables, pictures,
// links), each with the few attributes it needs, every number clamped to the
// view (a picture or table wider than the view is as wide as the view), an
// inline style of colour, font size, weight and alignment only, and all text
// escaped. Style sheets, scripts and what is not listed never reach the
// layout (the text inside an unlisted element does).
//
// The parser's tree building slows down with elements left open inside one
// another, so it reads at most the first kMaxHtmlSize characters and
// kMaxTags tags of the HTML. When the rebuilt HTML has more elements,
// nesting or tables inside tables than the bounds below, or the HTML was
// longer than was read, the text content of the parsed tree (at most
// kMaxPlainText characters, cut with "…") is answered instead, as one
// <pre> element (rebuilt HTML never holds one otherwise: isText() tells
// them apart).
namespace HtmlRebuild {

// What is read of the HTML: at most this many characters and tags
// (a '<' starts every tag, so the first kMaxTags of them end it).
inline constexpr qsizetype kMaxHtmlSize = 64 * 1024;
inline constexpr int kMaxTags = 1024;
// What is rebuilt as HTML: at most this many elements, elements inside
// one another and tables inside one another.
inline constexpr int kMaxElements = 500;
inline constexpr int kMaxNesting = 64;
inline constexpr int kMaxTableNesting = 6;
// The layout values the rebuilt HTML may hold: lengths in pixels (pictures
// are also no wider than the view), font sizes in pixels or points, and a
// cell spans at most kMaxSpan rows or columns. Far below the layout's
// overflow (about 33 million pixels) even summed over every element and
// line.
inline constexpr double kMaxLength = 1000;
inline constexpr double kMaxFontSize = 72;
inline constexpr int kMaxSpan = 16;
// Borders, cell spacing and padding of a table, in pixels.
inline constexpr int kMaxTableSpacing = 16;
// How much of the text content of refused HTML is answered.
inline constexpr qsizetype kMaxPlainText = 32 * 1024;

// The allow-listed HTML rebuilt from `utf8Html` for a view with `width`
// pixels for its text (held to 1 .. kMaxLength), or its text content as
// above.
QString rebuild(QByteArrayView utf8Html, int width);

// True when `rebuilt` is the text content of refused HTML.
inline bool isText(const QString &rebuilt)
{
    return rebuilt.startsWith(QLatin1StringView("<pre>"));
}

} // namespace HtmlRebuild

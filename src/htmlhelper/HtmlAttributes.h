#pragma once

#include <QLatin1StringView>
#include <QString>
#include <QStringView>

#include <gumbo.h>

// What a rebuilt element says of itself (HtmlRebuild.h): the attributes and
// the inline style it keeps, each rebuilt from the value read (never copied)
// and clamped to what the view bears, and its text escaped.
namespace HtmlRebuild {

// A number as an attribute gives it, read as a browser reads it: the first
// digits after blanks and a plus sign, however many, held at a billion; -1
// when there are none. `percent` is set when a '%' follows them.
qint64 numberOf(QStringView value, bool *percent = nullptr);

// A colour as "#rrggbb", or null when `value` names none: a name, a hex
// colour, or rgb(), rgba(), hsl() and hsla() as style sheets write them.
// One seen through (an alpha below 1) is the colour it shows over the
// view's white; `alpha` gets its alpha, 0 to 255.
QString colourOf(QStringView value, int *alpha = nullptr);

// An alignment of text, or null.
QLatin1StringView alignmentOf(QStringView value);

// The inline style an element keeps of `style`: colour, background colour,
// font size (in pixels or points, within kMaxFontSize), weight, italic,
// the lines through, under or over the text, and alignment, each rebuilt
// from the value read (the last one given wins); nothing else.
QString styleOf(QStringView style);

// The way a list marks its items, as the layout names it (decimal,
// lower-alpha, disc...), from its list-style-type or its type; null when it
// names none.
QLatin1StringView listStyleOf(const GumboElement &element);

// The mark of item `number` of a list marked in the `style` listStyleOf
// names, as the layout writes it ("3.", "c.", "iii."): a list that starts
// elsewhere than at 1 has its numbers written.
QString itemNumber(qint64 number, QLatin1StringView style);

QString escaped(const QString &text);

// An attribute as written: a blank, its name and its value, escaped, in
// double quotes.
QString pair(QLatin1StringView name, const QString &value);

// A cell's spans as kept: each within 1 .. kMaxSpan.
int spanOf(const GumboElement &element, const char *name);

// The alignment and the background colour of a cell or block, as written.
QString alignment(const GumboElement &element);
QString background(const GumboElement &element);

// The attributes an element keeps besides its style, for a view `width`
// pixels wide.
QString attributesOf(const GumboElement &element, qint64 width);

} // namespace HtmlRebuild

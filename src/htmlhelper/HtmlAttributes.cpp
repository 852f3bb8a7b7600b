/*
 * Rebuilds the attributes and inline styles of parsed Gumbo elements as a short, bounded set of
 * name="value" pairs. attributesOf picks by tag which attributes survive and sends each through a
 * helper. Each helper parses the value, bounds it by the view width or by the table of kept
 * attributes, and writes it with pair, which escapes it; whatever fails to read is left out.
 * styleOf does the same for a style attribute, keeping seven properties, and every colour comes
 * out as opaque #rrggbb laid over white. numberOf is the integer reader they share, and
 * listStyleOf and itemNumber give the marks of list items.
 */
#include "htmlhelper/HtmlAttributes.h"

#include "htmlhelper/HtmlParse.h"
#include "htmlhelper/HtmlRebuild.h"
#include "htmlhelper/RebuiltAttributes.h"

#include <QColor>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

using namespace Qt::StringLiterals;

namespace HtmlRebuild {
namespace {

// The entry of the table of kept attributes (RebuiltAttributes.h) for the
// attribute `name` of `element`: the one list of what the app takes.
const RebuiltAttributes::Attribute &keptAttribute(const GumboElement &element, const char *name)
{
    // Looked up by the normalized tag name, so the bounds every helper uses are the ones the table
    // lists.
    const RebuiltAttributes::Attribute *kept = RebuiltAttributes::find(
        QLatin1StringView(gumbo_normalized_tagname(element.tag)), QLatin1StringView(name));
    Q_ASSERT_X(kept, name, "an attribute the table of kept attributes does not list");
    return *kept;
}

// A number of `name` within the bounds the table gives it, or nothing.
QString clamped(const GumboElement &element, const char *name)
{
    const qint64 value = numberOf(attribute(element, name));
    // numberOf gives -1 for a value with no leading digits; such an attribute is dropped rather
    // than clamped.
    if (value < 0)
        return {};
    const RebuiltAttributes::Attribute &kept = keptAttribute(element, name);
    // Only the number is written: border="3px" becomes "3" if the table's bounds allow it, or the
    // nearer bound if not.
    return pair(QLatin1StringView(name), QString::number(std::clamp(value, kept.low, kept.high)));
}

// An address as written (a tap opens only a web address, see
// HtmlTextView::openLink; a picture is never read), if of a sane length.
QString address(const GumboElement &element, const char *name)
{
    const QString value = attribute(element, name).trimmed();
    // The table's high bound serves here as the longest address kept; an empty address is dropped.
    if (value.isEmpty() || value.size() > keptAttribute(element, name).high)
        return {};
    return pair(QLatin1StringView(name), value);
}

// Sizes of a font relative to the normal one: 1 to 7, or a step up or
// down from it.
QString fontSize(const GumboElement &element)
{
    const QString value = attribute(element, "size").trimmed();
    // numberOf skips only a leading '+', so a '-' is cut off first. Examples: "+9" gives "+4",
    // "-5" gives "-2", "12" gives "7" and "0" gives "1".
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
QString pictureSize(const GumboElement &element, qint64 viewWidth)
{
    bool widthPercent = false;
    bool heightPercent = false;
    qint64 width = numberOf(attribute(element, "width"), &widthPercent);
    qint64 height = numberOf(attribute(element, "height"), &heightPercent);
    if (widthPercent)
        width = width < 0 ? -1 : viewWidth * std::min<qint64>(width, 100) / 100;
    // A percent height has nothing to be relative to here and is dropped.
    if (heightPercent)
        height = -1;
    // Example with viewWidth 300: 600 by 400 becomes 300 by 200; std::max keeps a scaled side at
    // least 1.
    if (width > viewWidth) {
        if (height > 0)
            height = std::max<qint64>(1, height * viewWidth / width);
        width = viewWidth;
    }
    const qint64 highest = qint64(kMaxLength);
    // The same scaling applies when the height passes kMaxLength. Since it only shrinks the width,
    // the width bound above still holds afterwards.
    if (height > highest) {
        if (width > 0)
            width = std::max<qint64>(1, width * highest / height);
        height = highest;
    }
    QString rebuilt;
    // -1 marks a side that was unread or dropped, and such a side writes no pair.
    if (width >= 0)
        rebuilt += pair(QLatin1StringView("width"), QString::number(width));
    if (height >= 0)
        rebuilt += pair(QLatin1StringView("height"), QString::number(height));
    return rebuilt;
}

// A table no wider than the view: a width in pixels past it is the
// whole width, one in percent is at most all of it.
QString tableWidth(const GumboElement &element, qint64 viewWidth)
{
    bool percent = false;
    const qint64 width = numberOf(attribute(element, "width"), &percent);
    // A zero or unreadable width is dropped. Examples with viewWidth 375: "150%" gives "100%", 800
    // gives "100%", and 300 stays "300".
    if (width <= 0)
        return {};
    if (percent || width > viewWidth)
        return pair(QLatin1StringView("width"), QString::number(percent ? std::min<qint64>(width, 100) : 100) + u'%');
    return pair(QLatin1StringView("width"), QString::number(width));
}

// A number of a colour function: a number, with '%' a share of `whole`;
// NaN when it is none.
double colourPart(QStringView part, double whole)
{
    part = part.trimmed();
    // "50%" of whole 255 gives 127.5. A "deg" suffix is dropped, so "120deg" reads 120 whatever
    // the whole.
    const bool share = part.endsWith(u'%');
    if (share)
        part.chop(1);
    else if (part.endsWith(u"deg", Qt::CaseInsensitive))
        part.chop(3);
    bool ok = false;
    const double number = part.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nan("");
    return share ? number * whole / 100 : number;
}

// rgb(), rgba(), hsl() or hsla() as style sheets write them: parts set
// apart by commas or blanks, an alpha after a comma or a '/'; invalid when
// `value` is none of them.
QColor functionalColour(QStringView value)
{
    const qsizetype open = value.indexOf(u'(');
    if (open < 0 || !value.endsWith(u')'))
        return {};
    const QStringView name = value.first(open).trimmed();
    const bool rgb = name.compare(u"rgb", Qt::CaseInsensitive) == 0 || name.compare(u"rgba", Qt::CaseInsensitive) == 0;
    const bool hsl = name.compare(u"hsl", Qt::CaseInsensitive) == 0 || name.compare(u"hsla", Qt::CaseInsensitive) == 0;
    if (!rgb && !hsl)
        return {};
    // Commas, '/' and blanks all become one separator, so "rgb(255 0 0 / 50%)" and
    // "rgba(255,0,0,0.5)" both give four parts and alpha 128.
    QString inside = value.sliced(open + 1).chopped(1).toString();
    inside.replace(u',', u' ').replace(u'/', u' ');
    const QStringList parts = inside.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 3 && parts.size() != 4)
        return {};
    double alpha = 1;
    if (parts.size() == 4) {
        // Alpha is a share of 1: "50%" and "0.5" both read 0.5.
        alpha = colourPart(parts.at(3), 1);
        if (std::isnan(alpha))
            return {};
    }
    alpha = std::clamp(alpha, 0.0, 1.0);
    if (rgb) {
        int channels[3];
        for (int at = 0; at < 3; ++at) {
            const double channel = colourPart(parts.at(at), 255);
            if (std::isnan(channel))
                return {};
            channels[at] = qRound(std::clamp(channel, 0.0, 255.0));
        }
        return QColor(channels[0], channels[1], channels[2], qRound(alpha * 255));
    }
    const double hue = colourPart(parts.at(0), 360);
    const double saturation = colourPart(parts.at(1), 1);
    const double lightness = colourPart(parts.at(2), 1);
    // Saturation and lightness count only when written with '%', so "hsl(120, 50, 50)" is invalid.
    if (std::isnan(hue) || std::isnan(saturation) || std::isnan(lightness) || !parts.at(1).endsWith(u'%')
        || !parts.at(2).endsWith(u'%'))
        return {};
    // The hue wraps into one turn: -90 becomes 270, that is 0.75 of a turn, the fraction fromHslF
    // takes.
    const double turn = std::fmod(std::fmod(hue, 360) + 360, 360) / 360;
    return QColor::fromHslF(float(turn), float(std::clamp(saturation, 0.0, 1.0)),
                            float(std::clamp(lightness, 0.0, 1.0)), float(alpha));
}

// The lines a text-decoration draws (under, through, over the text), in
// that order, or "none"; null when it names none.
QString decorationOf(QStringView value)
{
    bool under = false;
    bool through = false;
    bool over = false;
    bool none = false;
    // Repeated or unknown words are ignored. Any line word beats "none", so "none underline" gives
    // "underline".
    for (const QStringView word : value.split(u' ', Qt::SkipEmptyParts)) {
        if (word.compare(u"underline", Qt::CaseInsensitive) == 0)
            under = true;
        else if (word.compare(u"line-through", Qt::CaseInsensitive) == 0)
            through = true;
        else if (word.compare(u"overline", Qt::CaseInsensitive) == 0)
            over = true;
        else if (word.compare(u"none", Qt::CaseInsensitive) == 0)
            none = true;
    }
    QStringList lines;
    if (under)
        lines << QStringLiteral("underline");
    if (through)
        lines << QStringLiteral("line-through");
    if (over)
        lines << QStringLiteral("overline");
    if (lines.isEmpty())
        return none ? QStringLiteral("none") : QString();
    return lines.join(u' ');
}

} // namespace

qint64 numberOf(QStringView value, bool *percent)
{
    // Digits build the number with each step capped at 1e9, so a long run cannot overflow;
    // std::max turns the starting -1 into 0 at the first digit. Examples: "12.7px" gives 12,
    // "33.3%" gives 33 with percent set, and "-4" and "px" give -1.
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
    // percent looks only at the character right after the digits and decimals, so "50 %" is not a
    // percent.
    if (percent)
        *percent = at < value.size() && value.at(at) == u'%';
    return number;
}

QString colourOf(QStringView value, int *alpha)
{
    value = value.trimmed();
    // A value over 64 characters is dropped before any parsing.
    if (value.isEmpty() || value.size() > 64)
        return {};
    QColor colour = functionalColour(value);
    // QColor::fromString takes colour names and #hex forms; the functional forms are tried first.
    if (!colour.isValid())
        colour = QColor::fromString(value);
    if (!colour.isValid())
        return {};
    // The alpha reported is the one read, before the blend below makes the colour opaque, so
    // callers can spot a fully transparent colour.
    if (alpha)
        *alpha = colour.alpha();
    // Seen through, it shows over the view's white.
    const auto over = [&colour](int part) { return (part * colour.alpha() + 255 * (255 - colour.alpha()) + 127) / 255; };
    // Example: rgba(0,0,0,0.5) has alpha 128, and each part is (0 + 255·127 + 127)/255 = 127,
    // giving #7f7f7f; the +127 rounds to the nearest value.
    return QColor(over(colour.red()), over(colour.green()), over(colour.blue())).name(QColor::HexRgb);
}

QLatin1StringView alignmentOf(QStringView value)
{
    value = value.trimmed();
    // Returns the matching lower-case literal whatever case was written, or a null view when none
    // matches.
    for (const QLatin1StringView one : {QLatin1StringView("left"), QLatin1StringView("right"),
                                        QLatin1StringView("center"), QLatin1StringView("justify")}) {
        if (value.compare(one, Qt::CaseInsensitive) == 0)
            return one;
    }
    return {};
}

QString styleOf(QStringView style)
{
    QString colour;
    QString background;
    QString size;
    QString weight;
    QString italic;
    QString decoration;
    QLatin1StringView align;
    // Each property keeps its last readable value, and an unreadable value later on does not clear
    // an earlier one. A declaration without ':' is skipped.
    for (const QStringView declaration : style.split(u';')) {
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0)
            continue;
        const QStringView property = declaration.first(colon).trimmed();
        const QStringView value = declaration.sliced(colon + 1).trimmed();
        if (property.compare(u"color", Qt::CaseInsensitive) == 0) {
            if (const QString read = colourOf(value); !read.isNull())
                colour = read;
        } else if (property.compare(u"background-color", Qt::CaseInsensitive) == 0
                   || property.compare(u"background", Qt::CaseInsensitive) == 0) {
            // A background of a colour alone (a picture is never read); one
            // seen through entirely is none.
            int alpha = 0;
            // Only here can a later value clear an earlier one: a fully transparent background
            // empties it.
            if (const QString read = colourOf(value, &alpha); !read.isNull())
                background = alpha > 0 ? read : QString();
        } else if (property.compare(u"font-size", Qt::CaseInsensitive) == 0) {
            const bool points = value.endsWith(u"pt", Qt::CaseInsensitive);
            // Only px and pt are read, so "2em" or "120%" is dropped. "0.4px" clamps to "1px", and
            // the unit is kept.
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
        } else if (property.compare(u"font-style", Qt::CaseInsensitive) == 0) {
            // An oblique with an angle, such as "oblique 10deg", counts as italic.
            if (value.compare(u"italic", Qt::CaseInsensitive) == 0 || value.startsWith(u"oblique", Qt::CaseInsensitive))
                italic = QStringLiteral("italic");
            else if (value.compare(u"normal", Qt::CaseInsensitive) == 0)
                italic = QStringLiteral("normal");
        } else if (property.compare(u"text-decoration", Qt::CaseInsensitive) == 0) {
            if (const QString read = decorationOf(value); !read.isNull())
                decoration = read;
        } else if (property.compare(u"text-align", Qt::CaseInsensitive) == 0) {
            if (const QLatin1StringView read = alignmentOf(value); !read.isNull())
                align = read;
        }
    }
    // Properties are written in a fixed order, each ending in ';', whatever order the declarations
    // came in.
    QString rebuilt;
    if (!colour.isNull())
        rebuilt += u"color:"_s + colour + u';';
    if (!background.isNull())
        rebuilt += u"background-color:"_s + background + u';';
    if (!size.isNull())
        rebuilt += u"font-size:"_s + size + u';';
    if (!weight.isNull())
        rebuilt += u"font-weight:"_s + weight + u';';
    if (!italic.isNull())
        rebuilt += u"font-style:"_s + italic + u';';
    if (!decoration.isNull())
        rebuilt += u"text-decoration:"_s + decoration + u';';
    if (!align.isNull())
        rebuilt += u"text-align:"_s + align + u';';
    return rebuilt;
}

QLatin1StringView listStyleOf(const GumboElement &element)
{
    static constexpr QLatin1StringView kStyles[] = {
        QLatin1StringView("disc"),        QLatin1StringView("circle"),      QLatin1StringView("square"),
        QLatin1StringView("decimal"),     QLatin1StringView("lower-alpha"), QLatin1StringView("upper-alpha"),
        QLatin1StringView("lower-roman"), QLatin1StringView("upper-roman"), QLatin1StringView("none")};
    QLatin1StringView read;
    // The type an old editor writes: its letter says the marks, in its case.
    const QString type = attribute(element, "type").trimmed();
    // These letters are case-sensitive, since "a" and "A" differ; the three names below are
    // compared without case.
    if (type == u"1")
        read = kStyles[3];
    else if (type == u"a")
        read = kStyles[4];
    else if (type == u"A")
        read = kStyles[5];
    else if (type == u"i")
        read = kStyles[6];
    else if (type == u"I")
        read = kStyles[7];
    for (int at = 0; at < 3; ++at) {
        if (type.compare(kStyles[at], Qt::CaseInsensitive) == 0)
            read = kStyles[at];
    }
    // A style sheet's list-style-type wins over it, the last one given.
    for (const QStringView declaration : QStringView(attribute(element, "style")).split(u';')) {
        // Declarations are read in order, and each readable one overrides the type attribute and
        // any earlier declaration; lower-latin and upper-latin become the alpha names.
        const qsizetype colon = declaration.indexOf(u':');
        if (colon < 0 || declaration.first(colon).trimmed().compare(u"list-style-type", Qt::CaseInsensitive) != 0)
            continue;
        QStringView value = declaration.sliced(colon + 1).trimmed();
        if (value.compare(u"lower-latin", Qt::CaseInsensitive) == 0)
            value = u"lower-alpha";
        else if (value.compare(u"upper-latin", Qt::CaseInsensitive) == 0)
            value = u"upper-alpha";
        for (const QLatin1StringView style : kStyles) {
            if (value.compare(style, Qt::CaseInsensitive) == 0)
                read = style;
        }
    }
    // Null when neither the type nor the style names a known mark.
    return read;
}

QString itemNumber(qint64 number, QLatin1StringView style)
{
    const bool alpha = style == QLatin1StringView("lower-alpha") || style == QLatin1StringView("upper-alpha");
    const bool roman = style == QLatin1StringView("lower-roman") || style == QLatin1StringView("upper-roman");
    QString written;
    // Letters count in bijective base 26: 26 gives "z", 27 gives "aa" and 28 gives "ab".
    if (alpha && number > 0) {
        // a to z, then aa, ab...
        for (qint64 left = number; left > 0; left = (left - 1) / 26)
            written.prepend(QChar(char16_t(u'a' + (left - 1) % 26)));
    } else if (roman && number > 0 && number < 4000) {
        // Roman numerals are built greedily over this table, largest value first: 1994 gives
        // "mcmxciv". Zero, negatives and 4000 or more fall through to decimal digits.
        static constexpr std::pair<int, const char *> kRoman[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                                  {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                                  {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                                  {1, "i"}};
        qint64 left = number;
        for (const auto &[value, letters] : kRoman) {
            for (; left >= value; left -= value)
                written += QLatin1StringView(letters);
        }
    } else {
        written = QString::number(number);
    }
    // Uppercasing only changes letters, so a decimal fallback stays as it is; every result ends in
    // '.'.
    if (style.startsWith(QLatin1StringView("upper")))
        written = written.toUpper();
    return written + u'.';
}

QString escaped(const QString &text)
{
    // toHtmlEscaped replaces &, <, > and ", so a value cannot end the double quotes that pair puts
    // it in.
    return text.toHtmlEscaped();
}

QString pair(QLatin1StringView name, const QString &value)
{
    // The leading blank lets pairs be appended straight after a tag name or another pair.
    return u' ' + name + u"=\""_s + escaped(value) + u'"';
}

int spanOf(const GumboElement &element, const char *name)
{
    const RebuiltAttributes::Attribute &kept = keptAttribute(element, name);
    // An unreadable value (-1) clamps up to the table's low bound, so this always yields a number
    // within the table's range.
    return int(std::clamp<qint64>(numberOf(attribute(element, name)), kept.low, kept.high));
}

QString alignment(const GumboElement &element)
{
    const QLatin1StringView align = alignmentOf(attribute(element, "align"));
    return align.isNull() ? QString() : pair(QLatin1StringView("align"), align);
}

QString background(const GumboElement &element)
{
    int alpha = 0;
    const QString colour = colourOf(attribute(element, "bgcolor"), &alpha);
    // A fully transparent bgcolor is dropped, as in styleOf.
    return colour.isNull() || alpha == 0 ? QString() : pair(QLatin1StringView("bgcolor"), colour);
}

QString attributesOf(const GumboElement &element, qint64 width)
{
    QString kept;
    // Tags not listed keep no attributes at all. width is the view width, which pictures and
    // tables use.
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
        // colourOf lays the font colour over white and writes it as #rrggbb.
        if (const QString colour = colourOf(attribute(element, "color")); !colour.isNull())
            kept += pair(QLatin1StringView("color"), colour);
        kept += fontSize(element);
        break;
    case GUMBO_TAG_A:
        kept += address(element, "href");
        break;
    case GUMBO_TAG_IMG:
        // A picture keeps its address together with its bounded size.
        kept += address(element, "src") + pictureSize(element, width);
        break;
    case GUMBO_TAG_TABLE:
        kept += clamped(element, "border") + clamped(element, "cellspacing") + clamped(element, "cellpadding")
                + tableWidth(element, width) + background(element);
        break;
    default:
        break;
    }
    return kept;
}

} // namespace HtmlRebuild

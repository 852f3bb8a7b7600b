#include "htmlhelper/HtmlAttributes.h"

#include "htmlhelper/HtmlParse.h"
#include "htmlhelper/HtmlRebuild.h"
#include "htmlhelper/RebuiltAttributes.h"

#include <QColor>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace HtmlRebuild {
namespace {

// The entry of the table of kept attributes (RebuiltAttributes.h) for the
// attribute `name` of `element`: the one list of what the app takes.
const RebuiltAttributes::Attribute &keptAttribute(const GumboElement &element, const char *name)
{
    const RebuiltAttributes::Attribute *kept = RebuiltAttributes::find(
        QLatin1StringView(gumbo_normalized_tagname(element.tag)), QLatin1StringView(name));
    Q_ASSERT_X(kept, name, "an attribute the table of kept attributes does not list");
    return *kept;
}

// A number of `name` within the bounds the table gives it, or nothing.
QString clamped(const GumboElement &element, const char *name)
{
    const qint64 value = numberOf(attribute(element, name));
    if (value < 0)
        return {};
    const RebuiltAttributes::Attribute &kept = keptAttribute(element, name);
    return pair(QLatin1StringView(name), QString::number(std::clamp(value, kept.low, kept.high)));
}

// An address as written (a tap opens only a web address, see
// HtmlTextView::openLink; a picture is never read), if of a sane length.
QString address(const GumboElement &element, const char *name)
{
    const QString value = attribute(element, name).trimmed();
    if (value.isEmpty() || value.size() > keptAttribute(element, name).high)
        return {};
    return pair(QLatin1StringView(name), value);
}

// Sizes of a font relative to the normal one: 1 to 7, or a step up or
// down from it.
QString fontSize(const GumboElement &element)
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
QString pictureSize(const GumboElement &element, qint64 viewWidth)
{
    bool widthPercent = false;
    bool heightPercent = false;
    qint64 width = numberOf(attribute(element, "width"), &widthPercent);
    qint64 height = numberOf(attribute(element, "height"), &heightPercent);
    if (widthPercent)
        width = width < 0 ? -1 : viewWidth * std::min<qint64>(width, 100) / 100;
    if (heightPercent)
        height = -1;
    if (width > viewWidth) {
        if (height > 0)
            height = std::max<qint64>(1, height * viewWidth / width);
        width = viewWidth;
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
QString tableWidth(const GumboElement &element, qint64 viewWidth)
{
    bool percent = false;
    const qint64 width = numberOf(attribute(element, "width"), &percent);
    if (width <= 0)
        return {};
    if (percent || width > viewWidth)
        return pair(QLatin1StringView("width"), QString::number(percent ? std::min<qint64>(width, 100) : 100) + u'%');
    return pair(QLatin1StringView("width"), QString::number(width));
}

} // namespace

qint64 numberOf(QStringView value, bool *percent)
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

QString escaped(const QString &text)
{
    return text.toHtmlEscaped();
}

QString pair(QLatin1StringView name, const QString &value)
{
    return u' ' + name + u"=\""_s + escaped(value) + u'"';
}

int spanOf(const GumboElement &element, const char *name)
{
    const RebuiltAttributes::Attribute &kept = keptAttribute(element, name);
    return int(std::clamp<qint64>(numberOf(attribute(element, name)), kept.low, kept.high));
}

QString alignment(const GumboElement &element)
{
    const QLatin1StringView align = alignmentOf(attribute(element, "align"));
    return align.isNull() ? QString() : pair(QLatin1StringView("align"), align);
}

QString background(const GumboElement &element)
{
    const QString colour = colourOf(attribute(element, "bgcolor"));
    return colour.isNull() ? QString() : pair(QLatin1StringView("bgcolor"), colour);
}

QString attributesOf(const GumboElement &element, qint64 width)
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

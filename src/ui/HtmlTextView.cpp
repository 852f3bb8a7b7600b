#include "ui/HtmlTextView.h"

#include "net/URLHelp.h"
#include "platform/UrlOpener.h"

#include <QImage>
#include <QList>
#include <QSet>
#include <QStringView>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <algorithm>
#include <cmath>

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

using Names = QList<QLatin1StringView>;

bool among(QStringView name, const Names &names)
{
    return std::any_of(names.begin(), names.end(), [name](QLatin1StringView one) { return name == one; });
}

// Elements that never hold others.
bool isVoid(QStringView name)
{
    static const Names names{QLatin1StringView("area"),  QLatin1StringView("base"),  QLatin1StringView("br"),
                             QLatin1StringView("col"),   QLatin1StringView("embed"), QLatin1StringView("hr"),
                             QLatin1StringView("img"),   QLatin1StringView("input"), QLatin1StringView("link"),
                             QLatin1StringView("meta"),  QLatin1StringView("param"), QLatin1StringView("source"),
                             QLatin1StringView("track"), QLatin1StringView("wbr")};
    return among(name, names);
}

// Elements whose text is never shown.
bool isHidden(QStringView name)
{
    static const Names names{QLatin1StringView("script"), QLatin1StringView("style"), QLatin1StringView("title"),
                             QLatin1StringView("head")};
    return among(name, names);
}

// Elements that end a line of the text content.
bool endsLine(QStringView name)
{
    static const Names names{
        QLatin1StringView("p"),  QLatin1StringView("div"), QLatin1StringView("br"),  QLatin1StringView("li"),
        QLatin1StringView("tr"), QLatin1StringView("table"), QLatin1StringView("ul"), QLatin1StringView("ol"),
        QLatin1StringView("dl"), QLatin1StringView("dt"),  QLatin1StringView("dd"),  QLatin1StringView("h1"),
        QLatin1StringView("h2"), QLatin1StringView("h3"),  QLatin1StringView("h4"),  QLatin1StringView("h5"),
        QLatin1StringView("h6"), QLatin1StringView("hr"),  QLatin1StringView("pre"), QLatin1StringView("blockquote"),
        QLatin1StringView("center")};
    return among(name, names);
}

// An element left open ends where the next of its kind begins: `closes` are
// the kinds a new element ends, looked for no further out than an element
// of `scope` (a new row ends the open row of its table, with its cells; a
// new item the open item of its list). A new paragraph ends only a
// paragraph that is the innermost element.
struct Implied {
    Names closes;
    Names scope;
};

const Implied &impliedBy(QStringView name)
{
    static const Implied none;
    static const Implied paragraph{{QLatin1StringView("p")}, {}};
    static const Implied item{{QLatin1StringView("li")}, {QLatin1StringView("ul"), QLatin1StringView("ol")}};
    static const Implied term{{QLatin1StringView("dt"), QLatin1StringView("dd")}, {QLatin1StringView("dl")}};
    static const Implied row{{QLatin1StringView("tr")}, {QLatin1StringView("table")}};
    static const Implied cell{{QLatin1StringView("td"), QLatin1StringView("th")},
                              {QLatin1StringView("tr"), QLatin1StringView("table")}};
    static const Implied option{{QLatin1StringView("option")}, {QLatin1StringView("select")}};
    if (name == QLatin1StringView("p"))
        return paragraph;
    if (name == QLatin1StringView("li"))
        return item;
    if (name == QLatin1StringView("dt") || name == QLatin1StringView("dd"))
        return term;
    if (name == QLatin1StringView("tr"))
        return row;
    if (name == QLatin1StringView("td") || name == QLatin1StringView("th"))
        return cell;
    if (name == QLatin1StringView("option"))
        return option;
    return none;
}

// The number an attribute gives a cell's span, as the reader takes it (at
// least one), read generously: the first digits after blanks and a sign,
// however many, held at a billion.
qint64 spanOf(QStringView value)
{
    value = value.trimmed();
    if (value.startsWith(u'+'))
        value = value.sliced(1);
    qint64 span = 0;
    for (const QChar c : value) {
        if (!c.isDigit())
            break;
        span = std::min<qint64>(span * 10 + c.digitValue(), 1000000000);
    }
    return std::max<qint64>(span, 1);
}

// One pass over the HTML, tag by tag, that follows how deep elements lie in
// one another (closing what a new element implies closed) and gathers the
// text content, block elements ending lines. Never recursive, and stops
// measuring (but not reading) once a bound is passed.
//
// Reading the HTML into a document is itself slow for three things, which
// it bounds before that, at what they cost the layout: a table's grid (a
// span of millions of columns, or a long row over many rows, makes millions
// of places), pictures, and style sheets, whose every selector is tried on
// every element (two units a try: the HTML is read twice, to measure it and
// to show it).
class HtmlMeasure
{
public:
    explicit HtmlMeasure(const QString &html) : m_html(html) {}

    // True when the HTML lies within every bound of the view.
    bool withinBounds()
    {
        if (m_html.size() > HtmlTextView::kMaxHtmlSize)
            return false;
        read(false);
        return m_withinBounds;
    }

    // The text content, at most HtmlTextView::kMaxPlainText characters.
    QString textContent()
    {
        read(true);
        QString text = m_text.trimmed();
        if (text.size() > HtmlTextView::kMaxPlainText)
            text = text.left(HtmlTextView::kMaxPlainText) + u'…';
        return text;
    }

private:
    void read(bool gatherText)
    {
        m_gather = gatherText;
        m_text.clear();
        m_open.clear();
        m_elements = 0;
        m_tables = 0;
        m_hiddenDepth = 0;
        m_styleDepth = 0;
        m_grids.clear();
        m_readingCost = 0;
        m_selectors = 0;
        m_withinBounds = true;
        const qsizetype size = m_html.size();
        qsizetype i = 0;
        while (i < size) {
            // Enough text gathered, or the bounds already passed.
            if (m_gather ? m_text.size() > HtmlTextView::kMaxPlainText : !m_withinBounds)
                return;
            const QChar c = m_html.at(i);
            if (c != u'<') {
                const qsizetype next = m_html.indexOf(u'<', i);
                const qsizetype end = next < 0 ? size : next;
                addText(QStringView(m_html).sliced(i, end - i));
                i = end;
                continue;
            }
            i = readMarkup(i);
        }
        // Tables left open end with the HTML.
        while (!m_grids.isEmpty())
            closeGrid();
        // Every selector of the style sheets is tried on every element.
        if (m_readingCost + 2.0 * double(m_selectors) * m_elements > HtmlTextView::kMaxLayoutCost)
            m_withinBounds = false;
    }

    // The markup at i (a '<'); returns the position after it.
    qsizetype readMarkup(qsizetype i)
    {
        const QStringView rest = QStringView(m_html).sliced(i);
        if (rest.startsWith(u"<!--")) {
            const qsizetype end = m_html.indexOf(u"-->", i + 4);
            return end < 0 ? m_html.size() : end + 3;
        }
        const bool closing = rest.size() > 1 && rest.at(1) == u'/';
        const qsizetype nameStart = i + (closing ? 2 : 1);
        qsizetype nameEnd = nameStart;
        while (nameEnd < m_html.size() && (m_html.at(nameEnd).isLetterOrNumber()))
            ++nameEnd;
        if (rest.startsWith(u"<!") || rest.startsWith(u"<?")) {
            const qsizetype end = m_html.indexOf(u'>', i);
            return end < 0 ? m_html.size() : end + 1;
        }
        if (nameEnd == nameStart || !m_html.at(nameStart).isLetter()) {
            // A lone '<' is text.
            addText(QStringView(m_html).sliced(i, 1));
            return i + 1;
        }
        const qsizetype end = tagEnd(nameEnd);
        const QString name = m_html.sliced(nameStart, nameEnd - nameStart).toLower();
        const bool selfClosing = end > 1 && m_html.at(end - 2) == u'/';
        if (closing)
            close(name);
        else
            open(name, selfClosing, QStringView(m_html).sliced(nameEnd, end - nameEnd));
        return end;
    }

    // The position after the '>' that ends the tag, quotes respected.
    qsizetype tagEnd(qsizetype from) const
    {
        QChar quote;
        for (qsizetype j = from; j < m_html.size(); ++j) {
            const QChar c = m_html.at(j);
            if (!quote.isNull()) {
                if (c == quote)
                    quote = QChar();
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u'>') {
                return j + 1;
            }
        }
        return m_html.size();
    }

    // The value of the attribute `name` in a tag's attributes (the text
    // after its name), entities decoded; null when it has none.
    static QString attribute(QStringView attributes, QLatin1StringView name)
    {
        qsizetype i = 0;
        const qsizetype size = attributes.size();
        while (i < size) {
            while (i < size && (attributes.at(i).isSpace() || attributes.at(i) == u'/'))
                ++i;
            const qsizetype nameStart = i;
            while (i < size && !attributes.at(i).isSpace() && attributes.at(i) != u'=' && attributes.at(i) != u'>')
                ++i;
            const QStringView attributeName = attributes.sliced(nameStart, i - nameStart);
            while (i < size && attributes.at(i).isSpace())
                ++i;
            QStringView value;
            if (i < size && attributes.at(i) == u'=') {
                ++i;
                while (i < size && attributes.at(i).isSpace())
                    ++i;
                if (i < size && (attributes.at(i) == u'"' || attributes.at(i) == u'\'')) {
                    const QChar quote = attributes.at(i);
                    const qsizetype close = attributes.indexOf(quote, i + 1);
                    const qsizetype valueEnd = close < 0 ? size : close;
                    value = attributes.sliced(i + 1, valueEnd - i - 1);
                    i = std::min(size, valueEnd + 1);
                } else {
                    const qsizetype valueStart = i;
                    while (i < size && !attributes.at(i).isSpace() && attributes.at(i) != u'>')
                        ++i;
                    value = attributes.sliced(valueStart, i - valueStart);
                }
            } else if (i == nameStart) {
                // Nothing read ('>'): the tag ends.
                break;
            }
            if (attributeName.compare(name, Qt::CaseInsensitive) == 0)
                return decodeEntities(value);
        }
        return QString();
    }

    // A table's grid as far as it is read: its rows, the widest row's
    // columns (spans included; a cell spanning rows may push the cells of
    // the rows below it to the right, so its columns count for every row),
    // and how far down a span reaches.
    struct Grid {
        qint64 rows = 0;
        qint64 columns = 0;
        qint64 rowColumns = 0;
        qint64 spannedColumns = 0;
        qint64 reach = 0;
    };

    void closeGrid()
    {
        const Grid grid = m_grids.takeLast();
        const double places = double(std::max(grid.rows, grid.reach)) * double(grid.columns);
        m_readingCost += places * kGridCost * tableWeight(int(m_grids.size()) + 1);
    }

    void addCell(QStringView attributes)
    {
        if (m_grids.isEmpty())
            return;
        Grid &grid = m_grids.last();
        // A cell outside a row starts one.
        grid.rows = std::max<qint64>(grid.rows, 1);
        const qint64 columns = spanOf(attribute(attributes, QLatin1StringView("colspan")));
        const qint64 rows = spanOf(attribute(attributes, QLatin1StringView("rowspan")));
        grid.rowColumns += columns;
        if (rows > 1) {
            grid.spannedColumns += columns;
            grid.reach = std::max(grid.reach, grid.rows - 1 + rows);
        }
        grid.columns = std::max(grid.columns, grid.rowColumns + grid.spannedColumns);
    }

    void open(const QString &name, bool selfClosing, QStringView attributes)
    {
        if (++m_elements > HtmlTextView::kMaxElements)
            m_withinBounds = false;
        if (name == u"tr" && !m_grids.isEmpty()) {
            ++m_grids.last().rows;
            m_grids.last().rowColumns = 0;
        } else if (name == u"td" || name == u"th") {
            addCell(attributes);
        } else if (name == u"img") {
            m_readingCost += kPictureCost;
        }
        if (endsLine(name))
            lineBreak();
        else if (name == u"td" || name == u"th")
            addSpace();
        if (isVoid(name) || selfClosing)
            return;
        const Implied &implied = impliedBy(name);
        for (qsizetype j = m_open.size() - 1; j >= 0 && !implied.closes.isEmpty(); --j) {
            const QString &outer = m_open.at(j);
            if (among(outer, implied.closes)) {
                popTo(j);
                break;
            }
            if (implied.scope.isEmpty() || among(outer, implied.scope))
                break;
        }
        m_open.append(name);
        if (name == u"table") {
            m_grids.append(Grid());
            if (++m_tables > HtmlTextView::kMaxTableNesting)
                m_withinBounds = false;
        }
        if (isHidden(name))
            ++m_hiddenDepth;
        if (name == u"style")
            ++m_styleDepth;
        if (m_open.size() > HtmlTextView::kMaxNesting)
            m_withinBounds = false;
    }

    void close(const QString &name)
    {
        if (endsLine(name))
            lineBreak();
        const qsizetype at = m_open.lastIndexOf(name);
        if (at >= 0)
            popTo(at);
    }

    // Closes the open elements from index `at` on.
    void popTo(qsizetype at)
    {
        while (m_open.size() > at) {
            const QString name = m_open.takeLast();
            if (name == u"table") {
                --m_tables;
                closeGrid();
            }
            if (isHidden(name))
                --m_hiddenDepth;
            if (name == u"style")
                --m_styleDepth;
        }
    }

    void addText(QStringView text)
    {
        if (m_styleDepth > 0 && !m_gather) {
            // Selectors: one a rule, more where a rule lists them.
            const QString sheet = decodeEntities(text);
            m_selectors += sheet.count(u'{') + sheet.count(u',');
        }
        if (!m_gather || m_hiddenDepth > 0)
            return;
        const QString decoded = decodeEntities(text);
        for (const QChar c : decoded) {
            if (c.isSpace() && c != QChar::Nbsp)
                addSpace();
            else
                m_text += c;
        }
    }

    void addSpace()
    {
        if (m_gather && !m_text.isEmpty() && !m_text.endsWith(u' ') && !m_text.endsWith(u'\n'))
            m_text += u' ';
    }

    void lineBreak()
    {
        if (!m_gather || m_hiddenDepth > 0)
            return;
        while (m_text.endsWith(u' '))
            m_text.chop(1);
        if (!m_text.isEmpty() && !m_text.endsWith(u'\n'))
            m_text += u'\n';
    }

    static QString decodeEntities(QStringView text)
    {
        if (!text.contains(u'&'))
            return text.toString();
        QString out;
        out.reserve(text.size());
        qsizetype i = 0;
        while (i < text.size()) {
            const QChar c = text.at(i);
            const qsizetype semicolon = c == u'&' ? text.indexOf(u';', i) : -1;
            if (semicolon < 0 || semicolon - i > 10) {
                out += c;
                ++i;
                continue;
            }
            const QStringView entity = text.sliced(i + 1, semicolon - i - 1);
            const QString decoded = decodeEntity(entity);
            if (decoded.isNull()) {
                out += c;
                ++i;
                continue;
            }
            out += decoded;
            i = semicolon + 1;
        }
        return out;
    }

    static QString decodeEntity(QStringView entity)
    {
        if (entity.startsWith(u'#')) {
            bool ok = false;
            const uint code = entity.size() > 1 && (entity.at(1) == u'x' || entity.at(1) == u'X')
                                  ? entity.sliced(2).toUInt(&ok, 16)
                                  : entity.sliced(1).toUInt(&ok, 10);
            if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
                return QString();
            const char32_t point = code;
            return QString::fromUcs4(&point, 1);
        }
        if (entity == u"amp")
            return QStringLiteral("&");
        if (entity == u"lt")
            return QStringLiteral("<");
        if (entity == u"gt")
            return QStringLiteral(">");
        if (entity == u"quot")
            return QStringLiteral("\"");
        if (entity == u"apos")
            return QStringLiteral("'");
        if (entity == u"nbsp")
            return QString(QChar::Nbsp);
        return QString();
    }

    const QString &m_html;
    bool m_gather = false;
    QString m_text;
    QStringList m_open;
    int m_elements = 0;
    int m_tables = 0;
    int m_hiddenDepth = 0;
    int m_styleDepth = 0;
    // The grids of the tables open, the innermost last.
    QList<Grid> m_grids;
    // What the grids of the tables and the pictures read so far cost (a
    // double: a span of a billion over a billion rows is no overflow).
    double m_readingCost = 0;
    qint64 m_selectors = 0;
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
    HtmlMeasure measure(html);
    if (measure.withinBounds()) {
        MeasuredDocument document;
        document.setHtml(html);
        if (DocumentMeasure(document).withinBounds()) {
            QTextBrowser::setHtml(html);
            return;
        }
    }
    setPlainText(boundedPlainText(measure.textContent()));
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

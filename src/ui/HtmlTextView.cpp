#include "ui/HtmlTextView.h"

#include "net/URLHelp.h"
#include "platform/UrlOpener.h"

#include <QImage>
#include <QList>
#include <QStringView>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>

namespace {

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

// One pass over the HTML, tag by tag, that follows how deep elements lie in
// one another (closing what a new element implies closed) and gathers the
// text content, block elements ending lines. Never recursive, and stops
// measuring (but not reading) once a bound is passed.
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
            open(name, selfClosing);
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

    void open(const QString &name, bool selfClosing)
    {
        if (++m_elements > HtmlTextView::kMaxElements)
            m_withinBounds = false;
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
        if (name == u"table" && ++m_tables > HtmlTextView::kMaxTableNesting)
            m_withinBounds = false;
        if (isHidden(name))
            ++m_hiddenDepth;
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
            if (name == u"table")
                --m_tables;
            if (isHidden(name))
                --m_hiddenDepth;
        }
    }

    void addText(QStringView text)
    {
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
    bool m_withinBounds = true;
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
    if (measure.withinBounds())
        QTextBrowser::setHtml(html);
    else
        setPlainText(measure.textContent());
}

void HtmlTextView::openLink(const QUrl &url)
{
    if (URLHelp::isWebAddress(url))
        UrlOpener::instance()->openUrl(url);
}

QVariant HtmlTextView::loadResource(int type, const QUrl &)
{
    // Every resource is answered here, with a value that counts as loaded:
    // left unanswered (an empty variant, a null picture), the document reads
    // local files, qrc and data: addresses itself, and the picture handler
    // loads the name as a file path. A picture is an empty transparent one,
    // so nothing shows in its place, not even the "missing picture" icon.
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

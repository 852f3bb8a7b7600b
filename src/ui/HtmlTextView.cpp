#include "ui/HtmlTextView.h"

#include "htmlhelper/HtmlRebuild.h"
#include "ui/HtmlRenderer.h"
#include "net/URLHelp.h"
#include "platform/UrlOpener.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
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

using namespace Qt::StringLiterals;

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

// The text of a document read from rebuilt HTML, its paragraphs and
// breaks as lines, its spaces that do not break kept.
QString plainTextOf(const QTextDocument &document)
{
    QString text = document.toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    text.replace(QChar::LineSeparator, u'\n');
    text.remove(QChar(0xfdd0));
    text.remove(QChar(0xfdd1));
    text.remove(QChar::ObjectReplacementCharacter);
    return text;
}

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
    // The width the text has: the view's once it has one (less a scroll
    // bar, which a long text brings), and at most kMaxLength.
    int margins = 2 * int(std::ceil(document()->documentMargin())) + 2 * frameWidth();
    if (verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        margins += style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int textWidth = testAttribute(Qt::WA_Resized) || isVisible() ? width() - margins : int(kMaxLength);
    HtmlRenderer *renderer = HtmlRenderer::instance();
    if (m_waiting != 0)
        renderer->cancel(m_waiting);
    clear();
    m_waiting = renderer->render(this, html.toUtf8(), std::clamp(textWidth, 1, int(kMaxLength)),
                                 [this](bool ok, const QString &rebuilt) {
                                     m_waiting = 0;
                                     if (ok) {
                                         showRebuilt(rebuilt);
                                     } else {
                                         QTextBrowser::setHtml(u"<p align=\"center\" style=\"color:#999999\">"_s
                                                               + kFailedText.toString() + u"</p>"_s);
                                     }
                                     emit shown(ok);
                                 });
}

void HtmlTextView::showRebuilt(const QString &rebuiltHtml)
{
    MeasuredDocument document;
    document.setHtml(rebuiltHtml);
    if (!HtmlRebuild::isText(rebuiltHtml) && DocumentMeasure(document).withinBounds()) {
        QTextBrowser::setHtml(rebuiltHtml);
        return;
    }
    setPlainText(boundedPlainText(plainTextOf(document)));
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

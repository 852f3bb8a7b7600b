#include "ui/HtmlTextView.h"

#include "htmlhelper/HtmlRebuild.h"
#include "ui/HtmlRenderer.h"
#include "net/URLHelp.h"
#include "ui/ColourGlyphPictures.h"
#include "ui/HtmlFeed.h"
#include "ui/ScrollIndicator.h"
#include "platform/UrlOpener.h"

#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QStyle>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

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

} // namespace

HtmlTextView::HtmlTextView(QWidget *parent)
    : QTextBrowser(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The browser itself never follows a link: a tap only reports it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlTextView::openLink);
    // A phone's indicator, no scroll bar: a bar that came once the text
    // passed the view's height would narrow it, and the layout would lay
    // out again all that is in, a long table with it.
    ScrollIndicator::attach(this);
    m_feed = new HtmlFeed(this);
    connect(m_feed, &HtmlFeed::finished, this, [this] { emit shown(true); });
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
    m_feed->stop();
    clear();
    m_waiting = renderer->render(this, html.toUtf8(), std::clamp(textWidth, 1, int(kMaxLength)),
                                 [this](bool ok, const QString &rebuilt) {
                                     m_waiting = 0;
                                     if (ok) {
                                         // shown(true) when the last piece is in.
                                         showRebuilt(rebuilt);
                                         return;
                                     }
                                     QTextBrowser::setHtml(u"<p align=\"center\" style=\"color:#999999\">"_s
                                                           + kFailedText.toString() + u"</p>"_s);
                                     emit shown(false);
                                 });
}

void HtmlTextView::showRebuilt(const QString &rebuiltHtml)
{
    m_feed->start(rebuiltHtml);
}

bool HtmlTextView::isFeeding() const
{
    return m_feed->isFeeding();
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

QString HtmlTextView::shownText() const
{
    return ColourGlyphPictures::textOf(document());
}

QMimeData *HtmlTextView::createMimeDataFromSelection() const
{
    auto *copied = new QMimeData;
    copied->setText(ColourGlyphPictures::textOf(textCursor()));
    return copied;
}

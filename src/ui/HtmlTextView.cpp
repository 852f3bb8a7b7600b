#include "ui/HtmlTextView.h"

#include "net/URLHelp.h"
#include "platform/UrlOpener.h"

#include <QImage>
#include <QTextDocument>
#include <QUrl>

HtmlTextView::HtmlTextView(QWidget *parent)
    : QTextBrowser(parent)
{
    setFrameShape(QFrame::NoFrame);
    // The browser itself never follows a link: a tap only reports it.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlTextView::openLink);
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

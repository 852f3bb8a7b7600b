#include "ui/HtmlTextView.h"

#include "net/URLHelp.h"
#include "platform/UrlOpener.h"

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

QVariant HtmlTextView::loadResource(int, const QUrl &)
{
    return QVariant();
}

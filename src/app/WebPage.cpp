#include "app/WebPage.h"

#include "app/CommonHelp.h"
#include "ui/ProblemDetailsViewController.h"

#include <QUrl>

namespace {

ViewController *push(ViewController *opener, const QString &title, ProblemDetailsViewController *page)
{
    if (!title.isEmpty())
        page->setName(title);
    return CommonHelp::pushScreen(opener, page) ? page : nullptr;
}

} // namespace

ViewController *WebPage::open(ViewController *opener, const QString &title, const QString &address)
{
    auto *page = new ProblemDetailsViewController;
    // No address leaves the page without a source (an empty page).
    if (!address.isEmpty()) {
        if (QUrl(address).isRelative())
            page->setUrl(address);
        else
            page->setFullUrl(address);
    }
    return push(opener, title, page);
}

ViewController *WebPage::openHtml(ViewController *opener, const QString &title, const QString &html)
{
    auto *page = new ProblemDetailsViewController;
    // A null text would mean "no content"; an empty answer still shows an empty page.
    page->setContent(html.isNull() ? QStringLiteral("") : html);
    return push(opener, title, page);
}

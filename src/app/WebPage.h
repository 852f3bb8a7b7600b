#pragma once

#include <QString>

class ViewController;

// The one way to show a web page: agreements, rules, help pages, banner
// targets and HTML texts from the server. Each call pushes the shared web
// page on the opener's stack and returns it; nullptr when the opener is gone
// or has no stack (nothing is leaked).
namespace WebPage {

// `address` is an absolute http(s) address, or a page name that is joined to
// the application server's root ("issue.html"). An empty title gives "查看详情".
ViewController *open(ViewController *opener, const QString &title, const QString &address);

// HTML from the server, shown without a base address (no files, no network)
// and without running its scripts.
ViewController *openHtml(ViewController *opener, const QString &title, const QString &html);

} // namespace WebPage

/*
 * Opens addresses through QDesktopServices unless another opener is installed, which instance()
 * then returns.
 */
#include "platform/UrlOpener.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
UrlOpener *g_installed = nullptr;
}

bool UrlOpener::openUrl(const QUrl &url)
{
    return QDesktopServices::openUrl(url);
}

UrlOpener *UrlOpener::instance()
{
    static UrlOpener fallback;
    return g_installed ? g_installed : &fallback;
}

void UrlOpener::install(UrlOpener *opener)
{
    g_installed = opener;
}

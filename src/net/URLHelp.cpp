#include "net/URLHelp.h"

#include "net/Configuration.h"

#include <QUrl>

namespace {
URLHelp *g_instance = nullptr;
}

URLHelp::URLHelp()
    : m_rootURL(Configuration::value(QStringLiteral("rootUrl")))
    , m_publicURL(Configuration::value(QStringLiteral("publicUrl")))
    , m_opiURL(Configuration::value(QStringLiteral("opiUrl")))
{
}

URLHelp *URLHelp::shareUrlHelp()
{
    // Requests start on the main thread only; a function-local static keeps
    // the creation single anyway.
    static URLHelp configured;
    return g_instance ? g_instance : &configured;
}

QString URLHelp::rootURL() const
{
    return m_rootURL;
}

QString URLHelp::publicURL() const
{
    return m_publicURL;
}

QString URLHelp::opiURL() const
{
    return m_opiURL;
}

void URLHelp::setBaseURLsForTesting(const QString &root, const QString &publicUrl, const QString &opi)
{
    static URLHelp testing;
    testing.m_rootURL = root;
    testing.m_publicURL = publicUrl;
    testing.m_opiURL = opi;
    g_instance = &testing;
}

void URLHelp::resetForTesting()
{
    g_instance = nullptr;
}

bool URLHelp::isWebAddress(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}

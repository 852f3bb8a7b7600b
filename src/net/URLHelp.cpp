#include "net/URLHelp.h"

#include "net/Configuration.h"

#include <QHostAddress>
#include <QStringList>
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

bool URLHelp::isServerAddress(const QUrl &address)
{
    if (!address.isValid() || address.host().isEmpty())
        return false;
    const QString scheme = address.scheme().toLower();
    if (scheme == QLatin1String("https"))
        return true;
    if (scheme != QLatin1String("http"))
        return false;
    const QString host = address.host().toLower();
    return host == QLatin1String("localhost") || QHostAddress(host).isLoopback();
}

QString URLHelp::configurationProblem()
{
    // Empty optional addresses (the store lookup, the download page) are
    // simply not used; the three servers are needed.
    struct Entry
    {
        const char *key;
        bool required;
    };
    static const Entry entries[] = {
        {"rootUrl", true}, {"publicUrl", true}, {"opiUrl", true}, {"storeLookupUrl", false}, {"downloadPageUrl", false},
    };
    QStringList refused;
    for (const Entry &entry : entries) {
        const QString key = QLatin1String(entry.key);
        const QString value = Configuration::value(key);
        if (value.isEmpty() && !entry.required)
            continue;
        if (!isServerAddress(QUrl(value)))
            refused << QStringLiteral("%1（%2）").arg(key, value.isEmpty() ? QStringLiteral("未填写") : value);
    }
    if (refused.isEmpty())
        return QString();
    return QStringLiteral("配置错误：服务器地址必须使用 https（仅本机地址可用 http），以下地址不能使用：%1")
        .arg(refused.join(QStringLiteral("；")));
}

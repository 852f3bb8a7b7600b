#include "net/URLHelp.h"

#include "net/Configuration.h"

#include <QStringList>
#include <QUrl>

#include <arpa/inet.h>
#include <cstring>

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
    return host == QLatin1String("localhost") || isLoopbackHost(host);
}

bool URLHelp::isLoopbackHost(const QString &host)
{
    // Read with the C library: the network libraries are not loaded before
    // the first request, and an address check must not load them.
    const QByteArray text = host.toLatin1();
    unsigned char v4[4];
    if (inet_pton(AF_INET, text.constData(), v4) == 1)
        return v4[0] == 127;
    QByteArray bare = text;
    if (bare.startsWith('[') && bare.endsWith(']'))
        bare = bare.mid(1, bare.size() - 2);
    unsigned char v6[16];
    if (inet_pton(AF_INET6, bare.constData(), v6) != 1)
        return false;
    static const unsigned char loopback[16] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (memcmp(v6, loopback, 16) == 0)
        return true;
    // An IPv4 loopback address written the IPv6 way.
    return memcmp(v6, mappedPrefix, 12) == 0 && v6[12] == 127;
}

QString URLHelp::configuredServerAddress(const QString &key)
{
    // A tile address is a template ("{z}/{x}/{y}"); its scheme and host read
    // the same.
    const QString value = Configuration::value(key);
    return isServerAddress(QUrl(value)) ? value : QString();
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
        {"rootUrl", true},          {"publicUrl", true},      {"opiUrl", true},     {"storeLookupUrl", false},
        {"downloadPageUrl", false}, {"mapTileUrl", false},    {"geocoderUrl", false},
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

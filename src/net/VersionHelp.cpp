#include "net/VersionHelp.h"

#include "net/Configuration.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSettings>
#include <QUrlQuery>

#ifndef APP_VERSION_TEXT
#define APP_VERSION_TEXT "1.0.0"
#endif

VersionHelp *VersionHelp::shareVersionHelp()
{
    static VersionHelp *instance = new VersionHelp; // lives for the process
    return instance;
}

QString VersionHelp::getCurrentVersion()
{
    static const QString version = [] {
        const QString configured = QCoreApplication::applicationVersion();
        return configured.isEmpty() ? QStringLiteral(APP_VERSION_TEXT) : configured;
    }();
    return version;
}

QString VersionHelp::getNewVersion()
{
    VersionHelp *self = shareVersionHelp();
    if (self->m_newVersion.isNull())
        self->loadData();
    return self->m_newVersion;
}

QString VersionHelp::getNewURL()
{
    VersionHelp *self = shareVersionHelp();
    if (self->m_newURL.isNull())
        self->loadData();
    return self->m_newURL;
}

void VersionHelp::saveJYWVersion()
{
    QSettings settings;
    settings.setValue(QStringLiteral("JYWVersion"), getCurrentVersion());
    settings.sync();
}

void VersionHelp::loadData()
{
    // The lookup runs asynchronously on the shared network manager; its
    // answer is applied on this (the main) thread in one step, so a reader
    // sees either nothing or both finished values.
    const QString address = Configuration::value(QStringLiteral("storeLookupUrl"));
    const QString storeId = Configuration::value(QStringLiteral("storeAppId"));
    if (address.isEmpty() || storeId.isEmpty())
        return;
    QUrl url(address);
    if (!url.isValid() || url.scheme().isEmpty())
        return;
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("id"));
    query.addQueryItem(QStringLiteral("id"), storeId);
    url.setQuery(query);

    QNetworkRequest request(url);
    request.setTransferTimeout(10000);
    QNetworkReply *reply = JYWNetworkingHelp::networkAccessManager()->get(request);
    connect(reply, &QNetworkReply::finished, this, [this, reply] { finish(reply); });
}

void VersionHelp::finish(QNetworkReply *reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        Q_EMIT lookupFinished();
        return;
    }
    const auto answer = JsonValueHelp::dictionaryWithJsonData(reply->readAll());
    if (answer) {
        const QJsonObject first = answer->value(QLatin1String("results")).toArray().at(0).toObject();
        // A reply without results clears both, so the next read asks again.
        m_newVersion = JsonValueHelp::textValue(first.value(QLatin1String("version")));
        m_newURL = JsonValueHelp::textValue(first.value(QLatin1String("trackViewUrl")));
    }
    Q_EMIT lookupFinished();
}

void VersionHelp::resetForTesting()
{
    VersionHelp *self = shareVersionHelp();
    self->m_newVersion = QString();
    self->m_newURL = QString();
}

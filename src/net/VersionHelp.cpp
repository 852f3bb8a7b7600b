#include "net/VersionHelp.h"

#include "net/Configuration.h"
#include "net/JYWNetworkingHelp.h"
#include "net/JsonValueHelp.h"
#include "net/ListAnswer.h"
#include "net/URLHelp.h"
#include "platform/HttpTransport.h"
#include "platform/SettingsStore.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QMutexLocker>
#include <QPointer>
#include <QThread>
#include <QUrlQuery>

#include <memory>

#ifndef APP_VERSION_TEXT
#define APP_VERSION_TEXT "1.0.0"
#endif

VersionHelp *VersionHelp::shareVersionHelp()
{
    // Lives for the process, on the main thread with the network manager.
    static VersionHelp *instance = [] {
        auto *help = new VersionHelp;
        if (QCoreApplication *app = QCoreApplication::instance())
            help->moveToThread(app->thread());
        return help;
    }();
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
    QString value;
    {
        QMutexLocker lock(&self->m_mutex);
        value = self->m_newVersion;
    }
    if (value.isNull())
        self->loadData();
    return value;
}

QString VersionHelp::getNewURL()
{
    VersionHelp *self = shareVersionHelp();
    QString value;
    {
        QMutexLocker lock(&self->m_mutex);
        value = self->m_newURL;
    }
    if (value.isNull())
        self->loadData();
    return value;
}

void VersionHelp::saveJYWVersion()
{
    SettingsStore::setValue(QStringLiteral("JYWVersion"), getCurrentVersion());
}

void VersionHelp::loadData()
{
    // The lookup runs asynchronously on the shared network manager, which
    // lives on the main thread; a read from elsewhere queues it there.
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, &VersionHelp::loadData, Qt::QueuedConnection);
        return;
    }
    const QString address = Configuration::value(QStringLiteral("storeLookupUrl"));
    const QString storeId = Configuration::value(QStringLiteral("storeAppId"));
    if (address.isEmpty() || storeId.isEmpty())
        return;
    QUrl url(address);
    // The lookup goes to the configured store over https only.
    if (!URLHelp::isServerAddress(url))
        return;
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("id"));
    query.addQueryItem(QStringLiteral("id"), storeId);
    url.setQuery(query);

    HttpTransport *http = JYWNetworkingHelp::transport();
    if (!http)
        return;
    HttpRequest request;
    request.url = url;
    request.transferTimeoutMs = 10000;
    HttpCall::Callbacks callbacks;
    // The call is this object's child: the callback never outlives it.
    callbacks.finished = [this](HttpCall *call) { finish(call); };
    http->send(request, std::move(callbacks))->setParent(this);
}

void VersionHelp::finish(HttpCall *reply)
{
    reply->deleteLater();
    if (reply->error() != HttpCall::Error::None) {
        Q_EMIT lookupFinished();
        return;
    }
    // A reply without results (or not JSON at all) clears both, so the next
    // read asks again. Both values are replaced under one lock: a reader
    // never sees one lookup's version with another lookup's address.
    const QJsonObject answer = JsonValueHelp::dictionaryWithJsonData(reply->readAll()).value_or(QJsonObject());
    // The store's own answer, which nobody sees: a list of the wrong type is
    // no result, and says nothing.
    const QJsonObject first = ListAnswer::entries(answer, QLatin1StringView("results"), ListAnswer::Told::Nobody)
                                  .value_or(QJsonArray())
                                  .at(0)
                                  .toObject();
    const QString version = JsonValueHelp::textValue(first.value(QLatin1String("version")));
    const QString address = JsonValueHelp::textValue(first.value(QLatin1String("trackViewUrl")));
    {
        QMutexLocker lock(&m_mutex);
        m_newVersion = version;
        m_newURL = address;
    }
    Q_EMIT lookupFinished();
}

void VersionHelp::resetForTesting()
{
    VersionHelp *self = shareVersionHelp();
    // Deleting a call aborts it without calling back.
    qDeleteAll(self->findChildren<HttpCall *>(Qt::FindDirectChildrenOnly));
    QMutexLocker lock(&self->m_mutex);
    self->m_newVersion = QString();
    self->m_newURL = QString();
}

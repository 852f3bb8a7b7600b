/*
 * Fetches http and https pictures, decodes them off the GUI thread and caches the pixmaps, with
 * cost counted in kilobytes. Callers for one address are queued in m_waiting, so only the first
 * caller starts a download and finish hands the single result to all of them. Each waiter's
 * context is watched through a QPointer, so a destroyed context is skipped. setImageWithURL builds
 * on loadImage by tagging each label with the address it asked for and ignoring results that
 * arrive after the label has asked for another one.
 */
#include "ui/UrlImageLoader.h"

#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "platform/HttpTransport.h"
#include "platform/ImageDecoder.h"

#include <QCoreApplication>
#include <QImage>
#include <QLabel>

#include <memory>

namespace {
const char *const kRequestedUrl = "urlImageLoader.url";
constexpr int kTransferTimeoutMs = 30000;
// Cache cost is counted in kilobytes.
constexpr int kCacheKilobytes = 32 * 1024;
} // namespace

UrlImageLoader *UrlImageLoader::shared()
{
    // The instance is a child of the application and is watched through a QPointer, so a new
    // loader is created if the old one was destroyed.
    static QPointer<UrlImageLoader> instance;
    if (!instance)
        instance = new UrlImageLoader(QCoreApplication::instance());
    return instance;
}

UrlImageLoader::UrlImageLoader(QObject *parent)
    : QObject(parent)
{
    // 32 × 1024 kilobytes gives a cache of 32 MB of pixel data.
    m_cache.setMaxCost(kCacheKilobytes);
}

bool UrlImageLoader::isLoadableUrl(const QUrl &url)
{
    return URLHelp::isWebAddress(url);
}

QPixmap UrlImageLoader::cachedImage(const QUrl &url) const
{
    if (const QPixmap *image = m_cache.object(url))
        return *image;
    return QPixmap();
}

void UrlImageLoader::clearCache()
{
    m_cache.clear();
}

void UrlImageLoader::loadImage(const QUrl &url, QObject *context, Completion done)
{
    if (!isLoadableUrl(url)) {
        if (done)
            done(QPixmap());
        return;
    }
    if (const QPixmap *image = m_cache.object(url)) {
        if (done)
            done(*image);
        return;
    }
    const bool alreadyLoading = m_waiting.contains(url);
    // hasContext tells a caller that passed no context, whose callback always runs, apart from one
    // whose context was later destroyed, whose callback is skipped.
    m_waiting[url].append(Waiter{context, context != nullptr, std::move(done)});
    // A second caller for an address that is already loading only joins the queue; one download
    // serves all of them.
    if (alreadyLoading)
        return;

    ++m_requestCount;
    emit requestStarted(url);
    HttpTransport *http = JYWNetworkingHelp::transport();
    // Without a transport, the queued waiters still get a null pixmap, although the request was
    // already counted and announced.
    if (!http) {
        finish(url, QPixmap());
        return;
    }
    HttpRequest request;
    request.url = url;
    // This policy never leaves https for http and never leaves the network,
    // which is exactly what a picture may do.
    request.redirects = HttpRequest::Redirects::NoLessSafe;
    request.transferTimeoutMs = kTransferTimeoutMs;
    HttpCall::Callbacks callbacks;
    callbacks.progress = [](HttpCall *call, qint64 received, qint64 total) {
        // A reported total is checked as well as the bytes received, so a download known to be too
        // large stops at the first progress report. An unknown total does not count here, because
        // it is not above the limit.
        if (received > maximumImageBytes || total > maximumImageBytes)
            call->abort();
    };
    // The call is the loader's child: the callbacks never outlive it. The
    // picture is decoded on a worker; the loader turns it into a pixmap on
    // the GUI thread and hands it to everyone waiting.
    callbacks.finished = [this, url](HttpCall *call) {
        call->deleteLater();
        const int status = call->httpStatus();
        // Any transport error or a status outside 200–299 ends the load with a null pixmap for
        // every waiter.
        if (call->error() != HttpCall::Error::None || status < 200 || status >= 300) {
            finish(url, QPixmap());
            return;
        }
        emit decodeStarted(url);
        ImageDecoder::decode(call->readAll(), this, [this, url](const QImage &decoded) {
            QPixmap image;
            if (!decoded.isNull())
                image = QPixmap::fromImage(decoded);
            if (!image.isNull()) {
                // Four bytes per pixel, at least 1: a 100×50 picture costs 20000 / 1024 = 19 KB,
                // and a 10×10 one costs 1 instead of 0.
                const qint64 kilobytes = qMax<qint64>(1, qint64(image.width()) * image.height() * 4 / 1024);
                // The cost is capped at the cache's limit, so one very large picture takes the
                // whole cache rather than going over it.
                m_cache.insert(url, new QPixmap(image), int(qMin<qint64>(kilobytes, kCacheKilobytes)));
            }
            finish(url, image);
        });
    };
    http->send(request, std::move(callbacks))->setParent(this);
}

void UrlImageLoader::finish(const QUrl &url, const QPixmap &image)
{
    // The queue is removed before any callback runs, so a callback that asks for the same address
    // again starts a new load instead of joining a finished one.
    const QList<Waiter> waiters = m_waiting.take(url);
    for (const Waiter &waiter : waiters) {
        if (waiter.hasContext && !waiter.context)
            continue;
        if (waiter.done)
            waiter.done(image);
    }
}

void UrlImageLoader::setImageWithURL(QLabel *view, const QString &url, const QPixmap &placeholder)
{
    if (!view)
        return;
    // The requested address is stored on the label itself, so a repeated ask while loading or
    // showing the same address returns before doing anything.
    const QVariant previous = view->property(kRequestedUrl);
    if (previous.isValid() && previous.toString() == url)
        return;
    view->setProperty(kRequestedUrl, url);
    const QUrl address(url);
    // Only a loadable address is looked up in the cache; a cached picture replaces the placeholder
    // at once without a download.
    if (const QPixmap *image = isLoadableUrl(address) ? m_cache.object(address) : nullptr) {
        view->setPixmap(*image);
        return;
    }
    view->setPixmap(placeholder);
    QPointer<QLabel> target(view);
    loadImage(address, view, [target, url](const QPixmap &image) {
        // A label destroyed meanwhile, or one that has asked for another address since, ignores
        // this result.
        if (!target || target->property(kRequestedUrl).toString() != url)
            return;
        if (image.isNull()) {
            // Nothing came: the placeholder stays, and the next ask for this
            // address tries again instead of counting as already shown.
            target->setProperty(kRequestedUrl, QVariant());
            return;
        }
        target->setPixmap(image);
    });
}

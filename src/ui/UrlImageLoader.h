#pragma once

#include <QCache>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>
#include <QUrl>
#include <functional>

class QLabel;

// Loads remote pictures (banners, avatars) with a placeholder meanwhile and a
// memory cache. Pictures are decoded off the GUI thread (ImageDecoder); the
// listeners get them ready to paint. Only http and https addresses are fetched: an address of any
// other scheme (file:, qrc:, data: …) from a server answer is never read.
class UrlImageLoader : public QObject
{
    Q_OBJECT
public:
    using Completion = std::function<void(const QPixmap &image)>;

    static UrlImageLoader *shared();

    static bool isLoadableUrl(const QUrl &url);

    // Calls done with the picture, or with a null pixmap when the address is
    // not loadable or the download fails. done is dropped when context is
    // destroyed first. A cached picture is handed over at once.
    void loadImage(const QUrl &url, QObject *context, Completion done);

    // Shows the placeholder on the label, then the picture when it arrives,
    // unless the label has asked for another address meanwhile. Asking again
    // for the address the label shows or is loading does nothing; after a
    // failed load it tries again.
    void setImageWithURL(QLabel *view, const QString &url, const QPixmap &placeholder);

    QPixmap cachedImage(const QUrl &url) const;
    void clearCache();

    // Downloads started since the process began; lets tests prove that an
    // address was (or was not) fetched.
    int requestCount() const { return m_requestCount; }

    // Pictures bigger than this are refused rather than held in memory.
    static constexpr qint64 maximumImageBytes = 10 * 1024 * 1024;

signals:
    void requestStarted(const QUrl &url);
    // The picture of the address arrived and goes to be decoded; the
    // listeners hear of it once it is ready.
    void decodeStarted(const QUrl &url);

private:
    explicit UrlImageLoader(QObject *parent = nullptr);
    void finish(const QUrl &url, const QPixmap &image);

    struct Waiter
    {
        QPointer<QObject> context;
        bool hasContext = false;
        Completion done;
    };

    QCache<QUrl, QPixmap> m_cache;
    QHash<QUrl, QList<Waiter>> m_waiting;
    int m_requestCount = 0;
};

#include "platform/ImageDecoder.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QBuffer>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

#include <atomic>

namespace {

// Two workers at most: decoding is for pictures in view, and the machine's
// other cores stay with the rest of the app.
constexpr int kWorkers = 2;

std::atomic<quint64> g_decodedOnWorkers{0};
std::atomic<int> g_pending{0};

// Lives on the GUI thread for the process: the workers post their results
// to it, and it waits for them before it goes, so no worker ever posts to
// an object that is gone.
class DecoderHome : public QObject
{
public:
    explicit DecoderHome(QObject *parent)
        : QObject(parent)
    {
        m_pool.setMaxThreadCount(kWorkers);
        m_pool.setObjectName(QStringLiteral("ImageDecoder"));
    }
    ~DecoderHome() override { m_pool.waitForDone(); }

    QThreadPool *pool() { return &m_pool; }

private:
    QThreadPool m_pool;
};

DecoderHome *home()
{
    static QPointer<DecoderHome> instance;
    if (!instance)
        instance = new DecoderHome(QCoreApplication::instance());
    return instance;
}

} // namespace

QImage ImageDecoder::decodeNow(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        return image;
    // The raster painter draws these two formats as they are; any other
    // would be converted on the GUI thread at every paint.
    const QImage::Format ready = image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32;
    if (image.format() != ready)
        image.convertTo(ready);
    return image;
}

void ImageDecoder::decode(QByteArray bytes, QObject *context, Done done)
{
    DecoderHome *target = home();
    ++g_pending;
    // The guard is made here and read only on the GUI thread; the worker
    // merely carries it.
    auto deliver = [guard = QPointer<QObject>(context), hasContext = context != nullptr,
                    done = std::move(done)](const QImage &image) {
        --g_pending;
        if (hasContext && !guard)
            return;
        if (done)
            done(image);
    };
    QThread *guiThread = target->thread();
    target->pool()->start([target, guiThread, bytes = std::move(bytes), deliver = std::move(deliver)]() mutable {
        QImage image = decodeNow(bytes);
        bytes.clear();
        if (QThread::currentThread() != guiThread)
            ++g_decodedOnWorkers;
        QMetaObject::invokeMethod(
            target, [deliver = std::move(deliver), image = std::move(image)] { deliver(image); }, Qt::QueuedConnection);
    });
}

quint64 ImageDecoder::decodedOnWorkers()
{
    return g_decodedOnWorkers.load();
}

int ImageDecoder::pending()
{
    return g_pending.load();
}

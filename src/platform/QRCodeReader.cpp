#include "platform/QRCodeReader.h"

#include "platform/PluginLoader.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

QRCodeReader *QRCodeReader::instance()
{
    static QRCodeReader *reader =
        qobject_cast<QRCodeReader *>(PluginLoader::load(QStringLiteral("libchenghe_qrdecode.so"), "QR decoder"));
    return reader;
}

void QRCodeReader::readAsync(QObject *context, const QImage &picture, std::function<void(const QStringList &)> done)
{
    // Loaded here, on the GUI thread; the worker only reads.
    const QRCodeReader *reader = instance();
    QPointer<QObject> target(context);
    QThreadPool::globalInstance()->start([reader, picture, target, done = std::move(done)] {
        const QStringList codes = reader ? reader->readQRCodes(picture) : QStringList();
        // Handed over through the application object, which outlives the
        // pool's workers; the context is asked for only on the GUI thread.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [target, done, codes] {
                if (target)
                    done(codes);
            },
            Qt::QueuedConnection);
    });
}

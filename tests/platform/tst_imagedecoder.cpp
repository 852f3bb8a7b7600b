// Pictures are decoded by a worker and handed back on the GUI thread, ready
// to paint; a receiver destroyed meanwhile hears nothing.
#include "platform/ImageDecoder.h"
#include "support/TestMain.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>
#include <QPointer>
#include <QThread>
#include <QtTest>

#include <memory>

namespace {

// Saves the image into an in-memory QBuffer in the given format and returns the encoded bytes.
QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A picture of a real server's size, with enough detail to take a while.
QByteArray largePng()
{
    QImage image(1080, 1920, QImage::Format_RGB888);
    for (int y = 0; y < image.height(); ++y) {
        uchar *line = image.scanLine(y);
        // RGB888 holds three bytes per pixel, so a row spans width * 3 bytes. The (x * y) % 251
        // term keeps rows from repeating. At x = 1 and y = 1 the byte is 7 + 13 + 1 = 21.
        for (int x = 0; x < image.width() * 3; ++x)
            line[x] = uchar((x * 7 + y * 13 + (x * y) % 251) & 0xff);
    }
    return encoded(image, "PNG");
}

} // namespace

class TestImageDecoder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Opaque pictures come back as RGB32 and pictures with alpha as ARGB32_Premultiplied. Bytes
    // that are not a picture still give one callback, with a 0x0 image of Format_Invalid.
    void decodesOnAWorkerAndHandsBackOnTheGuiThread_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("format");
        QTest::newRow("large PNG without alpha") << largePng() << QSize(1080, 1920) << int(QImage::Format_RGB32);
        QImage withAlpha(40, 30, QImage::Format_ARGB32);
        withAlpha.fill(QColor(10, 200, 30, 128));
        QTest::newRow("PNG with alpha") << encoded(withAlpha, "PNG") << QSize(40, 30)
                                        << int(QImage::Format_ARGB32_Premultiplied);
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QTest::newRow("JPEG") << encoded(photo, "JPG") << QSize(64, 48) << int(QImage::Format_RGB32);
        QTest::newRow("not a picture") << QByteArray("<html>not found</html>") << QSize(0, 0) << int(QImage::Format_Invalid);
    }

    // The callback counts its calls and records its thread. A decode must add exactly one to
    // decodedOnWorkers, and pending must fall back to 0 afterwards.
    void decodesOnAWorkerAndHandsBackOnTheGuiThread()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        QFETCH(int, format);
        const quint64 before = ImageDecoder::decodedOnWorkers();
        QObject context;
        int calls = 0;
        QImage result;
        bool onGuiThread = false;
        ImageDecoder::decode(bytes, &context, [&](const QImage &image) {
            ++calls;
            result = image;
            onGuiThread = QThread::currentThread() == QCoreApplication::instance()->thread();
        });
        // Never at once: the GUI thread goes on while the worker decodes.
        QCOMPARE(calls, 0);
        // The 20 s limit leaves room for the large PNG row.
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
        QVERIFY(onGuiThread);
        QCOMPARE(ImageDecoder::decodedOnWorkers(), before + 1);
        QCOMPARE(result.size(), size);
        QCOMPARE(int(result.format()), format);
        QTRY_COMPARE(ImageDecoder::pending(), 0);
    }

    // Both decodes are still counted on the workers, so the picture for the destroyed receiver is
    // decoded anyway. Only its callback is dropped, while the surviving receiver gets a non-null
    // image.
    void receiverGoneBeforeTheDecodeEndsHearsNothing()
    {
        const QByteArray bytes = largePng();
        auto gone = std::make_unique<QObject>();
        QObject stays;
        int goneCalls = 0;
        int stayCalls = 0;
        const quint64 before = ImageDecoder::decodedOnWorkers();
        ImageDecoder::decode(bytes, gone.get(), [&goneCalls](const QImage &) { ++goneCalls; });
        ImageDecoder::decode(bytes, &stays, [&stayCalls](const QImage &image) { stayCalls += image.isNull() ? 0 : 1; });
        // Gone while both are still being decoded.
        QVERIFY(ImageDecoder::pending() >= 2);
        gone.reset();
        QTRY_COMPARE_WITH_TIMEOUT(stayCalls, 1, 20000);
        QTRY_COMPARE(ImageDecoder::pending(), 0);
        QCOMPARE(ImageDecoder::decodedOnWorkers(), before + 2);
        QCOMPARE(goneCalls, 0);
    }
};

APP_TEST_MAIN(TestImageDecoder)
#include "tst_imagedecoder.moc"

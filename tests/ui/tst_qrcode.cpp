// The one QR drawer: what it draws must read back, through an independent
// decoder, as exactly the text given, at error-correction level H, with
// hard-edged modules of equal width.
#define ZX_USE_UTF8
#include "net/JYWNetworkingHelp.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "ui/QRCodeHelp.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QUrlQuery>
#include <QtTest>
#include <ZXing/ReadBarcode.h>

using namespace Qt::StringLiterals;

namespace {

// What the independent decoder read from a picture; when no code is found, valid stays false.
struct Decoded
{
    bool valid = false;
    QString text;
    QString ecLevel;
};

// Converts the picture to 8-bit grey so ZXing can read one luminance byte per pixel, and restricts
// the search to QR codes with its slower, more thorough pass.
Decoded decode(const QImage &picture)
{
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    hints.setTryHarder(true);
    // The stride is passed as bytesPerLine, not width, because QImage pads each scan line to 4
    // bytes: a 157-pixel-wide grey image has 160 bytes a line, and passing 157 would shear every
    // row.
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())),
        hints);
    Decoded decoded;
    decoded.valid = result.isValid();
    decoded.text = QString::fromStdString(result.text());
    decoded.ecLevel = QString::fromStdString(result.ecLevel());
    return decoded;
}

} // namespace

class TestQRCode : public QObject
{
    Q_OBJECT

    SandboxFixture sandbox;

private Q_SLOTS:
    void readsBackExactly_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        QTest::newRow("payment address") << u"https://pay.chenghe.example/m/10086?c=Ab9"_s << 230;
        QTest::newRow("download page") << u"https://www.chenghe.example/download.html"_s << 300;
        QTest::newRow("chinese text") << u"澄禾体验店 付款码"_s << 200;
        // A side that leaves pixels over after whole modules, and whose grey lines are padded, so
        // both margins and stride are exercised.
        QTest::newRow("odd size") << u"1101"_s << 157;
    }

    // The drawn image must be exactly size by size, decode to the very text given, and report
    // level H.
    void readsBackExactly()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        const QImage image = QRCodeHelp::imageForText(text, size);
        QCOMPARE(image.size(), QSize(size, size));
        const Decoded decoded = decode(image);
        QVERIFY(decoded.valid);
        QCOMPARE(decoded.text, text);
        QCOMPARE(decoded.ecLevel, u"H"_s);
    }

    void modulesAreSharpAndEqual()
    {
        // One pixel per module, quiet zone included, so its width is the code's side in modules.
        const QImage modules = QRCodeHelp::modulesForText(u"https://pay.chenghe.example/m/10086"_s);
        QVERIFY(!modules.isNull());
        const int side = modules.width();
        // For example, a side of 33 gives 168 pixels: 165 for the modules and 3 left over, so the
        // margin below is (168 - 165) / 2 = 1 with integer division.
        const int size = side * 5 + 3; // five pixels a module, three left over
        const QImage image = QRCodeHelp::imageForText(u"https://pay.chenghe.example/m/10086"_s, size).convertToFormat(
            QImage::Format_Grayscale8);
        // Only black and white: no smoothing between modules.
        for (int y = 0; y < image.height(); ++y) {
            const uchar *line = image.constScanLine(y);
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(line[x] == 0 || line[x] == 255, qPrintable(u"grey at %1,%2"_s.arg(x).arg(y)));
        }
        // Every module is a 5 x 5 block of its own colour, inside the margin.
        const int margin = (size - side * 5) / 2;
        // The image is read as Grayscale8, one byte per pixel, so a row's byte index equals its x.
        for (int my = 0; my < side; ++my) {
            for (int mx = 0; mx < side; ++mx) {
                // A module pixel is pure black or white, so qGray gives 0 or 255, matching the
                // image bytes checked above.
                const int expected = qGray(modules.pixel(mx, my));
                for (int dy = 0; dy < 5; ++dy) {
                    for (int dx = 0; dx < 5; ++dx) {
                        const int got = image.constScanLine(margin + my * 5 + dy)[margin + mx * 5 + dx];
                        if (got != expected)
                            QFAIL(qPrintable(u"module %1,%2 not uniform"_s.arg(mx).arg(my)));
                    }
                }
            }
        }
        // The quiet zone is white.
        for (int i = 0; i < side; ++i)
            QCOMPARE(qGray(modules.pixel(i, 0)), 255);
    }

    // The sandbox's payment-code pictures come from the same drawer.
    void sandboxServesTheDrawnCode()
    {
        const QString text = u"https://pay.chenghe.example/m/10086"_s;
        QUrl address(sandbox->rootUrl() + u"qrcode.png"_s);
        QUrlQuery query;
        // The text is percent-encoded before it goes into the query, so its slashes and question
        // mark reach the sandbox as data.
        query.addQueryItem(u"text"_s, QString::fromLatin1(QUrl::toPercentEncoding(text)));
        address.setQuery(query);
        QNetworkAccessManager manager;
        QNetworkReply *reply = manager.get(QNetworkRequest(address));
        QSignalSpy done(reply, &QNetworkReply::finished);
        QVERIFY(done.wait(5000));
        QCOMPARE(reply->error(), QNetworkReply::NoError);
        QCOMPARE(reply->header(QNetworkRequest::ContentTypeHeader).toString(), u"image/png"_s);
        QImage picture;
        QVERIFY(picture.loadFromData(reply->readAll(), "PNG"));
        reply->deleteLater();
        // The served PNG must match the locally drawn 400-pixel code pixel for pixel; converting
        // to the loaded format keeps the comparison on pixels, not on format.
        QCOMPARE(picture, QRCodeHelp::imageForText(text, 400).convertToFormat(picture.format()));
        const Decoded decoded = decode(picture);
        QVERIFY(decoded.valid);
        QCOMPARE(decoded.text, text);
    }

    // Empty text, a zero size and text beyond the code's capacity each give a null image.
    void nothingToDraw()
    {
        QVERIFY(QRCodeHelp::imageForText(QString(), 200).isNull());
        QVERIFY(QRCodeHelp::imageForText(u"x"_s, 0).isNull());
        // Far beyond the capacity of a level-H code.
        QVERIFY(QRCodeHelp::imageForText(QString(3000, u'a'), 400).isNull());
    }
};

APP_TEST_MAIN(TestQRCode)
#include "tst_qrcode.moc"

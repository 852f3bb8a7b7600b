/*
 * Checks the shared URL image loader against a sandbox server whose endpoints can be overridden to
 * answer late, fail, drop the connection or serve real-size pictures. The loader is a process-wide
 * singleton, so init empties its cache and the sandbox's request log before each test, and cleanup
 * removes overrides and real sizes after it; this keeps state from leaking between tests. Tests
 * ask either through loadImage, with a context object and a callback, or through setImageWithURL,
 * with a QLabel and a placeholder. They then check the colours handed back, the cache, the
 * loader's request counter and the requests the sandbox logged.
 */
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "platform/ImageDecoder.h"
#include "ui/UrlImageLoader.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

namespace {

// Encodes a solid-colour image as PNG bytes in memory, 8×8 unless a size is given. A sandbox
// override can then serve a picture whose colour shows which address answered.
QByteArray pngOf(const QColor &colour, const QSize &size = QSize(8, 8))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The QBuffer must be open for writing before save, because save writes through it into bytes.
    image.save(&buffer, "PNG");
    return bytes;
}

// Reads only the top-left pixel, which is enough for the single-colour pictures made by pngOf. A
// null pixmap gives an invalid QColor, so a failed load compares unequal to every real colour.
QColor colourOf(const QPixmap &pixmap)
{
    return pixmap.isNull() ? QColor() : pixmap.toImage().pixelColor(0, 0);
}

// No served picture is yellow, so a label that is still yellow shows that nothing was applied to
// it.
QPixmap placeholder()
{
    QPixmap pixmap(4, 4);
    pixmap.fill(Qt::yellow);
    return pixmap;
}

// Waits until the load of an address under way has ended (a later listener
// of the same load is told after the earlier ones).
bool settleLoad(const QString &address)
{
    bool done = false;
    // The context lives only for this call, and qWaitFor runs the event loop so the callback can
    // reach it. If 10 s pass with no answer, the result is false.
    QObject context;
    UrlImageLoader::shared()->loadImage(QUrl(address), &context, [&done](const QPixmap &) { done = true; });
    return QTest::qWaitFor([&done] { return done; }, 10000);
}

} // namespace

class UrlImageLoaderTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onlyWebAddressesAreLoadable_data();
    void onlyWebAddressesAreLoadable();
    void oneDownloadForSimultaneousAsksThenTheCache();
    void failuresGiveANullPicture_data();
    void failuresGiveANullPicture();
    void destroyedContextIsNotCalled();
    void labelKeepsTheNewestAddress();
    void largePictureIsDecodedOffTheGuiThread();
    void listenersGoneWhileDecodingAreSkipped();

private:
    // Joins the public root and the endpoint by plain concatenation, so endpoints are written
    // without a leading slash.
    QString url(const QString &endpoint) { return sandbox->publicUrl() + endpoint; }
    SandboxFixture sandbox;
};

// Without clearing the cache, a picture cached by an earlier test would be handed over at once,
// with no request for the counts below to see.
void UrlImageLoaderTest::init()
{
    UrlImageLoader::shared()->clearCache();
    sandbox->clearRequests();
}

void UrlImageLoaderTest::cleanup()
{
    sandbox->clearOverrides();
    sandbox->setRealSizes(false);
}

// Only http or https with a host is expected to be loadable, in any letter case. The other rows
// are other schemes, a web scheme with an empty host, a relative path and an empty string.
void UrlImageLoaderTest::onlyWebAddressesAreLoadable_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("loadable");
    QTest::newRow("http") << QStringLiteral("http://127.0.0.1/a.png") << true;
    QTest::newRow("https upper case") << QStringLiteral("HTTPS://example.com/a.png") << true;
    QTest::newRow("file") << QStringLiteral("file:///etc/passwd") << false;
    QTest::newRow("file short") << QStringLiteral("file:/etc/passwd") << false;
    QTest::newRow("qrc") << QStringLiteral("qrc:/images/a.png") << false;
    QTest::newRow("data") << QStringLiteral("data:image/png;base64,AAAA") << false;
    QTest::newRow("ftp") << QStringLiteral("ftp://example.com/a.png") << false;
    QTest::newRow("no host") << QStringLiteral("http:///a.png") << false;
    QTest::newRow("relative") << QStringLiteral("images/a.png") << false;
    QTest::newRow("empty") << QString() << false;
}

void UrlImageLoaderTest::onlyWebAddressesAreLoadable()
{
    QFETCH(QString, address);
    QFETCH(bool, loadable);
    QCOMPARE(UrlImageLoader::isLoadableUrl(QUrl(address)), loadable);
    if (loadable)
        return;
    // Refused at once, without a download.
    const int before = UrlImageLoader::shared()->requestCount();
    bool called = false;
    // The result starts as a non-null 1×1 pixmap, so the null check below proves the callback
    // really delivered a null picture.
    QPixmap result(1, 1);
    UrlImageLoader::shared()->loadImage(QUrl(address), nullptr, [&](const QPixmap &image) {
        called = true;
        result = image;
    });
    // This is checked without running the event loop, so a refusal must call back synchronously
    // inside loadImage.
    QVERIFY(called);
    QVERIFY(result.isNull());
    QCOMPARE(UrlImageLoader::shared()->requestCount(), before);
}

void UrlImageLoaderTest::oneDownloadForSimultaneousAsksThenTheCache()
{
    // The 100 ms delay keeps the first download in flight while the next two asks arrive, so they
    // must join it rather than start their own.
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("pic/red.png"),
                         SandboxOverride::text(pngOf(Qt::red), "image/png").delayed(100));
    const QUrl address(url(QStringLiteral("pic/red.png")));
    QSignalSpy started(UrlImageLoader::shared(), &UrlImageLoader::requestStarted);
    QList<QColor> results;
    for (int i = 0; i < 3; ++i)
        UrlImageLoader::shared()->loadImage(address, nullptr,
                                            [&results](const QPixmap &image) { results.append(colourOf(image)); });
    QTRY_COMPARE(results.size(), 3);
    QCOMPARE(results, QList<QColor>({Qt::red, Qt::red, Qt::red}));
    // One requestStarted and one sandbox hit for three asks means the later two were attached to
    // the first download.
    QCOMPARE(started.size(), 1);
    QCOMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("pic/red.png")).size(), 1);

    // From the cache: handed over at once.
    QColor cached;
    // No event loop runs before the check, so a cache hit must call back synchronously.
    UrlImageLoader::shared()->loadImage(address, nullptr, [&cached](const QPixmap &image) { cached = colourOf(image); });
    QCOMPARE(cached, QColor(Qt::red));
    QCOMPARE(colourOf(UrlImageLoader::shared()->cachedImage(address)), QColor(Qt::red));
    QCOMPARE(started.size(), 1);

    UrlImageLoader::shared()->clearCache();
    QVERIFY(UrlImageLoader::shared()->cachedImage(address).isNull());
}

void UrlImageLoaderTest::failuresGiveANullPicture_data()
{
    QTest::addColumn<QString>("kind");
    // The 404 row carries a valid PNG body, so the error status must win over the body. The "huge"
    // row serves 1024 bytes past maximumImageBytes.
    QTest::newRow("not found") << QStringLiteral("404");
    QTest::newRow("not a picture") << QStringLiteral("garbage");
    QTest::newRow("too big") << QStringLiteral("huge");
    QTest::newRow("connection dropped") << QStringLiteral("drop");
}

void UrlImageLoaderTest::failuresGiveANullPicture()
{
    QFETCH(QString, kind);
    const QString endpoint = QStringLiteral("bad/%1.png").arg(kind);
    if (kind == QLatin1String("404"))
        sandbox->setOverride(QStringLiteral("public"), endpoint, SandboxOverride::httpError(404, pngOf(Qt::red), "image/png"));
    else if (kind == QLatin1String("garbage"))
        sandbox->setOverride(QStringLiteral("public"), endpoint, SandboxOverride::text("not a picture", "image/png"));
    else if (kind == QLatin1String("huge"))
        sandbox->setOverride(QStringLiteral("public"), endpoint,
                             SandboxOverride::text(QByteArray(UrlImageLoader::maximumImageBytes + 1024, 'x'), "image/png"));
    else
        sandbox->setOverride(QStringLiteral("public"), endpoint, SandboxOverride::drop());

    bool called = false;
    QPixmap result(1, 1);
    UrlImageLoader::shared()->loadImage(QUrl(url(endpoint)), nullptr, [&](const QPixmap &image) {
        called = true;
        result = image;
    });
    QTRY_VERIFY_WITH_TIMEOUT(called, 10000);
    QVERIFY(result.isNull());
    // A failure is not cached, which is what lets the later ask on the same address download
    // again.
    QVERIFY(UrlImageLoader::shared()->cachedImage(QUrl(url(endpoint))).isNull());

    // A label keeps its placeholder.
    // (The network layer may resend a request whose connection dropped, so
    // the counts below are "more than before".)
    const auto requests = [&] { return sandbox->requestsTo(QStringLiteral("public"), endpoint).size(); };
    const qsizetype first = requests();
    QLabel label;
    UrlImageLoader::shared()->setImageWithURL(&label, url(endpoint), placeholder());
    QCOMPARE(colourOf(label.pixmap()), QColor(Qt::yellow));
    // Waits until the label's own request has reached the sandbox.
    QTRY_VERIFY_WITH_TIMEOUT(requests() > first, 10000);
    // settleLoad joins the label's load and returns after it ends. Later listeners are told after
    // earlier ones, so the label's callback has already run by then.
    QVERIFY(settleLoad(url(endpoint)));
    // Lets any resent request for the dropped connection finish before the label is checked.
    QVERIFY(UserMoves::waitForNetworkQuiet());
    QCOMPARE(colourOf(label.pixmap()), QColor(Qt::yellow));

    // Asking again after the failure tries again; once the picture is
    // there the label shows it.
    const qsizetype second = requests();
    // The endpoint now serves a blue picture, so a blue label proves that the retry, and not a
    // stale answer, was applied.
    sandbox->setOverride(QStringLiteral("public"), endpoint, SandboxOverride::text(pngOf(Qt::blue), "image/png"));
    UrlImageLoader::shared()->setImageWithURL(&label, url(endpoint), placeholder());
    QTRY_COMPARE(colourOf(label.pixmap()), QColor(Qt::blue));
    QVERIFY(requests() > second);
}

void UrlImageLoaderTest::destroyedContextIsNotCalled()
{
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("pic/slow.png"),
                         SandboxOverride::text(pngOf(Qt::blue), "image/png").delayed(150));
    const QUrl address(url(QStringLiteral("pic/slow.png")));
    int goneCalls = 0;
    int stayCalls = 0;
    // Kept on the heap so it can be destroyed while its download is still pending.
    auto gone = std::make_unique<QObject>();
    QObject stays;
    UrlImageLoader::shared()->loadImage(address, gone.get(), [&goneCalls](const QPixmap &) { ++goneCalls; });
    UrlImageLoader::shared()->loadImage(address, &stays, [&stayCalls](const QPixmap &) { ++stayCalls; });
    gone.reset();
    QTRY_COMPARE(stayCalls, 1);
    // The callback tied to the destroyed context is dropped, while the other listener of the same
    // download still gets the picture.
    QCOMPARE(goneCalls, 0);

    // A label destroyed while its picture loads is simply skipped.
    UrlImageLoader::shared()->clearCache();
    auto label = std::make_unique<QLabel>();
    UrlImageLoader::shared()->setImageWithURL(label.get(), address.toString(), placeholder());
    label.reset();
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("pic/slow.png")).size(), 2);
    // The download completes and fills the cache even though its only listener, the label, is
    // gone.
    QTRY_VERIFY(!UrlImageLoader::shared()->cachedImage(address).isNull());
}

void UrlImageLoaderTest::labelKeepsTheNewestAddress()
{
    // The old address answers 300 ms late and the new one at once, so the newer ask finishes
    // first.
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("pic/old.png"),
                         SandboxOverride::text(pngOf(Qt::red), "image/png").delayed(300));
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("pic/new.png"),
                         SandboxOverride::text(pngOf(Qt::green), "image/png"));
    QLabel label;
    UrlImageLoader::shared()->setImageWithURL(&label, url(QStringLiteral("pic/old.png")), placeholder());
    QCOMPARE(colourOf(label.pixmap()), QColor(Qt::yellow));
    UrlImageLoader::shared()->setImageWithURL(&label, url(QStringLiteral("pic/new.png")), placeholder());
    QTRY_COMPARE(colourOf(label.pixmap()), QColor(Qt::green));
    // The older picture arrives later and is not shown.
    QTRY_VERIFY(!UrlImageLoader::shared()->cachedImage(QUrl(url(QStringLiteral("pic/old.png")))).isNull());
    QCOMPARE(colourOf(label.pixmap()), QColor(Qt::green));

    // Asking again for the shown address changes nothing and downloads nothing.
    const int before = UrlImageLoader::shared()->requestCount();
    UrlImageLoader::shared()->setImageWithURL(&label, url(QStringLiteral("pic/new.png")), placeholder());
    QCOMPARE(colourOf(label.pixmap()), QColor(Qt::green));
    QCOMPARE(UrlImageLoader::shared()->requestCount(), before);

    // A cached address is shown at once, without the placeholder.
    UrlImageLoader::shared()->setImageWithURL(&label, url(QStringLiteral("pic/old.png")), placeholder());
    // Red appears at once, with no placeholder in between, because the old picture is now cached.
    QCOMPARE(colourOf(label.pixmap()), QColor(Qt::red));
    QCOMPARE(UrlImageLoader::shared()->requestCount(), before);
}

// A banner of a real server (1080×1920, about 2 MB) is decoded by a worker:
// the GUI thread is told when the bytes arrived, carries on, and hears of the
// picture in a later pass of its loop, ready to paint.
void UrlImageLoaderTest::largePictureIsDecodedOffTheGuiThread()
{
    // Switched on so the sandbox serves the banner at the 1080×1920 size checked below.
    sandbox->setRealSizes(true);
    const QUrl address(sandbox->rootUrl() + QStringLiteral("banner/ad1.png"));
    // The counter must grow by exactly one, showing that this picture was decoded on a worker
    // thread.
    const quint64 decodedBefore = ImageDecoder::decodedOnWorkers();
    QPixmap picture;
    int calls = 0;
    // This starts true, so the test also fails if decodeStarted never fires for this address.
    bool calledWhenArrived = true;
    QObject context;
    connect(UrlImageLoader::shared(), &UrlImageLoader::decodeStarted, &context, [&](const QUrl &url) {
        if (url == address)
            calledWhenArrived = calls > 0;
    });
    UrlImageLoader::shared()->loadImage(address, &context, [&](const QPixmap &image) {
        picture = image;
        ++calls;
    });
    QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 20000);
    QVERIFY(!calledWhenArrived);
    QCOMPARE(picture.size(), QSize(1080, 1920));
    QCOMPARE(ImageDecoder::decodedOnWorkers(), decodedBefore + 1);
    QCOMPARE(UrlImageLoader::shared()->cachedImage(address).size(), QSize(1080, 1920));
}

// The label and the listener that are destroyed after the bytes arrived and
// before the decoded picture is handed back are skipped; the others get it,
// and the picture is cached for the next ask.
void UrlImageLoaderTest::listenersGoneWhileDecodingAreSkipped()
{
    sandbox->setRealSizes(true);
    const QUrl address(sandbox->rootUrl() + QStringLiteral("goods/tea.png"));
    auto gone = std::make_unique<QObject>();
    auto label = std::make_unique<QLabel>();
    QObject stays;
    int goneCalls = 0;
    int stayCalls = 0;
    bool destroyedBeforeHandedOver = false;
    // The handler destroys gone and the label the moment decoding begins, which is after the bytes
    // arrived and before the picture is handed back. It is connected with stays as its context.
    connect(UrlImageLoader::shared(), &UrlImageLoader::decodeStarted, &stays, [&](const QUrl &url) {
        if (url != address)
            return;
        // True only if the surviving listener has not been called yet, which proves the
        // destruction happened before hand-over.
        destroyedBeforeHandedOver = stayCalls == 0;
        gone.reset();
        label.reset();
    });
    // Three asks for the same address: the label, a listener that will be destroyed and one that
    // stays.
    UrlImageLoader::shared()->setImageWithURL(label.get(), address.toString(), placeholder());
    UrlImageLoader::shared()->loadImage(address, gone.get(), [&goneCalls](const QPixmap &) { ++goneCalls; });
    UrlImageLoader::shared()->loadImage(address, &stays, [&stayCalls](const QPixmap &image) {
        // Counts only non-null pictures, so a null hand-over cannot satisfy the wait.
        stayCalls += image.isNull() ? 0 : 1;
    });
    QTRY_COMPARE_WITH_TIMEOUT(stayCalls, 1, 20000);
    QVERIFY(destroyedBeforeHandedOver);
    QVERIFY(!gone && !label);
    QCOMPARE(goneCalls, 0);
    // Three asks on one address produce a single request, logged by the sandbox under "pages".
    QCOMPARE(sandbox->requestsTo(QStringLiteral("pages"), QStringLiteral("goods/tea.png")).size(), 1);
    QCOMPARE(UrlImageLoader::shared()->cachedImage(address).size(), QSize(1080, 1920));
}

APP_TEST_MAIN(UrlImageLoaderTest)
#include "tst_urlimageloader.moc"

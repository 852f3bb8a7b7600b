/*
 * Tests the banner carousel ImagesScroll, its ADModel records and its page control. Time is driven
 * by a ManualCountdownClock that init installs, and pictures come from a sandbox server with
 * overrides for each endpoint, so page turns and downloads happen only when the test makes them
 * happen. Each banner is a solid-colour PNG, and shownColour reads one pixel, so the test can tell
 * which item, or the yellow placeholder, is on screen. Mouse drags are built from raw press, move
 * and release events. makeCarousel keeps one carousel in a unique_ptr, and cleanup destroys it
 * before it uninstalls the clock and clears the overrides.
 */
#include "controls/ADModel.h"
#include "controls/ImagesScroll.h"
#include "controls/PageControl.h"
#include "support/SandboxFixture.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "ui/UrlImageLoader.h"
#include "util/CountdownClock.h"

#include <QBuffer>
#include <QImage>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {

// Item i is drawn in colour i modulo 4, so with up to four items each one has its own colour.
const QList<QColor> kColours = {QColor(Qt::red), QColor(Qt::green), QColor(Qt::blue), QColor(Qt::magenta)};
// Yellow is not among kColours, so a placeholder is never mistaken for a loaded banner.
const QColor kPlaceholderColour(Qt::yellow);

QByteArray pngOf(const QColor &colour)
{
    // A small 12-by-8 RGB32 image filled with one colour; every pixel is that colour, so any
    // sampled point identifies it.
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    // The image is encoded as PNG into memory through a QBuffer, giving the bytes a sandbox
    // override serves.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QPixmap placeholder()
{
    QPixmap pixmap(10, 10);
    pixmap.fill(kPlaceholderColour);
    return pixmap;
}

QColor shownColour(QLabel *view)
{
    // The label's pixmap is read as a value; an empty label gives a null pixmap.
    const QPixmap pixmap = view->pixmap();
    if (pixmap.isNull())
        return QColor();
    return pixmap.toImage().pixelColor(0, 0);
}

void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos)
{
    // Following Qt's convention, a move has no triggering button but still reports the left button
    // as held, and a release names the left button while no button remains held.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(pos), widget->mapToGlobal(QPointF(pos)), button, buttons, Qt::NoModifier);
    // sendEvent delivers the event synchronously, so the carousel has handled it before the next
    // step runs.
    QCoreApplication::sendEvent(widget, &event);
}

// A drag across the strip by dx points, from its middle.
void drag(QWidget *strip, int dx)
{
    // The drag starts at the centre and moves in 8 steps of dx*i/8 with integer division; for dx
    // of 30 the points run 3, 7, 11, 15, 18, 22, 26, 30. The release lands at the full dx.
    const QPoint start(strip->width() / 2, strip->height() / 2);
    sendMouse(strip, QEvent::MouseButtonPress, start);
    const int steps = 8;
    for (int i = 1; i <= steps; ++i)
        sendMouse(strip, QEvent::MouseMove, start + QPoint(dx * i / steps, 0));
    sendMouse(strip, QEvent::MouseButtonRelease, start + QPoint(dx, 0));
}

} // namespace

class ImagesScrollTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void adModelFromDictionary();
    void pagesTurnEveryFiveSecondsInOrderAndWrapAround();
    void swipingRightFromTheFirstShowsTheLast();
    void draggingPausesTheTurningUntilFiveSecondsAfterRelease();
    void oneItemTurnsOntoItself();
    void tapReportsTheShownItem();
    void timerStopsWhileHidden();
    void replacingItemsStartsAgainFromTheFirst();
    void placeholderWhileLoadingThenCachedPicture();
    void failedBannerIsTriedAgainOnItsNextRound();
    void onlyWebAddressesAreLoaded_data();
    void onlyWebAddressesAreLoaded();
    void noItems();

private:
    // Builds count entries and registers an override for each "prefix/i.png" that serves the PNG
    // of colour i modulo 4; imageURL points at that endpoint on the sandbox's public URL.
    QList<ADModel> items(int count, const QString &prefix = QStringLiteral("banner"));
    // Replaces any carousel held before (reset destroys the old one), sizes it to 375 by 150, sets
    // the placeholder and both indicator colours, loads the entries and shows it.
    ImagesScroll *makeCarousel(const QList<ADModel> &entries);
    // Moves the clock by ms and waits for a turn it starts to settle.
    void advance(ImagesScroll *carousel, qint64 ms);

    // Local server whose overrides and logged requests the tests set and inspect.
    SandboxFixture sandbox;
    // Installed as the countdown clock in init, so the turn timer only advances when the test
    // calls advance on it.
    ManualCountdownClock clock;
    // Owns the carousel from makeCarousel; cleanup resets it before it uninstalls the clock.
    std::unique_ptr<ImagesScroll> carousel;
};

void ImagesScrollTest::init()
{
    // Installed before any carousel is built, so every timer the carousel starts uses the manual
    // clock.
    CountdownClock::install(&clock);
    // The shared loader's cache is emptied so each test's downloads and request counts start from
    // nothing.
    UrlImageLoader::shared()->clearCache();
    sandbox->clearRequests();
}

void ImagesScrollTest::cleanup()
{
    // The carousel is destroyed first, while the manual clock is still installed.
    carousel.reset();
    CountdownClock::install(nullptr);
    sandbox->clearOverrides();
}

QList<ADModel> ImagesScrollTest::items(int count, const QString &prefix)
{
    QList<ADModel> list;
    for (int i = 0; i < count; ++i) {
        const QString endpoint = QStringLiteral("%1/%2.png").arg(prefix).arg(i);
        sandbox->setOverride(QStringLiteral("public"), endpoint,
                             SandboxOverride::text(pngOf(kColours.at(i % kColours.size())), "image/png"));
        ADModel model;
        model.index = i;
        model.imageURL = sandbox->publicUrl() + endpoint;
        // example.invalid is a reserved name that never resolves; srcURL is only compared in the
        // tap test.
        model.srcURL = QStringLiteral("https://example.invalid/%1/%2").arg(prefix).arg(i);
        list.append(model);
    }
    return list;
}

ImagesScroll *ImagesScrollTest::makeCarousel(const QList<ADModel> &entries)
{
    carousel.reset(ImagesScroll::viewFromXib());
    // 375 by 150 is the geometry the tests later expect for showImage and the one-page offset of
    // 375.
    carousel->resize(375, 150);
    carousel->setPlaceImage(placeholder());
    carousel->setOtherColor(QColor(0xd5, 0xd6, 0xd7));
    carousel->setCurrentColor(QColor(0xfb, 0xbf, 0x3e));
    carousel->setImagesPathArray(entries);
    carousel->show();
    return carousel.get();
}

void ImagesScrollTest::advance(ImagesScroll *view, qint64 ms)
{
    clock.advance(ms);
    // A turn started by the clock animates in real time, so this waits up to two seconds for it to
    // finish.
    QTRY_VERIFY_WITH_TIMEOUT(!view->isPageAnimationRunning(), 2000);
}

void ImagesScrollTest::adModelFromDictionary()
{
    // The unknown key is ignored, and each of the three known fields is read by its name.
    const ADModel model = ADModel::adWithDictionary(QJsonObject{{QStringLiteral("index"), 3},
                                                                {QStringLiteral("imageURL"), QStringLiteral("https://a/b.png")},
                                                                {QStringLiteral("srcURL"), QStringLiteral("https://a/page")},
                                                                {QStringLiteral("unknown"), true}});
    QCOMPARE(model.index, 3);
    QCOMPARE(model.imageURL, QStringLiteral("https://a/b.png"));
    QCOMPARE(model.srcURL, QStringLiteral("https://a/page"));

    // An index given as the text "12" is still read as 12, while a number for imageURL and a null
    // srcURL leave both strings empty.
    const ADModel fromText = ADModel::adWithDictionary(QJsonObject{{QStringLiteral("index"), QStringLiteral("12")},
                                                                   {QStringLiteral("imageURL"), 5},
                                                                   {QStringLiteral("srcURL"), QJsonValue()}});
    QCOMPARE(fromText.index, 12);
    QVERIFY(fromText.imageURL.isEmpty());
    QVERIFY(fromText.srcURL.isEmpty());
}

void ImagesScrollTest::pagesTurnEveryFiveSecondsInOrderAndWrapAround()
{
    ImagesScroll *view = makeCarousel(items(3));
    QVERIFY(view->isTimerActive());
    QCOMPARE(view->pageControl()->numberOfPages(), 3);
    QCOMPARE(view->pageControl()->pageIndicatorTintColor(), QColor(0xd5, 0xd6, 0xd7));
    QCOMPARE(view->pageControl()->currentPageIndicatorTintColor(), QColor(0xfb, 0xbf, 0x3e));
    QCOMPARE(view->shownIndex(), 0);
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(0));
    QCOMPARE(view->showImage()->geometry(), QRect(0, 0, 375, 150));

    // One millisecond short of a full interval, the first item is still shown.
    advance(view, ImagesScroll::turnIntervalMs - 1);
    QCOMPARE(view->shownIndex(), 0);

    // With three items the turns go 1, 2, then wrap to 0, then 1 again.
    const int expected[] = {1, 2, 0, 1};
    bool first = true;
    for (int index : expected) {
        // The first turn is 1 ms away now, the others a full interval apart.
        advance(view, first ? 1 : ImagesScroll::turnIntervalMs);
        first = false;
        QCOMPARE(view->shownIndex(), index);
        QCOMPARE(view->currentIndex(), index);
        QCOMPARE(view->pageControl()->currentPage(), index);
        QTRY_COMPARE(shownColour(view->showImage()), kColours.at(index));
        // Recentred after every turn.
        QCOMPARE(view->contentOffsetX(), 375.0);
        QCOMPARE(view->showImage()->geometry(), QRect(0, 0, 375, 150));
    }
    // Each picture was fetched once; the turns after that come from the cache.
    QCOMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("banner/0.png")).size(), 1);
    QCOMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("banner/1.png")).size(), 1);
}

void ImagesScrollTest::swipingRightFromTheFirstShowsTheLast()
{
    ImagesScroll *view = makeCarousel(items(3));
    // Dragging 200 to the right from item 0 wraps back to the last item, index 2.
    drag(view->scrollView(), 200);
    QTRY_VERIFY(!view->isPageAnimationRunning());
    QCOMPARE(view->shownIndex(), 2);
    QCOMPARE(view->pageControl()->currentPage(), 2);
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(2));

    // And the other way round past the end.
    drag(view->scrollView(), -200);
    QTRY_VERIFY(!view->isPageAnimationRunning());
    QCOMPARE(view->shownIndex(), 0);
    drag(view->scrollView(), -200);
    QTRY_VERIFY(!view->isPageAnimationRunning());
    QCOMPARE(view->shownIndex(), 1);

    // A short drag springs back to the same item.
    drag(view->scrollView(), 30);
    QTRY_VERIFY(!view->isPageAnimationRunning());
    QCOMPARE(view->shownIndex(), 1);
    QCOMPARE(view->contentOffsetX(), 375.0);
}

void ImagesScrollTest::draggingPausesTheTurningUntilFiveSecondsAfterRelease()
{
    ImagesScroll *view = makeCarousel(items(3));
    QWidget *strip = view->scrollView();
    // 3000 ms of the interval pass before the press.
    advance(view, 3000);
    const QPoint start(100, 75);
    sendMouse(strip, QEvent::MouseButtonPress, start);
    sendMouse(strip, QEvent::MouseMove, start + QPoint(-40, 0));
    // The first move stops the turn timer.
    QVERIFY(!view->isTimerActive());
    // Held for a long time: no automatic turn meanwhile.
    clock.advance(20000);
    QVERIFY(!view->isPageAnimationRunning());
    // The release ends 20 points left of the press, a short drag, so the carousel springs back to
    // item 0 and restarts the timer.
    sendMouse(strip, QEvent::MouseMove, start + QPoint(-20, 0));
    sendMouse(strip, QEvent::MouseButtonRelease, start + QPoint(-20, 0));
    QTRY_VERIFY(!view->isPageAnimationRunning());
    QCOMPARE(view->shownIndex(), 0);
    QVERIFY(view->isTimerActive());

    // The interval counts again from the release, not from the 3000 ms that passed before the
    // press: one millisecond short of a full interval there is still no turn.
    advance(view, ImagesScroll::turnIntervalMs - 1);
    QCOMPARE(view->shownIndex(), 0);
    advance(view, 1);
    QCOMPARE(view->shownIndex(), 1);
}

void ImagesScrollTest::oneItemTurnsOntoItself()
{
    // With one item every turn lands on that same item, and the page control and picture stay on
    // index 0.
    ImagesScroll *view = makeCarousel(items(1));
    QCOMPARE(view->pageControl()->numberOfPages(), 1);
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(0));
    for (int i = 0; i < 3; ++i) {
        advance(view, ImagesScroll::turnIntervalMs);
        QCOMPARE(view->shownIndex(), 0);
        QCOMPARE(view->pageControl()->currentPage(), 0);
        QCOMPARE(shownColour(view->showImage()), kColours.at(0));
    }
}

void ImagesScrollTest::tapReportsTheShownItem()
{
    const QList<ADModel> entries = items(3);
    ImagesScroll *view = makeCarousel(entries);
    // No block yet: a tap does nothing.
    QTest::mouseClick(view->scrollView(), Qt::LeftButton, {}, QPoint(50, 50));

    QList<ADModel> tapped;
    // OperationParamBlock receives the ADModel of the item shown when the strip is tapped.
    view->OperationParamBlock = [&tapped](const ADModel &item) { tapped.append(item); };
    advance(view, ImagesScroll::turnIntervalMs);
    advance(view, ImagesScroll::turnIntervalMs);
    QCOMPARE(view->shownIndex(), 2);
    QTest::mouseClick(view->scrollView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(tapped.size(), 1);
    // Two turns bring item 2 up; a tap reports that entry, equal to entries[2], including its
    // srcURL.
    QCOMPARE(tapped.at(0), entries.at(2));
    QCOMPARE(tapped.at(0).srcURL, entries.at(2).srcURL);

    // A tap does not turn the page.
    QCOMPARE(view->shownIndex(), 2);

    // A block that replaces the items from inside the tap is safe.
    view->OperationParamBlock = [view, &tapped](const ADModel &item) {
        tapped.append(item);
        // The block clears the items from inside the tap callback; the tap still reports item 2,
        // and the next tap reports nothing.
        view->setImagesPathArray({});
    };
    QTest::mouseClick(view->scrollView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(tapped.size(), 2);
    QCOMPARE(tapped.at(1), entries.at(2));
    // With no items left, taps report nothing.
    QTest::mouseClick(view->scrollView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(tapped.size(), 2);
}

void ImagesScrollTest::timerStopsWhileHidden()
{
    ImagesScroll *view = makeCarousel(items(3));
    QVERIFY(view->isTimerActive());
    view->hide();
    // Hiding the carousel stops its timer and leaves no ticker registered with the clock, so 30000
    // ms pass without a turn.
    QVERIFY(!view->isTimerActive());
    QCOMPARE(clock.activeTickerCount(), 0);
    clock.advance(30000);
    QVERIFY(!view->isPageAnimationRunning());
    QCOMPARE(view->shownIndex(), 0);

    view->show();
    // Showing it again starts one ticker and a full interval: 1 ms short there is no turn, and the
    // last millisecond turns to item 1.
    QVERIFY(view->isTimerActive());
    QCOMPARE(clock.activeTickerCount(), 1);
    advance(view, ImagesScroll::turnIntervalMs - 1);
    QCOMPARE(view->shownIndex(), 0);
    advance(view, 1);
    QCOMPARE(view->shownIndex(), 1);

    // Hidden with its window too.
    QWidget host;
    // The carousel is moved under a stack widget so that hiding the parent window also hides it.
    view->setParent(&host);
    view->show();
    host.show();
    QVERIFY(view->isTimerActive());
    host.hide();
    QVERIFY(!view->isTimerActive());
    // The carousel is taken back out before host is destroyed, since host would otherwise delete a
    // child that carousel also owns.
    view->setParent(nullptr);
}

void ImagesScrollTest::replacingItemsStartsAgainFromTheFirst()
{
    ImagesScroll *view = makeCarousel(items(4));
    for (int i = 0; i < 3; ++i)
        advance(view, ImagesScroll::turnIntervalMs);
    // Three turns over four items reach index 3, then 3000 ms of the next interval pass.
    QCOMPARE(view->shownIndex(), 3);
    advance(view, 3000);

    const QList<ADModel> fresh = items(2, QStringLiteral("fresh"));
    // The replacement list starts again at item 0 with two pages and downloads the new pictures.
    view->setImagesPathArray(fresh);
    QCOMPARE(view->shownIndex(), 0);
    QCOMPARE(view->pageControl()->numberOfPages(), 2);
    QCOMPARE(view->pageControl()->currentPage(), 0);
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(0));
    QVERIFY(!sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("fresh/0.png")).isEmpty());

    // The next turn counts from the replacement.
    advance(view, ImagesScroll::turnIntervalMs - 1);
    QCOMPARE(view->shownIndex(), 0);
    advance(view, 1);
    QCOMPARE(view->shownIndex(), 1);
}

void ImagesScrollTest::placeholderWhileLoadingThenCachedPicture()
{
    QList<ADModel> entries = items(1);
    // This override replaces the one items made, with the same bytes but a 300 ms delay, so the
    // placeholder shows until the picture arrives.
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("banner/0.png"),
                         SandboxOverride::text(pngOf(kColours.at(0)), "image/png").delayed(300));
    ImagesScroll *view = makeCarousel(entries);
    QCOMPARE(shownColour(view->showImage()), kPlaceholderColour);
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(0));

    // A second carousel with the same address shows the picture at once.
    const int before = UrlImageLoader::shared()->requestCount();
    // A second carousel, never shown and not held in carousel, shows the cached picture at once
    // and makes no new loader request and no second sandbox request.
    ImagesScroll second;
    second.resize(375, 150);
    second.setPlaceImage(placeholder());
    second.setImagesPathArray(entries);
    QCOMPARE(shownColour(second.showImage()), kColours.at(0));
    QCOMPARE(UrlImageLoader::shared()->requestCount(), before);
    QCOMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("banner/0.png")).size(), 1);

    // A failed download keeps the placeholder.
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("broken/0.png"), SandboxOverride::httpError(404));
    ADModel broken;
    broken.imageURL = sandbox->publicUrl() + QStringLiteral("broken/0.png");
    view->setImagesPathArray({broken});
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("broken/0.png")).size(), 1);
    QVERIFY(UserMoves::waitForNetworkQuiet());
    QCOMPARE(shownColour(view->showImage()), kPlaceholderColour);
}

void ImagesScrollTest::failedBannerIsTriedAgainOnItsNextRound()
{
    const QList<ADModel> entries = items(2);
    const QString failing = QStringLiteral("banner/1.png");
    // The second banner's endpoint answers 503 from the start.
    sandbox->setOverride(QStringLiteral("public"), failing, SandboxOverride::httpError(503));
    ImagesScroll *view = makeCarousel(entries);
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("public"), failing).size(), 1);
    // Let the failure arrive.
    QObject waiter;
    bool answered = false;
    // The test loads the same address itself and waits for the answer, so the failed download has
    // finished before the request log is cleared.
    UrlImageLoader::shared()->loadImage(QUrl(entries.at(1).imageURL), &waiter, [&answered](const QPixmap &) { answered = true; });
    QTRY_VERIFY(answered);
    sandbox->clearRequests();

    // Turning onto it shows the placeholder, without a request per step.
    advance(view, ImagesScroll::turnIntervalMs);
    QCOMPARE(view->shownIndex(), 1);
    QCOMPARE(shownColour(view->showImage()), kPlaceholderColour);
    QVERIFY(sandbox->requestsTo(QStringLiteral("public"), failing).size() <= 1);

    // The server is back: the next time the banner comes round it loads.
    sandbox->setOverride(QStringLiteral("public"), failing,
                         SandboxOverride::text(pngOf(kColours.at(1)), "image/png"));
    sandbox->clearRequests();
    // With the server back, turning to item 0 already sends a request for banner 1, and the next
    // turn shows its picture.
    advance(view, ImagesScroll::turnIntervalMs);
    QCOMPARE(view->shownIndex(), 0);
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("public"), failing).size(), 1);
    advance(view, ImagesScroll::turnIntervalMs);
    QCOMPARE(view->shownIndex(), 1);
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(1));

    // Setting the same items again also retries a failed first banner.
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("banner/0.png"), SandboxOverride::httpError(503));
    // Clearing the cache makes the failing first banner go out to the sandbox again when the items
    // are set.
    UrlImageLoader::shared()->clearCache();
    view->setImagesPathArray({entries.at(0)});
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("public"), QStringLiteral("banner/0.png")).size(), 1);
    QObject waiter2;
    answered = false;
    UrlImageLoader::shared()->loadImage(QUrl(entries.at(0).imageURL), &waiter2, [&answered](const QPixmap &) { answered = true; });
    QTRY_VERIFY(answered);
    // After the 503 answer arrives the placeholder is still shown; setting the same single entry
    // again once the server serves the picture retries it and shows colour 0.
    QCOMPARE(shownColour(view->showImage()), kPlaceholderColour);
    sandbox->setOverride(QStringLiteral("public"), QStringLiteral("banner/0.png"),
                         SandboxOverride::text(pngOf(kColours.at(0)), "image/png"));
    view->setImagesPathArray({entries.at(0)});
    QTRY_COMPARE(shownColour(view->showImage()), kColours.at(0));
}

void ImagesScrollTest::onlyWebAddressesAreLoaded_data()
{
    // Each row names an address form that is not http or https: file URLs with and without
    // slashes, ftp, qrc, data and a bare path.
    QTest::addColumn<QString>("kind");
    QTest::newRow("file") << QStringLiteral("file");
    QTest::newRow("file without slashes") << QStringLiteral("file-short");
    QTest::newRow("ftp") << QStringLiteral("ftp");
    QTest::newRow("qrc") << QStringLiteral("qrc");
    QTest::newRow("data") << QStringLiteral("data");
    QTest::newRow("bare path") << QStringLiteral("path");
}

void ImagesScrollTest::onlyWebAddressesAreLoaded()
{
    QFETCH(QString, kind);
    // A real PNG is written to a temporary file, so an address that reached the file would load a
    // coloured picture instead of the placeholder.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("banner.png"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(pngOf(kColours.at(0)));
    }
    QString address;
    if (kind == QLatin1String("file"))
        address = QUrl::fromLocalFile(path).toString();
    else if (kind == QLatin1String("file-short"))
        address = QStringLiteral("file:") + path;
    else if (kind == QLatin1String("ftp"))
        address = QStringLiteral("ftp://127.0.0.1/banner.png");
    else if (kind == QLatin1String("qrc"))
        address = QStringLiteral("qrc:/images/banner.png");
    else if (kind == QLatin1String("data"))
        address = QStringLiteral("data:image/png;base64,") + QString::fromLatin1(pngOf(kColours.at(0)).toBase64());
    else
        address = path;

    ADModel entry;
    entry.imageURL = address;
    // Two identical entries let a turn happen, so both the shown and the reused image are checked.
    QList<ADModel> entries{entry, entry};
    const int before = UrlImageLoader::shared()->requestCount();
    ImagesScroll *view = makeCarousel(entries);
    advance(view, ImagesScroll::turnIntervalMs);
    QVERIFY(UserMoves::waitForNetworkQuiet());
    // The loader's request count does not move and the sandbox logs nothing; both images keep the
    // placeholder.
    QCOMPARE(UrlImageLoader::shared()->requestCount(), before);
    QCOMPARE(shownColour(view->showImage()), kPlaceholderColour);
    QCOMPARE(shownColour(view->reuseImage()), kPlaceholderColour);
    QVERIFY(sandbox->requests().isEmpty());
}

void ImagesScrollTest::noItems()
{
    // With no items there are no pages and the placeholder is shown.
    ImagesScroll *view = makeCarousel({});
    int taps = 0;
    view->OperationParamBlock = [&taps](const ADModel &) { ++taps; };
    QCOMPARE(view->pageControl()->numberOfPages(), 0);
    QCOMPARE(shownColour(view->showImage()), kPlaceholderColour);
    // A full interval passes with no turn, and a tap does not call the block.
    advance(view, ImagesScroll::turnIntervalMs);
    QCOMPARE(view->shownIndex(), 0);
    QTest::mouseClick(view->scrollView(), Qt::LeftButton, {}, QPoint(50, 50));
    QCOMPARE(taps, 0);
}

// The test class has Q_OBJECT in a .cpp file, so its moc output is included on the next line.
APP_TEST_MAIN(ImagesScrollTest)
#include "tst_imagesscroll.moc"

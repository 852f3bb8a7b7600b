/*
 * Renders screenshots of the display controls (empty states, cover, tab strip, banner carousel,
 * progress bar, waves, stepper, photo sheet and pickers) and checks that each one has settled
 * before its picture is taken. Each slot builds its control inside a phone-width Panel or under a
 * NavigationStack shown through UiProbe, then passes it to TestKit::render with a picture name.
 * init installs a manual countdown clock before every slot. cleanup removes the clock, the media
 * access policy and the camera factory, and closes any alert or cover still up, so no slot
 * inherits state from another. GrantingAccess and StillCamera let the picker screens open with
 * every permission granted and a fixed drawn frame. The carousel gets its banners as PNGs
 * generated here and served through the sandbox's overrides.
 */
#include "controls/ADModel.h"
#include "controls/DDProgressView.h"
#include "controls/DWRStepper.h"
#include "controls/ImagePickerController.h"
#include "controls/ImagesScroll.h"
#include "controls/JYWCoverView.h"
#include "controls/NoInfoView.h"
#include "controls/PhotoViewController.h"
#include "controls/TabView.h"
#include "controls/WaterWaveView.h"
#include "controls/WaveProgressView.h"
#include "platform/CameraFrameSource.h"
#include "platform/MediaAccess.h"
#include "support/SandboxFixture.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"
#include "ui/UrlImageLoader.h"
#include "ui/ViewController.h"
#include "ui/Window.h"
#include "util/CountdownClock.h"

#include <QBuffer>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

using TestKit::render;

namespace {

// Reports Authorized for both the camera and the photo library and says every source type is
// available. photoSheetAndRefusal derives from it to deny only the camera.
class GrantingAccess : public MediaAccess
{
public:
    AuthorizationStatus cameraAuthorizationStatus() const override { return AuthorizationStatus::Authorized; }
    AuthorizationStatus photoLibraryAuthorizationStatus() const override { return AuthorizationStatus::Authorized; }
    bool isSourceTypeAvailable(SourceType) const override { return true; }
};

// A camera that always shows the same shop front.
class StillCamera : public CameraFrameSource
{
public:
    using CameraFrameSource::CameraFrameSource;
    // Paints one 480x640 frame made of flat rectangles and hands it over once through
    // deliverFrame. Nothing runs on a timer, stop does nothing, and isActive always answers true.
    void start() override
    {
        QImage frame(480, 640, QImage::Format_RGB32);
        frame.fill(QColor(0x6d, 0x8a, 0x9c));
        QPainter painter(&frame);
        painter.fillRect(QRect(60, 220, 360, 260), QColor(0xe8, 0xd9, 0xb5));
        painter.fillRect(QRect(200, 360, 80, 120), QColor(0x8a, 0x5a, 0x2b));
        painter.fillRect(QRect(40, 170, 400, 60), QColor(0xff, 0x85, 0x00));
        painter.end();
        deliverFrame(frame);
    }
    void stop() override {}
    bool isActive() const override { return true; }
};

// A screen that is also an image picker delegate, so the PhotoViewController calls can take the
// same object as both target and delegate. Picked media is ignored.
class FormScreen : public ViewController, public ImagePickerControllerDelegate
{
public:
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *, const PickedMediaInfo &) override
    {
    }
};

// Fills a 750x300 image with a diagonal gradient, running from `from` at the top-left corner to
// `to` at the bottom-right. It draws the text centred in 56-pixel bold white and returns the image
// encoded as PNG bytes for the sandbox to serve.
QByteArray bannerPng(const QColor &from, const QColor &to, const QString &text)
{
    QImage image(750, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 750, 300);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(56);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, text);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A white phone-width panel that shows one control with a caption above it.
class Panel : public QWidget
{
public:
    // The panel is 375 wide, a phone's width, and as high as the caller asks. The caption spans
    // 345 from x 15, which leaves 15 points on each side, and the slots place their control from y
    // 36, below the caption.
    explicit Panel(const QString &caption, int height)
    {
        resize(375, height);
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0xf5, 0xf5, 0xf9));
        setPalette(pal);
        auto *label = new QLabel(caption, this);
        label->setGeometry(15, 8, 345, 20);
        label->setStyleSheet(QStringLiteral("color: #666666; font-size: 13px;"));
    }
};

} // namespace

class DisplayScreens : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void emptyStates();
    void cover();
    void tabStrip();
    void carousel();
    void progressBar();
    void waves();
    void stepper();
    void photoSheetAndRefusal();
    void pickers();

private:
    // Used only by carousel, which registers banner responses with setOverride and builds their
    // addresses from publicUrl().
    SandboxFixture sandbox;
    // Installed in init so the carousel moves time forward with advance() instead of waiting in
    // real time.
    ManualCountdownClock clock;
};

void DisplayScreens::init()
{
    CountdownClock::install(&clock);
}

void DisplayScreens::cleanup()
{
    // Installing null undoes what a slot set up; the access policy and the camera factory are
    // installed only by photoSheetAndRefusal and pickers.
    CountdownClock::install(nullptr);
    MediaAccess::install(nullptr);
    CameraFrameSource::installFactory({});
    // photoSheetAndRefusal ends with its denial alert still showing; it is closed here.
    if (auto *alert = UiProbe::visibleAlert())
        alert->dismiss();
    // The cover is dismissed here too, because a failed QVERIFY in cover() returns before that
    // slot's own dismiss runs.
    JYWCoverView::dismiss();
}

void DisplayScreens::emptyStates()
{
    // All eight kinds side by side, two per row.
    QWidget sheet;
    // Four rows of 200 points give room for the eight kinds at two per row.
    sheet.resize(375, 4 * 200);
    sheet.setAutoFillBackground(true);
    QPalette pal = sheet.palette();
    pal.setColor(QPalette::Window, QColor(0xf5, 0xf5, 0xf9));
    sheet.setPalette(pal);
    for (int kind = 0; kind < 8; ++kind) {
        NoInfoView *view = NoInfoView::viewFromXibWithNoDataType(kind, &sheet);
        // kind % 2 picks the column and kind / 2 the row; for example, kind 5 lands at x 188, y
        // 400. Each view is 187x199, which leaves a one-point gap between neighbours.
        view->setGeometry((kind % 2) * 188, (kind / 2) * 200, 187, 199);
        // Every kind must fill in its title, so a kind without one fails here before any picture
        // is taken.
        QVERIFY(!view->lbl_Title()->text().isEmpty());
    }
    sheet.show();
    render(&sheet, QStringLiteral("display_noinfoview_kinds"));

    // As a list screen shows it: the full width under the bars.
    NoInfoView *single = NoInfoView::viewFromXibWithNoDataType(1);
    // This view has no parent, so it is deleted by hand below. Its height of 554 is 667 less 64
    // and 49 for the bars.
    single->resize(375, 667 - 64 - 49);
    single->show();
    render(single, QStringLiteral("display_noinfoview_list"));
    delete single;
}

void DisplayScreens::cover()
{
    auto *screen = new ViewController;
    screen->setTitle(QStringLiteral("积分商城"));
    // The label goes onto the screen after the stack is shown, so the cover in the picture lies
    // over both the navigation bar and the label.
    UiProbe::showRoot(new NavigationStack(screen));
    auto *label = new QLabel(QStringLiteral("签到领积分"), screen);
    label->setGeometry(20, 120, 335, 60);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("background: #ff8500; color: white; font-size: 20px;"));
    label->show();
    // show() returns the cover it put up, and the slot stops if it returns none.
    JYWCoverView *cover = JYWCoverView::show();
    QVERIFY(cover);
    render(UiProbe::window(), QStringLiteral("display_cover"));
    JYWCoverView::dismiss();
}

void DisplayScreens::tabStrip()
{
    Panel panel(QStringLiteral("TabView"), 120);
    auto *strip = new TabView(&panel);
    strip->setGeometry(0, 36, 375, 44);
    strip->setItems({QStringLiteral("全部"), QStringLiteral("待审核"), QStringLiteral("已完成"), QStringLiteral("已退款")});
    strip->setIndex(1);
    panel.show();
    render(&panel, QStringLiteral("display_tabview"));
}

void DisplayScreens::carousel()
{
    // One pair of gradient end colours for each of the three banners.
    const QList<QPair<QColor, QColor>> colours = {{QColor(0xff, 0x85, 0x00), QColor(0xfb, 0xbf, 0x3e)},
                                                  {QColor(0x33, 0xcc, 0x33), QColor(0x2a, 0x8c, 0x6e)},
                                                  {QColor(0x4a, 0x7b, 0xd0), QColor(0x67, 0x74, 0x8c)}};
    QList<ADModel> items;
    for (int i = 0; i < colours.size(); ++i) {
        // The endpoints are banners/0.png to banners/2.png. Each one is registered under "public",
        // so publicUrl() plus the endpoint is answered with that banner's PNG.
        const QString endpoint = QStringLiteral("banners/%1.png").arg(i);
        sandbox->setOverride(QStringLiteral("public"), endpoint,
                             SandboxOverride::text(bannerPng(colours.at(i).first, colours.at(i).second,
                                                             QStringLiteral("澄禾分期 %1").arg(i + 1)),
                                                   "image/png"));
        ADModel model;
        model.index = i;
        model.imageURL = sandbox->publicUrl() + endpoint;
        items.append(model);
    }
    Panel panel(QStringLiteral("ImagesScroll"), 200);
    ImagesScroll *view = ImagesScroll::viewFromXib(&panel);
    view->setGeometry(0, 36, 375, 150);
    QPixmap placeholder(375, 150);
    placeholder.fill(QColor(0xe5, 0xe5, 0xe5));
    // Until a banner arrives the page shows this grey fill, which is what the "loading" picture
    // captures.
    view->setPlaceImage(placeholder);
    view->setOtherColor(QColor(0xd5, 0xd6, 0xd7));
    view->setCurrentColor(QColor(0xfb, 0xbf, 0x3e));
    view->setImagesPathArray(items);
    panel.show();
    render(&panel, QStringLiteral("display_carousel_loading"));

    // Time is moved only once the first banner is in the shared cache, so the turn starts from a
    // loaded page.
    QTRY_VERIFY(!UrlImageLoader::shared()->cachedImage(QUrl(items.at(0).imageURL)).isNull());
    // One turn interval on the manual clock triggers exactly one page turn. The slot then waits
    // for the animation to end and for the second banner to load, and checks that page 1 is
    // showing.
    clock.advance(ImagesScroll::turnIntervalMs);
    QTRY_VERIFY(!view->isPageAnimationRunning());
    QTRY_VERIFY(!UrlImageLoader::shared()->cachedImage(QUrl(items.at(1).imageURL)).isNull());
    QCOMPARE(view->shownIndex(), 1);
    render(&panel, QStringLiteral("display_carousel_second"));
}

void DisplayScreens::progressBar()
{
    Panel panel(QStringLiteral("DDProgressView"), 80);
    auto *bar = new DDProgressView(QRect(0, 50, 375, 5), Qt::white, &panel);
    panel.show();
    // 0.6 of the 375-point bar is 225, so a visible width above 224 means the fill has reached its
    // target.
    bar->setProgress(0.6f, 0, false);
    QTRY_VERIFY(bar->visibleWidth() > 224);
    // The colours cycle for ever; the picture shows them at the end of a step.
    bar->stopColorful();
    render(&panel, QStringLiteral("display_ddprogressview"));
}

void DisplayScreens::waves()
{
    Panel panel(QStringLiteral("WaterWaveView / WaveProgressView"), 260);
    auto *wave = new WaterWaveView(&panel);
    wave->setGeometry(20, 40, 150, 150);
    wave->setCornerRadius(75);
    wave->setPercent(0.55);
    wave->startWave();
    // The wave is stepped by calling getCurrentWave 120 times directly, not by waiting for timed
    // frames, so the picture does not depend on how long the slot ran.
    for (int frame = 0; frame < 120; ++frame)
        wave->getCurrentWave();

    auto *progress = new WaveProgressView(&panel);
    progress->setGeometry(195, 40, 160, 160);
    progress->setWaveViewMargin(QMargins(8, 8, 8, 8));
    progress->setCorner(true);
    // The ring is a transparent 160x160 pixmap with a 4-pixel orange circle inset by 3. That keeps
    // the whole stroke inside the pixmap edges.
    QPixmap ring(160, 160);
    ring.fill(Qt::transparent);
    {
        QPainter painter(&ring);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xff, 0x85, 0x00), 4));
        painter.drawEllipse(QRectF(3, 3, 154, 154));
    }
    progress->backgroundImageView()->setPixmap(ring);
    QFont big = progress->numberLabel()->font();
    big.setPixelSize(30);
    big.setBold(true);
    progress->numberLabel()->setFont(big);
    progress->numberLabel()->setText(QStringLiteral("72"));
    QFont small = progress->explainLabel()->font();
    small.setPixelSize(12);
    progress->explainLabel()->setFont(small);
    progress->explainLabel()->setText(QStringLiteral("额度使用率"));
    QFont unit = progress->unitLabel()->font();
    unit.setPixelSize(14);
    progress->unitLabel()->setFont(unit);
    progress->unitLabel()->setText(QStringLiteral("%"));
    progress->setPercent(0.72);
    progress->startWave();
    for (int frame = 0; frame < 150; ++frame)
        progress->waterWaveView()->getCurrentWave();
    // layoutParts runs after every label has its font and text.
    progress->layoutParts();

    panel.show();
    render(&panel, QStringLiteral("display_waves"));
}

void DisplayScreens::stepper()
{
    Panel panel(QStringLiteral("DWRStepper"), 90);
    auto *step = new DWRStepper(&panel);
    step->setGeometry(15, 40, 130, 34);
    step->setMinimum(1);
    step->setMaximum(12);
    // The callback writes each new value into the count text. The second stepper shares the same
    // callback.
    step->valueChangedCallback = [](DWRStepper *s, float value) {
        s->countText()->setText(QString::number(double(value)));
    };
    // The value is set before setup().
    step->setValue(3);
    step->setup();

    auto *hiding = new DWRStepper(&panel);
    hiding->setGeometry(200, 40, 130, 34);
    // Hiding is turned on before the minimum and the value are set, so a value of 1, which equals
    // the minimum, leaves the decrement button hidden; this is checked below.
    hiding->setHidesDecrementWhenMinimum(true);
    hiding->setMinimum(1);
    hiding->valueChangedCallback = step->valueChangedCallback;
    hiding->setValue(1);
    panel.show();
    QVERIFY(hiding->decrementButton()->isHidden());
    render(&panel, QStringLiteral("display_stepper"));
}

void DisplayScreens::photoSheetAndRefusal()
{
    auto *screen = new FormScreen;
    screen->setTitle(QStringLiteral("门店信息"));
    UiProbe::showRoot(new NavigationStack(screen));
    // The screen serves as both the target and the delegate. The sheet counts as shown once
    // UiProbe reports it as the visible alert, and the picture waits until it stops moving.
    PhotoViewController *sheet = PhotoViewController::photoAlertControllerShowTargetController(screen, screen);
    sheet->present(screen);
    QTRY_COMPARE(UiProbe::visibleAlert(), sheet);
    QVERIFY(UiProbe::waitForStillness()); // the sheet has slid in
    render(UiProbe::window(), QStringLiteral("display_photo_sheet"));
    sheet->dismiss();

    // Only the camera is refused; the photo library stays Authorized, as inherited from
    // GrantingAccess.
    class Refusing : public GrantingAccess
    {
    public:
        AuthorizationStatus cameraAuthorizationStatus() const override { return AuthorizationStatus::Denied; }
    };
    MediaAccess::install(std::make_unique<Refusing>());
    // With the camera denied, the expected outcome is an alert titled 获取失败. It is left open here
    // and closed by cleanup.
    PhotoViewController::validateCameraAlertTarget(screen, {});
    QTRY_COMPARE(UiProbe::alertTitle(), QStringLiteral("获取失败"));
    QVERIFY(UiProbe::waitForStillness());
    render(UiProbe::window(), QStringLiteral("display_photo_denied"));
}

void DisplayScreens::pickers()
{
    // Both the access policy and the camera factory must be in place before the picker opens, or
    // the camera screen would not get its frame.
    MediaAccess::install(std::make_unique<GrantingAccess>());
    CameraFrameSource::installFactory([](QObject *parent) { return new StillCamera(parent); });
    auto *screen = new FormScreen;
    UiProbe::showRoot(new NavigationStack(screen));

    PhotoViewController::getPhotoWithSoureType(MediaAccess::SourceType::Camera, screen);
    // The picker is looked up anew on each call, so after cancel() it returns null and the QTRY
    // below can see that it has gone.
    auto picker = [&] {
        return qobject_cast<ImagePickerController *>(screen->navigationController()->presentedViewController());
    };
    QTRY_VERIFY(picker());
    // The picture is taken only once the picker has slid fully into place at the origin.
    QTRY_COMPARE(picker()->pos(), QPoint(0, 0));
    render(UiProbe::window(), QStringLiteral("display_picker_camera"));
    picker()->cancel();
    QTRY_VERIFY(!picker());

    // The second pass opens the saved photos album through the same path and closes it the same
    // way.
    PhotoViewController::getPhotoWithSoureType(MediaAccess::SourceType::SavedPhotosAlbum, screen);
    QTRY_VERIFY(picker());
    QTRY_COMPARE(picker()->pos(), QPoint(0, 0));
    render(UiProbe::window(), QStringLiteral("display_picker_library"));
    picker()->cancel();
}

APP_TEST_MAIN(DisplayScreens)
#include "scr_display.moc"

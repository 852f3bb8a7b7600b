/*
 * Tests PhotoViewController, the action sheet that lets a form screen take a photo or choose one
 * from the library, together with the ImagePickerController it presents. init installs a
 * FakeMediaAccess, whose permission fields each test sets, a RecordingSettings that counts
 * requests to open settings, and an empty camera factory. It then shows a FormScreen inside a
 * NavigationStack, and cleanup closes alerts and pickers and uninstalls all three. Tests go
 * through choose(), which presents the sheet and fires one action, then reach the presented picker
 * through picker() and check what the FormScreen delegate received. The library path runs through
 * a real file dialog driven by chooseFile, and the camera path through FakeCamera frames.
 */
#include "controls/ImagePickerController.h"
#include "controls/PhotoViewController.h"
#include "platform/CameraFrameSource.h"
#include "platform/MediaAccess.h"
#include "platform/SystemSettings.h"
#include "support/MediaDoubles.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

using Status = MediaAccess::AuthorizationStatus;
using Source = MediaAccess::SourceType;

// Claims settings can always be opened and only counts the calls, so tests can tell whether the
// settings answer was taken.
class RecordingSettings : public SystemSettings
{
public:
    int opened = 0;
    bool canOpenApplicationSettings() const override { return true; }
    void openApplicationSettings() override { ++opened; }
};

// A certification form: asks for a photo and keeps what the picker gives.
class FormScreen : public ViewController, public ImagePickerControllerDelegate
{
public:
    // Every info the picker handed over, in order.
    QList<PickedMediaInfo> picked;
    int cancels = 0;
    // When set, the screen dismisses the picker itself from inside the finish callback.
    bool dismissesPicker = false;
    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                            const PickedMediaInfo &info) override
    {
        picked.append(info);
        if (dismissesPicker)
            picker->dismissViewController(true);
    }
    void imagePickerControllerDidCancel(ImagePickerController *picker) override
    {
        ++cancels;
        // After counting, the base class handler still runs.
        ImagePickerControllerDelegate::imagePickerControllerDidCancel(picker);
    }
};

// A solid RGB32 image of the given size, so a sampled pixel shows whether the right picture came
// back.
QImage filled(int w, int h, const QColor &colour)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

class PhotoViewControllerTest : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void sheetHasTheTwoSourcesAndCancel();
    void refusedPermissionExplainsAndLeadsToSettings_data();
    void refusedPermissionExplainsAndLeadsToSettings();
    void libraryOpensAtOnceAndHandsOverTheChosenPicture_data();
    void libraryOpensAtOnceAndHandsOverTheChosenPicture();
    void unreadablePictureAsksForAnother();
    void cancellingTheLibraryTellsTheScreen();
    void cameraTakesThePictureShown();
    void screenThatClosesThePickerItself();
    void noCameraDoesNothingVisible();
    void cameraThatFailsSaysSo();
    void picturesAreStoodUpright();
    void linuxLibraryAlwaysExists();

private:
    ImagePickerController *picker() const;
    void choose(const QString &title);

    // MediaAccess owns the fake after install; this plain pointer is kept only to set the fake's
    // fields during a test.
    FakeMediaAccess *access = nullptr;
    // Lives as long as the test object and is installed by pointer, so cleanup must uninstall it.
    RecordingSettings settings;
    // QPointer because the screen belongs to the navigation stack and may be deleted with it;
    // picker() checks for null.
    QPointer<FormScreen> screen;
    // One temporary directory, shared by all tests, for the image files they write.
    QTemporaryDir dir;
};

void PhotoViewControllerTest::init()
{
    // The unique_ptr hands ownership to MediaAccess, while access keeps a plain pointer for
    // setting the fake's status fields.
    auto fake = std::make_unique<FakeMediaAccess>();
    access = fake.get();
    MediaAccess::install(std::move(fake));
    // The counter is reset because settings outlives each test.
    settings.opened = 0;
    SystemSettings::install(&settings);
    CameraFrameSource::installFactory({});
    screen = new FormScreen;
    // The screen must be inside a navigation stack, since pickers are presented from its
    // navigation controller.
    UiProbe::showRoot(new NavigationStack(screen));
}

void PhotoViewControllerTest::cleanup()
{
    // Anything a failed test left open is closed, so the next test starts with no alert or picker.
    if (auto *alert = UiProbe::visibleAlert())
        alert->dismiss();
    if (ImagePickerController *open = picker())
        delete open;
    // Installing null brings back the system media access (see linuxLibraryAlwaysExists) in place
    // of the fake.
    MediaAccess::install(nullptr);
    SystemSettings::install(nullptr);
    CameraFrameSource::installFactory({});
}

ImagePickerController *PhotoViewControllerTest::picker() const
{
    // Null when the screen is gone or has no navigation controller. Otherwise it is whatever that
    // controller presents, if that is an ImagePickerController.
    if (!screen || !screen->navigationController())
        return nullptr;
    return qobject_cast<ImagePickerController *>(screen->navigationController()->presentedViewController());
}

void PhotoViewControllerTest::choose(const QString &title)
{
    // Shows the sheet with the screen as both target and delegate, waits until it is the visible
    // alert, then fires the titled action. A failed check returns only from choose, so the caller
    // goes on and its own checks then fail.
    PhotoViewController *sheet = PhotoViewController::photoAlertControllerShowTargetController(screen, screen);
    sheet->present(screen);
    QTRY_COMPARE(UiProbe::visibleAlert(), sheet);
    QVERIFY(sheet->triggerAction(title));
}

void PhotoViewControllerTest::sheetHasTheTwoSourcesAndCancel()
{
    PhotoViewController *sheet = PhotoViewController::photoAlertControllerShowTargetController(screen, screen);
    sheet->present(screen);
    // An action sheet with no title or message and three actions in order: camera, library,
    // cancel. The last has the Cancel style.
    QCOMPARE(sheet->style(), AlertController::Style::ActionSheet);
    QVERIFY(sheet->title().isEmpty());
    QVERIFY(sheet->message().isEmpty());
    QCOMPARE(sheet->actionTitles(),
             QStringList({QStringLiteral("拍照"), QStringLiteral("从相册中选择"), QStringLiteral("取消")}));
    QCOMPARE(sheet->actionStyle(QStringLiteral("取消")), AlertController::ActionStyle::Cancel);
    const auto labels = sheet->findChildren<QLabel *>();
    for (QLabel *label : labels) {
        // ensurePolished applies the style before the font is read; without it the size could
        // still be the default.
        label->ensurePolished();
        QCOMPARE(label->font().pixelSize(), 17);
    }

    // Cancel closes the sheet without presenting a picker or opening settings.
    QVERIFY(sheet->triggerAction(QStringLiteral("取消")));
    QTRY_VERIFY(!UiProbe::visibleAlert());
    QVERIFY(!picker());
    QCOMPARE(settings.opened, 0);
}

void PhotoViewControllerTest::refusedPermissionExplainsAndLeadsToSettings_data()
{
    QTest::addColumn<bool>("camera");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer");
    const QString cameraTitle = QStringLiteral("拍照");
    // Each row sets one source's status and picks which of the two alert buttons to press. The
    // status is carried as an int and cast back to Status in the test.
    QTest::newRow("camera denied, settings") << true << int(Status::Denied) << QStringLiteral("设置");
    QTest::newRow("camera restricted, ok") << true << int(Status::Restricted) << QStringLiteral("好的");
    QTest::newRow("library denied, ok") << false << int(Status::Denied) << QStringLiteral("好的");
    QTest::newRow("library restricted, settings") << false << int(Status::Restricted) << QStringLiteral("设置");
}

void PhotoViewControllerTest::refusedPermissionExplainsAndLeadsToSettings()
{
    QFETCH(bool, camera);
    QFETCH(int, status);
    QFETCH(QString, answer);
    (camera ? access->camera : access->library) = Status(status);

    // A refused source gets an explaining alert instead of a picker. The message names that
    // source, and both sources get the same two buttons.
    choose(camera ? QStringLiteral("拍照") : QStringLiteral("从相册中选择"));
    QTRY_COMPARE(UiProbe::alertTitle(), QStringLiteral("获取失败"));
    QCOMPARE(UiProbe::alertMessage(),
             camera ? QStringLiteral("请在iPhone的”设置-隐私-相机“选项中，允许澄禾访问你的相机")
                    : QStringLiteral("请在iPhone的”设置-隐私-照片“选项中，允许澄禾访问你的照片"));
    QCOMPARE(UiProbe::alertActionTitles(), QStringList({QStringLiteral("好的"), QStringLiteral("设置")}));
    QVERIFY(!picker());

    QVERIFY(UiProbe::clickAlertAction(answer));
    QTRY_VERIFY(!UiProbe::visibleAlert());
    // Only the settings answer opens settings, and only once; both answers close the alert and
    // leave no picker.
    QCOMPARE(settings.opened, answer == QStringLiteral("设置") ? 1 : 0);
    QVERIFY(!picker());
}

void PhotoViewControllerTest::libraryOpensAtOnceAndHandsOverTheChosenPicture_data()
{
    QTest::addColumn<int>("status");
    // Neither status stops the library: one that was never asked still opens the picker at once.
    QTest::newRow("not yet asked") << int(Status::NotDetermined);
    QTest::newRow("authorised") << int(Status::Authorized);
}

void PhotoViewControllerTest::libraryOpensAtOnceAndHandsOverTheChosenPicture()
{
    QFETCH(int, status);
    access->library = Status(status);
    // The camera's state does not matter for the library.
    access->camera = Status::Denied;
    // A 40 by 20 picture, so the square edited image is easy to tell from the original.
    const QString path = dir.filePath(QStringLiteral("shop.png"));
    QVERIFY(filled(40, 20, QColor(Qt::darkCyan)).save(path));

    choose(QStringLiteral("从相册中选择"));
    QTRY_VERIFY(picker());
    QVERIFY(!UiProbe::visibleAlert());
    ImagePickerController *open = picker();
    QCOMPARE(open->sourceType(), Source::SavedPhotosAlbum);
    QVERIFY(open->allowsEditing());
    // The picker hands results to the screen that asked for them and is presented by that screen's
    // navigation controller.
    QCOMPARE(open->delegate(), static_cast<ImagePickerControllerDelegate *>(screen.data()));
    QCOMPARE(open->presentingViewController(), screen->navigationController());
    QVERIFY(open->fileDialog());
    QVERIFY(open->fileDialog()->isVisible());

    // chooseFile picks the file in the dialog, and the info reaches the screen before it returns.
    chooseFile(open->fileDialog(), path);

    QCOMPARE(screen->picked.size(), 1);
    const PickedMediaInfo info = screen->picked.at(0);
    QCOMPARE(info.sourceType, Source::SavedPhotosAlbum);
    QCOMPARE(info.originalImage.size(), QSize(40, 20));
    QCOMPARE(info.originalImage.pixelColor(5, 5), QColor(Qt::darkCyan));
    // The edited image is a square with the shorter side: 40 by 20 gives 20 by 20.
    QCOMPARE(info.editedImage.size(), QSize(20, 20));
    QCOMPARE(screen->cancels, 0);
    // With no dismissing delegate, the picker still closes itself after a pick.
    QTRY_VERIFY(!picker());
}

void PhotoViewControllerTest::unreadablePictureAsksForAnother()
{
    const QString broken = dir.filePath(QStringLiteral("broken.png"));
    {
        QFile file(broken);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The file has a picture name but text content, which no image reader can decode.
        file.write("not a picture");
    }
    const QString good = dir.filePath(QStringLiteral("good.jpg"));
    QVERIFY(filled(16, 16, Qt::white).save(good));

    choose(QStringLiteral("从相册中选择"));
    QTRY_VERIFY(picker());
    ImagePickerController *open = picker();
    chooseFile(open->fileDialog(), broken);
    // An unreadable file gives no result. The picker shows an error, stays open and shows its
    // dialog again so another file can be chosen.
    QVERIFY(screen->picked.isEmpty());
    QVERIFY(open->errorLabel()->isVisible());
    QCOMPARE(open->errorLabel()->text(), QStringLiteral("无法读取这张图片，请选择其他图片"));
    QTRY_VERIFY(open->fileDialog()->isVisible());
    QCOMPARE(picker(), open);

    chooseFile(open->fileDialog(), good);
    // The second choice goes through as usual, into the same picker.
    QCOMPARE(screen->picked.size(), 1);
    QCOMPARE(screen->picked.at(0).originalImage.size(), QSize(16, 16));
}

void PhotoViewControllerTest::cancellingTheLibraryTellsTheScreen()
{
    choose(QStringLiteral("从相册中选择"));
    QTRY_VERIFY(picker());
    // The dialog's own cancel button is found through its button box. It must carry the sheet's
    // cancel title and tell the screen exactly once.
    auto *buttons = picker()->fileDialog()->findChild<QDialogButtonBox *>();
    QVERIFY(buttons);
    QPushButton *cancel = buttons->button(QDialogButtonBox::Cancel);
    QVERIFY(cancel);
    QCOMPARE(cancel->text(), QStringLiteral("取消"));
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(screen->cancels, 1);
    QVERIFY(screen->picked.isEmpty());
    QTRY_VERIFY(!picker());
}

void PhotoViewControllerTest::cameraTakesThePictureShown()
{
    access->camera = Status::NotDetermined;
    // The library's state does not matter for the camera.
    access->library = Status::Denied;
    const QImage frame = filled(64, 48, QColor(Qt::darkMagenta));
    // Every camera the picker makes is a FakeCamera that shows this frame.
    CameraFrameSource::installFactory([frame](QObject *parent) { return new FakeCamera(frame, parent); });

    choose(QStringLiteral("拍照"));
    QTRY_VERIFY(picker());
    QVERIFY(!UiProbe::visibleAlert());
    ImagePickerController *open = picker();
    QCOMPARE(open->sourceType(), Source::Camera);
    // The camera picker allows no editing and has no file dialog; its shutter is enabled and no
    // error shows.
    QVERIFY(!open->allowsEditing());
    QVERIFY(!open->fileDialog());
    auto *shutter = open->findChild<QPushButton *>(QStringLiteral("btn_Shutter"));
    QVERIFY(shutter);
    QVERIFY(shutter->isEnabled());
    QVERIFY(!open->errorLabel()->isVisible());
    // The live picture fills the preview, even when it came before the layout.
    auto *preview = open->findChild<QLabel *>(QStringLiteral("preview"));
    QVERIFY(preview);
    // The preview pixmap is scaled to the label's width, and its middle column at y 10 has the
    // frame colour.
    QCOMPARE(preview->pixmap().width(), preview->width());
    QCOMPARE(preview->pixmap().toImage().pixelColor(preview->width() / 2, 10), QColor(Qt::darkMagenta));

    QTest::mouseClick(shutter, Qt::LeftButton);
    QCOMPARE(screen->picked.size(), 1);
    QCOMPARE(screen->picked.at(0).sourceType, Source::Camera);
    // The handed image is the frame itself; with no editing, the edited image stays null.
    QCOMPARE(screen->picked.at(0).originalImage, frame);
    QVERIFY(screen->picked.at(0).editedImage.isNull());
    QTRY_VERIFY(!picker());
    // The shutter cannot hand over a second picture.
    QCOMPARE(screen->picked.size(), 1);
}

void PhotoViewControllerTest::screenThatClosesThePickerItself()
{
    const QImage frame = filled(20, 20, QColor(Qt::darkGreen));
    CameraFrameSource::installFactory([frame](QObject *parent) { return new FakeCamera(frame, parent); });
    // The screen dismisses the picker inside the callback; the picker must still be deleted and
    // the stack left usable.
    screen->dismissesPicker = true;
    choose(QStringLiteral("拍照"));
    QTRY_VERIFY(picker());
    QPointer<ImagePickerController> open = picker();
    QTest::mouseClick(open->findChild<QPushButton *>(QStringLiteral("btn_Shutter")), Qt::LeftButton);
    QCOMPARE(screen->picked.size(), 1);
    QVERIFY(!picker());
    QTRY_VERIFY(!open);
    // The screen is still there to present the next picker.
    choose(QStringLiteral("从相册中选择"));
    // A second choose still presents a picker, so the dismissal left the screen and its stack
    // working.
    QTRY_VERIFY(picker());
}

void PhotoViewControllerTest::noCameraDoesNothingVisible()
{
    // With no camera at all, choosing the camera shows neither a picker nor an alert. The checks
    // run after UiProbe::waitForStillness returns true.
    access->hasCamera = false;
    choose(QStringLiteral("拍照"));
    QVERIFY(UiProbe::waitForStillness());
    QVERIFY(!picker());
    QVERIFY(!UiProbe::visibleAlert());
    QCOMPARE(settings.opened, 0);
}

void PhotoViewControllerTest::cameraThatFailsSaysSo()
{
    // A camera whose frame is a null QImage counts as failed. The picker shows an error label and
    // disables the shutter, and its cancel button reports one cancel.
    CameraFrameSource::installFactory([](QObject *parent) { return new FakeCamera(QImage(), parent); });
    choose(QStringLiteral("拍照"));
    QTRY_VERIFY(picker());
    ImagePickerController *open = picker();
    QVERIFY(open->errorLabel()->isVisible());
    QCOMPARE(open->errorLabel()->text(), QStringLiteral("相机不可用"));
    auto *shutter = open->findChild<QPushButton *>(QStringLiteral("btn_Shutter"));
    QVERIFY(!shutter->isEnabled());

    auto *cancel = open->findChild<QPushButton *>(QStringLiteral("btn_Cancel"));
    QVERIFY(cancel && cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton);
    QCOMPARE(screen->cancels, 1);
    QVERIFY(screen->picked.isEmpty());
    QTRY_VERIFY(!picker());
}

void PhotoViewControllerTest::picturesAreStoodUpright()
{
    const QString path = dir.filePath(QStringLiteral("sideways.jpg"));
    // The JPEG is written with a 90-degree rotation flag, which loadUprightImage must apply: 30 by
    // 10 pixels come back as 10 by 30.
    QImageWriter writer(path, "jpeg");
    writer.setTransformation(QImageIOHandler::TransformationRotate90);
    QVERIFY(writer.write(filled(30, 10, Qt::gray)));
    QCOMPARE(ImagePickerController::loadUprightImage(path).size(), QSize(10, 30));
    // A missing file gives a null image.
    QVERIFY(ImagePickerController::loadUprightImage(dir.filePath(QStringLiteral("missing.png"))).isNull());
}

void PhotoViewControllerTest::linuxLibraryAlwaysExists()
{
    // SystemMediaAccess reports the library and the saved album as available and authorised,
    // whatever the fake was set to.
    SystemMediaAccess linux;
    QVERIFY(linux.isSourceTypeAvailable(Source::PhotoLibrary));
    QVERIFY(linux.isSourceTypeAvailable(Source::SavedPhotosAlbum));
    QCOMPARE(linux.photoLibraryAuthorizationStatus(), Status::Authorized);
    // Installing nothing puts the Linux layer back.
    MediaAccess::install(nullptr);
    QVERIFY(dynamic_cast<SystemMediaAccess *>(MediaAccess::instance()));
}

APP_TEST_MAIN(PhotoViewControllerTest)
#include "tst_photoviewcontroller.moc"

/*
 * Lets the user pick a picture either from an in-window file chooser or from a live camera preview
 * with a shutter. Which side is built is decided once, in viewDidLoad, from m_sourceType. Both
 * sides end in finishPicking or cancel, which share m_finished, so the delegate hears only one
 * outcome. Each of those stops the camera, calls the delegate, and then dismisses the picker if it
 * survived the call and is still presented. resizeEvent lays out whichever widgets exist; the
 * QPointer members of the side not built stay null.
 */
#include "controls/ImagePickerController.h"

#include "platform/CameraFrameSource.h"
#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
// kBarHeight is both the cancel button's height and the band reserved above and below the preview;
// kShutterSide is the round shutter's diameter.
constexpr int kBarHeight = 44;
constexpr int kShutterSide = 66;

// Takes the largest centred square: for a 4000x3000 picture the side is 3000, and the copy starts
// at x 500, y 0.
QImage centreSquare(const QImage &image)
{
    const int side = qMin(image.width(), image.height());
    return image.copy((image.width() - side) / 2, (image.height() - side) / 2, side, side);
}
} // namespace

// The default reply to a cancel dismisses the picker animated; a delegate that overrides it
// without dismissing leaves closing to cancel().
void ImagePickerControllerDelegate::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
}

ImagePickerController::ImagePickerController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("ImagePickerController"));
    ViewExtension::fillBackground(this, Qt::black);
}

ImagePickerController::~ImagePickerController()
{
    // Only the camera side sets m_camera, so the library side skips this.
    if (m_camera)
        m_camera->stop();
}

void ImagePickerController::setDelegate(ImagePickerControllerDelegate *delegate)
{
    m_delegate.set(delegate);
}

ImagePickerControllerDelegate *ImagePickerController::delegate() const
{
    return m_delegate.get();
}

QImage ImagePickerController::loadUprightImage(const QString &path)
{
    // Phone pictures are large but a form only needs a few megapixels;
    // refusing absurd sizes keeps a broken file from eating memory.
    return ImageExtension::uprightImageFromFile(path, 100LL * 1000 * 1000);
}

void ImagePickerController::viewDidLoad()
{
    m_cancelButton = new QPushButton(QStringLiteral("取消"), this);
    m_cancelButton->setObjectName(QStringLiteral("btn_Cancel"));
    m_cancelButton->setFlat(true);
    m_cancelButton->setStyleSheet(QStringLiteral("QPushButton { color: white; font-size: %1px; border: none; }").arg(Metrics::titleFontSize));
    connect(m_cancelButton, &QPushButton::clicked, this, &ImagePickerController::cancel);

    m_errorLabel = new QLabel(this);
    m_errorLabel->setObjectName(QStringLiteral("lbl_Error"));
    m_errorLabel->setTextFormat(Qt::PlainText);
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: white; font-size: %1px;").arg(Metrics::formFontSize));
    m_errorLabel->hide();

    if (m_sourceType == MediaAccess::SourceType::Camera)
        buildCamera();
    else
        buildLibrary();
}

void ImagePickerController::buildLibrary()
{
    // The chooser lives inside the phone window like every other screen,
    // instead of opening a desktop window of its own.
    // The pictures folder when there is one; otherwise the home folder
    // (a missing folder would end up typed into the name field).
    QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!QFileInfo(start).isDir())
        start = QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
    m_fileDialog = new QFileDialog(this, QStringLiteral("选择照片"), start);
    m_fileDialog->setObjectName(QStringLiteral("fileDialog"));
    // The Qt::Widget flag embeds the dialog as a child instead of a top-level window; the
    // non-native dialog is required because a native one cannot be embedded.
    m_fileDialog->setWindowFlags(Qt::Widget);
    m_fileDialog->setOption(QFileDialog::DontUseNativeDialog);
    m_fileDialog->setFileMode(QFileDialog::ExistingFile);
    m_fileDialog->setAcceptMode(QFileDialog::AcceptOpen);
    m_fileDialog->setNameFilter(QStringLiteral("图片 (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
    m_fileDialog->setLabelText(QFileDialog::Accept, QStringLiteral("选择"));
    m_fileDialog->setLabelText(QFileDialog::Reject, QStringLiteral("取消"));
    connect(m_fileDialog, &QFileDialog::fileSelected, this, [this](const QString &path) {
        const QImage image = loadUprightImage(path);
        // An unreadable or oversized file leaves m_finished false, so the user may try again.
        if (image.isNull()) {
            showError(QStringLiteral("无法读取这张图片，请选择其他图片"));
            // The chooser closes itself once this signal has been handled;
            // open it again afterwards for another try.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    // A cancel that lands between the error and this queued call sets m_finished,
                    // so the chooser does not reopen after the picker has closed.
                    if (m_fileDialog && !m_finished)
                        m_fileDialog->show();
                },
                Qt::QueuedConnection);
            return;
        }
        finishPicking(image);
    });
    // The chooser's own reject button routes to cancel(), which is why the picker's cancel button
    // is hidden below.
    connect(m_fileDialog, &QFileDialog::rejected, this, &ImagePickerController::cancel);
    m_fileDialog->show();
    m_cancelButton->hide();
}

void ImagePickerController::buildCamera()
{
    m_preview = new QLabel(this);
    m_preview->setObjectName(QStringLiteral("preview"));
    m_preview->setAlignment(Qt::AlignCenter);
    m_preview->setStyleSheet(QStringLiteral("background: black;"));

    m_shutter = new QPushButton(this);
    m_shutter->setObjectName(QStringLiteral("btn_Shutter"));
    m_shutter->setFixedSize(kShutterSide, kShutterSide);
    m_shutter->setStyleSheet(QStringLiteral("QPushButton { background: %4; border: 4px solid %2; "
                                            "border-radius: %1px; } QPushButton:pressed { background: %3; }")
                                 .arg(QString::number(kShutterSide / 2), Palette::css(Palette::shutterRing),
                                      Palette::css(Palette::shutterPressed), Palette::css(Palette::white)));
    // The shutter stays disabled until the first frame arrives, so a press can never find an empty
    // frame on the usual path.
    m_shutter->setEnabled(false);

    m_camera = CameraFrameSource::create(this);
    connect(m_camera, &CameraFrameSource::frameAvailable, this, [this](const QImage &frame) {
        // Frames arriving after the preview label is gone are dropped.
        if (!m_preview)
            return;
        m_shutter->setEnabled(true);
        showFrame(frame);
    });
    connect(m_camera, &CameraFrameSource::errorOccurred, this,
            [this](const QString &) { showError(QStringLiteral("相机不可用")); });
    connect(m_shutter, &QPushButton::clicked, this, [this] {
        // The shutter takes the camera's latest full frame, not the scaled preview pixmap, so the
        // picture keeps full resolution; a null frame is ignored.
        const QImage frame = m_camera->latestFrame();
        if (!frame.isNull())
            finishPicking(frame);
    });
    m_camera->start();
}

void ImagePickerController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    const QRect area = rect();
    if (m_fileDialog)
        m_fileDialog->setGeometry(area);
    if (m_cancelButton)
        m_cancelButton->setGeometry(0, area.height() - kBarHeight - 20, 80, kBarHeight);
    if (m_preview) {
        // The preview sits under the top band and leaves room for the bottom band and the shutter:
        // a window 640 high gives 640 - 88 - 66 = 486 points, starting at y 44.
        m_preview->setGeometry(0, kBarHeight, area.width(), area.height() - 2 * kBarHeight - kShutterSide);
        // A frame that came before the layout is scaled again to the new size.
        if (m_camera)
            showFrame(m_camera->latestFrame());
    }
    if (m_shutter)
        m_shutter->move((area.width() - kShutterSide) / 2, area.height() - kShutterSide - 30);
    if (m_errorLabel)
        m_errorLabel->setGeometry(20, area.height() / 2 - 40, area.width() - 40, 80);
}

void ImagePickerController::showFrame(const QImage &frame)
{
    if (!m_preview || frame.isNull())
        return;
    // Scaled to fit the label with its aspect ratio kept: a 1280x720 frame in a 375x486 label
    // becomes 375x211.
    m_preview->setPixmap(
        QPixmap::fromImage(frame).scaled(m_preview->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void ImagePickerController::showError(const QString &text)
{
    if (!m_errorLabel)
        return;
    m_errorLabel->setText(text);
    m_errorLabel->show();
    m_errorLabel->raise();
}

void ImagePickerController::finishPicking(const QImage &image)
{
    // A second shutter press or file selection after the first, or a null picture, is ignored.
    if (m_finished || image.isNull())
        return;
    m_finished = true;
    if (m_camera)
        m_camera->stop();
    PickedMediaInfo info;
    info.sourceType = m_sourceType;
    info.originalImage = image;
    if (m_allowsEditing)
        info.editedImage = centreSquare(image);
    // The delegate may delete the picker during the call, in which case self turns null and
    // nothing more touches it.
    QPointer<ImagePickerController> self(this);
    if (ImagePickerControllerDelegate *target = delegate())
        target->imagePickerControllerDidFinishPickingMediaWithInfo(this, info);
    if (self && presentingViewController())
        dismissViewController(true);
}

void ImagePickerController::cancel()
{
    // Also ignores a reject that follows a finished pick, since both paths set the same flag.
    if (m_finished)
        return;
    m_finished = true;
    if (m_camera)
        m_camera->stop();
    QPointer<ImagePickerController> self(this);
    if (ImagePickerControllerDelegate *target = delegate())
        target->imagePickerControllerDidCancel(this);
    if (self && presentingViewController())
        dismissViewController(true);
}

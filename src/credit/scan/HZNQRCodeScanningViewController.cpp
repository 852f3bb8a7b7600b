#include "credit/scan/HZNQRCodeScanningViewController.h"

#include "app/CommonHelp.h"
#include "controls/PhotoViewController.h"
#include "credit/CreditScreens.h"
#include "credit/scan/InstallmentViewController.h"
#include "credit/scan/QRCodeNoDataViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "net/MerchantModel.h"
#include "net/ParamsExtension.h"
#include "platform/AppLifecycle.h"
#include "platform/CameraFrameSource.h"
#include "platform/MediaAccess.h"
#include "platform/QRCodeReader.h"
#include "platform/SystemSound.h"
#include "platform/UrlOpener.h"
#include "ui/AlertController.h"
#include "ui/AnswerCheck.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UIBarButtonItem.h"
#include "util/ValidationHelp.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
#include <QUrl>
#include <QVariantAnimation>

namespace {

constexpr int kCornerLength = 18;
constexpr int kCornerWidth = 3;
constexpr int kScanLineWidth = 2;
constexpr int kInfoGap = 20;
// The bands' shade over the picture.
constexpr double kBandAlpha = 0.5;

// A clear square picture at the screen's pixel density.
QPixmap clearSquare(int side)
{
    const qreal dpr = qApp->devicePixelRatio();
    QPixmap picture(QSize(side, side) * dpr);
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    return picture;
}

// The scan frame: a thin light border with orange corners.
QPixmap scanFramePicture(int side)
{
    QPixmap picture = clearSquare(side);
    QPainter p(&picture);
    QColor edge = Palette::color(Palette::white);
    edge.setAlphaF(0.4);
    p.setPen(QPen(edge, 1));
    p.drawRect(QRectF(0.5, 0.5, side - 1, side - 1));
    p.setPen(Qt::NoPen);
    p.setBrush(Palette::color(Palette::orange));
    const int far = side - kCornerLength;
    const int thin = side - kCornerWidth;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(far, 0), QPoint(0, far), QPoint(far, far)}) {
        const int across = corner.x() == 0 ? 0 : thin;
        const int down = corner.y() == 0 ? 0 : thin;
        p.drawRect(corner.x(), down, kCornerLength, kCornerWidth);
        p.drawRect(across, corner.y(), kCornerWidth, kCornerLength);
    }
    return picture;
}

// The sliding line: a light trail that ends in a bright line at its bottom
// edge, which is where the line stands.
QPixmap scanLinePicture(int side)
{
    QPixmap picture = clearSquare(side);
    QPainter p(&picture);
    QColor light = Palette::color(Palette::orange);
    QColor clear = light;
    clear.setAlpha(0);
    light.setAlpha(90);
    QLinearGradient trail(0, side / 2.0, 0, side);
    trail.setColorAt(0, clear);
    trail.setColorAt(1, light);
    p.fillRect(QRectF(0, side / 2.0, side, side / 2.0 - kScanLineWidth), trail);
    p.fillRect(QRectF(0, side - kScanLineWidth, side, kScanLineWidth), Palette::color(Palette::orange));
    return picture;
}

QWidget *band(QWidget *parent, const QString &name)
{
    auto *view = new QWidget(parent);
    view->setObjectName(name);
    view->setAttribute(Qt::WA_StyledBackground);
    return view;
}

// The schemes an address from a code may open in: those the address check
// admits, never a local file or an app's own scheme.
bool isOpenableAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("ftp"));
}

} // namespace

HZNQRCodeScanningViewController::HZNQRCodeScanningViewController(QWidget *parent)
    : ViewController(parent)
{
    setObjectName(QStringLiteral("HZNQRCodeScanningViewController"));
}

HZNQRCodeScanningViewController::~HZNQRCodeScanningViewController()
{
    if (m_session)
        m_session->stop();
}

void HZNQRCodeScanningViewController::viewDidLoad()
{
    setTitle(QStringLiteral("扫描二维码"));
    setStyleSheet(QStringLiteral("HZNQRCodeScanningViewController { background: black; }"));
    NoHighlitedButton *album =
        UIBarButtonItem::initWithTitle(QStringLiteral("相册"), QString(), this, [this] { btn_AlumbClick(); });
    album->setObjectName(QStringLiteral("btn_Alumb"));
    m_album = album;
    setRightBarButtonItem(album);

    m_contentView = new QWidget(this);
    m_contentView->setObjectName(QStringLiteral("contentView"));
    m_topView = band(m_contentView, QStringLiteral("topView"));
    m_leftView = band(m_contentView, QStringLiteral("leftView"));
    m_rightView = band(m_contentView, QStringLiteral("rightView"));
    m_bottomView = band(m_contentView, QStringLiteral("bottomView"));
    m_QRCodeView = new QLabel(m_contentView);
    m_QRCodeView->setObjectName(QStringLiteral("QRCodeView"));
    m_QRCodeView->setPixmap(scanFramePicture(kScanFrameSide));
    // A child never draws outside its parent: the line is clipped to the frame.
    m_animateImageView = new QLabel(m_QRCodeView);
    m_animateImageView->setObjectName(QStringLiteral("animateImageView"));
    m_animateImageView->setPixmap(scanLinePicture(kScanFrameSide));
    m_animateImageView->setGeometry(0, -kScanFrameSide, kScanFrameSide, kScanFrameSide);
    m_info = new QLabel(QStringLiteral("将二维码放入框内，即可自动扫描"), m_contentView);
    m_info->setObjectName(QStringLiteral("lbl_Info"));
    m_info->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_info->setWordWrap(true);
    m_info->setStyleSheet(QStringLiteral("color: %1; font-size: %2px;")
                              .arg(Palette::css(Palette::white))
                              .arg(Metrics::bodyFontSize));

    // The camera, once the media engine can tell without holding the
    // screen (the frame and its line show meanwhile).
    MediaAccess::instance()->whenCameraKnown(this, [this] { cameraKnown(); });

    QColor shade = Qt::black;
    shade.setAlphaF(kBandAlpha);
    for (QWidget *view : {m_topView, m_bottomView, m_leftView, m_rightView})
        view->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, %1);").arg(shade.alpha()));
    layoutOverlay();
    // Made while the screen is being shown: shown by hand, with all it holds.
    m_contentView->show();
}

void HZNQRCodeScanningViewController::cameraKnown()
{
    // The camera, when there is one the app may use; the scanner asks for
    // no permission itself.
    MediaAccess *access = MediaAccess::instance();
    const MediaAccess::AuthorizationStatus status = access->cameraAuthorizationStatus();
    m_hasDeviceInput = access->isSourceTypeAvailable(MediaAccess::SourceType::Camera)
                       && status != MediaAccess::AuthorizationStatus::Denied
                       && status != MediaAccess::AuthorizationStatus::Restricted;
    if (!m_hasDeviceInput) {
        showNoCamera();
        return;
    }
    session();
    // Known while the screen is being made, or later while it shows: the
    // camera starts now; covered meanwhile, it starts when it shows again.
    if (!isViewLoaded() || isVisible())
        startScan();
}

CameraFrameSource *HZNQRCodeScanningViewController::session()
{
    if (!m_session && m_hasDeviceInput) {
        m_session = CameraFrameSource::create(this);
        connect(m_session, &CameraFrameSource::frameAvailable, this, &HZNQRCodeScanningViewController::frameArrived);
        // A camera listed but not opened (busy, unplugged, a stand-in
        // picture that cannot be read) is no camera either.
        connect(m_session, &CameraFrameSource::errorOccurred, this, [this](const QString &) { showNoCamera(); });
    }
    return m_session;
}

void HZNQRCodeScanningViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    appear();
    // Back from the background the line moves again (the camera only
    // restarts when the screen itself comes back).
    if (!m_foreground)
        m_foreground = connect(AppLifecycle::instance(), &AppLifecycle::willEnterForeground, this, [this] {
            stopAnimation();
            startAnimation();
        });
}

void HZNQRCodeScanningViewController::viewDidDisappear(bool animated)
{
    ViewController::viewDidDisappear(animated);
    stopAnimation();
    stopScan();
    disconnect(m_foreground);
    m_foreground = {};
}

void HZNQRCodeScanningViewController::appear()
{
    // The picture first, so the camera's first frame has somewhere to show.
    layoutPreview();
    startScan();
    m_animateImageView->show();
    stopAnimation();
    startAnimation();
}

void HZNQRCodeScanningViewController::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    if (!isViewLoaded())
        return;
    layoutOverlay();
    layoutPreview();
}

void HZNQRCodeScanningViewController::layoutOverlay()
{
    const int w = width();
    const int h = height();
    const int side = kScanFrameSide;
    const int left = (w - side) / 2;
    const int top = kScanFrameTop;
    m_contentView->setGeometry(rect());
    m_topView->setGeometry(0, 0, w, top);
    m_bottomView->setGeometry(0, top + side, w, qMax(0, h - top - side));
    m_leftView->setGeometry(0, top, left, side);
    m_rightView->setGeometry(left + side, top, qMax(0, w - left - side), side);
    m_QRCodeView->setGeometry(left, top, side, side);
    const int infoWidth = qMax(0, w - 2 * Metrics::margin);
    // Measured in its own font (its style sheet), however early this runs.
    m_info->ensurePolished();
    m_info->setGeometry(Metrics::margin, top + side + kInfoGap, infoWidth,
                        qMax(2 * Metrics::formFontSize, m_info->heightForWidth(infoWidth)));
}

void HZNQRCodeScanningViewController::showNoCamera()
{
    // The frame stays (a photo is still read through 相册); the line says
    // why nothing is scanned. The back item leads out as ever.
    m_reading = false;
    m_info->setText(noCameraText());
    layoutOverlay();
}

void HZNQRCodeScanningViewController::layoutPreview()
{
    // Built on the first layout after a read took it away, always the
    // lowest view, as large as the screen.
    if (!m_layer) {
        auto *layer = new QLabel(this);
        layer->setObjectName(QStringLiteral("layer"));
        layer->setAlignment(Qt::AlignCenter);
        m_layer = layer;
        layer->show();
    }
    m_layer->setGeometry(rect());
    m_layer->lower();
}

void HZNQRCodeScanningViewController::removePreview()
{
    if (m_layer)
        m_layer->deleteLater();
    m_layer = nullptr;
}

void HZNQRCodeScanningViewController::startScan()
{
    if (!session())
        return;
    // Reading before the start: a camera that fails to start ends it again.
    m_reading = true;
    m_session->start();
}

void HZNQRCodeScanningViewController::stopScan()
{
    m_reading = false;
    m_pendingFrame = QImage();
    if (m_session)
        m_session->stop();
}

void HZNQRCodeScanningViewController::startAnimation()
{
    if (m_animation)
        return;
    // The line's bottom edge runs from the frame's top to its bottom, again
    // and again; the frame cuts off what lies above it.
    auto *slide = new QVariantAnimation(this);
    const int height = m_animateImageView->height();
    slide->setStartValue(0);
    slide->setEndValue(height);
    slide->setDuration(kScanLineMs);
    slide->setLoopCount(-1);
    connect(slide, &QVariantAnimation::valueChanged, this,
            [this, height](const QVariant &bottom) { m_animateImageView->move(0, bottom.toInt() - height); });
    m_animation = slide;
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void HZNQRCodeScanningViewController::stopAnimation()
{
    if (m_animation)
        m_animation->stop();
    m_animation = nullptr;
}

void HZNQRCodeScanningViewController::frameArrived(const QImage &frame)
{
    if (auto *layer = qobject_cast<QLabel *>(m_layer.data()))
        layer->setPixmap(QPixmap::fromImage(frame).scaled(layer->size(), Qt::KeepAspectRatioByExpanding,
                                                          Qt::FastTransformation));
    if (!m_reading)
        return;
    if (m_decoding) {
        m_pendingFrame = frame;
        return;
    }
    readFrame(frame);
}

void HZNQRCodeScanningViewController::readFrame(const QImage &frame)
{
    m_decoding = true;
    QRCodeReader::readAsync(this, frame, [this](const QStringList &codes) {
        m_decoding = false;
        emit frameRead(int(codes.size()));
        if (!m_reading) {
            m_pendingFrame = QImage();
            return;
        }
        if (const QStringList taken = newCodes(codes); !taken.isEmpty()) {
            captureOutput(taken);
            return;
        }
        if (!m_pendingFrame.isNull()) {
            const QImage next = m_pendingFrame;
            m_pendingFrame = QImage();
            readFrame(next);
        }
    });
}

QStringList HZNQRCodeScanningViewController::newCodes(const QStringList &codes)
{
    if (m_lastTaken.isEmpty())
        return codes;
    QStringList others = codes;
    if (others.removeAll(m_lastTaken) > 0)
        m_picturesWithoutLastTaken = 0;
    else if (++m_picturesWithoutLastTaken >= kPicturesWithoutCode)
        m_lastTaken.clear();
    return others;
}

void HZNQRCodeScanningViewController::captureOutput(const QStringList &metadataObjects)
{
    if (metadataObjects.isEmpty()) {
        AlertController::alertShowWithTarget(this, QStringLiteral("提示"), QStringLiteral("未识别到二维码"),
                                             QStringLiteral("确定"), {});
        return;
    }
    m_lastTaken = metadataObjects.constLast();
    m_picturesWithoutLastTaken = 0;
    scanningData(m_lastTaken);
    stopScan();
    stopAnimation();
    m_animateImageView->hide();
    playSound();
    removePreview();
}

void HZNQRCodeScanningViewController::scanningData(const QString &text)
{
    QJsonObject params = getParams();
    params.insert(QStringLiteral("code"), text);
    JYWNetworkingHelp::opiMerchantsExecuteUrl(
        this, QStringLiteral("merchant/getMerchantInfo"), params,
        [this, text](const JYWResponse &response) {
            // A status that comes here with a "des" has had its road already.
            if (!AnswerCheck::acceptQuietly(response))
                return;
            // Only an answer that describes a shop makes the code a shop's:
            // a success may carry anything, and the payment needs the shop.
            // An answer without a shop says the code is none; one whose shop
            // record cannot be read says nothing, as a lost one.
            const QJsonObject answer = response.textDictionary();
            if (!MerchantModel::shopOfAnswer(answer)) {
                const QJsonValue shop = answer.value(QLatin1String("merchantInfo"));
                if (shop.isUndefined() || shop.isNull())
                    unknownCode(text);
                else
                    lookupFailed(text);
                return;
            }
            CommonHelp::pushRegistered<InstallmentViewController>(
                this, CommonHelp::kClassNames, CreditScreens::kInstallmentViewController,
                [&text](InstallmentViewController *payment) { payment->setQrCode(text); });
        },
        [this, text](const JYWResponse &response) {
            // The server's refusal says the code is no shop's; without an
            // answer nothing is known about it.
            switch (JYWNetworkingHelp::failureOf(response)) {
            case JYWNetworkingHelp::Failure::Refused:
            case JYWNetworkingHelp::Failure::ReadBySuccess:
                unknownCode(text);
                break;
            case JYWNetworkingHelp::Failure::NotSent:
            case JYWNetworkingHelp::Failure::Lost:
                lookupFailed(text);
                break;
            }
        });
}

void HZNQRCodeScanningViewController::lookupFailed(const QString &text)
{
    AlertController::alertShowWithTarget(
        this, QStringLiteral("提示"), lookupFailedText(), QStringLiteral("取消"),
        // Back to scanning: the code just read is taken again once it has
        // left the view, so "重试" is the way to ask about it again.
        [this] { appear(); }, QStringLiteral("重试"), [this, text] { scanningData(text); });
}

void HZNQRCodeScanningViewController::unknownCode(const QString &text)
{
    if (ValidationHelp::validateURL(text)) {
        offerAddress(text);
        return;
    }
    CommonHelp::pushRegistered<QRCodeNoDataViewController>(
        this, CommonHelp::kClassNames, CreditScreens::kQRCodeNoDataViewController,
        [&text](QRCodeNoDataViewController *result) { result->setDataStr(text); });
}

void HZNQRCodeScanningViewController::offerAddress(const QString &text)
{
    AlertController::alertShowWithTarget(
        this, QStringLiteral("提示"), QStringLiteral("可能存在风险，是否打开此链接？\n%1").arg(text),
        QStringLiteral("取消"),
        [this] {
            if (navigationController())
                navigationController()->popViewControllerAnimated(true);
        },
        QStringLiteral("打开链接"),
        [text] {
            const QUrl url(text, QUrl::StrictMode);
            if (isOpenableAddress(url))
                UrlOpener::instance()->openUrl(url);
        });
}

void HZNQRCodeScanningViewController::playSound()
{
    SystemSound::play(noticeMusic(), 1.0f);
}

// ---- the album

void HZNQRCodeScanningViewController::btn_AlumbClick()
{
    QPointer<HZNQRCodeScanningViewController> self(this);
    PhotoViewController::validatePhotosAlbumAlertTarget(this, [self] {
        if (!self || !MediaAccess::instance()->isSourceTypeAvailable(MediaAccess::SourceType::SavedPhotosAlbum))
            return;
        // The picker covers the scanner: the camera rests meanwhile.
        self->stopAnimation();
        self->stopScan();
        PhotoViewController::getPhotoWithSoureType(MediaAccess::SourceType::PhotoLibrary, self);
        if (!self->presentedViewController() && !(self->navigationController()
                                                  && self->navigationController()->presentedViewController()))
            self->appear();
    });
}

void HZNQRCodeScanningViewController::imagePickerControllerDidCancel(ImagePickerController *picker)
{
    picker->dismissViewController(true);
    appear();
}

void HZNQRCodeScanningViewController::imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                                                         const PickedMediaInfo &info)
{
    const QImage photo = info.editedImage.isNull() ? info.originalImage : info.editedImage;
    picker->dismissViewController(true);
    appear();
    QRCodeReader::readAsync(this, photo, [this](const QStringList &codes) { photoRead(codes); });
}

void HZNQRCodeScanningViewController::photoRead(const QStringList &codes)
{
    if (codes.isEmpty()) {
        AlertController::alertShowWithTarget(this, QStringLiteral("提示"), QStringLiteral("照片中未识别到二维码"),
                                             QStringLiteral("确定"), {});
        return;
    }
    // A photo's code is only shown: nothing is sent and nothing opens.
    const QString text = codes.constFirst();
    playSound();
    auto *alert = AlertController::alertControllerWithTitle(QStringLiteral("提示"),
                                                            QStringLiteral("已识别此二维码内容为：\n%1").arg(text));
    alert->addAction(QStringLiteral("取消"), AlertController::ActionStyle::Cancel);
    alert->addAction(QStringLiteral("复制内容"), AlertController::ActionStyle::Default,
                     [text] { QGuiApplication::clipboard()->setText(text); });
    alert->present(this);
}

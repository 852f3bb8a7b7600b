#pragma once

#include "controls/ImagePickerController.h"
#include "ui/ViewController.h"

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QStringList>

class CameraFrameSource;
class QLabel;
class QVariantAnimation;

// The QR scanner. The camera picture fills the screen behind a clear scan
// frame between four dimmed bands, with a line sliding down the frame. A code
// the camera reads is checked with the merchant server: a shop's code opens
// the instalment payment, an address is offered for opening after a warning,
// any other text is shown as it is; a lookup that failed says so and offers
// to ask again. A code in a picked photo is only shown.
// Without a camera (or one that cannot be opened) the screen shows the frame
// on black, says so under it, and the album still works.
//
// A code read is taken once: back on the scanner, the customer holding the
// same code in view (a stand-in camera always does) is not sent into the
// same payment again. The camera takes that code again only once it has
// left the view, or another code that comes meanwhile.
class HZNQRCodeScanningViewController : public ViewController, public ImagePickerControllerDelegate
{
    Q_OBJECT
public:
    static constexpr int kScanFrameSide = 240;
    static constexpr int kScanFrameTop = 90;
    static constexpr int kScanLineMs = 2000;
    // The code last taken has left the view after this many pictures in a
    // row read without it (one blurred picture does not count).
    static constexpr int kPicturesWithoutCode = 3;

    explicit HZNQRCodeScanningViewController(QWidget *parent = nullptr);
    ~HZNQRCodeScanningViewController() override;

    // The scan sound, a resource of our own.
    static QString noticeMusic() { return QStringLiteral(":/sounds/noticeMusic.wav"); }
    // The line under the frame when there is no camera to scan with.
    static QString noCameraText()
    {
        return QStringLiteral("未找到可用的相机，无法扫描\n可点右上角“相册”识别照片中的二维码");
    }

    QWidget *contentView() const { return m_contentView; }
    QLabel *lbl_Info() const { return m_info; }
    QLabel *QRCodeView() const { return m_QRCodeView; }
    QLabel *animateImageView() const { return m_animateImageView; }
    QWidget *topView() const { return m_topView; }
    QWidget *leftView() const { return m_leftView; }
    QWidget *rightView() const { return m_rightView; }
    QWidget *bottomView() const { return m_bottomView; }
    QWidget *btn_Alumb() const { return m_album; }

    // The camera's frames, made on first use; nullptr without a camera.
    CameraFrameSource *session();
    // Whether a camera was there (and allowed) when the screen loaded.
    bool hasDeviceInput() const { return m_hasDeviceInput; }
    // The camera picture behind everything; gone after a read until the
    // next layout builds a new one.
    QWidget *layer() const { return m_layer; }
    // True while frames are being read for codes.
    bool isScanning() const { return m_reading; }
    // True while the scan line slides.
    bool isAnimating() const { return !m_animation.isNull(); }

    // What the camera read, in reading order: the last code counts; none
    // says nothing was recognised.
    void captureOutput(const QStringList &metadataObjects);
    // The code last taken while it has not left the view; empty otherwise.
    QString lastTakenCode() const { return m_lastTaken; }
    // Asks the merchant server about a code the camera read. A lookup that
    // failed (no answer, or a shop record that cannot be read) says so with
    // "取消" (scan on) and "重试" (ask again); only an answer that names no
    // shop shows the code as text (or offers an address).
    void scanningData(const QString &text);
    static QString lookupFailedText() { return QStringLiteral("二维码查询失败，请检查网络后重试"); }
    void playSound();
    void startScan();
    void stopScan();
    void startAnimation();
    void stopAnimation();

    void imagePickerControllerDidFinishPickingMediaWithInfo(ImagePickerController *picker,
                                                            const PickedMediaInfo &info) override;
    void imagePickerControllerDidCancel(ImagePickerController *picker) override;

public slots:
    void btn_AlumbClick();

signals:
    // A camera picture has been read: how many codes it held.
    void frameRead(int codes);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void appear();
    void layoutOverlay();
    void layoutPreview();
    void removePreview();
    void frameArrived(const QImage &frame);
    void readFrame(const QImage &frame);
    void photoRead(const QStringList &codes);
    // A code the server does not know as a shop's: an address is offered
    // for opening, any other text is shown as it is.
    void unknownCode(const QString &text);
    void lookupFailed(const QString &text);
    // The codes of a camera picture the scanner takes: all but the one last
    // taken, which is forgotten once it has left the view.
    QStringList newCodes(const QStringList &codes);
    void offerAddress(const QString &text);
    void showNoCamera();
    // Whether there is a camera, asked once the media engine can tell.
    void cameraKnown();

    QWidget *m_contentView = nullptr;
    QLabel *m_info = nullptr;
    QLabel *m_QRCodeView = nullptr;
    QLabel *m_animateImageView = nullptr;
    QWidget *m_topView = nullptr;
    QWidget *m_leftView = nullptr;
    QWidget *m_rightView = nullptr;
    QWidget *m_bottomView = nullptr;
    QWidget *m_album = nullptr;

    CameraFrameSource *m_session = nullptr;
    bool m_hasDeviceInput = false;
    bool m_reading = false;
    // One picture is read at a time; the newest frame that came meanwhile
    // waits for its turn (older ones are skipped).
    bool m_decoding = false;
    QImage m_pendingFrame;
    QString m_lastTaken;
    int m_picturesWithoutLastTaken = 0;
    QPointer<QWidget> m_layer;
    QPointer<QVariantAnimation> m_animation;
    QMetaObject::Connection m_foreground;
};

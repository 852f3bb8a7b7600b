#include "credit/scan/HZNQRCodeScanningViewController.h"
#include "credit/scan/InstallmentViewController.h"
#include "credit/scan/InstalmentTestKit.h"
#include "platform/CameraFrameSource.h"
#include "platform/MediaAccess.h"
#include "platform/MediaEngine.h"
#include "support/TestMain.h"

#include <QAbstractButton>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>

using namespace InstalmentTestKit;
using namespace Qt::StringLiterals;

// The stand-in camera a desktop without one gets from APP_CAMERA_PICTURE
// (scripts/run --camera-picture FILE), through the system's own media
// access and camera source: the sandbox's shop picture, read by the real
// decoder, opens the instalment payment; a picture that cannot be read is
// no camera.
class TestStandInCamera : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    HZNQRCodeScanningViewController *openScanner(const QString &picture)
    {
        clearScreen();
        m_sandbox->clearRequests();
        qputenv("APP_CAMERA_PICTURE", QFile::encodeName(picture));
        signInCustomer();
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
        auto *scanner = qobject_cast<HZNQRCodeScanningViewController *>(CommonHelp::viewControllerWithStoryboardName(
            SecurityScreens::kInstallmentStoryboard, CreditScreens::kQRCodeScanningVC));
        if (!scanner)
            return nullptr;
        m_nav->pushViewController(scanner, false);
        return settle(m_nav, 2) ? scanner : nullptr;
    }

private slots:
    void initTestCase() { setUpCreditApp(); }

    void init()
    {
        MediaAccess::install(nullptr);
        CameraFrameSource::installFactory({});
    }

    void cleanup()
    {
        clearScreen();
        qunsetenv("APP_CAMERA_PICTURE");
    }

    void theShopPictureOpensThePayment()
    {
        auto *scanner = openScanner(m_sandbox->fixturesDir() + u"/pages/shop/code-20001.png"_s);
        QVERIFY(scanner);
        QVERIFY(scanner->hasDeviceInput());
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY_WITH_TIMEOUT(topAs<InstallmentViewController>(m_nav), 10000);
        QVERIFY(settle(m_nav, 3));
        auto *payment = topAs<InstallmentViewController>(m_nav);
        QCOMPARE(payment->qrCode(), kShopCode);
        QVERIFY(paymentLoaded(payment));
        QCOMPARE(payment->merchantModel()->id, kShopId);
        // Read once: the scanner below stopped reading and its camera.
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).size(), 1);
        QVERIFY(!scanner->isScanning());
        QVERIFY(!scanner->session()->isActive());
    }

    // Back from the payment the stand-in still shows the shop's code: the
    // scanner reads it on and takes it no more, so its "‹" leads out.
    void backOnTheScannerTheSamePictureOpensNothing()
    {
        auto *scanner = openScanner(m_sandbox->fixturesDir() + u"/pages/shop/code-20001.png"_s);
        QVERIFY(scanner);
        QTRY_VERIFY_WITH_TIMEOUT(topAs<InstallmentViewController>(m_nav), 10000);
        QVERIFY(settle(m_nav, 3));
        auto *payment = topAs<InstallmentViewController>(m_nav);
        QVERIFY(paymentLoaded(payment));

        QSignalSpy reads(scanner, &HZNQRCodeScanningViewController::frameRead);
        auto *back = qobject_cast<QAbstractButton *>(payment->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(scanner->isScanning());
        QTRY_VERIFY_WITH_TIMEOUT(reads.size() > HZNQRCodeScanningViewController::kPicturesWithoutCode, 10000);
        for (const QList<QVariant> &read : std::as_const(reads))
            QCOMPARE(read.at(0).toInt(), 1);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s).size(), 1);
        QCOMPARE(m_nav->topViewController(), scanner);

        back = qobject_cast<QAbstractButton *>(scanner->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(m_nav, 1));
    }

    void anUnreadablePictureIsNoCamera()
    {
        auto *scanner = openScanner(m_sandbox->fixturesDir() + u"/pages/shop/no-such-picture.png"_s);
        QVERIFY(scanner);
        QCOMPARE(scanner->lbl_Info()->text(), u"未找到可用的相机，无法扫描\n可点右上角“相册”识别照片中的二维码"_s);
        QVERIFY(!scanner->isScanning());
        auto *back = qobject_cast<QAbstractButton *>(scanner->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(m_nav, 1));
    }

    // Without a stand-in the system's camera is asked of the media engine,
    // which starts on a thread of its own: the scanner shows at once with
    // its frame, and learns whether there is a camera when the start ends.
    void theSystemCameraIsAskedWithoutHoldingTheScreen()
    {
        auto *scanner = openScanner(QString());
        QVERIFY(scanner);
        // The first camera screen of the process: the engine is starting
        // (its end comes through this thread's loop) and the screen shows.
        QVERIFY(MediaEngine::isStarting());
        QVERIFY(scanner->isVisible());
        QVERIFY(!scanner->hasDeviceInput());
        QCOMPARE(scanner->lbl_Info()->text(), u"将二维码放入框内，即可自动扫描"_s);
        QTRY_VERIFY_WITH_TIMEOUT(!MediaEngine::isStarting(), 30000);
        MediaEngine *engine = MediaEngine::instance();
        const bool camera = engine && engine->hasVideoInput();
        QCOMPARE(scanner->hasDeviceInput(), camera);
        if (!camera)
            QCOMPARE(scanner->lbl_Info()->text(), HZNQRCodeScanningViewController::noCameraText());
        auto *back = qobject_cast<QAbstractButton *>(scanner->leftBarButtonItem());
        QVERIFY(back);
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(m_nav, 1));
    }
};

APP_TEST_MAIN(TestStandInCamera)
#include "tst_standincamera.moc"

#include "credit/scan/HZNQRCodeScanningViewController.h"
#include "credit/scan/InstallmentViewController.h"
#include "credit/scan/InstalmentTestKit.h"
#include "credit/scan/QRCodeNoDataViewController.h"
#include "platform/AppLifecycle.h"
#include "platform/SystemSound.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "support/LostAnswer.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextEdit>

using namespace InstalmentTestKit;
using namespace Qt::StringLiterals;

// The scanner in the real window against the sandbox: codes read from camera
// frames and from photos on disk, what the merchant server's answer opens,
// and the camera's and scan line's comings and goings.
class TestScanner : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;
    ViewController *m_opener = nullptr;
    FakeMediaScope m_access;
    QPointer<FakeCamera> m_camera;

    // The scanner on top of the opener; the camera shows `picture` (a grey
    // table by default) when there is one.
    HZNQRCodeScanningViewController *openScanner(bool camera = true, const QImage &picture = cameraPicture({}))
    {
        clearScreen();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        signInCustomer();
        HZNQRCodeScanningViewController *scanner =
            InstalmentTestKit::openScanner(&m_nav, m_access.get(), camera, picture, &m_camera);
        m_opener = m_nav->viewControllers().constFirst();
        return scanner;
    }

    QList<SandboxRequest> checks() { return m_sandbox->requestsTo(u"merchant"_s, u"merchant/getMerchantInfo"_s); }

    static int sounds() { return SystemSound::requestCount(HZNQRCodeScanningViewController::noticeMusic()); }

    // Waits for the answer to a read to have done all it does.
    bool answered(int requests = 1)
    {
        return waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, requests)
            && UserMoves::waitForNetworkQuiet() && QTest::qWaitFor([this] { return !m_nav->isTransitioning(); }, 5000);
    }

private slots:
    void initTestCase() { setUpCreditApp(); }

    void cleanup() { clearScreen(); }

    void aCodeInAFrameIsCheckedWithTheMerchantServer()
    {
        auto *scanner = openScanner();
        QVERIFY(scanner);
        QVERIFY(scanner->hasDeviceInput());
        QVERIFY(m_camera && m_camera->isActive());
        QTRY_VERIFY(scanner->isAnimating());
        QSignalSpy reads(scanner, &HZNQRCodeScanningViewController::frameRead);
        const int soundsBefore = sounds();

        // The table alone: read, nothing found, nothing happens.
        m_camera->feed(cameraPicture({}));
        QTRY_VERIFY_WITH_TIMEOUT(!reads.isEmpty(), 10000);
        QCOMPARE(reads.constLast().at(0).toInt(), 0);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(checks().isEmpty());
        QVERIFY(!UiProbe::visibleAlert());
        QVERIFY(scanner->isScanning());
        QCOMPARE(sounds(), soundsBefore);

        // The shop's code: one check, with the session's fields and the code.
        m_camera->feed(cameraPicture({kShopCode}));
        QVERIFY(answered());
        const QList<SandboxRequest> sent = checks();
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().json.value(u"code"_s).toString(), kShopCode);
        QCOMPARE(sent.first().json.value(u"merchantId"_s).toInt(), kMerchantWithPassword);
        QCOMPARE(sent.first().json.value(u"token"_s).toString(), kToken);
        QCOMPARE(sounds(), soundsBefore + 1);
        QVERIFY(!m_camera || !m_camera->isActive());

        // The known shop: the payment opens with the code.
        QVERIFY(settle(m_nav, 3));
        auto *payment = topAs<InstallmentViewController>(m_nav);
        QVERIFY(payment);
        QCOMPARE(payment->qrCode(), kShopCode);
        QVERIFY(paymentLoaded(payment));
        QCOMPARE(payment->merchantModel()->id, kShopId);
    }

    void aReadStopsTheCameraAndComingBackStartsItAgain()
    {
        auto *scanner = openScanner();
        QVERIFY(scanner);
        const QPointer<QWidget> firstLayer = scanner->layer();
        QVERIFY(firstLayer);
        scanner->captureOutput({u"会员卡 No.0001"_s});
        // Stopped at once: no reading, no line, no picture.
        QVERIFY(!scanner->isScanning());
        QVERIFY(!scanner->isAnimating());
        QVERIFY(!scanner->animateImageView()->isVisible());
        QTRY_VERIFY(!firstLayer);
        QVERIFY(!scanner->layer());
        QVERIFY(answered());
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<QRCodeNoDataViewController>(m_nav));

        // Back from the result: a fresh picture, the line moves, the camera reads.
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(scanner->isScanning());
        QVERIFY(m_camera && m_camera->isActive());
        QVERIFY(scanner->layer());
        QVERIFY(scanner->layer() != firstLayer.data());
        QVERIFY(scanner->animateImageView()->isVisible());
        QVERIFY(scanner->isAnimating());
        // The picture lies below the bands and the frame.
        QCOMPARE(scanner->children().indexOf(scanner->layer()) < scanner->children().indexOf(scanner->contentView()),
                 true);
    }

    // A code is taken once: back on the scanner, the same code in view is
    // read and left alone (a picture or two without it, as a blur gives,
    // does not count as gone), taken again once it has left the view, and
    // another code beside it is taken at once.
    void aCodeIsTakenAgainOnlyOnceItLeftTheView()
    {
        using Scanner = HZNQRCodeScanningViewController;
        auto *scanner = openScanner(true, cameraPicture({kShopCode}));
        QVERIFY(scanner);
        QVERIFY(answered());
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<InstallmentViewController>(m_nav));

        QSignalSpy reads(scanner, &Scanner::frameRead);
        // Back on the scanner, which reads the picture its camera shows as it
        // starts again.
        auto backOnScanner = [&] {
            const qsizetype before = reads.size();
            m_nav->popViewControllerAnimated(false);
            return settle(m_nav, 2) && scanner->isScanning()
                && QTest::qWaitFor([&] { return reads.size() > before; }, 10000);
        };
        QVERIFY(backOnScanner());
        // One picture at a time, each read before the next is shown.
        auto show = [&](const QStringList &codes) {
            const qsizetype before = reads.size();
            m_camera->feed(cameraPicture(codes));
            return QTest::qWaitFor([&] { return reads.size() > before; }, 10000)
                && reads.constLast().at(0).toInt() == codes.size();
        };
        const QList<QStringList> stillThere{{kShopCode}, {kShopCode}, {}, {}, {kShopCode}};
        for (const QStringList &picture : stillThere)
            QVERIFY(show(picture));
        for (int i = 0; i < Scanner::kPicturesWithoutCode - 1; ++i)
            QVERIFY(show({}));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(checks().size(), 1);
        QCOMPARE(m_nav->topViewController(), scanner);
        QVERIFY(scanner->isScanning());
        QCOMPARE(scanner->lastTakenCode(), kShopCode);

        // Gone for long enough, then back in view: taken again.
        QVERIFY(show({}));
        QVERIFY(scanner->lastTakenCode().isEmpty());
        QVERIFY(show({kShopCode}));
        QVERIFY(answered(2));
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<InstallmentViewController>(m_nav));

        // Another code beside the one taken: that one is taken.
        QVERIFY(backOnScanner());
        const QString other = u"会员卡 No.0001"_s;
        QVERIFY(show({kShopCode, other}));
        QVERIFY(answered(3));
        QCOMPARE(checks().constLast().json.value(u"code"_s).toString(), other);
        QVERIFY(settle(m_nav, 3));
        QVERIFY(topAs<QRCodeNoDataViewController>(m_nav));
    }

    void comingBackFromTheBackgroundMovesOnlyTheLine()
    {
        auto *scanner = openScanner();
        QVERIFY(scanner);
        // A stopped scanner (an address was opened in the browser meanwhile).
        scanner->stopScan();
        scanner->stopAnimation();
        AppLifecycle::instance()->applicationStateChanged(Qt::ApplicationHidden);
        AppLifecycle::instance()->applicationStateChanged(Qt::ApplicationActive);
        QVERIFY(scanner->isAnimating());
        QVERIFY(!scanner->isScanning());
    }

    void severalCodesInOnePictureUseTheLast()
    {
        auto *scanner = openScanner();
        QVERIFY(scanner);
        scanner->captureOutput({u"first"_s, u"second"_s, u"last"_s});
        QVERIFY(answered());
        QCOMPARE(checks().size(), 1);
        QCOMPARE(checks().first().json.value(u"code"_s).toString(), u"last"_s);
    }

    void aCheckAnsweredAfterLeavingOpensNothing()
    {
        ManualClockScope clock;
        auto *scanner = openScanner();
        QVERIFY(scanner);
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(300));
        scanner->captureOutput({kShopCode});
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"merchant/getMerchantInfo"_s, 1));
        QVERIFY(TestKit::leaveBeforeAnswer(m_nav, clock));
        QCOMPARE(m_nav->topViewController(), m_opener);
    }

    void anEmptyReadSaysSo()
    {
        auto *scanner = openScanner();
        QVERIFY(scanner);
        scanner->captureOutput({});
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"提示"_s);
        QCOMPARE(UiProbe::alertMessage(), u"未识别到二维码"_s);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"确定"_s});
        QVERIFY(checks().isEmpty());
    }

    // What each kind of answer to a read opens.
    void theAnswerDecidesWhatOpens_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("answer"); // "fixture", "drop", "stall", "500", "text" or a name in cannedAnswers()
        QTest::addColumn<QString>("opens");  // "payment", "address", "result", "failed"
        QTest::addColumn<QString>("overlay");

        const QString server = u"服务器错误，请您稍后刷新试试"_s;
        const QString notAShop = u"该二维码不是澄禾商户的收款码"_s;
        QTest::newRow("a shop's code") << kShopCode << u"fixture"_s << u"payment"_s << QString();
        QTest::newRow("other text") << u"会员卡 No.0001"_s << u"fixture"_s << u"result"_s << notAShop;
        QTest::newRow("markup is text") << u"a<b>x</b>"_s << u"fixture"_s << u"result"_s << notAShop;
        QTest::newRow("an address") << u"http://example.com/p"_s << u"fixture"_s << u"address"_s << notAShop;
        QTest::newRow("a script is no address") << u"javascript:alert(1)"_s << u"fixture"_s << u"result"_s << notAShop;
        QTest::newRow("a status that passes on, text") << u"abc"_s << u"pass"_s << u"result"_s << QString();
        QTest::newRow("a status that passes on, address") << u"https://example.com/a"_s << u"pass"_s << u"address"_s
                                                          << QString();
        QTest::newRow("a silent status") << u"abc"_s << u"silent"_s << u"result"_s << QString();
        QTest::newRow("another error") << u"abc"_s << u"error"_s << u"result"_s << u"系统繁忙"_s;
        // The address check admits top-level domains of two to six letters only.
        QTest::newRow("an address the check does not admit") << kShopCode << u"error"_s << u"result"_s << u"系统繁忙"_s;
        // A lookup that brought no answer knows nothing of the code: it says
        // the lookup failed and offers to ask again, never the code as text.
        QTest::newRow("no answer, text") << u"abc"_s << u"drop"_s << u"failed"_s << server;
        QTest::newRow("no answer, address") << u"https://example.com/b"_s << u"drop"_s << u"failed"_s << server;
        QTest::newRow("no answer, a shop's code") << kShopCode << u"drop"_s << u"failed"_s << server;
        QTest::newRow("answer stalled") << u"abc"_s << u"stall"_s << u"failed"_s << QString();
        QTest::newRow("server error") << u"abc"_s << u"500"_s << u"failed"_s << server;
        QTest::newRow("no JSON") << u"abc"_s << u"text"_s << u"failed"_s << QString();
        QTest::newRow("garbled refusal") << u"abc"_s << u"garbled des"_s << u"failed"_s << QString();
        // An answer without "des" is a success, but only one that describes
        // a shop makes the code a shop's.
        QTest::newRow("a shop, status 1") << u"abc"_s << u"shop, status 1"_s << u"payment"_s << QString();
        QTest::newRow("no shop, status 1, text") << u"abc"_s << u"status 1"_s << u"result"_s << QString();
        QTest::newRow("no shop, status 1, address") << u"https://example.com/c"_s << u"status 1"_s << u"address"_s
                                                    << QString();
        QTest::newRow("no shop, 700001 without des") << u"abc"_s << u"700001"_s << u"result"_s << QString();
        QTest::newRow("no shop, status 0") << u"abc"_s << u"bare"_s << u"result"_s << QString();
        // A shop record that cannot be read is no answer about the code.
        QTest::newRow("a record without an id") << u"abc"_s << u"no id"_s << u"failed"_s << QString();
        QTest::newRow("a record that is none") << u"abc"_s << u"no record"_s << u"failed"_s << QString();
        QTest::newRow("a null record: no shop") << u"abc"_s << u"null record"_s << u"result"_s << QString();
    }

    // The answers of theAnswerDecidesWhatOpens by name.
    static QHash<QString, QJsonObject> cannedAnswers()
    {
        const QJsonObject shop{{u"id"_s, kShopId}, {u"name"_s, kShopName}, {u"phone"_s, kShopPhone}};
        return {
            {u"pass"_s, {{u"status"_s, 700003}, {u"des"_s, u"请重新登录"_s}}},
            {u"silent"_s, {{u"status"_s, -106}, {u"des"_s, u"x"_s}}},
            {u"error"_s, {{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}}},
            {u"shop, status 1"_s, {{u"status"_s, 1}, {u"merchantInfo"_s, shop}}},
            {u"status 1"_s, {{u"status"_s, 1}}},
            {u"700001"_s, {{u"status"_s, 700001}, {u"des"_s, QJsonValue::Null}}},
            {u"bare"_s, {{u"status"_s, 0}, {u"des"_s, u""_s}}},
            {u"no id"_s, {{u"status"_s, 0}, {u"merchantInfo"_s, QJsonObject{{u"name"_s, kShopName}}}}},
            {u"no record"_s, {{u"status"_s, 0}, {u"merchantInfo"_s, u"20001"_s}}},
            {u"null record"_s, {{u"status"_s, 0}, {u"merchantInfo"_s, QJsonValue::Null}}},
            {u"garbled des"_s, {{u"status"_s, 1}, {u"des"_s, 123456789.25}}},
        };
    }

    void theAnswerDecidesWhatOpens()
    {
        QFETCH(QString, code);
        QFETCH(QString, answer);
        QFETCH(QString, opens);
        QFETCH(QString, overlay);
        auto *scanner = openScanner();
        QVERIFY(scanner);
        const QJsonObject sessionBefore = UserDataHelp::getMerchantInfo();
        const QString phoneBefore = UserDataHelp::getUserPhone();
        const QString path = u"merchant/getMerchantInfo"_s;
        const LostAnswer::ShortTimeouts timeouts;
        if (answer == u"drop")
            m_sandbox->setOverride(u"merchant"_s, path, SandboxOverride::drop());
        else if (answer == u"stall")
            m_sandbox->setOverride(u"merchant"_s, path, LostAnswer::lost(true, cannedAnswers().value(u"bare"_s)));
        else if (answer == u"500")
            m_sandbox->setOverride(u"merchant"_s, path, SandboxOverride::httpError(500));
        else if (answer == u"text")
            m_sandbox->setOverride(u"merchant"_s, path, SandboxOverride::text("<html>网关维护中</html>", "text/html"));
        else if (answer != u"fixture")
            m_sandbox->setOverride(u"merchant"_s, path, SandboxOverride::json(cannedAnswers().value(answer)));

        scanner->captureOutput({code});
        QVERIFY(answered());
        if (!overlay.isEmpty())
            QTRY_VERIFY(overlayShown(overlay));
        // An answer of the server's is never taken for a broken one.
        if (opens != u"failed")
            QVERIFY(!overlayShown(JYWNetworkingHelp::serverErrorText()));

        if (opens == u"payment") {
            QVERIFY(settle(m_nav, 3));
            auto *payment = topAs<InstallmentViewController>(m_nav);
            QVERIFY(payment);
            QCOMPARE(payment->qrCode(), code);
        } else if (opens == u"address") {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"提示"_s);
            QCOMPARE(UiProbe::alertMessage(), u"可能存在风险，是否打开此链接？\n"_s + code);
            QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"打开链接"_s}));
            QCOMPARE(m_nav->viewControllers().size(), 2);
        } else if (opens == u"failed") {
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"提示"_s);
            QCOMPARE(UiProbe::alertMessage(), HZNQRCodeScanningViewController::lookupFailedText());
            QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"重试"_s}));
            QCOMPARE(m_nav->viewControllers().size(), 2);
        } else {
            QVERIFY(settle(m_nav, 3));
            auto *result = topAs<QRCodeNoDataViewController>(m_nav);
            QVERIFY(result);
            QCOMPARE(result->title(), u"扫描二维码"_s);
            QCOMPARE(result->lbl_Data()->toPlainText(), code);
            QVERIFY(result->lbl_Data()->isVisible());
            QVERIFY(!UiProbe::visibleAlert());
        }
        // Never the payment for anything but a shop's answer, and the
        // scanned shop never becomes the signed-in merchant.
        int payments = 0;
        for (ViewController *screen : m_nav->viewControllers())
            payments += qobject_cast<InstallmentViewController *>(screen) ? 1 : 0;
        QCOMPARE(payments, opens == u"payment" ? 1 : 0);
        QCOMPARE(UserDataHelp::getMerchantInfo(), sessionBefore);
        QCOMPARE(UserDataHelp::getUserPhone(), phoneBefore);
    }

    // A failed lookup's "重试" asks about the same code again, and its
    // answer decides; "取消" scans on.
    void aFailedLookupAsksAgain_data()
    {
        QTest::addColumn<bool>("retry");
        QTest::newRow("重试") << true;
        QTest::newRow("取消") << false;
    }

    void aFailedLookupAsksAgain()
    {
        QFETCH(bool, retry);
        auto *scanner = openScanner();
        QVERIFY(scanner);
        m_sandbox->setOverride(u"merchant"_s, u"merchant/getMerchantInfo"_s, SandboxOverride::drop());
        scanner->captureOutput({kShopCode});
        QVERIFY(answered());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), HZNQRCodeScanningViewController::lookupFailedText());
        QVERIFY(!scanner->isScanning());
        m_sandbox->clearOverrides();
        if (!retry) {
            QVERIFY(UiProbe::clickAlertAction(u"取消"_s));
            QTRY_VERIFY(scanner->isScanning());
            QCOMPARE(m_nav->topViewController(), scanner);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QCOMPARE(checks().size(), 1);
            return;
        }
        QVERIFY(UiProbe::clickAlertAction(u"重试"_s));
        QVERIFY(answered(2));
        QCOMPARE(checks().constLast().json.value(u"code"_s).toString(), kShopCode);
        QVERIFY(settle(m_nav, 3));
        auto *payment = topAs<InstallmentViewController>(m_nav);
        QVERIFY(payment);
        QCOMPARE(payment->qrCode(), kShopCode);
    }

    void anAddressOpensOnlyWhenAsked()
    {
        RecordingUrlOpener opener;
        auto *scanner = openScanner();
        QVERIFY(scanner);
        const QString address = u"https://example.com/promo?id=7"_s;

        scanner->captureOutput({address});
        QVERIFY(answered());
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(opener.opened.isEmpty());
        QVERIFY(UiProbe::clickAlertAction(u"打开链接"_s));
        QCOMPARE(opener.opened, QList<QUrl>{QUrl(address)});
        QTRY_VERIFY(!UiProbe::visibleAlert());
        QCOMPARE(m_nav->topViewController(), scanner);

        // "取消" goes back below the scanner.
        scanner->captureOutput({address});
        QVERIFY(answered(2));
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"取消"_s));
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
        QCOMPARE(opener.opened.size(), 1);
    }

    // A photo's code is shown, never sent.
    void aPhotoIsOnlyShown_data()
    {
        QTest::addColumn<QStringList>("codes");
        QTest::addColumn<QString>("message");
        QTest::newRow("a code") << QStringList{u"abc"_s} << u"已识别此二维码内容为：\nabc"_s;
        QTest::newRow("the shop's code") << QStringList{kShopCode} << u"已识别此二维码内容为：\n"_s + kShopCode;
        QTest::newRow("no code") << QStringList{} << u"照片中未识别到二维码"_s;
    }

    void aPhotoIsOnlyShown()
    {
        QFETCH(QStringList, codes);
        QFETCH(QString, message);
        auto *scanner = openScanner();
        QVERIFY(scanner);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"photo.png"_s);
        QVERIFY(cameraPicture(codes, QSize(800, 600)).save(path));
        const int soundsBefore = sounds();

        UserMoves::tap(qobject_cast<QAbstractButton *>(scanner->btn_Alumb()));
        ImagePickerController *picker = nullptr;
        QTRY_VERIFY((picker = UiProbe::window()->findChild<ImagePickerController *>()) && picker->fileDialog());
        QCOMPARE(picker->sourceType(), MediaAccess::SourceType::PhotoLibrary);
        // The camera rests while the picker covers the scanner.
        QVERIFY(!scanner->isScanning());
        chooseFile(picker->fileDialog(), path);

        QVERIFY(UiProbe::waitForAlert(10000));
        QCOMPARE(UiProbe::alertTitle(), u"提示"_s);
        QCOMPARE(UiProbe::alertMessage(), message);
        QCOMPARE(sounds(), soundsBefore + (codes.isEmpty() ? 0 : 1));
        if (!codes.isEmpty()) {
            QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"复制内容"_s}));
            QCOMPARE(UiProbe::visibleAlert()->actionStyle(u"取消"_s), AlertController::ActionStyle::Cancel);
            QVERIFY(UiProbe::clickAlertAction(u"复制内容"_s));
            QCOMPARE(QGuiApplication::clipboard()->text(), codes.first());
        } else {
            QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"确定"_s});
        }
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(checks().isEmpty());
        QCOMPARE(m_nav->topViewController(), scanner);
        // The picker is gone and the camera reads again.
        QTRY_VERIFY(!UiProbe::window()->findChild<ImagePickerController *>());
        QVERIFY(scanner->isScanning());
    }

    void aRefusedLibraryExplainsAndOpensNothing()
    {
        auto *scanner = openScanner();
        QVERIFY(scanner);
        m_access->library = MediaAccess::AuthorizationStatus::Denied;
        UserMoves::tap(qobject_cast<QAbstractButton *>(scanner->btn_Alumb()));
        m_access->library = MediaAccess::AuthorizationStatus::Authorized;
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"获取失败"_s);
        QVERIFY(!UiProbe::window()->findChild<ImagePickerController *>());
        QVERIFY(scanner->isScanning());
    }

    void withoutACameraTheFrameAndAlbumStay()
    {
        auto *scanner = openScanner(false);
        QVERIFY(scanner);
        QVERIFY(!scanner->hasDeviceInput());
        QVERIFY(!scanner->session());
        QVERIFY(!m_camera);
        QVERIFY(!scanner->isScanning());
        for (QWidget *shown : {scanner->contentView(), static_cast<QWidget *>(scanner->QRCodeView()), scanner->topView(),
                               scanner->bottomView(), static_cast<QWidget *>(scanner->lbl_Info())})
            QVERIFY2(shown->isVisible(), qPrintable(shown->objectName()));
        // The bands frame the scan area; the line still moves in it.
        const QRect frame = scanner->QRCodeView()->geometry();
        QCOMPARE(frame.size(), QSize(HZNQRCodeScanningViewController::kScanFrameSide,
                                     HZNQRCodeScanningViewController::kScanFrameSide));
        QCOMPARE(scanner->topView()->geometry().bottom() + 1, frame.top());
        QCOMPARE(scanner->bottomView()->geometry().top(), frame.bottom() + 1);
        QCOMPARE(scanner->leftView()->geometry().right() + 1, frame.left());
        QCOMPARE(scanner->rightView()->geometry().left(), frame.right() + 1);
        QCOMPARE(scanner->rightView()->geometry().right(), scanner->width() - 1);
        QVERIFY(scanner->isAnimating());
        QVERIFY(scanner->btn_Alumb()->isEnabled());
        // It says why nothing is scanned, in full, and the back item leads out.
        QCOMPARE(scanner->lbl_Info()->text(), u"未找到可用的相机，无法扫描\n可点右上角“相册”识别照片中的二维码"_s);
        QVERIFY(scanner->lbl_Info()->height() >= scanner->lbl_Info()->heightForWidth(scanner->lbl_Info()->width()));
        auto *back = qobject_cast<QAbstractButton *>(scanner->leftBarButtonItem());
        QVERIFY(back && back->isVisible());
        QTest::mouseClick(back, Qt::LeftButton);
        QVERIFY(settle(m_nav, 1));
    }

    // A camera that is listed but cannot be opened is no camera either.
    void aCameraThatCannotStartSaysSo()
    {
        auto *scanner = openScanner(true, QImage());
        QVERIFY(scanner);
        QVERIFY(scanner->hasDeviceInput());
        QCOMPARE(scanner->lbl_Info()->text(), HZNQRCodeScanningViewController::noCameraText());
        QVERIFY(!scanner->isScanning());
        QVERIFY(scanner->btn_Alumb()->isEnabled());
    }
};

APP_TEST_MAIN(TestScanner)
#include "tst_scanner.moc"

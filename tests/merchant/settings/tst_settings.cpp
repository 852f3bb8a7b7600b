/*
 * Checks the settings family in the real window against the sandbox: the settings menu rows,
 * common problems, contact us with its service channels, call row, feedback form, photo strip and
 * submission, the about page's new-version marker and store links, and the download QR code. init
 * resets the device, signs in, installs m_system so opened addresses are recorded with only http
 * and https handled, clears sandbox overrides and requests and resets the version lookup; cleanup
 * uninstalls m_system and dismisses alerts. openContact, typeAdvice, storeHolds and nothingSentTo
 * hold the steps several tests share, and decodeQr reads codes back with ZXing. ZX_USE_UTF8 is
 * defined before the ZXing header so result text comes as UTF-8 std::string for
 * QString::fromStdString.
 */
#define ZX_USE_UTF8
#include "app/GuideHelp.h"
#include "merchant/settings/AboutViewController.h"
#include "merchant/me/CommonProblemsViewController.h"
#include "merchant/settings/ContactUsViewController.h"
#include "merchant/MerchantTestKit.h"
#include "merchant/settings/QRCodeViewController.h"
#include "merchant/settings/SettingViewController.h"
#include "controls/MenuRowCell.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"
#include "ui/BaseTextField.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/ProblemDetailsViewController.h"
#include "net/Configuration.h"
#include "net/VersionHelp.h"
#include "ui/TableView.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <ZXing/ReadBarcode.h>

using namespace MerchantTestKit;
using namespace Qt::StringLiterals;

namespace {
// Filled by recordMessage only while it is installed; g_previous keeps the handler it replaced so
// messages still reach normal output.
QStringList g_messages;
QtMessageHandler g_previous = nullptr;

void recordMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    g_messages.append(message);
    if (g_previous)
        g_previous(type, context, message);
}

QJsonObject csAnswer(const QString &phone)
{
    // A successful answer (status 0, empty des) with fixed WeChat, QQ and hours; only the phone
    // changes between tests.
    return QJsonObject{{u"status"_s, 0},       {u"des"_s, QString()},  {u"weixin"_s, u"chenghe_kf"_s},
                       {u"qq"_s, u"800012345"_s}, {u"phone"_s, phone}, {u"work"_s, u"9:00-18:00"_s}};
}

// Reads a QR code back with an independent decoder: the text and the
// error-correction level, or nothing.
QPair<QString, QString> decodeQr(const QImage &picture)
{
    // Grayscale8 gives one byte per pixel, matching ImageFormat::Lum; bytesPerLine is passed as
    // the row stride because Qt may pad rows.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints hints;
    hints.setFormats(ZXing::BarcodeFormat::QRCode);
    const ZXing::Result result = ZXing::ReadBarcode(
        ZXing::ImageView(grey.constBits(), grey.width(), grey.height(), ZXing::ImageFormat::Lum, int(grey.bytesPerLine())),
        hints);
    // An unreadable picture gives an empty pair, so the caller's comparison fails on text instead
    // of reading a bad result.
    if (!result.isValid())
        return {};
    return {QString::fromStdString(result.text()), QString::fromStdString(result.ecLevel())};
}

PickedMediaInfo picked(const QColor &colour)
{
    // A 40x40 solid image marked as coming from the photo library, the shape the picker callback
    // takes.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(colour);
    PickedMediaInfo info;
    info.sourceType = MediaAccess::SourceType::PhotoLibrary;
    info.originalImage = image;
    return info;
}
} // namespace

// The settings menu, the common problems and contact us with its feedback
// form, in the real window against the sandbox.
class TestSettings : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    RecordingSystem m_system;
    NavigationStack *m_stack = nullptr;

    ContactUsViewController *openContact()
    {
        // Returns null when the push fails or an overlay is still showing after five seconds;
        // callers QVERIFY the result.
        auto *screen = pushScreen<ContactUsViewController>(u"Me"_s, u"contactUsVC"_s, &m_stack);
        if (!screen || !QTest::qWaitFor([] { return UiProbe::overlayCount() == 0; }, 5000))
            return nullptr;
        return screen;
    }

    static void typeAdvice(ContactUsViewController *screen, const QString &text)
    {
        // Focus first so key events reach the advice editor. ASCII characters go through keyClick;
        // others, such as each of the two characters of "好用", are sent as Key_unknown events
        // carrying the character as text.
        screen->txt_Advice()->setFocus();
        for (const QChar c : text) {
            if (c.unicode() < 0x80)
                QTest::keyClick(screen->txt_Advice(), c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, screen->txt_Advice(), Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

private slots:
    void initTestCase()
    {
        // The installed version is read once per process.
        QCoreApplication::setApplicationVersion(u"1.9"_s);
        // The installed version 1.9 is the base every aboutVersionMarker row compares against.
        setUpMerchantApp();
    }

    void init()
    {
        TestKit::resetDevice();
        TestKit::signIn();
        m_system.opened.clear();
        // Only http and https are handled by default, so the call row dials only where a test adds
        // tel.
        m_system.handled = {u"http"_s, u"https"_s};
        SystemSettings::install(&m_system);
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        // Each test then starts without an earlier test's lookup result.
        VersionHelp::resetForTesting();
        // Restored every time because qrCodeNeedsAnHttpsDownloadPage overwrites it.
        Configuration::setValueForTesting(u"downloadPageUrl"_s, u"https://www.chenghe.example/#/download"_s);
    }

    void cleanup()
    {
        SystemSettings::install(nullptr);
        // Loops because dismissing one alert can leave another visible.
        while (AlertController *alert = AlertController::visibleAlert())
            alert->dismiss();
    }

    // ---- settings ----

    void settingsMenuRows()
    {
        // With a manual clock, runOutScreenDelays can run the screen's delayed work at once
        // instead of waiting.
        ManualClockScope clock;
        auto *screen = pushScreen<SettingViewController>(u"Me"_s, u"settingVC"_s, &m_stack);
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"设置"_s);
        TableView *table = screen->tableView();
        // Section 0 holds the account row, section 1 the three menu rows checked below.
        QCOMPARE(table->numberOfSections(), 2);
        QCOMPARE(table->numberOfRows(0), 1);
        QCOMPARE(table->numberOfRows(1), 3);
        const QStringList titles{u"常见问题"_s, u"联系我们"_s, u"关于我们"_s};
        const QStringList icons{u"changjianwenti"_s, u"lianxiwomen"_s, u"guanyuwomen"_s};
        for (int row = 0; row < 3; ++row) {
            QCOMPARE(screen->items1().at(row).title, titles.at(row));
            QCOMPARE(screen->items1().at(row).iconNamed, icons.at(row));
            // Each row's icon must exist as an image, not just be named.
            QVERIFY(ImageExtension::hasImage(icons.at(row)));
            auto *cell = qobject_cast<MenuRowCell *>(table->cellForRow(1, row));
            QVERIFY(cell);
            QCOMPARE(cell->textLabel()->text(), titles.at(row));
            QVERIFY(cell->hasDisclosureIndicator());
            QCOMPARE(cell->height(), Metrics::formRowHeight);
        }
        // Section 0: the signed-in account, masked, leading nowhere.
        auto *account = qobject_cast<MenuRowCell *>(table->cellForRow(0, 0));
        QVERIFY(account);
        // Only the first three and last four digits of the signed-in number are shown.
        QCOMPARE(account->detailTextLabel()->text(), u"138****8000"_s);
        table->selectRow(0, 0);
        runOutScreenDelays(clock);
        // After all delays the stack still holds just the root and settings, so the account row
        // pushes nothing.
        QCOMPARE(m_stack->viewControllers().size(), 2);
    }

    void settingsRowsOpen_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("screenClass");
        QTest::newRow("常见问题") << 0 << u"ProblemDetailsViewController"_s;
        QTest::newRow("联系我们") << 1 << u"ContactUsViewController"_s;
        QTest::newRow("关于我们") << 2 << u"AboutViewController"_s;
    }

    void settingsRowsOpen()
    {
        QFETCH(int, row);
        QFETCH(QString, screenClass);
        auto *screen = pushScreen<SettingViewController>(u"Me"_s, u"settingVC"_s, &m_stack);
        QVERIFY(screen);
        screen->tableView()->selectRow(1, row);
        // Three entries: the root, settings and the page the row opened.
        QVERIFY(settle(m_stack, 3));
        ViewController *top = m_stack->topViewController();
        // The class name from the meta-object checks each row's target type without a cast per
        // row.
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), screenClass);
        // Only the common-problems row opens a ProblemDetailsViewController, so only it has name,
        // url and title checked.
        if (auto *page = qobject_cast<ProblemDetailsViewController *>(top)) {
            QCOMPARE(page->name(), u"常见问题"_s);
            QCOMPARE(page->url(), u"issue.html"_s);
            QCOMPARE(page->title(), u"常见问题"_s);
        }
    }

    void commonProblemsOpenABlankPage()
    {
        // The screen is built on its own stack, not reached through pushScreen.
        auto *stack = new NavigationController(new ViewController);
        UiProbe::showRoot(stack);
        auto *screen = new CommonProblemsViewController;
        stack->pushViewController(screen, false);
        QVERIFY(settle(stack, 2));
        QCOMPARE(screen->title(), u"常见问题"_s);
        QCOMPARE(screen->items(), QStringList({u"澄禾是什么?"_s, u"如何申请贷款?"_s}));
        auto *cell = qobject_cast<MenuRowCell *>(screen->tableView()->cellForRow(0, 1));
        QVERIFY(cell);
        QCOMPARE(cell->textLabel()->text(), u"如何申请贷款?"_s);
        QVERIFY(cell->hasDisclosureIndicator());
        screen->tableView()->selectRow(0, 1);
        QVERIFY(settle(stack, 3));
        auto *page = qobject_cast<ProblemDetailsViewController *>(stack->topViewController());
        QVERIFY(page);
        QCOMPARE(page->title(), u"查看详情"_s);
        // The page opened from "如何申请贷款?" has no url, fullUrl or content: a blank page titled
        // "查看详情".
        QVERIFY(page->url().isNull() && page->fullUrl().isNull() && page->content().isNull());
    }

    // ---- contact us: channels and the call row ----

    void channelsComeFromTheCsAnswer()
    {
        m_sandbox->setOverride(u"public"_s, u"cs"_s, SandboxOverride::json(csAnswer(u"400-800-8000"_s)));
        g_messages.clear();
        // Installed only around openContact, so the captured messages cover the cs request and its
        // answer.
        g_previous = qInstallMessageHandler(recordMessage);
        ContactUsViewController *screen = openContact();
        qInstallMessageHandler(g_previous);
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"联系我们"_s);
        QTRY_COMPARE(screen->lbl_WeChatID()->text(), u"微信号：chenghe_kf"_s);
        QCOMPARE(screen->lbl_QQ()->text(), u"800012345"_s);
        QCOMPARE(screen->lbl_Telphone()->text(), u"400-800-8000"_s);
        QCOMPARE(screen->lbl_WortTime()->text(), u"客服工作时间：9:00-18:00"_s);
        QCOMPARE(screen->lbl_Telphone()->textFormat(), Qt::PlainText);
        // The number is drawn in the brand orange where the merchant sees it.
        QTRY_VERIFY(screen->lbl_Telphone()->isVisible());
        // The grab is in device pixels while the label rect is in window coordinates, so each
        // point is scaled by image width over window width (and the same for height) before
        // reading its colour.
        const QImage shown = screen->window()->grab().toImage();
        const QRect number(screen->lbl_Telphone()->mapTo(screen->window(), QPoint(0, 0)), screen->lbl_Telphone()->size());
        int orange = 0;
        for (int y = number.top(); y <= number.bottom(); ++y) {
            for (int x = number.left(); x <= number.right(); ++x) {
                const QColor c = shown.pixelColor(x * shown.width() / screen->window()->width(),
                                                  y * shown.height() / screen->window()->height());
                // A pixel counts as orange when red is above 200, green between 90 and 170 and
                // blue below 80; the brand colour (255, 133, 0) does.
                orange += c.red() > 200 && c.green() > 90 && c.green() < 170 && c.blue() < 80;
            }
        }
        QVERIFY2(orange > 10, "the phone number is not drawn in orange");
        const QList<SandboxRequest> sent = m_sandbox->requestsTo(u"public"_s, u"cs"_s);
        // Exactly one GET to public/cs, carrying merchantId and token in the query.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.first().method, u"GET"_s);
        QCOMPARE(sent.first().query.queryItemValue(u"merchantId"_s), u"10086"_s);
        QCOMPARE(sent.first().query.queryItemValue(u"token"_s), kToken);
        // The token rides in the address, which never reaches a log.
        for (const QString &message : std::as_const(g_messages))
            QVERIFY2(!message.contains(kToken), qPrintable(message));
    }

    void callRow_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("dialled"); // empty: nothing is opened
        QTest::newRow("number") << csAnswer(u"400-800-8000"_s) << u"tel:400-800-8000"_s;
        // Spaces are dropped before dialling: "+86 400 800 8000" becomes tel:+864008008000.
        QTest::newRow("international, spaces") << csAnswer(u"+86 400 800 8000"_s) << u"tel:+864008008000"_s;
        QTest::newRow("no number") << QJsonObject{{u"status"_s, 0}, {u"des"_s, QString()}} << QString();
        QTest::newRow("failed answer") << QJsonObject{{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}} << QString();
        // A number with ';', a '?' query or no digit at all opens nothing.
        QTest::newRow("unsafe: address") << csAnswer(u"400;javascript:alert(1)"_s) << QString();
        QTest::newRow("unsafe: query") << csAnswer(u"4008008000?call=1"_s) << QString();
        QTest::newRow("unsafe: no digit") << csAnswer(u"+- "_s) << QString();
    }

    void callRow()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, dialled);
        // tel is handled only in this test, so the row may dial.
        m_system.handled.insert(u"tel"_s);
        m_sandbox->setOverride(u"public"_s, u"cs"_s, SandboxOverride::json(answer));
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        // Waits for the request and then for overlays to clear, so the row is selected after the
        // answer is applied.
        QTRY_VERIFY(!m_sandbox->requestsTo(u"public"_s, u"cs"_s).isEmpty());
        QVERIFY(UiProbe::waitForNoOverlay());
        screen->tableView()->selectRow(0, ContactUsViewController::kTelephoneRow);
        if (dialled.isEmpty()) {
            QVERIFY(m_system.opened.isEmpty());
        } else {
            QCOMPARE(m_system.opened.size(), 1);
            QCOMPARE(m_system.opened.first().toString(), dialled);
        }
        // No alert whether or not the number was dialled.
        QVERIFY(!UiProbe::visibleAlert());
        // Other rows never dial.
        screen->tableView()->selectRow(0, 1);
        // At most the one address opened by the call row.
        QVERIFY(m_system.opened.size() <= 1);
    }

    void callRowWithoutTelephoneShowsAndCopiesTheNumber()
    {
        // tel is not handled here, so the row falls back to an alert showing the number and copies
        // it.
        m_sandbox->setOverride(u"public"_s, u"cs"_s, SandboxOverride::json(csAnswer(u"400-800-8000"_s)));
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        QTRY_COMPARE(screen->lbl_Telphone()->text(), u"400-800-8000"_s);
        // Cleared so the later comparison proves the row copied the number.
        QGuiApplication::clipboard()->clear();
        screen->tableView()->selectRow(0, ContactUsViewController::kTelephoneRow);
        QVERIFY(m_system.opened.isEmpty());
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::alertMessage().contains(u"400-800-8000"_s));
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
        QCOMPARE(QGuiApplication::clipboard()->text(), u"400-800-8000"_s);
    }

    // ---- contact us: the feedback form ----

    void submitFollowsEveryField_data()
    {
        QTest::addColumn<bool>("contactFirst");
        QTest::newRow("text, then contact") << false;
        QTest::newRow("contact, then text") << true;
    }

    void submitFollowsEveryField()
    {
        QFETCH(bool, contactFirst);
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        // Submit stays disabled until both the advice and the contact hold text, in either order
        // of filling.
        QVERIFY(!screen->btn_Submit()->isEnabled());
        if (contactFirst)
            type(screen->txt_Contact(), u"abc123"_s);
        else
            typeAdvice(screen, u"ok"_s);
        QVERIFY(!screen->btn_Submit()->isEnabled());
        if (contactFirst)
            typeAdvice(screen, u"ok"_s);
        else
            type(screen->txt_Contact(), u"abc123"_s);
        QVERIFY(screen->btn_Submit()->isEnabled());
        // Emptying either field disables it again.
        screen->txt_Advice()->clear();
        QVERIFY(!screen->btn_Submit()->isEnabled());
        typeAdvice(screen, u"x"_s);
        QVERIFY(screen->btn_Submit()->isEnabled());
        screen->txt_Contact()->setFocus();
        screen->txt_Contact()->selectAll();
        // Select-all and Backspace empty the field through key events, as a user would.
        QTest::keyClick(screen->txt_Contact(), Qt::Key_Backspace);
        QVERIFY(!screen->btn_Submit()->isEnabled());
    }

    void contactFieldCap()
    {
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        type(screen->txt_Contact(), QString(35, u'a'));
        // Of 35 typed characters only 30 are kept.
        QCOMPARE(screen->txt_Contact()->text().size(), 30);
        QTest::keyClick(screen->txt_Contact(), Qt::Key_Backspace);
        QCOMPARE(screen->txt_Contact()->text().size(), 29);
        // A paste into the shorter text goes in whole, past the cap; the
        // check at submission then refuses it: an overlong contact never
        // reaches the server.
        QGuiApplication::clipboard()->setText(u"xyz"_s);
        QTest::keyClick(screen->txt_Contact(), Qt::Key_V, Qt::ControlModifier);
        // The paste of "xyz" at 29 characters leaves 32.
        QCOMPARE(screen->txt_Contact()->text(), QString(29, u'a') + u"xyz"_s);
        typeAdvice(screen, u"ok"_s);
        QTest::mouseClick(screen->btn_Submit(), Qt::LeftButton);
        // The over-long contact is refused with an overlay and no request.
        QTRY_COMPARE(UiProbe::overlayTexts(), QStringList{u"联系方式格式不正确！"_s});
        QVERIFY(nothingSentTo(u"suggest/putForward"_s));
        // Past the cap only deletions go; a paste that fits at 29 goes in.
        QTest::keyClick(screen->txt_Contact(), Qt::Key_V, Qt::ControlModifier);
        type(screen->txt_Contact(), u"b"_s);
        // At 32 characters neither the second paste nor the typed "b" went in.
        QCOMPARE(screen->txt_Contact()->text().size(), 32);
        // Three deletions bring the text back to 29, below the cap, so a one-character paste fits.
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(screen->txt_Contact(), Qt::Key_Backspace);
        QGuiApplication::clipboard()->setText(u"x"_s);
        QTest::keyClick(screen->txt_Contact(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(screen->txt_Contact()->text(), QString(29, u'a') + u'x');
        // Waits for the earlier overlay to clear before submitting again.
        QVERIFY(UiProbe::waitForNoOverlay());
        QTest::mouseClick(screen->btn_Submit(), Qt::LeftButton);
        QTRY_COMPARE(m_sandbox->requestsTo(u"merchant"_s, u"suggest/putForward"_s).size(), 1);
        // The sent contact is the 30 characters now in the field.
        QCOMPARE(m_sandbox->requestsTo(u"merchant"_s, u"suggest/putForward"_s).constFirst().json.value(u"contact"_s).toString().size(), 30);
        QVERIFY(UiProbe::waitForAlert());
    }

    void contactCheck_data()
    {
        QTest::addColumn<QString>("contact");
        QTest::addColumn<bool>("accepted");
        // These rows bound the accepted length at 6 and 30 characters and show a non-ASCII
        // character refused even at an accepted length.
        QTest::newRow("5 characters") << u"abcde"_s << false;
        QTest::newRow("Chinese") << u"abc中defg"_s << false;
        QTest::newRow("6 characters") << u"abcdef"_s << true;
        QTest::newRow("30 characters") << QString(30, u'9') << true;
        QTest::newRow("mail") << u"shop@example.com"_s << true;
    }

    void contactCheck()
    {
        QFETCH(QString, contact);
        QFETCH(bool, accepted);
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        typeAdvice(screen, u"好用"_s);
        type(screen->txt_Contact(), contact);
        QTest::mouseClick(screen->btn_Submit(), Qt::LeftButton);
        if (accepted) {
            QTRY_COMPARE(m_sandbox->requestsTo(u"merchant"_s, u"suggest/putForward"_s).size(), 1);
            QVERIFY(UiProbe::waitForAlert());
            QCOMPARE(UiProbe::alertTitle(), u"提示"_s);
        } else {
            // Not QTRY: the overlay is already shown when the click returns.
            QCOMPARE(UiProbe::overlayTexts(), QStringList{u"联系方式格式不正确！"_s});
            QVERIFY(nothingSentTo(u"suggest/putForward"_s));
        }
    }

    void fivePhotosAtMost()
    {
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        QPushButton *add = screen->btn_AddPhoto();
        const int h = ContactUsViewController::kPhotoStripHeight;
        // The add tile starts at x 15 as a square the height of the strip.
        QCOMPARE(add->geometry(), QRect(15, 0, h, h));
        // Below five, the add tile opens the photo sheet.
        QTest::mouseClick(add, Qt::LeftButton);
        QVERIFY(UiProbe::waitForAlert());
        // Below five photos the tile offers camera, album and cancel.
        QCOMPARE(UiProbe::alertActionTitles(), QStringList({u"拍照"_s, u"从相册中选择"_s, u"取消"_s}));
        QVERIFY(UiProbe::clickAlertAction(u"取消"_s));
        QTRY_VERIFY(!UiProbe::visibleAlert());

        const QList<QColor> colours{Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::cyan};
        for (const QColor &colour : colours)
            screen->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, picked(colour));
        QCOMPARE(screen->photoArray().size(), 5);
        QVERIFY(add->isHidden());
        // The strip's content is 15 plus one slot of h + 10 for each of the five photos.
        QCOMPARE(screen->photoView()->widget()->width(), 15 + (h + 10) * 5);
        screen->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, picked(Qt::black));
        // A sixth photo is ignored.
        QCOMPARE(screen->photoArray().size(), 5);
        // The hidden tile's handler is called directly; at five it shows the limit overlay and no
        // sheet.
        screen->btn_AddPhotoClick();
        QCOMPARE(UiProbe::overlayTexts(), QStringList{u"最多只能选择5张照片！"_s});
        QVERIFY(!UiProbe::visibleAlert());

        // Removing the middle photo closes the gap and brings the tile back.
        QPushButton *middle = screen->photoArray().at(2);
        QTest::mouseClick(middle, Qt::LeftButton);
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertMessage(), u"确认是否删除？"_s);
        QVERIFY(UiProbe::clickAlertAction(u"删除"_s));
        QTRY_COMPARE(screen->photoArray().size(), 4);
        for (int i = 0; i < 4; ++i)
            QCOMPARE(screen->photoArray().at(i)->geometry(), QRect(15 + i * (h + 10), 0, h, h));
        QVERIFY(!add->isHidden());
        QCOMPARE(add->geometry(), QRect(15 + 4 * (h + 10), 0, h, h));
        // Width stays at five slots: four photos and the add tile.
        QCOMPARE(screen->photoView()->widget()->width(), 15 + (h + 10) * 5);
    }

    void submissionBody_data()
    {
        QTest::addColumn<int>("photos");
        QTest::newRow("no photo") << 0;
        QTest::newRow("two photos") << 2;
    }

    void submissionBody()
    {
        QFETCH(int, photos);
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        QList<QImage> images;
        for (int i = 0; i < photos; ++i) {
            const PickedMediaInfo info = picked(i == 0 ? Qt::red : Qt::blue);
            // Images are kept in pick order to compare with the base64 strings sent.
            images.append(info.originalImage);
            screen->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, info);
        }
        typeAdvice(screen, u"扫码很快"_s);
        type(screen->txt_Contact(), u"shop@example.com"_s);
        QTest::mouseClick(screen->btn_Submit(), Qt::LeftButton);
        QTRY_COMPARE(m_sandbox->requestsTo(u"merchant"_s, u"suggest/putForward"_s).size(), 1);
        const QJsonObject body = m_sandbox->requestsTo(u"merchant"_s, u"suggest/putForward"_s).first().json;
        QCOMPARE(body.value(u"merchantId"_s).toInteger(), 10086);
        QCOMPARE(body.value(u"token"_s).toString(), kToken);
        QCOMPARE(body.value(u"info"_s).toString(), u"扫码很快"_s);
        QCOMPARE(body.value(u"contact"_s).toString(), u"shop@example.com"_s);
        // image is sent as an array even with no photo, then empty.
        QVERIFY(body.value(u"image"_s).isArray());
        const QJsonArray sent = body.value(u"image"_s).toArray();
        QCOMPARE(sent.size(), photos);
        for (int i = 0; i < photos; ++i)
            QCOMPARE(sent.at(i).toString(), ImageExtension::getBase64(images.at(i)));

        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"提示"_s);
        QCOMPARE(UiProbe::alertMessage(), u"反馈已成功提交，感谢您对澄禾的支持！"_s);
        QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        // Confirming the success alert pops contact us, leaving one entry.
        QVERIFY(settle(m_stack, 1));
    }

    void refusedSubmissionKeepsTheForm()
    {
        // A refusal with status 1; its des must show as an overlay.
        m_sandbox->setOverride(u"merchant"_s, u"suggest/putForward"_s,
                               SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"提交过于频繁"_s}}));
        ContactUsViewController *screen = openContact();
        QVERIFY(screen);
        screen->imagePickerControllerDidFinishPickingMediaWithInfo(nullptr, picked(Qt::red));
        typeAdvice(screen, u"好用"_s);
        type(screen->txt_Contact(), u"abcdef"_s);
        QTest::mouseClick(screen->btn_Submit(), Qt::LeftButton);
        QTRY_VERIFY(UiProbe::overlayTexts().contains(u"提交过于频繁"_s));
        QVERIFY(!UiProbe::visibleAlert());
        // The screen stays on the stack with every field and the photo kept.
        QCOMPARE(m_stack->viewControllers().size(), 2);
        QCOMPARE(screen->txt_Advice()->toPlainText(), u"好用"_s);
        QCOMPARE(screen->txt_Contact()->text(), u"abcdef"_s);
        QCOMPARE(screen->photoArray().size(), 1);
    }


    // ---- about ----

    // The store's answer to the version lookup, fetched before the page opens.
    void storeHolds(const QString &version, const QString &page)
    {
        // A null version makes an empty result list with resultCount 0.
        QJsonArray results;
        if (!version.isNull())
            results.append(QJsonObject{{u"version"_s, version}, {u"trackViewUrl"_s, page}});
        m_sandbox->setOverride(u"store"_s, u"lookup"_s,
                               SandboxOverride::json({{u"resultCount"_s, results.size()}, {u"results"_s, results}}));
        if (!version.isNull()) {
            // The reset drops the lookups of earlier tests still under way;
            // the next read asks this store.
            VersionHelp::resetForTesting();
            // Waits until the lookup reports this version and page.
            QTRY_VERIFY(GuideHelp::getNewVersion() == version && GuideHelp::getNewURL() == page);
            return;
        }
        // With no version the read stays null; the spy waits for a finished lookup before the
        // reset.
        QSignalSpy finished(VersionHelp::shareVersionHelp(), &VersionHelp::lookupFinished);
        QVERIFY(GuideHelp::getNewVersion().isNull());
        QTRY_VERIFY(!finished.isEmpty());
        VersionHelp::resetForTesting();
    }

    void aboutVersionMarker_data()
    {
        QTest::addColumn<QString>("store"); // null: the lookup found nothing
        QTest::addColumn<bool>("offered");
        // Installed: 1.9. Parts compare as whole numbers.
        QTest::newRow("1.10 is newer") << u"1.10"_s << true;
        QTest::newRow("2.0 is newer") << u"2.0"_s << true;
        QTest::newRow("1.9.1 is newer") << u"1.9.1"_s << true;
        QTest::newRow("same") << u"1.9"_s << false;
        // 1.9.0 is not newer than 1.9, so no marker.
        QTest::newRow("same, longer") << u"1.9.0"_s << false;
        QTest::newRow("older") << u"1.8.5"_s << false;
        QTest::newRow("not a version") << u"abc"_s << false;
        QTest::newRow("store unknown") << QString() << false;
    }

    void aboutVersionMarker()
    {
        ManualClockScope clock;
        QFETCH(QString, store);
        QFETCH(bool, offered);
        storeHolds(store, u"https://store.chenghe.example/app/1000000001"_s);
        auto *screen = pushScreen<AboutViewController>(u"Me"_s, u"aboutVC"_s, &m_stack);
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"关于澄禾"_s);
        // The label is "V" followed by the installed version.
        QCOMPARE(screen->lbl_Version()->text(), u"V1.9"_s);
        // The marker takes kNewMarkerWidth only when offered, otherwise no width.
        QCOMPARE(screen->btn_newWithConstraint(), offered ? AboutViewController::kNewMarkerWidth : 0);
        QCOMPARE(screen->btn_New()->isVisible(), offered);
        screen->tableView()->selectRow(0, 0);
        if (!offered) {
            // Without an offer the first row shows no alert, even after every delay has run.
            runOutScreenDelays(clock);
            QVERIFY(!UiProbe::visibleAlert());
            return;
        }
        QVERIFY(UiProbe::waitForAlert());
        // Title is "发现新版本V" plus the store's version, e.g. "发现新版本V1.10".
        QCOMPARE(UiProbe::alertTitle(), u"发现新版本V"_s + store);
        QCOMPARE(UiProbe::alertMessage(), u"发现新大陆，快来更新吧~"_s);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList({u"稍后再说"_s, u"立即更新"_s}));
        QVERIFY(UiProbe::clickAlertAction(u"稍后再说"_s));
        // "稍后再说" opens nothing, and the row can offer again.
        QVERIFY(m_system.opened.isEmpty());
        screen->tableView()->selectRow(0, 0);
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"立即更新"_s));
        // "立即更新" opens the store page exactly once.
        QTRY_COMPARE(m_system.opened, QList<QUrl>{QUrl(u"https://store.chenghe.example/app/1000000001"_s)});
    }

    void aboutMarkerBeforeTheLookupHasAnswered()
    {
        ManualClockScope clock;
        // The answer is delayed by 300 ms, so the screen opens before the lookup has answered.
        m_sandbox->setOverride(u"store"_s, u"lookup"_s,
                               SandboxOverride::json({{u"resultCount"_s, 1},
                                                      {u"results"_s, QJsonArray{QJsonObject{{u"version"_s, u"3.0"_s}}}}})
                                   .delayed(300));
        auto *screen = pushScreen<AboutViewController>(u"Me"_s, u"aboutVC"_s, &m_stack);
        QVERIFY(screen);
        // The version is read when the page opens, so it is null here and the marker has no width.
        QVERIFY(screen->appNewVersion().isNull());
        QCOMPARE(screen->btn_newWithConstraint(), 0);
        // The answer that arrives later changes nothing on this visit.
        QTRY_COMPARE(VersionHelp::getNewVersion(), u"3.0"_s);
        QCOMPARE(screen->btn_newWithConstraint(), 0);
        screen->tableView()->selectRow(0, 0);
        runOutScreenDelays(clock);
        QVERIFY(!UiProbe::visibleAlert());
    }

    // The store page comes from the lookup's answer: "立即更新" opens it over
    // https only (http only on this machine), as the home tab's offer does.
    void updateOpensOnlySecureStorePages_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("storeRowOpens");
        // The store row falls back to the download page for what is no web page.
        QTest::newRow("file") << u"file:///etc/passwd"_s << u"https://www.chenghe.example/#/download"_s;
        // Plain http is handled on this machine: the update still opens nothing, but the store row
        // opens it.
        QTest::newRow("plain http") << u"http://store.chenghe.example/app/1000000001"_s
                                    << u"http://store.chenghe.example/app/1000000001"_s;
    }
    void updateOpensOnlySecureStorePages()
    {
        QFETCH(QString, address);
        QFETCH(QString, storeRowOpens);
        ManualClockScope clock;
        storeHolds(u"2.0"_s, address);
        auto *screen = pushScreen<AboutViewController>(u"Me"_s, u"aboutVC"_s, &m_stack);
        QVERIFY(screen);
        screen->tableView()->selectRow(0, 0);
        QVERIFY(UiProbe::waitForAlert());
        QVERIFY(UiProbe::clickAlertAction(u"立即更新"_s));
        runOutScreenDelays(clock);
        // For both rows, accepting the update has opened nothing.
        QVERIFY(m_system.opened.isEmpty());
        screen->tableView()->selectRow(0, 2);
        QCOMPARE(m_system.opened, QList<QUrl>{QUrl(storeRowOpens)});
    }

    void aboutRows()
    {
        // 1.9 equals the installed version, so no marker, but the lookup still supplies the store
        // page for row 2.
        storeHolds(u"1.9"_s, u"https://store.chenghe.example/app/1000000001"_s);
        auto *screen = pushScreen<AboutViewController>(u"Me"_s, u"aboutVC"_s, &m_stack);
        QVERIFY(screen);
        QVERIFY(screen->footerLabel()->isVisible());
        // The footer sits kFooterFromBottom above the screen's bottom edge.
        QCOMPARE(screen->footerLabel()->y(), screen->height() - AboutViewController::kFooterFromBottom);
        screen->tableView()->selectRow(0, 2);
        QCOMPARE(m_system.opened, QList<QUrl>{QUrl(u"https://store.chenghe.example/app/1000000001"_s)});

        screen->tableView()->selectRow(0, 1);
        QVERIFY(settle(m_stack, 3));
        auto *agreement = qobject_cast<ProblemDetailsViewController *>(m_stack->topViewController());
        QVERIFY(agreement);
        QCOMPARE(agreement->name(), u"用户协议"_s);
        // Row 1 opens the user agreement page on secrecy.html.
        QCOMPARE(agreement->url(), u"secrecy.html"_s);
        m_stack->popViewControllerAnimated(false);
        QVERIFY(settle(m_stack, 2));

        // Row 3 opens the QR code page.
        screen->tableView()->selectRow(0, 3);
        QVERIFY(settle(m_stack, 3));
        QVERIFY(qobject_cast<QRCodeViewController *>(m_stack->topViewController()));
    }

    // ---- the download QR code ----

    void qrCodeReadsBackAsTheDownloadPage()
    {
        auto *screen = pushScreen<QRCodeViewController>(u"Me"_s, u"qrCodeVC"_s, &m_stack);
        QVERIFY(screen);
        QCOMPARE(screen->title(), u"分享二维码"_s);
        // The page background is dark grey 0x333333.
        QCOMPARE(screen->palette().color(QPalette::Window), QColor(0x33, 0x33, 0x33));
        const QPixmap code = screen->QRImageView()->pixmap();
        QVERIFY(!code.isNull());
        const auto decoded = decodeQr(code.toImage());
        QCOMPARE(decoded.first, u"https://www.chenghe.example/#/download"_s);
        // The code is built at error-correction level H.
        QCOMPARE(decoded.second, u"H"_s);
        // With the logo over its middle, the shown code still reads.
        const auto shown = decodeQr(screen->contentView()->grab().toImage());
        QCOMPARE(shown.first, u"https://www.chenghe.example/#/download"_s);
    }

    void qrCodeNeedsAnHttpsDownloadPage_data()
    {
        QTest::addColumn<QString>("configured");
        // None of these configurations gives a code: no https scheme, no address, or no host.
        QTest::newRow("plain http") << u"http://www.chenghe.example/#/download"_s;
        QTest::newRow("empty") << QString();
        QTest::newRow("no host") << u"https:///download"_s;
    }

    void qrCodeNeedsAnHttpsDownloadPage()
    {
        QFETCH(QString, configured);
        Configuration::setValueForTesting(u"downloadPageUrl"_s, configured);
        auto *screen = pushScreen<QRCodeViewController>(u"Me"_s, u"qrCodeVC"_s, &m_stack);
        QVERIFY(screen);
        QVERIFY(screen->QRImageView()->pixmap().isNull());
        // The share label keeps its text even without a code.
        QVERIFY(!screen->lbl_Share()->text().isEmpty());
    }

private:
    bool nothingSentTo(const QString &path)
    {
        // Waits for the network to go quiet first so a late request is counted; gives false if it
        // never goes quiet.
        return UserMoves::waitForNetworkQuiet() && m_sandbox->requestsTo(u"merchant"_s, path).isEmpty();
    }
};

APP_TEST_MAIN(TestSettings)
#include "tst_settings.moc"

/*
 * Checks the credit limit page in a real window against the sandbox: how each getOpiInfo record is
 * shown, that every return to the page asks again, where the water wave sits and how it moves, the
 * tip alert, and the borrow button. credit installs the answer that getOpiInfo gets. openPage
 * builds a one-screen stack, pushes the page from the storyboard, and waits for one more
 * getOpiInfo request and a quiet network, so every check reads settled labels. init clears
 * overrides, recorded requests and the session before each slot, and the absolute request counts
 * below depend on that reset.
 */
#include "controls/NoInfoView.h"
#include "controls/WaterWaveView.h"
#include "credit/scan/InstallmentShoppingViewController.h"
#include "credit/scan/InstalmentTestKit.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseLabel.h"

#include <QFontMetrics>
#include <QLabel>

using namespace InstalmentTestKit;
using namespace Qt::StringLiterals;

// The credit limit page "分期购物" in the real window against the sandbox:
// what each credit record shows, the tip, the wave, and the borrow button.
class TestCreditLimit : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // The stack from the last openPage; covering screens are pushed onto it and popped off again.
    NavigationController *m_nav = nullptr;

    // The answer stays in place for every later getOpiInfo request, refreshes included, until init
    // clears it or another call replaces it. eachAppearanceAsksAgain relies on this.
    void credit(const QJsonObject &opiInfo)
    {
        m_sandbox->setOverride(u"opi"_s, u"opi/getOpiInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"opiInfo"_s, opiInfo}}));
    }

    InstallmentShoppingViewController *openPage()
    {
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
        auto *page = qobject_cast<InstallmentShoppingViewController *>(CommonHelp::viewControllerWithStoryboardName(
            SecurityScreens::kInstallmentStoryboard, CreditScreens::kInstallmentShoppingVC));
        if (!page)
            return nullptr;
        // Counting the requests made before the push means waiting for asked + 1 proves that the
        // page itself asked.
        const int asked = int(m_sandbox->requestsTo(u"opi"_s, u"opi/getOpiInfo"_s).size());
        m_nav->pushViewController(page, false);
        // Any failed wait returns null, which each caller turns into a QVERIFY failure.
        if (!settle(m_nav, 2) || !waitForRequests(m_sandbox, u"opi"_s, u"opi/getOpiInfo"_s, asked + 1)
            || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return page;
    }

private slots:
    void initTestCase() { setUpCreditApp(); }

    void init()
    {
        clearScreen();
        m_sandbox->clearOverrides();
        // With recorded requests cleared, the absolute counts 2, 3 and 4 in
        // eachAppearanceAsksAgain and the size of 1 in theBorrowButton start from zero.
        m_sandbox->clearRequests();
        signInCustomer();
    }

    void cleanup() { clearScreen(); }

    // alertWidth is the expected width constraint of the tip button, and also whether the button
    // is visible: 25 in the status 1 and 0 rows, 0 in the granted rows. available is useableLimit
    // as sent, grouped; for example 5000 gives 5,000 and the string 1234.5 gives 1,234.5.
    void showsTheLimitByItsState_data()
    {
        QTest::addColumn<QJsonObject>("opiInfo");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<int>("alertWidth");
        QTest::addColumn<QString>("available");
        QTest::newRow("an estimate")
            << QJsonObject{{u"useableLimit"_s, 5000}, {u"userLimitStatus"_s, 1}, {u"estimate"_s, 12000}}
            << u"预估额度(元)"_s << u"12,000"_s << 25 << u"5,000"_s;
        // This granted row also carries an estimate of 12000, yet the expected figure is
        // officialLimit's 20,000, so status 2 must read officialLimit.
        QTest::newRow("granted") << QJsonObject{{u"useableLimit"_s, u"1234.5"_s},
                                                {u"userLimitStatus"_s, 2},
                                                {u"officialLimit"_s, 20000},
                                                {u"estimate"_s, 12000}}
                                 << u"消费额度(元)"_s << u"20,000"_s << 0 << u"1,234.5"_s;
        QTest::newRow("a long limit") << QJsonObject{{u"useableLimit"_s, 1}, {u"userLimitStatus"_s, 2},
                                                     {u"officialLimit"_s, 123456789.5}}
                                      << u"消费额度(元)"_s << u"123,456,789.5"_s << 0 << u"1"_s;
        // Status 0 expects an empty caption and an empty figure, even though an estimate of 8000
        // is sent.
        QTest::newRow("no limit yet") << QJsonObject{{u"useableLimit"_s, 0}, {u"userLimitStatus"_s, 0}, {u"estimate"_s, 8000}}
                                      << QString() << QString() << 25 << u"0"_s;
    }

    void showsTheLimitByItsState()
    {
        QFETCH(QJsonObject, opiInfo);
        QFETCH(QString, caption);
        QFETCH(QString, limit);
        QFETCH(int, alertWidth);
        QFETCH(QString, available);
        credit(opiInfo);
        auto *page = openPage();
        QVERIFY(page);
        QCOMPARE(page->title(), u"分期购物"_s);
        // Limits are yuan, shown as they come, grouped.
        QCOMPARE(page->lbl_AvailableCredit()->text(), available);
        QCOMPARE(page->lbl_CreditTItle()->text(), caption);
        QCOMPARE(page->lbl_Credit()->text(), limit);
        QCOMPARE(page->btn_AlertWithConstraint(), alertWidth);
        QCOMPARE(page->btn_Alert()->isVisible(), alertWidth > 0);
        // However long, the limit stays inside the circle.
        QVERIFY(QFontMetrics(page->lbl_Credit()->font()).horizontalAdvance(limit) < page->waterWaveContent()->width());
        // Asked of the instalment server with the session's fields.
        const SandboxRequest asked = m_sandbox->requestsTo(u"opi"_s, u"opi/getOpiInfo"_s).constLast();
        // constLast is the page's own request, because init cleared everything recorded earlier.
        QCOMPARE(asked.json.value(u"token"_s).toString(), kToken);
    }

    // Pushing and popping a plain ViewController over the page makes it appear again. The four
    // appearances make getOpiInfo requests 1 to 4.
    void eachAppearanceAsksAgain()
    {
        credit({{u"useableLimit"_s, 5000}, {u"userLimitStatus"_s, 1}, {u"estimate"_s, 12000}});
        auto *page = openPage();
        QVERIFY(page);
        QCOMPARE(page->lbl_CreditTItle()->text(), u"预估额度(元)"_s);

        // The new answer is installed before covering the page, so the refresh on return reads
        // status 2.
        credit({{u"useableLimit"_s, 6000}, {u"userLimitStatus"_s, 2}, {u"officialLimit"_s, 20000}});
        auto *over = new ViewController;
        m_nav->pushViewController(over, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getOpiInfo"_s, 2));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(page->lbl_CreditTItle()->text(), u"消费额度(元)"_s);
        QCOMPARE(page->lbl_Credit()->text(), u"20,000"_s);
        QCOMPARE(page->lbl_AvailableCredit()->text(), u"6,000"_s);
        QVERIFY(!page->btn_Alert()->isVisible());

        // A failed refresh leaves what is shown.
        m_sandbox->setOverride(u"opi"_s, u"opi/getOpiInfo"_s, SandboxOverride::drop());
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        // The dropped request still counts as the third, and the labels keep 20,000.
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getOpiInfo"_s, 3));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(page->lbl_Credit()->text(), u"20,000"_s);

        // So does a refresh from which nothing can be read; it is said so,
        // and no failed state covers the credit shown.
        credit({{u"useableLimit"_s, u"abc"_s}, {u"userLimitStatus"_s, 2}, {u"officialLimit"_s, QJsonValue::Null}});
        m_nav->pushViewController(new ViewController, false);
        QVERIFY(settle(m_nav, 3));
        // Clearing the screen before the pop means any overlay found afterwards comes from this
        // refresh alone.
        clearScreen();
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 2));
        QVERIFY(waitForRequests(m_sandbox, u"opi"_s, u"opi/getOpiInfo"_s, 4));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(overlayShown(u"额度读取失败，请稍后再试"_s));
        QCOMPARE(page->lbl_Credit()->text(), u"20,000"_s);
        QCOMPARE(page->lbl_AvailableCredit()->text(), u"6,000"_s);
        QCOMPARE(page->lbl_CreditTItle()->text(), u"消费额度(元)"_s);
        // The failed view may not exist at all, so either no view or a hidden one passes.
        QVERIFY(!page->failedView() || !page->failedView()->isVisible());
        QVERIFY(page->btn_Borrow()->isEnabled());
    }

    void theWaveFillsTheCircle()
    {
        auto *page = openPage();
        QVERIFY(page);
        WaterWaveView *wave = page->waterWaveView();
        QCOMPARE(wave->parentWidget(), page->waterWaveContent());
        // No override is set in this slot, so these values come from the sandbox's default record.
        QCOMPARE(wave->percent(), 0.4);
        QCOMPARE(wave->firstWaveColor(), QColor(0xae, 0xe3, 0xf4));
        QCOMPARE(wave->secondWaveColor(), QColor(0x5d, 0xc7, 0xe9));
        const int w = page->waterWaveContent()->width();
        // The wave is inset by 4 on each side of the square content. For a content width of 200 it
        // is 192 by 192 at (4, 4) with a corner radius of 96, a full circle.
        QCOMPARE(wave->geometry(), QRect(4, 4, w - 8, w - 8));
        QCOMPARE(wave->cornerRadius(), (w - 8) / 2.0);
        // The lowest view of the circle, moving.
        QCOMPARE(page->waterWaveContent()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).first(), wave);
        QVERIFY(wave->isWaving());
        // Polled, because the frame timer may start only after the page has appeared.
        QTRY_VERIFY(wave->isFrameTimerActive());
    }

    // The water never runs over the figure or its caption: every frame of
    // the wave, from its rise to well past its fullest swing, stays below
    // them.
    void theWaveStaysBelowTheFigure()
    {
        credit({{u"useableLimit"_s, 5000}, {u"userLimitStatus"_s, 1}, {u"estimate"_s, 12000}});
        auto *page = openPage();
        QVERIFY(page);
        QCOMPARE(page->lbl_Credit()->text(), u"12,000"_s);
        WaterWaveView *wave = page->waterWaveView();
        // With the timer stopped, the loop's 600 getCurrentWave calls step the paths.
        wave->stopWave();
        const QRect figure = page->lbl_Credit()->geometry();
        const QRect caption = page->lbl_CreditTItle()->geometry();
        QVERIFY(figure.isValid() && caption.isValid());
        QVERIFY(caption.bottom() < figure.top());
        // The figure is still inside the circle's upper half and not cut.
        QVERIFY(figure.top() > 0);
        QVERIFY(QFontMetrics(page->lbl_Credit()->font()).height() <= figure.height());
        double highest = wave->height();
        for (int frame = 0; frame < 600; ++frame) {
            wave->getCurrentWave();
            const QRectF water = wave->firstWavePath().boundingRect().united(wave->secondWavePath().boundingRect());
            highest = std::min(highest, water.top());
            // The paths are in the wave's own coordinates, while the label geometry is in the
            // circle's, hence the shift by the wave's position.
            const QRectF inCircle = water.translated(wave->pos());
            // A gap of more than one pixel is required. With figure.bottom() at 90, a water top of
            // 91 or higher fails.
            QVERIFY2(inCircle.top() > figure.bottom() + 1,
                     qPrintable(u"frame %1: water at %2, figure down to %3"_s.arg(frame).arg(inCircle.top()).arg(figure.bottom())));
        }
        // The water did rise to its level and swing at its fullest.
        QVERIFY(highest < wave->height() * (1 - wave->percent()) - wave->waveAmplitudeRate());
        QVERIFY(highest >= wave->highestWaterY());
    }

    void theTip()
    {
        auto *page = openPage();
        QVERIFY(page);
        tap(page->btn_Alert());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"温馨提示"_s);
        QCOMPARE(UiProbe::alertMessage(), u"补全您的信息，可以更好的为您进行信用评分，很有可能会涨分哦！"_s);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{u"知道了"_s});
    }

    // The borrow button asks the merchant server for the certification
    // state, then opens the borrowing form; a build without one says so.
    void theBorrowButton_data()
    {
        // form sets how the borrowing form is registered: the app's own class, no entry, or a
        // plain ViewController.
        QTest::addColumn<QString>("form"); // "app": the app's own, "none": no form, "stand-in"
        QTest::addColumn<bool>("refused");
        QTest::newRow("the borrowing form") << u"app"_s << false;
        QTest::newRow("no form") << u"none"_s << false;
        QTest::newRow("refused") << u"stand-in"_s << true;
    }

    void theBorrowButton()
    {
        QFETCH(QString, form);
        QFETCH(bool, refused);
        // Registering again restores the screens before this row replaces the form, so one row's
        // replacement does not carry into the next.
        registerCreditScreens();
        if (form == u"none")
            CommonHelp::replaceScreen(CommonHelp::kClassNames, CreditScreens::kBorrowApplyTableViewController, {});
        else if (form == u"stand-in")
            CommonHelp::replaceScreen(CommonHelp::kClassNames, CreditScreens::kBorrowApplyTableViewController, [] { return new ViewController; });
        // A status-1 answer with a message is a refusal; the page shows the message as an overlay
        // and stays on top.
        if (refused)
            m_sandbox->setOverride(u"merchant"_s, u"auth/getUserAuthInfo"_s,
                                   SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"请先完成认证"_s}}));
        auto *page = openPage();
        QVERIFY(page);
        const QString before = page->lbl_Credit()->text();
        // An impatient second tap asks nothing more.
        tap(page->btn_Borrow());
        tap(page->btn_Borrow());
        // Waiting for one request and then, once the network is quiet, finding exactly one shows
        // that the second tap sent nothing.
        QVERIFY(waitForRequests(m_sandbox, u"merchant"_s, u"auth/getUserAuthInfo"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        const QList<SandboxRequest> asked = m_sandbox->requestsTo(u"merchant"_s, u"auth/getUserAuthInfo"_s);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked.first().json.value(u"token"_s).toString(), kToken);
        // The certification state is asked of the merchant server, never of the app server.
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"auth/getUserAuthInfo"_s).isEmpty());
        if (refused) {
            QTRY_VERIFY(overlayShown(u"请先完成认证"_s));
            QCOMPARE(m_nav->topViewController(), page);
        } else if (form == u"none") {
            QTRY_VERIFY(overlayShown(u"借款服务暂未开放"_s));
            QCOMPARE(m_nav->topViewController(), page);
        } else {
            // Three screens: the opener, the page and the borrowing form, whose class name must
            // match the registered one.
            QVERIFY(settle(m_nav, 3));
            QCOMPARE(QString::fromLatin1(m_nav->topViewController()->metaObject()->className()),
                     CreditScreens::kBorrowApplyTableViewController);
        }
        // No row of the borrow flow changes the limit shown.
        QCOMPARE(page->lbl_Credit()->text(), before);
    }
};

APP_TEST_MAIN(TestCreditLimit)
#include "tst_creditlimit.moc"

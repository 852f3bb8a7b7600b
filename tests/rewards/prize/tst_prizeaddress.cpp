#include "support/LostAnswer.h"
#include "rewards/RewardsTestKit.h"
#include "rewards/prize/PrizeRoadKit.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include "controls/NoInfoView.h"
#include "net/JYWNetworkingHelp.h"
#include "net/URLHelp.h"
#include "rewards/prize/AddPrizeAddressViewController.h"
#include "rewards/prize/AddressChooseCompleteViewController.h"
#include "rewards/prize/PointsForDetailView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/prize/SelectedAddressCell.h"
#include "rewards/prize/SelectedAddressViewController.h"
#include "ui/BaseButton.h"
#include "ui/LoadingOverlay.h"
#include "ui/NoHighlitedButton.h"
#include "ui/SheetHost.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTextDocumentFragment>

Q_DECLARE_METATYPE(SandboxOverride)

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// A physical prize's road to its delivery address: the prize details send it
// to the confirmation of the default address or to the address form; the
// confirmation follows the server's default, the chooser makes another the
// default, the form for a prize saves and (from the chooser) makes the new
// address the default; each then runs the exchange, and leaving the result
// returns to the screen the prize details were opened from.
class TestPrizeAddress : public QObject, public PrizeRoad
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    // The exchange, half a second after the popup shows, then its result's
    // countdown to the end.
    bool exchangeAndLeave(ManualClockScope &clock, int expectedDepth)
    {
        PointsForDetailView *view = popup();
        if (!view || view->confirmView()->isVisible())
            return false;
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        if (!waitForRequests(m_sandbox, u"app"_s, u"points/exchange"_s, 1))
            return false;
        if (!QTest::qWaitFor([&] { return view->outcome() == PointsForDetailView::Outcome::Succeeded; }, 5000))
            return false;
        if (view->btn_BackShop2()->title() != u"(3s)返回积分商城"_s)
            return false;
        clock.advance(3000);
        return settle(m_nav, expectedDepth);
    }

    // How the list answers the form's read after an add whose answer named
    // no usable id.
    enum Listing { Listed, NotListed, ListFailed };

    QStringList appRequests()
    {
        QStringList paths;
        for (const SandboxRequest &r : m_sandbox.server().requests())
            if (r.server == u"app"_s)
                paths << r.endpoint;
        return paths;
    }

private slots:
    void initTestCase() { setUpApp(); }
    void cleanup() { takePopupsAway(); }

    // The details look the default address up in the background: a refusal
    // that the status rules hand to the screen (a status that passes on) is
    // not put in front of the prize, which shows as ever.
    void refusedLookupStaysQuiet()
    {
        PrizeDetailsViewController *details = openDetails(
            SandboxOverride::json({{u"status"_s, 700001}, {u"des"_s, u"地址读取失败"_s}}));
        QVERIFY(details);
        QVERIFY(!UserMoves::overlayShown(u"地址读取失败"_s));
        QVERIFY(details->btn_Confirm()->isVisible());
    }

    void failedLookupIsNoAddress_data()
    {
        QTest::addColumn<SandboxOverride>("answer");
        QTest::newRow("connection dropped") << SandboxOverride::drop();
        QTest::newRow("HTTP 500") << SandboxOverride::httpError(500);
        QTest::newRow("not JSON") << SandboxOverride::text("<html>busy</html>", "text/html");
        QTest::newRow("a list of the wrong type") << SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, u"x"_s}});
        QTest::newRow("refused") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}});
    }
    // The addresses could not be read as the details opened: a physical
    // prize does not go to the form for a first address as if there were
    // none. The merchant is told, with 重试, which reads them again and
    // then opens the screen the addresses call for.
    void failedLookupIsNoAddress()
    {
        QFETCH(SandboxOverride, answer);
        PrizeDetailsViewController *details = openDetails(answer);
        QVERIFY(details);
        QCOMPARE(details->addressLookup(), PrizeDetailsViewController::AddressLookup::Failed);
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        tap(view->btn_Immediately());
        QVERIFY(UiProbe::waitForAlert(5000));
        QCOMPARE(UiProbe::alertMessage(), PrizeDetailsViewController::addressFailedText());
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"重试"_s}));
        QCOMPARE(m_nav->viewControllers().size(), 2);

        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, addressList({address(3, u"王五"_s, 1)}));
        QVERIFY(UiProbe::clickAlertAction(u"重试"_s));
        QVERIFY(settle(m_nav, 3));
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        QVERIFY(confirm);
        QCOMPARE(confirm->addressModel().name, u"王五"_s);
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
    }

    // Asked for while the addresses are still on their way, the address
    // screens wait for them (the merchant is told) and open on their answer.
    void addressScreensWaitForTheLookup()
    {
        m_sandbox->clearOverrides();
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, addressList({}).delayed(1500));
        signInWithPoints(1280);
        m_nav = stackWithOpener(&m_opener);
        PrizeDetailsViewController *details = RewardsScreens::openPrizeDetails(
            m_opener, goods(101, GoodsModel::kPhysical, GoodsModel::kExchange, 200, GoodsModel::kRunning, u"马克杯"_s));
        QVERIFY(details && settle(m_nav, 2));
        QCOMPARE(details->addressLookup(), PrizeDetailsViewController::AddressLookup::Reading);
        tap(details->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        tap(view->btn_Immediately());
        QTRY_VERIFY(UserMoves::overlayShown(u"正在读取收货地址，请稍候"_s));
        QCOMPARE(m_nav->viewControllers().size(), 2);
        QVERIFY(settle(m_nav, 3));
        auto *form = qobject_cast<AddPrizeAddressViewController *>(m_nav->topViewController());
        QVERIFY(form);
        QCOMPARE(form->type(), int(AddAddressViewController::TypePrize));
    }

    // Without a default address: the form for a first address (type 3)
    // with the prize notice; saving makes the new address the default (the
    // exchange carries only the goods, and the server ships to its default)
    // and then runs the exchange, and the result leads back to the opener,
    // past the form and the details.
    void firstAddressThenExchange()
    {
        ManualClockScope clock;
        PrizeDetailsViewController *details = openDetails(addressList({address(1, u"张三"_s, 0)}));
        QVERIFY(details);
        QVERIFY(!details->hasDefaultAddress());
        QVERIFY(confirmPhysical(details));
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
        auto *form = qobject_cast<AddPrizeAddressViewController *>(m_nav->topViewController());
        QVERIFY(form);
        QCOMPARE(form->type(), int(AddAddressViewController::TypePrize));
        QCOMPARE(form->title(), u"添加收货地址"_s);
        auto *notice = form->findChild<QLabel *>(u"lbl_Notice"_s);
        QVERIFY(notice);
        QCOMPARE(notice->text(), u"亲，请认真填写收奖品的地址，非常重要的噢~"_s);
        QCOMPARE(notice->parentWidget()->height(), 33);
        QTRY_VERIFY(form->addressPickerView());
        QVERIFY(AddressTestKit::fill(form, {}));
        m_sandbox->clearRequests();
        tap(form->btn_Confirm());
        QVERIFY(exchangeAndLeave(clock, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(appRequests(), (QStringList{u"user/addAddress"_s, u"merchant/getMerchantInfo"_s,
                                             u"user/defaultAddress"_s, u"points/exchange"_s,
                                             u"merchant/getMerchantInfo"_s}));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).first().json.value(u"addressId"_s).toInt(), 401);
        QCOMPARE(m_nav->topViewController(), m_opener);
    }

    // With a default address: the confirmation shows the later of two
    // defaults, always tagged, and "完成" runs the exchange without sending
    // anything else first.
    void defaultAddressConfirmed()
    {
        ManualClockScope clock;
        const QJsonArray list{address(1, u"张三"_s, 1), address(2, u"李四"_s, 0), address(3, u"王五"_s, 1)};
        PrizeDetailsViewController *details = openDetails(addressList(list));
        QVERIFY(details);
        QVERIFY(details->hasDefaultAddress());
        QCOMPARE(details->addressModel().name, u"王五"_s);
        QVERIFY(confirmPhysical(details));
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        QVERIFY(confirm);
        QCOMPARE(confirm->title(), u"收货地址"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(confirm->addressCell());
        QCOMPARE(confirm->addressCell()->lbl_UserName()->text(), u"王五"_s);
        QVERIFY(confirm->addressCell()->btn_Selected()->isVisible());
        QVERIFY(QTextDocumentFragment::fromHtml(confirm->addressCell()->lbl_Address()->text()).toPlainText().startsWith(u"[默认]广东省"_s));
        auto *choose = confirm->tableView()->cellForRow(0, 1);
        QVERIFY(choose);
        QCOMPARE(choose->findChild<QLabel *>(u"detailTextLabel"_s)->text(), u"选择其他地址"_s);
        QCOMPARE(confirm->findChild<QLabel *>(u"lbl_Notice"_s)->text(), u"亲，请认真填写收奖品的地址，非常重要的噢~"_s);
        // The address row keeps its top margin below the notice strip: its
        // names stand as far below the strip as a chooser row's below its top.
        QWidget *strip = confirm->findChild<QLabel *>(u"lbl_Notice"_s)->parentWidget();
        const int stripBottom = strip->mapTo(confirm, QPoint(0, strip->height())).y();
        const int namesTop = confirm->addressCell()->lbl_UserName()->mapTo(confirm, QPoint()).y();
        SelectedAddressCell chooserRow;
        chooserRow.setAddressModel(confirm->addressModel());
        chooserRow.resize(confirm->width(), SelectedAddressCell::heightFor(confirm->addressModel(), confirm->width()));
        chooserRow.layout()->activate();
        const int inset = chooserRow.lbl_UserName()->y();
        QVERIFY(inset > 0);
        QCOMPARE(namesTop - stripBottom, inset);
        QCOMPARE(confirm->btn_Confirm()->title(), u"完成"_s);
        m_sandbox->clearRequests();
        tap(confirm->btn_Confirm());
        QVERIFY(exchangeAndLeave(clock, 1));
        QCOMPARE(appRequests().first(), u"points/exchange"_s);
    }

    // The confirmation follows the server's default on every appearance;
    // once the server has no default, it offers no "完成" but the chooser.
    void confirmationFollowsTheServer()
    {
        PrizeDetailsViewController *details = openDetails(addressList({address(3, u"王五"_s, 1)}));
        QVERIFY(details);
        QVERIFY(confirmPhysical(details));
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        QVERIFY(confirm);
        QVERIFY(UserMoves::waitForNetworkQuiet());

        // The chooser: another address becomes the default, then back.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 1), address(4, u"赵六"_s, 0)}));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        auto *chooser = qobject_cast<SelectedAddressViewController *>(m_nav->topViewController());
        QVERIFY(chooser);
        QCOMPARE(chooser->title(), u"收货地址"_s);
        QTRY_COMPARE(chooser->addressModels().size(), 2);
        QVERIFY(!chooser->noView()->isVisible());
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 0), address(4, u"赵六"_s, 1)}));
        QTest::mouseClick(chooser->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 3));
        const QJsonObject sent = m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).first().json;
        QCOMPARE(sent.value(u"addressId"_s).toInt(), 4);
        QTRY_COMPARE(confirm->addressModel().name, u"赵六"_s);
        QTRY_COMPARE(confirm->addressCell()->lbl_UserName()->text(), u"赵六"_s);
        QVERIFY(confirm->isAddressCurrent());

        // No default on the server any more: no "完成" on the old address.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, addressList({address(4, u"赵六"_s, 0)}));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        m_nav->popViewControllerAnimated(false);
        QVERIFY(settle(m_nav, 3));
        QTRY_VERIFY(!confirm->isAddressCurrent());
        QCOMPARE(confirm->btn_Confirm()->title(), u"选择收货地址"_s);
        m_sandbox->clearRequests();
        tap(confirm->btn_Confirm());
        QVERIFY(settle(m_nav, 4));
        QVERIFY(qobject_cast<SelectedAddressViewController *>(m_nav->topViewController()));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
    }

    // A read of the confirmation answered late, after the customer chose
    // another default and the newer read came: only the newer one counts,
    // so the confirmation shows the server's default, where the prize goes.
    void lateListAnswerIsDropped()
    {
        constexpr int kLateMs = 3000;
        PrizeDetailsViewController *details =
            openDetails(addressList({address(3, u"王五"_s, 1), address(4, u"李四"_s, 0)}));
        QVERIFY(details);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 1), address(4, u"李四"_s, 0)}).delayed(kLateMs));
        m_sandbox->clearRequests();
        QVERIFY(confirmPhysical(details));
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        QVERIFY(confirm);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));

        // Meanwhile the chooser makes 李四 the default, and the confirmation
        // reads the list again as it comes back.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 1), address(4, u"李四"_s, 0)}));
        QTRY_VERIFY(confirm->tableView()->cellForRow(0, 1));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        auto *chooser = qobject_cast<SelectedAddressViewController *>(m_nav->topViewController());
        QVERIFY(chooser);
        QTRY_COMPARE(chooser->addressModels().size(), 2);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 0), address(4, u"李四"_s, 1)}));
        QTest::mouseClick(chooser->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 3));
        QTRY_VERIFY(confirm->addressCell() && confirm->addressCell()->lbl_UserName()->text() == u"李四"_s);
        // The first read is still on its way, and now comes in.
        QVERIFY(JYWNetworkingHelp::callsUnderWay() > 0);
        QVERIFY(UserMoves::waitForNetworkQuiet(kLateMs + 5000));
        QCOMPARE(confirm->addressModel().name, u"李四"_s);
        QCOMPARE(confirm->addressCell()->lbl_UserName()->text(), u"李四"_s);
        QVERIFY(confirm->isAddressCurrent());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).first().json.value(u"addressId"_s).toInt(), 4);
    }

    // The chooser's list did not come: the failed state with "重新加载",
    // never "没有收货地址哦~~"; "重新加载" brings the addresses.
    void chooserListThatDidNotComeSaysSo()
    {
        AddressChooseCompleteViewController *confirm = openConfirmation();
        QVERIFY(confirm);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, SandboxOverride::httpError(500));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        auto *chooser = qobject_cast<SelectedAddressViewController *>(m_nav->topViewController());
        QVERIFY(chooser);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QTRY_VERIFY(chooser->failedView()->isVisible());
        QVERIFY(!chooser->noView()->isVisible());
        QCOMPARE(chooser->failedView()->actionButton()->title(), u"重新加载"_s);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 1), address(4, u"赵六"_s, 0)}));
        tap(chooser->failedView()->actionButton());
        QTRY_COMPARE(chooser->addressModels().size(), 2);
        QVERIFY(!chooser->failedView()->isVisible());
        QVERIFY(!chooser->noView()->isVisible());
        QCOMPARE(chooser->tableView()->numberOfRows(0), 2);
    }

    // A refused default keeps the chooser open.
    void refusedDefaultKeepsTheChooser()
    {
        PrizeDetailsViewController *details = openDetails(addressList({address(3, u"王五"_s, 1), address(304, u"赵六"_s, 0)}));
        QVERIFY(details);
        QVERIFY(confirmPhysical(details));
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        QVERIFY(confirm);
        QTRY_VERIFY(confirm->tableView()->cellForRow(0, 1));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        auto *chooser = qobject_cast<SelectedAddressViewController *>(m_nav->topViewController());
        QTRY_COMPARE(chooser->addressModels().size(), 2);
        QTest::mouseClick(chooser->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QTRY_VERIFY(overlayShown(u"该地址暂不能设为默认地址"_s));
        QVERIFY(!UiProbe::waitForStack(m_nav, 3, 300));
        QCOMPARE(m_nav->topViewController(), chooser);
    }

    // From the chooser with no address: the empty state, and "添加" opens
    // the prize's form (type 4), which saves, makes the new address the
    // default and runs the exchange; the result leads back past all four
    // screens. A refused default stops before the exchange.
    void addedFromTheChooser_data()
    {
        QTest::addColumn<bool>("defaultRefused");
        QTest::newRow("default set") << false;
        QTest::newRow("default refused") << true;
    }
    void addedFromTheChooser()
    {
        QFETCH(bool, defaultRefused);
        ManualClockScope clock;
        PrizeDetailsViewController *details = openDetails(addressList({address(3, u"王五"_s, 1)}));
        QVERIFY(details);
        QVERIFY(confirmPhysical(details));
        auto *confirm = qobject_cast<AddressChooseCompleteViewController *>(m_nav->topViewController());
        QVERIFY(confirm);
        QTRY_VERIFY(confirm->tableView()->cellForRow(0, 1));
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, addressList({}));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        auto *chooser = qobject_cast<SelectedAddressViewController *>(m_nav->topViewController());
        QVERIFY(chooser);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(chooser->noView()->isVisible());
        QCOMPARE(chooser->noView()->lbl_Title()->text(), u"没有收货地址哦~~"_s);
        chooser->addAddress();
        QVERIFY(settle(m_nav, 5));
        auto *form = qobject_cast<AddPrizeAddressViewController *>(m_nav->topViewController());
        QVERIFY(form);
        QCOMPARE(form->type(), int(AddAddressViewController::TypePrizeFromChooser));
        QTRY_VERIFY(form->addressPickerView());
        QVERIFY(AddressTestKit::fill(form, {}));
        if (defaultRefused)
            m_sandbox->setOverride(u"app"_s, u"user/defaultAddress"_s,
                                   SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"设置失败"_s}}));
        m_sandbox->clearRequests();
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/defaultAddress"_s, 1));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).first().json.value(u"addressId"_s).toInt(), 401);
        if (defaultRefused) {
            QTRY_VERIFY(overlayShown(u"设置失败"_s));
            clock.advance(PointsForDetailView::kAutoConfirmMs);
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QVERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
            QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
            return;
        }
        QVERIFY(exchangeAndLeave(clock, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
        QCOMPARE(appRequests().mid(0, 4), (QStringList{u"user/addAddress"_s, u"merchant/getMerchantInfo"_s,
                                                       u"user/defaultAddress"_s, u"points/exchange"_s}));
    }

    void addAnsweredWithoutUsableId_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<bool>("fromChooser");
        QTest::addColumn<int>("listed");
        const QJsonObject status0{{u"status"_s, 0}};
        const QJsonObject status1{{u"status"_s, 1}};
        const QJsonObject nullId{{u"status"_s, 0}, {u"addressId"_s, QJsonValue::Null}};
        const QJsonObject textId{{u"status"_s, 0}, {u"addressId"_s, u"x"_s}};
        QTest::newRow("status 0, found in the list") << status0 << false << int(Listed);
        QTest::newRow("status 1, found in the list, from the chooser") << status1 << true << int(Listed);
        QTest::newRow("id null, found in the list") << nullId << false << int(Listed);
        QTest::newRow("id \"x\", found in the list, from the chooser") << textId << true << int(Listed);
        QTest::newRow("status 0, not in the list") << status0 << false << int(NotListed);
        QTest::newRow("id \"x\", not in the list, from the chooser") << textId << true << int(NotListed);
        QTest::newRow("status 1, the list did not come") << status1 << false << int(ListFailed);
        // Ids no JSON number names exactly, or no address at all: the list
        // is asked as for none, and nothing ships to them.
        const std::pair<const char *, QJsonValue> unusable[] = {
            {"0", 0},       {"-5", -5}, {"2^63", 9223372036854775808.0}, {"2^53 + 2", 9007199254740994.0},
            {"1e300", 1e300}, {"1.5", 1.5}, {"\"12\"", u"12"_s},
        };
        for (const auto &[name, id] : unusable) {
            const QJsonObject withId{{u"status"_s, 0}, {u"addressId"_s, id}};
            QTest::addRow("id %s, found in the list", name) << withId << false << int(Listed);
            QTest::addRow("id %s, not in the list, from the chooser", name) << withId << true << int(NotListed);
        }
    }
    // The prize's address saved, but the answer names no id the app can
    // send back: no id is made up. The list read again names the new
    // address, which becomes the default and the exchange follows; when the
    // list does not name it, the customer is told and nothing is exchanged.
    void addAnsweredWithoutUsableId()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(bool, fromChooser);
        QFETCH(int, listed);
        ManualClockScope clock;
        AddPrizeAddressViewController *form = openFilledForm(fromChooser);
        QVERIFY(form);
        // The address as the server saved it, under the id only it knows.
        QJsonObject saved{{u"addressId"_s, 402}, {u"default"_s, 0}, {u"version"_s, 1}};
        form->addressModel().insertAddressFields(saved);
        QJsonArray before;
        if (fromChooser)
            before.append(address(3, u"王五"_s, 1));
        QJsonArray after = before;
        after.append(saved);
        m_sandbox->setOverride(u"app"_s, u"user/addAddress"_s, SandboxOverride::json(answer));
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               listed == Listed      ? addressList(after)
                               : listed == NotListed ? addressList(before)
                                                     : SandboxOverride::httpError(500));
        m_sandbox->clearRequests();
        tap(form->btn_Confirm());
        if (listed == Listed) {
            QVERIFY(exchangeAndLeave(clock, 1));
            QCOMPARE(m_nav->topViewController(), m_opener);
            QCOMPARE(appRequests().mid(0, 5),
                     (QStringList{u"user/addAddress"_s, u"merchant/getMerchantInfo"_s, u"user/addressList"_s,
                                  u"user/defaultAddress"_s, u"points/exchange"_s}));
            const QList<SandboxRequest> defaults = m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s);
            QCOMPARE(defaults.size(), 1);
            QCOMPARE(defaults.first().json.value(u"addressId"_s), QJsonValue(402));
            return;
        }
        QTRY_VERIFY(overlayShown(AddPrizeAddressViewController::addressUnconfirmedText()));
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).isEmpty());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
        QCOMPARE(m_nav->topViewController(), form);
    }

    void addAnsweredWithUsableId_data()
    {
        QTest::addColumn<QJsonValue>("id");
        QTest::newRow("12") << QJsonValue(12);
        QTest::newRow("2^53") << QJsonValue(9007199254740992.0);
    }
    // An id the add's answer names as a positive whole number a JSON number
    // carries exactly becomes the default as it came, without a list read.
    void addAnsweredWithUsableId()
    {
        QFETCH(QJsonValue, id);
        ManualClockScope clock;
        AddPrizeAddressViewController *form = openFilledForm(false);
        QVERIFY(form);
        m_sandbox->setOverride(u"app"_s, u"user/addAddress"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"addressId"_s, id}}));
        m_sandbox->clearRequests();
        tap(form->btn_Confirm());
        QVERIFY(exchangeAndLeave(clock, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
        QCOMPARE(appRequests().mid(0, 4), (QStringList{u"user/addAddress"_s, u"merchant/getMerchantInfo"_s,
                                                       u"user/defaultAddress"_s, u"points/exchange"_s}));
        const QList<SandboxRequest> defaults = m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s);
        QCOMPARE(defaults.size(), 1);
        QCOMPARE(defaults.first().json.value(u"addressId"_s), id);
    }

    void onePrizeOneExchange_data()
    {
        QTest::addColumn<int>("road");
        QTest::newRow("the default address confirmed") << 0;
        QTest::newRow("a first address") << 1;
        QTest::newRow("an address added from the chooser") << 2;
    }
    // A physical prize exchanged on each road, its result closed by a tap
    // beside it: the screen stays, and "完成" then leads back past the
    // details instead of exchanging (or setting the default) once more.
    void onePrizeOneExchange()
    {
        QFETCH(int, road);
        ManualClockScope clock;
        QWidget *screen = nullptr;
        BaseButton *done = nullptr;
        if (road == 0) {
            AddressChooseCompleteViewController *confirm = openConfirmation();
            QVERIFY(confirm);
            screen = confirm;
            done = confirm->btn_Confirm();
        } else {
            AddPrizeAddressViewController *form = openFilledForm(road == 2);
            QVERIFY(form);
            screen = form;
            done = form->btn_Confirm();
        }
        m_sandbox->clearRequests();
        tap(done);
        PointsForDetailView *view = popup();
        QVERIFY(view);
        // A second tap while the exchange is on its way changes nothing.
        tap(done);
        QCOMPARE(m_nav->topViewController(), screen);
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::Succeeded);
        QTRY_COMPARE(view->contentLeft(), -view->width());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(tapBeside(view));
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        runOutScreenDelays(clock);
        QCOMPARE(m_nav->topViewController(), screen);

        QTRY_VERIFY(done->isEnabled());
        tap(done);
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
        runOutScreenDelays(clock);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).size(), road == 0 ? 0 : 1);
    }

    // An exchange that never left the device (nothing listens where it was
    // sent) exchanged nothing: it says so, and "完成" may run it again.
    void exchangeThatNeverLeftMayRunAgain()
    {
        ManualClockScope clock;
        AddressChooseCompleteViewController *confirm = openConfirmation();
        QVERIFY(confirm);
        m_sandbox->clearRequests();
        const QString closed = u"http://127.0.0.1:1/"_s;
        URLHelp::setBaseURLsForTesting(closed, closed, closed);
        auto restore = qScopeGuard([this] {
            URLHelp::setBaseURLsForTesting(m_sandbox->rootUrl(), m_sandbox->publicUrl(), m_sandbox->opiUrl());
        });
        tap(confirm->btn_Confirm());
        PointsForDetailView *view = popup();
        QVERIFY(view);
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QTRY_COMPARE(view->outcome(), PointsForDetailView::Outcome::NotSent);
        QTRY_COMPARE(view->contentLeft(), -view->width());
        QCOMPARE(view->lbl_failRemind()->text(), u"网络异常~"_s);
        QVERIFY(view->lbl_FailContent()->text() != u"奖品被人半路劫走了，下次再来吧！"_s);
        QVERIFY(!view->successView()->isVisible());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        restore.dismiss();
        URLHelp::setBaseURLsForTesting(m_sandbox->rootUrl(), m_sandbox->publicUrl(), m_sandbox->opiUrl());
        QVERIFY(tapBeside(view));
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QVERIFY(!confirm->hasExchanged());
        tap(confirm->btn_Confirm());
        PointsForDetailView *again = popup();
        QVERIFY(again);
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        QTRY_COMPARE(again->outcome(), PointsForDetailView::Outcome::Succeeded);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
    }

    void lostDefaultOnThePrizeForm_data() { LostAnswer::addRows(); }
    // The new address made the default on the prize's form, that answer
    // lost: no exchange follows, the list is read again, and "完成" then
    // settles the default and runs the exchange, once.
    void lostDefaultOnThePrizeForm()
    {
        QFETCH(bool, stall);
        ManualClockScope clock;
        LostAnswer::ShortTimeouts timeouts;
        AddPrizeAddressViewController *form = openFilledForm(false);
        QVERIFY(form);
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"user/defaultAddress"_s, LostAnswer::lost(stall));
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/defaultAddress"_s, 1));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QTRY_VERIFY(LostAnswer::networkTextShown());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QVERIFY(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).isEmpty());
        QCOMPARE(m_nav->topViewController(), form);

        m_sandbox->clearOverride(u"app"_s, u"user/defaultAddress"_s);
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        tap(form->btn_Confirm());
        QVERIFY(exchangeAndLeave(clock, 1));
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/addAddress"_s).size(), 1);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).size(), 2);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
    }

    void lostDefaultInTheChooserReloads_data() { LostAnswer::addRows(); }
    // A default chosen whose answer was lost: the chooser stays (no pop as
    // after a success) and reads the addresses again.
    void lostDefaultInTheChooserReloads()
    {
        QFETCH(bool, stall);
        LostAnswer::ShortTimeouts timeouts;
        AddressChooseCompleteViewController *confirm = openConfirmation();
        QVERIFY(confirm);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 1), address(4, u"赵六"_s, 0)}));
        QTest::mouseClick(confirm->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QVERIFY(settle(m_nav, 4));
        auto *chooser = qobject_cast<SelectedAddressViewController *>(m_nav->topViewController());
        QVERIFY(chooser);
        QTRY_COMPARE(chooser->addressModels().size(), 2);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"user/defaultAddress"_s, LostAnswer::lost(stall));
        // The server never got to it: the default is still the old one.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               addressList({address(3, u"王五"_s, 1), address(4, u"赵六"_s, 0)}));
        QTest::mouseClick(chooser->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QTest::mouseClick(chooser->tableView()->cellForRow(0, 1), Qt::LeftButton);
        QTRY_VERIFY(LostAnswer::networkTextShown());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!UiProbe::waitForStack(m_nav, 3, 300));
        QCOMPARE(m_nav->topViewController(), chooser);
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"user/defaultAddress"_s).size(), 1);
        QVERIFY(chooser->addressModels().at(0).isDefaultAddress());
        QVERIFY(!chooser->addressModels().at(1).isDefaultAddress());
    }

    // Without prize details on the stack, the way back counts screens and
    // stops at the root.
    void wayBackStaysOnTheStack()
    {
        signInWithPoints(1280);
        m_nav = stackWithOpener(&m_opener);
        auto *confirm = new AddressChooseCompleteViewController;
        QVERIFY(CommonHelp::pushScreen(m_opener, confirm, false));
        QVERIFY(settle(m_nav, 2));
        PrizeDetailsViewController::returnBelowPrizeDetails(confirm, 5);
        QVERIFY(settle(m_nav, 1));
        QCOMPARE(m_nav->topViewController(), m_opener);
    }
};

APP_TEST_MAIN(TestPrizeAddress)
#include "tst_prizeaddress.moc"

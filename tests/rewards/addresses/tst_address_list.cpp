/*
 * Drives the address list screen against a sandbox server that answers each endpoint as told and
 * records every request, so each test sets answers, acts on the screen, then checks both the rows
 * shown and the calls made in order. Each test starts signed in, with no overrides and no recorded
 * requests, on a fresh opener stack. openList pushes the list over that stack and waits for its
 * first user/addressList read to be answered. The names and markers helpers read back what the
 * rows show, while address and answerList build the entries the sandbox returns. cleanup dismisses
 * leftover alerts and waits for the network before the next test.
 */
#include "rewards/addresses/AddressTestKit.h"
#include "support/LostAnswer.h"

#include "app/MoreServices.h"
#include "controls/NoInfoView.h"
#include "merchant/MerchantScreens.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/addresses/EditAddressCell.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/AlertController.h"
#include "ui/BaseButton.h"
#include "ui/LoadingOverlay.h"
#include "ui/NavigationStack.h"
#include "ui/NoHighlitedButton.h"
#include "ui/TableView.h"

#include <QJsonArray>
#include <QLabel>
#include <QTest>

using namespace AddressTestKit;
using namespace Qt::StringLiterals;

// Declared before the test's table columns name it.
Q_DECLARE_METATYPE(SandboxOverride)

// The address list against the sandbox: the default first, the cap, and the
// roads of set-default, delete and edit with their requests in order.
class TestAddressList : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // The opener stack taken in init. The list is pushed on it, so two controllers means the list
    // is on top and three means a form was opened over it.
    NavigationController *m_stack = nullptr;

    // Only requests to the app host on this path, in the order sent, so constFirst() is the
    // earliest such call since the last clearRequests.
    QList<SandboxRequest> sent(const QString &path) { return m_sandbox->requestsTo(u"app"_s, path); }

    // Every recorded endpoint, whatever the host, in order, so a test can compare the whole call
    // sequence since its last clearRequests.
    QStringList endpoints()
    {
        QStringList out;
        for (const SandboxRequest &request : m_sandbox->requests())
            out << request.endpoint;
        return out;
    }

    // One list entry with fixed phone and region parts and a detail carrying the id, so id 1 gives
    // 科技园1栋. With isDefault left Undefined the "default" key is omitted entirely; callers pass 1
    // to mark the default.
    static QJsonObject address(int id, const QString &name, const QJsonValue &isDefault = QJsonValue::Undefined)
    {
        QJsonObject a{{u"addressId"_s, id},          {u"name"_s, name},
                      {u"phone"_s, u"13812345678"_s}, {u"addressProvince"_s, u"广东省"_s},
                      {u"addressCity"_s, u"深圳市"_s}, {u"addressArea"_s, u"南山区"_s},
                      {u"addressStreet"_s, u"粤海街道"_s}, {u"addressDetail"_s, u"科技园%1栋"_s.arg(id)},
                      {u"zipCode"_s, u"518057"_s}};
        if (!isDefault.isUndefined())
            a.insert(u"default"_s, isDefault);
        return a;
    }

    // Every later list read, until overrides are cleared, returns status 0 and this array. Set
    // after opening, it changes only what the next read returns.
    void answerList(const QJsonArray &list)
    {
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"addressList"_s, list}}));
    }

    // The list pushed over the opener, its first answer shown.
    DeliveryAddressViewController *openList()
    {
        // Built by class name and not yet pushed. A failed cast returns nullptr, so the caller's
        // QVERIFY fails instead of dereferencing null.
        auto *list = qobject_cast<DeliveryAddressViewController *>(
            CommonHelp::viewControllerWithClassName(RewardsScreens::kDeliveryAddressViewController));
        if (!list)
            return nullptr;
        m_stack->pushViewController(list, false);
        // Waits for the list on top of the opener, for the first list request, then for the
        // network to go quiet, so the first answer's rows are in place when the caller reads them.
        // Any wait that fails yields nullptr.
        if (!settle(m_stack, 2) || !waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1)
            || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return list;
    }

    // Names in table order, row by row from section 0, so tests see the order on screen rather
    // than the answer's order.
    static QStringList names(DeliveryAddressViewController *list)
    {
        QStringList out;
        for (int row = 0; row < list->tableView()->numberOfRows(0); ++row)
            out << list->addressCell(row)->lbl_UserName()->text();
        return out;
    }

    // The selected state of each row's marker button, the same button the set-default tests tap.
    static QList<bool> markers(DeliveryAddressViewController *list)
    {
        QList<bool> out;
        for (int row = 0; row < list->tableView()->numberOfRows(0); ++row)
            out << list->addressCell(row)->btn_Selected()->isSelected();
        return out;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
        registerMerchantScreens();
    }

    // Signing in comes before clearRequests, so any requests made by signing in are not counted.
    // Overrides are cleared so one test's answers never reach the next.
    void init()
    {
        signIn();
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        m_stack = openerStack();
    }

    void cleanup()
    {
        // Loops because more than one alert may be showing; each is dismissed until none is
        // visible.
        while (AlertController *alert = AlertController::visibleAlert())
            alert->dismiss();
        // A request still running at the end fails the test that left it.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
    }

    void reachedFromMoreServices()
    {
        // The entry's index in MoreServices::entries is used as its row in section 0 of the
        // services table, so the test follows the entry wherever it sits.
        const QList<MoreServiceEntry> entries = MoreServices::entries();
        const auto entry = std::find_if(entries.cbegin(), entries.cend(),
                                        [](const MoreServiceEntry &e) { return e.title == u"收货地址"_s; });
        QVERIFY(entry != entries.cend());
        m_stack->pushViewController(CommonHelp::viewControllerWithStoryboardName(u"Me"_s, u"moreServicesVC"_s), false);
        QVERIFY(settle(m_stack, 2));
        TableView *rows = m_stack->topViewController()->findChild<TableView *>();
        QVERIFY(rows);
        rows->selectRow(0, int(entry - entries.cbegin()));
        QVERIFY(settle(m_stack, 3));
        auto *list = qobject_cast<DeliveryAddressViewController *>(m_stack->topViewController());
        QVERIFY(list);
        QCOMPARE(list->title(), u"收货地址"_s);
        QCOMPARE(qobject_cast<NoHighlitedButton *>(list->addItem())->text(), u"添加"_s);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        // The first list read carries exactly merchantId and token.
        QCOMPARE(keysOf(sent(u"user/addressList"_s).constFirst().json), (QStringList{u"merchantId"_s, u"token"_s}));
    }

    void theDefaultComesFirst()
    {
        // The sandbox's four: the default third, the fourth's "default" a text "1".
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        QTRY_COMPARE(names(list), (QStringList{u"王五"_s, u"李四"_s, u"张三"_s, u"赵六"_s}));
        // Only the top row is marked. The fourth entry, whose "default" is the text "1", stays
        // last and unmarked, so a text value does not make an address the default.
        QCOMPARE(markers(list), (QList<bool>{true, false, false, false}));
        QVERIFY(!list->noView()->isVisible());
        EditAddressCell *first = list->addressCell(0);
        QCOMPARE(first->lbl_Telephone()->text(), u"15034567890"_s);
        // The default row's address is rich text: the coloured tag, then province, city, area,
        // street and detail joined without separators.
        QCOMPARE(first->lbl_Address()->textFormat(), Qt::RichText);
        QCOMPARE(first->lbl_Address()->text(),
                 u"<span style=\"color:#ff8500\">[默认]</span>上海市上海市浦东新区陆家嘴街道世纪大道100号环球金融中心36楼"_s);
        // Without the tag the address is plain text, parts run together.
        QCOMPARE(list->addressCell(3)->lbl_Address()->textFormat(), Qt::PlainText);
        // The fourth row has no tag and is plain text with the same joined parts.
        QCOMPARE(list->addressCell(3)->lbl_Address()->text(), u"湖北省仙桃市沙嘴街道仙桃大道西段28号3单元502"_s);
        // The wrapped address gives the row its height.
        QVERIFY(first->height() > first->lbl_Address()->fontMetrics().height() * 2);
    }

    void addressTexts_data()
    {
        QTest::addColumn<QJsonObject>("entry");
        QTest::addColumn<QString>("shown");
        // An empty street is simply left out of the joined text.
        QJsonObject noStreet = address(1, u"甲"_s, 1);
        noStreet.insert(u"addressStreet"_s, u""_s);
        QTest::newRow("default without street")
            << noStreet << u"<span style=\"color:#ff8500\">[默认]</span>广东省深圳市南山区科技园1栋"_s;
        // Server text holding markup is escaped inside the rich address, so <img src=x> shows as
        // literal characters, while the name label stays plain text and shows <b>乙</b> as typed.
        QJsonObject markup = address(2, u"<b>乙</b>"_s, 1);
        markup.insert(u"addressDetail"_s, u"<img src=x>"_s);
        QTest::newRow("server markup stays text")
            << markup << u"<span style=\"color:#ff8500\">[默认]</span>广东省深圳市南山区粤海街道&lt;img src=x&gt;"_s;
    }

    void addressTexts()
    {
        QFETCH(QJsonObject, entry);
        QFETCH(QString, shown);
        // Set before openList, so the very first read returns only this entry.
        answerList({entry});
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(list->addressCell(0)->lbl_Address()->text(), shown);
        QCOMPARE(list->addressCell(0)->lbl_UserName()->textFormat(), Qt::PlainText);
        QCOMPARE(list->addressCell(0)->lbl_UserName()->text(), entry.value(u"name"_s).toString());
    }

    void emptyState_data()
    {
        QTest::addColumn<int>("merchant");
        QTest::addColumn<QJsonObject>("answer");
        // An empty answer sets no override, so this row relies on the sandbox's own answer for
        // kMerchantWithout, which carries no list.
        QTest::newRow("no list in the answer") << kMerchantWithout << QJsonObject();
        QTest::newRow("an empty list") << kMerchant
                                       << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"addressList"_s, QJsonArray()}};
    }

    void emptyState()
    {
        QFETCH(int, merchant);
        QFETCH(QJsonObject, answer);
        // Signs in again as the row's merchant and takes a fresh opener stack, replacing the one
        // from init.
        signIn(merchant);
        m_stack = openerStack();
        if (!answer.isEmpty())
            m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, SandboxOverride::json(answer));
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(list->tableView()->numberOfRows(0), 0);
        QTRY_VERIFY(list->noView()->isVisible());
        QCOMPARE(list->noView()->lbl_Title()->text(), u"没有收货地址哦~~"_s);
        QCOMPARE(list->noView()->iconName(), u"noAddress"_s);
    }

    void aFailedListKeepsItsRows()
    {
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(names(list).size(), 4);
        // Once rows have been shown, a failed reread keeps them and shows neither the empty view
        // nor the failed view.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, SandboxOverride::httpError(500));
        // Rereads the list directly, without any user gesture.
        list->setupData();
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 2));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(names(list).size(), 4);
        QVERIFY(!list->noView()->isVisible());
        QVERIFY(!list->failedView()->isVisible());
    }

    void aListThatDidNotComeSaysSo_data()
    {
        // Every row counts as a list that never came: transport failures, a non-JSON body, a
        // nonzero status with a des, status 700001, and status 0 whose addressList is a string
        // rather than an array.
        QTest::addColumn<SandboxOverride>("failure");
        QTest::newRow("HTTP 500") << SandboxOverride::httpError(500);
        QTest::newRow("connection dropped") << SandboxOverride::drop();
        QTest::newRow("not JSON") << SandboxOverride::text("<html>busy</html>", "text/html");
        QTest::newRow("a refusal with a des") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"查询失败"_s}});
        QTest::newRow("700001 with a des") << SandboxOverride::json({{u"status"_s, 700001}, {u"des"_s, u"查询失败"_s}});
        QTest::newRow("a garbled list")
            << SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, u"四个地址"_s}});
    }
    // The first list did not come: the failed state with "重新加载", never
    // "没有收货地址哦~~"; "添加" opens no form it cannot count the addresses
    // for but reads the list again, and "重新加载" brings the rows.
    void aListThatDidNotComeSaysSo()
    {
        QFETCH(SandboxOverride, failure);
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, failure);
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(list->tableView()->numberOfRows(0), 0);
        QTRY_VERIFY(list->failedView()->isVisible());
        QVERIFY(!list->noView()->isVisible());
        QCOMPARE(list->failedView()->lbl_Title()->text(), u"加载失败了~~"_s);
        QCOMPARE(list->failedView()->actionButton()->title(), u"重新加载"_s);

        // With no list known, 添加 only sends another read (the second) and pushes nothing, so the
        // stack stays at two.
        tap(qobject_cast<NoHighlitedButton *>(list->addItem()));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 2));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(m_stack->viewControllers().size(), 2);
        QTRY_VERIFY(list->failedView()->isVisible());

        // With overrides cleared the sandbox's own four addresses come back on the third read.
        m_sandbox->clearOverrides();
        tap(list->failedView()->actionButton());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 3));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(names(list).size(), 4);
        QVERIFY(!list->failedView()->isVisible());
        QVERIFY(!list->noView()->isVisible());
        // After a successful read, 添加 opens the add form, making the stack three deep.
        tap(qobject_cast<NoHighlitedButton *>(list->addItem()));
        QVERIFY(settle(m_stack, 3));
        QVERIFY(qobject_cast<AddAddressViewController *>(m_stack->topViewController()));
    }

    void tenAddressesAreTheLimit_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("opens");
        QTest::newRow("nine") << 9 << true;
        QTest::newRow("ten") << 10 << false;
    }

    void tenAddressesAreTheLimit()
    {
        QFETCH(int, count);
        QFETCH(bool, opens);
        QJsonArray many;
        // Ids from 500 upward and no "default" key, so no row is marked.
        for (int i = 0; i < count; ++i)
            many.append(address(500 + i, u"收件人%1"_s.arg(i)));
        answerList(many);
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        QCOMPARE(list->tableView()->numberOfRows(0), count);
        tap(qobject_cast<NoHighlitedButton *>(list->addItem()));
        // The boundary lies between nine and ten: ten rows show the limit overlay and push
        // nothing, nine open the add form.
        if (!opens) {
            QTRY_VERIFY(overlayShown(u"地址已到上限,\n请删除地址再重新添加！"_s));
            QVERIFY(UserMoves::waitForNetworkQuiet());
            QCOMPARE(m_stack->viewControllers().size(), 2);
            return;
        }
        QVERIFY(settle(m_stack, 3));
        auto *form = qobject_cast<AddAddressViewController *>(m_stack->topViewController());
        QVERIFY(form);
        QCOMPARE(form->type(), int(AddAddressViewController::TypeAdd));
        QCOMPARE(form->title(), u"添加收货地址"_s);
        // A null name shows the add form starts from an empty model, not from a copy of any row.
        QVERIFY(form->addressModel().name.isNull());
    }

    void makingADefaultMovesItFirstAtOnce_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("after");
        const QStringList moved{u"李四"_s, u"王五"_s, u"张三"_s, u"赵六"_s};
        // Accepted keeps the moved order; the refused row expects the earlier order back.
        QTest::newRow("accepted") << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}} << u"操作成功"_s << moved;
        // Refused: the former default and order come back.
        QTest::newRow("refused") << QJsonObject{{u"status"_s, 1}, {u"des"_s, u"暂不能设为默认"_s}}
                                 << u"暂不能设为默认"_s
                                 << QStringList{u"王五"_s, u"李四"_s, u"张三"_s, u"赵六"_s};
    }

    void makingADefaultMovesItFirstAtOnce()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QString, shown);
        QFETCH(QStringList, after);
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        // The 300 ms delay keeps the write open, so the checks right after the tap see the order
        // before any answer.
        m_sandbox->setOverride(u"app"_s, u"user/defaultAddress"_s, SandboxOverride::json(answer).delayed(300));
        tap(list->addressCell(1)->btn_Selected());
        // Before the answer: the second address leads, marked, the rest unmarked.
        QCOMPARE(names(list), (QStringList{u"李四"_s, u"王五"_s, u"张三"_s, u"赵六"_s}));
        QCOMPARE(markers(list), (QList<bool>{true, false, false, false}));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/defaultAddress"_s, 1));
        const QJsonObject body = sent(u"user/defaultAddress"_s).constFirst().json;
        QCOMPARE(keysOf(body), (QStringList{u"addressId"_s, u"merchantId"_s, u"token"_s}));
        // 302 is the id of the second row, 李四.
        QCOMPARE(body.value(u"addressId"_s).toInteger(), qint64(302));
        QTRY_VERIFY(overlayShown(shown));
        QCOMPARE(names(list), after);
        QCOMPARE(markers(list), (QList<bool>{true, false, false, false}));
        // The models follow the rows: the first model is the default one.
        QCOMPARE(list->addressModels().constFirst().isDefaultAddress(), true);
    }

    void lostWriteReadsTheListAgain_data()
    {
        QTest::addColumn<bool>("deletes");
        QTest::addColumn<bool>("stall");
        QTest::newRow("new default, connection dropped") << false << false;
        QTest::newRow("new default, stalled past the time-out") << false << true;
        QTest::newRow("delete, connection dropped") << true << false;
        QTest::newRow("delete, stalled past the time-out") << true << true;
    }
    // A default or a delete whose answer was lost: sent once, the lasting
    // notice (never the network text), no success and no refusal; the list
    // is read again and shows what the server holds, before another write
    // can go, and the notice says it was read.
    void lostWriteReadsTheListAgain()
    {
        QFETCH(bool, deletes);
        QFETCH(bool, stall);
        // Kept alive for the whole test as a scope object.
        LostAnswer::ShortTimeouts timeouts;
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        // Cleared after opening, so the single list read counted below is the one that follows the
        // lost write.
        m_sandbox->clearRequests();
        const QString path = deletes ? u"user/deleteAddress"_s : u"user/defaultAddress"_s;
        m_sandbox->setOverride(u"app"_s, path, LostAnswer::lost(stall));
        // What the server holds after the lost write: the delete went
        // through; the new default did too.
        answerList(deletes ? QJsonArray{address(303, u"王五"_s, 1), address(302, u"李四"_s), address(304, u"赵六"_s)}
                           : QJsonArray{address(301, u"张三"_s), address(302, u"李四"_s, 1), address(303, u"王五"_s)});
        if (deletes) {
            tap(list->addressCell(2)->btn_Delete());
            QVERIFY(UiProbe::waitForAlert());
            QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        } else {
            tap(list->addressCell(1)->btn_Selected());
        }
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QTRY_VERIFY(LostAnswer::outcomeNotice().contains(u"收货地址已重新读取"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!LostAnswer::networkTextShown());
        QCOMPARE(sent(path).size(), 1);
        QVERIFY(!overlayShown(u"操作成功"_s));
        // The set-default case shows how order is derived: the answer 301 张三, 302 李四 (default),
        // 303 王五 is shown as 李四, 张三, 王五, the default first and the rest in answer order.
        QCOMPARE(names(list), deletes ? (QStringList{u"王五"_s, u"李四"_s, u"赵六"_s})
                                      : (QStringList{u"李四"_s, u"张三"_s, u"王五"_s}));
        QCOMPARE(markers(list).constFirst(), true);
        // Exactly one marker is set, and it is on the top row.
        QCOMPARE(markers(list).count(true), 1);
    }

    // A second tap on the marker (the address now on top) while the first
    // is under way makes it the default once.
    void aDoubleTapMakesOneDefault()
    {
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        // The 200 ms delay keeps the first write open while the second tap lands on row 0, which
        // by then already holds 李四.
        m_sandbox->setOverride(u"app"_s, u"user/defaultAddress"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(200));
        tap(list->addressCell(1)->btn_Selected());
        tap(list->addressCell(0)->btn_Selected());
        QTRY_VERIFY(overlayShown(u"操作成功"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Both taps together produce a single defaultAddress request.
        QCOMPARE(sent(u"user/defaultAddress"_s).size(), 1);
        QCOMPARE(names(list), (QStringList{u"李四"_s, u"王五"_s, u"张三"_s, u"赵六"_s}));
    }

    void deleteAsksThenReloads()
    {
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        tap(list->addressCell(2)->btn_Delete());
        QVERIFY(UiProbe::waitForAlert());
        QCOMPARE(UiProbe::alertTitle(), u"提醒"_s);
        QCOMPARE(UiProbe::alertMessage(), u"确定删除该地址吗？"_s);
        QCOMPARE(UiProbe::alertActionTitles(), (QStringList{u"取消"_s, u"确定"_s}));
        // Cancelling the confirmation sends no delete.
        QVERIFY(UiProbe::clickAlertAction(u"取消"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"user/deleteAddress"_s).isEmpty());

        // The row stays until the delete is answered; the list read again
        // then lacks it.
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"user/deleteAddress"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}}).delayed(200));
        tap(list->addressCell(2)->btn_Delete());
        QVERIFY(UiProbe::waitForAlert());
        // Set while the alert is open, before confirming, so the read after the delete returns the
        // list without 301.
        answerList({address(303, u"王五"_s, 1), address(302, u"李四"_s), address(304, u"赵六"_s)});
        QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/deleteAddress"_s, 1));
        // The delete has been sent but its answer is delayed, so all four rows are still shown.
        QCOMPARE(names(list).size(), 4);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // After an accepted delete the merchant record is read before the list.
        QCOMPARE(endpoints(),
                 (QStringList{u"user/deleteAddress"_s, u"merchant/getMerchantInfo"_s, u"user/addressList"_s}));
        QCOMPARE(sent(u"user/deleteAddress"_s).constFirst().json.value(u"addressId"_s).toInteger(), qint64(301));
        // The merchant record is requested with version -1.
        QCOMPARE(sent(u"merchant/getMerchantInfo"_s).constFirst().json.value(u"version"_s).toInteger(), qint64(-1));
        QCOMPARE(names(list), (QStringList{u"王五"_s, u"李四"_s, u"赵六"_s}));
    }

    // A delete the server answered, the list then not read again: the
    // delete stands, its row is gone (never back from the rows shown
    // before), and the failed read is told as any.
    void aDeleteStandsWhenTheListFails()
    {
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        m_sandbox->clearRequests();
        tap(list->addressCell(2)->btn_Delete());
        QVERIFY(UiProbe::waitForAlert());
        // The delete itself gets the sandbox's own answer; only the following list read fails.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s, SandboxOverride::httpError(500));
        QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // The deleted row is already gone even though the reread failed.
        QCOMPARE(names(list), (QStringList{u"王五"_s, u"李四"_s, u"赵六"_s}));
        QVERIFY(LostAnswer::outcomeNotice().isEmpty());
        QTRY_VERIFY(LostAnswer::networkTextShown());
    }

    void deleteRoads_data()
    {
        QTest::addColumn<SandboxOverride>("merchantInfo");
        QTest::addColumn<SandboxOverride>("deleteAnswer");
        QTest::addColumn<QStringList>("order");
        const SandboxOverride ok = SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}});
        const SandboxOverride refused = SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"不能删除"_s}});
        // A merchant record that does not come still lets the list reload.
        QTest::newRow("record fails") << SandboxOverride::httpError(500) << ok
                                      << QStringList{u"user/deleteAddress"_s, u"merchant/getMerchantInfo"_s,
                                                     u"user/addressList"_s};
        QTest::newRow("record refused") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"忙"_s}}) << ok
                                        << QStringList{u"user/deleteAddress"_s, u"merchant/getMerchantInfo"_s,
                                                       u"user/addressList"_s};
        // A refused delete asks nothing more.
        QTest::newRow("delete refused") << ok << refused << QStringList{u"user/deleteAddress"_s};
    }

    void deleteRoads()
    {
        QFETCH(SandboxOverride, merchantInfo);
        QFETCH(SandboxOverride, deleteAnswer);
        QFETCH(QStringList, order);
        // A single address, so a successful delete plus reread ends on an empty table.
        answerList({address(309, u"唯一"_s, 1)});
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        m_sandbox->clearRequests();
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s, merchantInfo);
        m_sandbox->setOverride(u"app"_s, u"user/deleteAddress"_s, deleteAnswer);
        tap(list->addressCell(0)->btn_Delete());
        QVERIFY(UiProbe::waitForAlert());
        // Set before confirming, so the reread after the delete returns no addresses.
        answerList({});
        QVERIFY(UiProbe::clickAlertAction(u"确定"_s));
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, order.constLast(), 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(endpoints(), order);
        // Deleting the only address ends on the empty state.
        const bool reloaded = order.constLast() == u"user/addressList"_s;
        QCOMPARE(list->noView()->isVisible(), reloaded);
        QCOMPARE(list->tableView()->numberOfRows(0), reloaded ? 0 : 1);
    }

    void editWorksOnACopyAndTheListReloads()
    {
        // After the save, runOutScreenDelays advances this clock, and only then does the stack
        // settle back to two.
        ManualClockScope clock;
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        tap(list->addressCell(1)->btn_Edit());
        QVERIFY(settle(m_stack, 3));
        auto *form = qobject_cast<AddAddressViewController *>(m_stack->topViewController());
        QVERIFY(form);
        QCOMPARE(form->type(), int(AddAddressViewController::TypeEdit));
        QCOMPARE(form->title(), u"修改收货地址"_s);
        QCOMPARE(form->addressModel().addressId.toInteger(), qint64(302));
        // The picker is created after the form appears, hence the retrying check.
        QTRY_VERIFY(form->addressPickerView());
        BaseTextField *name = field(form, AddAddressViewController::RowName);
        QCOMPARE(name->text(), u"李四"_s);
        // A tap at the end of the name, then a character more.
        QTest::mouseClick(name, Qt::LeftButton, {}, QPoint(name->width() - 2, name->height() / 2));
        type(name, u"改"_s);
        // Nothing saved: the list's row is unchanged.
        QCOMPARE(list->addressModels().at(1).name, u"李四"_s);
        QCOMPARE(list->addressCell(1)->lbl_UserName()->text(), u"李四"_s);

        tap(form->btn_Confirm());
        // The merchant record is read only after the edit request, so once it arrives the edit
        // body can be checked.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QCOMPARE(sent(u"user/editAddress"_s).constFirst().json.value(u"name"_s).toString(), u"李四改"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_stack, 2));
        // Back on the list: it asks the server again.
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 2));
    }
};

// The test class is declared in this .cpp, so its moc output is included at the end of the file.
APP_TEST_MAIN(TestAddressList)
#include "tst_address_list.moc"

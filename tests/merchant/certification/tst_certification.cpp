/*
 * Checks the certification tab and its forms against the sandbox: row texts, colours and icons for
 * each state, where a tap on each row leads, the progress header, reloading after a pop, and a
 * card bound from the me tab. It also checks the forms' enabling, length caps, validation and
 * request bodies, the read-only pages, and the location access rule before the map opens. showTab
 * serves a forged authorisation answer and waits until the tab shows its three rows; openForm
 * pushes a form over a plain root so it can pop after sending. init resets the device, signs in,
 * clears the sandbox's overrides and request log, and zeroes the settings counter, so each slot
 * starts alike.
 */
#include "merchant/certification/CertificationTestKit.h"
#include "controls/MenuRowCell.h"
#include "merchant/MerchantScreens.h"
#include "merchant/certification/IDCardUpdateViewController.h"
#include "merchant/certification/IDCardViewController.h"
#include "merchant/certification/MapViewController.h"
#include "merchant/certification/ProductHeaderView.h"
#include "merchant/certification/ProductViewController.h"
#include "merchant/certification/StoreInformationViewController.h"
#include "merchant/certification/StoreUpdateViewController.h"
#include "money/BoundCardViewController.h"
#include "money/MoneyScreens.h"
#include "platform/LocationAccess.h"
#include "platform/SystemSettings.h"
#include "support/LostAnswer.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "support/UserMoves.h"
#include "security/GestureTestHelp.h"
#include "ui/BaseTextField.h"
#include "ui/CellValueLabel.h"
#include "ui/FontHelp.h"
#include "ui/NoHighlitedButton.h"
#include "ui/NotificationCenter.h"
#include "ui/TabBarBase.h"
#include "ui/TextViewPlaceHolder.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>

using namespace CertificationTestKit;

namespace {

// Answers the two location queries with the values given at construction, so each row of
// mapRowFollowsLocationAccess can drive one authorisation case.
class FixedLocationAccess : public LocationAccess
{
public:
    FixedLocationAccess(bool on, AuthorizationStatus status)
        : m_on(on)
        , m_status(status)
    {
    }
    bool locationServicesEnabled() const override { return m_on; }
    AuthorizationStatus authorizationStatus() const override { return m_status; }

private:
    bool m_on;
    AuthorizationStatus m_status;
};

// Always reports that the app's settings can be opened and counts each request to open them; init
// sets the count back to zero.
class RecordingSettings : public SystemSettings
{
public:
    int opened = 0;
    bool canOpenApplicationSettings() const override { return true; }
    void openApplicationSettings() override { ++opened; }
};

// A photo field of a request decodes to a JPEG picture.
bool isJpegText(const QJsonValue &value)
{
    // Decodes the field's base64 text to bytes and reads them as a JPEG from an in-memory buffer.
    const QByteArray bytes = QByteArray::fromBase64(value.toString().toLatin1());
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer, "jpeg");
    // Empty text is rejected outright; otherwise bytes that do not read as a JPEG give a null
    // image and so false.
    return !value.toString().isEmpty() && !reader.read().isNull();
}

} // namespace

// One object serves every slot; sandbox and m_settings live as long as it does, so state carried
// between slots is cleared in init.
class CertificationTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowsShowEachState_data();
    void rowsShowEachState();
    void tapsFollowTheRoutingTable_data();
    void tapsFollowTheRoutingTable();
    void headerShowsThePercentDigits();
    void rowsReadTheNewestAnswerWhenTapped();
    void failedLoadKeepsTheRows();
    void bindingACardRefreshesTheTab_data();
    void bindingACardRefreshesTheTab();

    void legalPersonFormChecksInOrder();
    void legalPersonFormSendsPhotosAndPops();
    void legalPersonFormCapsTyping();
    void refusalHeaderShowsTheReason_data();
    void refusalHeaderShowsTheReason();
    void readOnlyPagesShowWhatWasSent();

    void formsScrollTheirLastRowAboveTheFooter_data();
    void formsScrollTheirLastRowAboveTheFooter();
    void storeFormNeedsAPlace();
    void storeFormSendsTypedAddressAndPosition();
    void mapRowFollowsLocationAccess_data();
    void mapRowFollowsLocationAccess();

private:
    ProductViewController *showTab(const QJsonObject &answer);
    template <typename Form>
    Form *openForm(const QString &identifier, const QJsonObject &answer = {});

    SandboxFixture sandbox;
    RecordingSettings m_settings;
};

void CertificationTest::initTestCase()
{
    setUpApp();
    // Installed once for the whole case; m_settings is a member, so the installed object stays
    // valid for every slot.
    SystemSettings::install(&m_settings);
}

void CertificationTest::init()
{
    TestKit::resetDevice();
    TestKit::signIn();
    sandbox->clearOverrides();
    sandbox->clearRequests();
    // Called with nullptr before each slot; mapRowFollowsLocationAccess installs its own for each
    // of its rows.
    LocationAccess::install(nullptr);
    m_settings.opened = 0;
}

void CertificationTest::cleanup()
{
    TestKit::resetDevice();
}

// Serves the answer before the tab is built, so the tab's first request reads it. Builds the tab
// by class name, shows it as the root of a new stack and waits up to five seconds for three rows;
// nullptr means the class did not match or the rows never came.
ProductViewController *CertificationTest::showTab(const QJsonObject &answer)
{
    sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthInfo"),
                         SandboxOverride::json(answer));
    auto *tab = qobject_cast<ProductViewController *>(
        CommonHelp::viewControllerWithClassName(QStringLiteral("ProductViewController")));
    if (!tab)
        return nullptr;
    UiProbe::showRoot(new NavigationController(tab));
    if (!QTest::qWaitFor([tab] { return tab->tableView()->numberOfRows(0) == 3; }, 5000))
        return nullptr;
    return tab;
}

template <typename Form>
Form *CertificationTest::openForm(const QString &identifier, const QJsonObject &answer)
{
    auto *form = qobject_cast<Form *>(
        CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kProductStoryboard, identifier));
    if (!form)
        return nullptr;
    // Only CertificationForm types take the answer; for the read-only pages it is ignored. An
    // omitted answer builds the model from an empty object.
    if constexpr (std::is_base_of_v<CertificationForm, Form>)
        form->setUserAuthInfoModel(BaseModel::modelWithDictionary<UserAuthInfoModel>(answer));
    else
        Q_UNUSED(answer)
    // Pushed above a first screen, as the tab does, so the form can pop.
    auto *stack = new NavigationController(new ViewController);
    UiProbe::showRoot(stack);
    stack->pushViewController(form, false);
    // Depth 2 is the plain root plus the form.
    if (!UiProbe::waitForStack(stack, 2))
        return nullptr;
    return form;
}

// Each row gives one status used for both the legal-person and store rows, the card count, and
// what both status rows must show: icon name, text, colour, disclosure arrow and the card row's
// text. State 3 drops the arrow, 7 shows no icon or text and skips the colour check, and -1 shows
// as 0.
void CertificationTest::rowsShowEachState_data()
{
    QTest::addColumn<int>("legal");
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("arrow");
    QTest::addColumn<QString>("cardText");

    QTest::newRow("0 not submitted") << 0 << 0 << "empty22" << "必填" << "#999999" << true << "未添加";
    QTest::newRow("1 under review") << 1 << 1 << "examine22" << "认证审核中" << "#67748c" << true << "已添加";
    QTest::newRow("2 refused") << 2 << 2 << "fail22" << "认证不通过" << "#ff4444" << true << "已添加";
    QTest::newRow("3 passed") << 3 << 0 << "pass22" << "认证通过" << "#33cc33" << false << "未添加";
    QTest::newRow("4 refused for good") << 4 << 3 << "fail22" << "认证不通过" << "#ff4444" << true << "已添加";
    QTest::newRow("7 undefined") << 7 << 0 << "" << "" << "" << true << "未添加";
    QTest::newRow("-1 stored as 0") << -1 << 0 << "empty22" << "必填" << "#999999" << true << "未添加";
}

void CertificationTest::rowsShowEachState()
{
    QFETCH(int, legal);
    QFETCH(int, cards);
    QFETCH(QString, icon);
    QFETCH(QString, text);
    QFETCH(QString, colour);
    QFETCH(bool, arrow);
    QFETCH(QString, cardText);

    // legal is passed as the store status too, so both rows are checked against one expectation.
    ProductViewController *tab = showTab(authInfo(legal, legal, cards));
    QVERIFY(tab);
    for (int row = 0; row < 2; ++row) {
        auto *cell = qobject_cast<MenuRowCell *>(tab->tableView()->cellForRow(0, row));
        QVERIFY(cell);
        QCOMPARE(cell->textLabel()->text(), row == 0 ? QStringLiteral("法人信息") : QStringLiteral("商铺信息"));
        QCOMPARE(cell->detailTextLabel()->text(), text);
        // An empty expected colour (state 7) means the colour is not checked.
        if (!colour.isEmpty())
            QCOMPARE(cell->detailTextLabel()->palette().color(QPalette::WindowText).name(), colour);
        QCOMPARE(cell->hasDisclosureIndicator(), arrow);
        QCOMPARE(tab->data().at(row).iconNamed, icon);
        // The icon label must be present exactly when the expected icon name is non-empty.
        QCOMPARE(bool(cell->findChild<QLabel *>(QStringLiteral("imageView"))), !icon.isEmpty());
        QCOMPARE(cell->textLabel()->font(), FontHelp::systemFont(16));
        QCOMPARE(cell->detailTextLabel()->font(), FontHelp::systemFont(16));
    }
    auto *card = qobject_cast<MenuRowCell *>(tab->tableView()->cellForRow(0, 2));
    QVERIFY(card);
    QCOMPARE(card->textLabel()->text(), QStringLiteral("银行卡"));
    QCOMPARE(card->detailTextLabel()->text(), cardText);
    // The card row is grey with no cards and green with one or more: cards 0 gives #999999, cards
    // 3 gives #33cc33.
    QCOMPARE(card->detailTextLabel()->palette().color(QPalette::WindowText).name(),
             cards < 1 ? QStringLiteral("#999999") : QStringLiteral("#33cc33"));
    // The card row keeps its arrow whatever the states are.
    QVERIFY(card->hasDisclosureIndicator());
}

// Legal and store states 0 and 2 open the form, 1 opens the read-only page, 4 shows a refusal
// alert, and 3 or unknown values do nothing. The card row needs legal state 1, 3 or 4, otherwise
// an alert asks for the legal person first; then zero cards opens the first binding step and one
// or more opens the card list.
void CertificationTest::tapsFollowTheRoutingTable_data()
{
    QTest::addColumn<int>("legal");
    QTest::addColumn<int>("store");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("row");
    // The screen pushed (its object name), or the alert's message, or nothing.
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("alert");

    const QString refusal = QStringLiteral("很抱歉，根据您的个人资料情况，澄禾暂无法为您授予信用额度，感谢您的支持。");
    const QString legalFirst = QStringLiteral("抱歉，需要先通过法人信息认证才能绑定银行卡");
    QTest::newRow("legal 0: form") << 0 << 3 << 0 << 0 << "IDCardViewController" << "";
    QTest::newRow("legal 2: form") << 2 << 3 << 0 << 0 << "IDCardViewController" << "";
    QTest::newRow("legal 1: read-only") << 1 << 3 << 0 << 0 << "IDCardUpdateViewController" << "";
    QTest::newRow("legal 3: nothing") << 3 << 3 << 0 << 0 << "" << "";
    QTest::newRow("legal 4: refusal") << 4 << 3 << 0 << 0 << "" << refusal;
    QTest::newRow("legal 7: nothing") << 7 << 3 << 0 << 0 << "" << "";
    QTest::newRow("store 0: form") << 3 << 0 << 0 << 1 << "StoreInformationViewController" << "";
    QTest::newRow("store 2: form") << 3 << 2 << 0 << 1 << "StoreInformationViewController" << "";
    QTest::newRow("store 1: read-only") << 3 << 1 << 0 << 1 << "StoreUpdateViewController" << "";
    QTest::newRow("store 3: nothing") << 3 << 3 << 0 << 1 << "" << "";
    QTest::newRow("store 4: refusal") << 3 << 4 << 0 << 1 << "" << refusal;
    QTest::newRow("store 9: nothing") << 3 << 9 << 0 << 1 << "" << "";
    QTest::newRow("cards, legal 0: legal first") << 0 << 0 << 1 << 2 << "" << legalFirst;
    QTest::newRow("cards, legal 2: legal first") << 2 << 0 << 0 << 2 << "" << legalFirst;
    QTest::newRow("cards, legal 1, none: bind") << 1 << 0 << 0 << 2 << "BoundCardViewController1" << "";
    QTest::newRow("cards, legal 1, one: list") << 1 << 0 << 1 << 2 << "AddCardsViewController" << "";
    QTest::newRow("cards, legal 3, none: bind") << 3 << 0 << 0 << 2 << "BoundCardViewController1" << "";
    QTest::newRow("cards, legal 4, two: list") << 4 << 0 << 2 << 2 << "AddCardsViewController" << "";
}

void CertificationTest::tapsFollowTheRoutingTable()
{
    // A manual clock lets the do-nothing case run out every screen delay in one step.
    ManualClockScope clock;
    QFETCH(int, legal);
    QFETCH(int, store);
    QFETCH(int, cards);
    QFETCH(int, row);
    QFETCH(QString, screen);
    QFETCH(QString, alert);

    ProductViewController *tab = showTab(authInfo(legal, store, cards));
    QVERIFY(tab);
    NavigationStack *stack = tab->navigationController();
    tapRow(tab->tableView(), 0, row);
    if (!screen.isEmpty()) {
        // Depth 2 is the tab plus the pushed screen; the class name is compared, not the object
        // name.
        ViewController *top = settledTop(stack, 2);
        QVERIFY(top);
        QCOMPARE(QString::fromLatin1(top->metaObject()->className()), screen);
        // A pushed form must carry the state from the answer the tab read.
        if (auto *form = qobject_cast<IDCardViewController *>(top))
            QCOMPARE(form->userAuthInfoModel().getLegalPersonStatus(), qint64(legal));
        if (auto *form = qobject_cast<StoreInformationViewController *>(top))
            QCOMPARE(form->userAuthInfoModel().getStoreStatus(), qint64(store));
        QVERIFY(!UiProbe::visibleAlert());
    } else if (!alert.isEmpty()) {
        QVERIFY(UiProbe::waitForAlert());
        // The alert's title is a single space.
        QCOMPARE(UiProbe::alertTitle(), QStringLiteral(" "));
        QCOMPARE(UiProbe::alertMessage(), alert);
        QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("确定")});
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        QTRY_VERIFY(!UiProbe::visibleAlert());
        // Dismissing the alert leaves only the tab on the stack.
        QCOMPARE(stack->viewControllers().size(), 1);
    } else {
        // Runs out pending screen delays, so any delayed push would already have happened before
        // the stack is checked.
        runOutScreenDelays(clock);
        QVERIFY(!UiProbe::visibleAlert());
        QCOMPARE(stack->viewControllers().size(), 1);
    }
}

void CertificationTest::headerShowsThePercentDigits()
{
    // The label shows the answer's percent as digits (75 here); the wave is checked at 0.5 and
    // still waving.
    ProductViewController *tab = showTab(authInfo(3, 1, 1, 75));
    QVERIFY(tab);
    QCOMPARE(tab->navigationController()->titleLabel()->text(), QStringLiteral("认证资料"));
    ProductHeaderView *header = tab->productHeaderView();
    QVERIFY(header);
    QCOMPARE(header->lbl_SuccessDegree->text(), QStringLiteral("75"));
    QCOMPARE(header->height(), ProductViewController::kHeaderHeight);
    QCOMPARE(header->waterWaveView()->percent(), 0.5);
    QVERIFY(header->waterWaveView()->isWaving());
}

void CertificationTest::rowsReadTheNewestAnswerWhenTapped()
{
    // The first answer says "not submitted"; after a round to a pushed
    // screen the tab asks again and the server says "under review".
    ProductViewController *tab = showTab(authInfo(0, 0, 0));
    QVERIFY(tab);
    NavigationStack *stack = tab->navigationController();
    tapRow(tab->tableView(), 0, 0);
    QVERIFY(settledTop(stack, 2));
    sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthInfo"),
                         SandboxOverride::json(authInfo(1, 0, 0)));
    // Clearing the log makes the count below exactly the requests sent after the pop.
    sandbox->clearRequests();
    // Returning to the tab makes it ask the server again.
    stack->popViewControllerAnimated(false);
    QVERIFY(UiProbe::waitForStack(stack, 1));
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthInfo")).size(), 1);
    QTRY_COMPARE(tab->userAuthInfoModel().getLegalPersonStatus(), qint64(1));
    auto *cell = qobject_cast<MenuRowCell *>(tab->tableView()->cellForRow(0, 0));
    QVERIFY(cell);
    QCOMPARE(cell->detailTextLabel()->text(), QStringLiteral("认证审核中"));
    // The second tap reads the new state 1 and so opens the read-only page instead of the form.
    tapRow(tab->tableView(), 0, 0);
    ViewController *top = settledTop(stack, 2);
    QVERIFY(top);
    QCOMPARE(top->objectName(), QStringLiteral("IDCardUpdateViewController"));
}

void CertificationTest::failedLoadKeepsTheRows()
{
    ProductViewController *tab = showTab(authInfo(1, 0, 0, 40));
    QVERIFY(tab);
    NavigationStack *stack = tab->navigationController();
    // A server status 500 with a description makes the reload on return fail; the tab must show
    // the description and keep the rows, state and percent of the first answer.
    sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthInfo"),
                         SandboxOverride::json(QJsonObject{{QStringLiteral("status"), 500},
                                                           {QStringLiteral("des"), QStringLiteral("系统繁忙")}}));
    sandbox->clearRequests();
    // Row 1 is the store row; store state 0 opens the store form, which gives a screen to pop
    // from.
    tapRow(tab->tableView(), 0, 1);
    QVERIFY(settledTop(stack, 2));
    stack->popViewControllerAnimated(false);
    QVERIFY(UiProbe::waitForStack(stack, 1));
    QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("系统繁忙")));
    QCOMPARE(tab->tableView()->numberOfRows(0), 3);
    QCOMPARE(tab->userAuthInfoModel().getLegalPersonStatus(), qint64(1));
    QCOMPARE(tab->productHeaderView()->lbl_SuccessDegree->text(), QStringLiteral("40"));
}

// A card bound from the wallet (on the 我 tab) posts the card notice: the
// certification tab reads its states again and pushes nothing, so it still
// opens on itself. States it cannot read again no longer stand: the failed
// state covers them, and no text says the binding failed.
void CertificationTest::bindingACardRefreshesTheTab_data()
{
    QTest::addColumn<bool>("readFails");
    QTest::newRow("states read again") << false;
    QTest::newRow("states not read again") << true;
}

void CertificationTest::bindingACardRefreshesTheTab()
{
    QFETCH(bool, readFails);
    // Texts stay up until the clock moves: one shown is still there to see.
    ManualClockScope clock;
    const QString merchant = QStringLiteral("merchant");
    const QString authPath = QStringLiteral("auth/getMerchantAuthInfo");
    // All states passed with one card, the state the tab must still show itself in at the end.
    sandbox->setOverride(merchant, authPath, SandboxOverride::json(authInfo(3, 3, 1)));
    UiProbe::showRoot(CommonHelp::showCurrentController());
    auto *tabs = qobject_cast<TabBarBase *>(UiProbe::window()->rootViewController());
    QVERIFY(tabs);
    tabs->setSelectedIndex(1);
    auto *certification = qobject_cast<NavigationStack *>(tabs->selectedViewController());
    QVERIFY(certification);
    auto *tab = qobject_cast<ProductViewController *>(certification->topViewController());
    QVERIFY(tab);
    QTRY_COMPARE(tab->tableView()->numberOfRows(0), 3);
    QVERIFY(UserMoves::waitForNetworkQuiet());
    // The home tab offers an update once a newer version is known (the row
    // before read one): that alert is not what this test is about.
    TestKit::clearScreen();

    // The last tab index reaches the me tab, where the card is bound.
    tabs->setSelectedIndex(int(tabs->viewControllers().size()) - 1);
    auto *me = qobject_cast<NavigationStack *>(tabs->selectedViewController());
    QVERIFY(me);
    // The unlock screen covers the tab until the keychain says no lock is set.
    QVERIFY(GestureTestHelp::lockSettled(me));
    // Starts binding from the me tab's top screen; the first step must settle at depth 2.
    QVERIFY(MoneyScreens::bindCard(me->topViewController()));
    auto *step1 = qobject_cast<BoundCardViewController1 *>(settledTop(me, 2));
    QVERIFY(step1);
    UserMoves::type(step1->txt_CardName(), QStringLiteral("6225880112341234"));
    UserMoves::tap(step1->btn_Agree());
    UserMoves::tap(step1->okButton());
    auto *step2 = qobject_cast<BoundCardViewController2 *>(settledTop(me, 3));
    QVERIFY(step2);
    UserMoves::type(step2->txt_Phone(), QStringLiteral("13600136000"));
    // Counted before confirming, so the check below sees the read that follows the card notice.
    const qsizetype asked = sandbox->requestsTo(merchant, authPath).size();
    if (readFails)
        sandbox->setOverride(merchant, authPath, SandboxOverride::drop());
    UserMoves::tap(step2->okButton());
    QTRY_VERIFY(UserMoves::overlayShown(QStringLiteral("银行卡添加成功！")));
    QTRY_VERIFY(sandbox->requestsTo(merchant, authPath).size() > asked);
    QVERIFY(UserMoves::waitForNetworkQuiet());
    // The failed view is visible exactly when the read was dropped.
    QTRY_COMPARE(tab->failedView() && tab->failedView()->isVisibleTo(tab), readFails);
    // Neither case may show the network-loss text.
    QVERIFY(!LostAnswer::networkTextShown());

    tabs->setSelectedIndex(1);
    // Back on the certification tab: still one screen, and it is the tab itself.
    QCOMPARE(certification->viewControllers().size(), 1);
    QCOMPARE(certification->topViewController(), tab);
}

void CertificationTest::legalPersonFormChecksInOrder()
{
    auto *form = openForm<IDCardViewController>(MerchantScreens::kIDCardVC);
    QVERIFY(form);
    QCOMPARE(form->navigationController()->titleLabel()->text(), QStringLiteral("法人信息"));
    // The button starts disabled on an empty form.
    QVERIFY(!form->btn_Confirm()->isEnabled());
    QCOMPARE(form->btn_Confirm()->text(), QStringLiteral("确认提交"));
    type(form->txt_Name(), QStringLiteral("张三"));
    type(form->txt_IDCard(), QStringLiteral("11010519491231002"));
    QVERIFY(pickPhoto(form->btn_Front(), photo(Qt::red)));
    QVERIFY(pickPhoto(form->btn_Reverse(), photo(Qt::green)));
    // Name, number and two photos: still not enough.
    QVERIFY(!form->btn_Confirm()->isEnabled());
    // A picked slot is selected and loses its dashed border, while the empty holding slot keeps
    // one.
    QVERIFY(form->btn_Front()->isSelected());
    QVERIFY(form->btn_Front()->findChildren<DashedBorderLayer *>().isEmpty());
    QVERIFY(!form->btn_Hold()->findChildren<DashedBorderLayer *>().isEmpty());
    QVERIFY(pickPhoto(form->btn_Hold(), photo(Qt::blue)));
    QVERIFY(form->btn_Confirm()->isEnabled());
    // 17 digits alone are no ID number: refused before anything is sent.
    tap(form->btn_Confirm());
    QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("身份证号输入有误！")));
    QVERIFY(UserMoves::waitForNetworkQuiet());
    // Nothing reached the legal-person endpoint: the number was refused before sending.
    QVERIFY(sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/authLegalPersonInfo")).isEmpty());
    QCOMPARE(form->txt_Name()->text(), QStringLiteral("张三"));
    // Clearing the name disables the button again; the phone plays no part.
    form->txt_Name()->clear();
    QVERIFY(!form->btn_Confirm()->isEnabled());
    QVERIFY(form->lbl_UserPhone()->text().isEmpty());
}

void CertificationTest::legalPersonFormSendsPhotosAndPops()
{
    auto *form = openForm<IDCardViewController>(MerchantScreens::kIDCardVC);
    QVERIFY(form);
    NavigationStack *stack = form->navigationController();
    type(form->txt_Name(), QStringLiteral("张三"));
    // A lower-case x at the end is accepted and sent exactly as typed.
    type(form->txt_IDCard(), QStringLiteral("11010519491231002x"));
    QVERIFY(pickPhoto(form->btn_Front(), photo(Qt::red)));
    QVERIFY(pickPhoto(form->btn_Reverse(), photo(Qt::green)));
    QVERIFY(pickPhoto(form->btn_Hold(), photo(Qt::blue)));
    tap(form->btn_Confirm());
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/authLegalPersonInfo")).size(), 1);
    const QJsonObject body =
        sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/authLegalPersonInfo")).first().json;
    QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("张三"));
    QCOMPARE(body.value(QStringLiteral("identityNum")).toString(), QStringLiteral("11010519491231002x"));
    // phone is present in the body as an empty string, not left out.
    QCOMPARE(body.value(QStringLiteral("phone")).toString(), QString());
    QVERIFY(body.contains(QStringLiteral("phone")));
    QCOMPARE(body.value(QStringLiteral("merchantId")).toInt(), 10086);
    // Each of the three photo fields must decode as a JPEG.
    for (const char *key : {"identityFrontCard", "identityBackCard", "handCard"})
        QVERIFY2(isJpegText(body.value(QLatin1String(key))), key);
    // Front and holding photos differ, so each slot sends its own picture.
    QVERIFY(body.value(QStringLiteral("identityFrontCard")) != body.value(QStringLiteral("handCard")));
    QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("资料提交成功！")));
    // After success the form pops back to the plain root.
    QVERIFY(UiProbe::waitForStack(stack, 1));
}

void CertificationTest::legalPersonFormCapsTyping()
{
    ManualClockScope clock;
    auto *form = openForm<IDCardViewController>(MerchantScreens::kIDCardVC);
    QVERIFY(form);
    // Ten characters is the name's cap: the eleventh is refused.
    type(form->txt_Name(), QStringLiteral("一二三四五六七八九十"));
    type(form->txt_Name(), QStringLiteral("多"));
    QCOMPARE(form->txt_Name()->text(), QStringLiteral("一二三四五六七八九十"));
    QTest::keyClick(form->txt_Name(), Qt::Key_Backspace);
    // Backspace still works at the cap, leaving nine.
    QCOMPARE(form->txt_Name()->text().size(), 9);
    // Nineteen digits are cut to the first eighteen.
    type(form->txt_IDCard(), QStringLiteral("1101051949123100291"));
    QCOMPARE(form->txt_IDCard()->text(), QStringLiteral("110105194912310029"));
    // A sent reply with a failure keeps the form open with its content.
    sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/authLegalPersonInfo"),
                         SandboxOverride::json(QJsonObject{{QStringLiteral("status"), 100500},
                                                           {QStringLiteral("des"), QStringLiteral("身份证已被使用")}}));
    // One more character brings the name back to ten, so every field is filled for the send below.
    type(form->txt_Name(), QStringLiteral("李"));
    QVERIFY(pickPhoto(form->btn_Front(), photo(Qt::red)));
    QVERIFY(pickPhoto(form->btn_Reverse(), photo(Qt::green)));
    QVERIFY(pickPhoto(form->btn_Hold(), photo(Qt::blue)));
    tap(form->btn_Confirm());
    QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("身份证已被使用")));
    // Running out delays shows the form is not popped later either.
    runOutScreenDelays(clock);
    QCOMPARE(form->navigationController()->topViewController(), form);
    QVERIFY(!UiProbe::overlayTexts().contains(QStringLiteral("资料提交成功！")));
}

// Refusal (state 2) with a non-empty reason shows that reason; a null or empty reason falls back
// to the generic text; state 0 shows no header even with a reason.
void CertificationTest::refusalHeaderShowsTheReason_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("shown");
    QTest::newRow("legal, reason") << false << 2 << "照片不清晰" << "照片不清晰";
    QTest::newRow("legal, none") << false << 2 << QString() << "请重新填写认证资料";
    QTest::newRow("store, empty") << true << 2 << "" << "请重新填写认证资料";
    QTest::newRow("store, first time") << true << 0 << "无" << "";
}

void CertificationTest::refusalHeaderShowsTheReason()
{
    QFETCH(bool, store);
    QFETCH(int, state);
    QFETCH(QString, reason);
    QFETCH(QString, shown);
    // The side not under test gets state 3, and only the tested side's reason is set.
    const QJsonObject answer = store ? authInfo(3, state, 0, 0, QString(), reason) : authInfo(state, 3, 0, 0, reason);
    ViewController *form = store
        ? static_cast<ViewController *>(openForm<StoreInformationViewController>(MerchantScreens::kStoreInformationVC, answer))
        : static_cast<ViewController *>(openForm<IDCardViewController>(MerchantScreens::kIDCardVC, answer));
    QVERIFY(form);
    auto *header = form->findChild<QWidget *>(QStringLiteral("refusalHeader"));
    if (shown.isEmpty()) {
        // With nothing expected, the header may be absent or hidden.
        QVERIFY(!header || !header->isVisible());
        return;
    }
    QVERIFY(header);
    QVERIFY(header->isVisible());
    QStringList texts;
    // Collects every label's text so a failure message lists what the header held.
    for (QLabel *label : header->findChildren<QLabel *>())
        texts << label->text();
    QVERIFY2(texts.contains(shown), qPrintable(texts.join(u'|')));
}

void CertificationTest::readOnlyPagesShowWhatWasSent()
{
    auto *person = openForm<IDCardUpdateViewController>(MerchantScreens::kIDCardUpdateVC);
    QVERIFY(person);
    QCOMPARE(person->navigationController()->titleLabel()->text(), QStringLiteral("法人信息"));
    // No answer is passed; the values arrive later, hence QTRY.
    QTRY_COMPARE(person->lbl_Name()->text(), QStringLiteral("张澄禾"));
    QCOMPARE(person->lbl_IDCard()->text(), QStringLiteral("11010519491231002X"));
    QCOMPARE(person->lbl_Telephone()->text(), QStringLiteral("13800138000"));
    // Plain text format, so the sent name is shown as typed and not read as rich text.
    QCOMPARE(person->lbl_Name()->textFormat(), Qt::PlainText);

    sandbox->setOverride(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthFullInfo"),
                         SandboxOverride::httpError(500));
    auto *store = openForm<StoreUpdateViewController>(MerchantScreens::kStoreUpdateVC);
    QVERIFY(store);
    // With an HTTP 500 on the full-info read, two requests reach the endpoint and the name stays
    // empty.
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/getMerchantAuthFullInfo")).size(), 2);
    QVERIFY(UserMoves::waitForNetworkQuiet());
    QVERIFY(store->lbl_Name()->text().isEmpty());
    sandbox->clearOverrides();
    // A new page after clearing overrides shows the details the sandbox holds.
    store = openForm<StoreUpdateViewController>(MerchantScreens::kStoreUpdateVC);
    QVERIFY(store);
    QTRY_COMPARE(store->lbl_Name()->text(), QStringLiteral("澄禾体验店"));
    QCOMPARE(store->lbl_Register()->text(), QStringLiteral("330106000123456"));
    QCOMPARE(store->lbl_Address()->text(), QStringLiteral("杭州市上城区平海路1号"));
    QCOMPARE(store->lbl_Telephone()->text(), QStringLiteral("057188886666"));
}

void CertificationTest::formsScrollTheirLastRowAboveTheFooter_data()
{
    QTest::addColumn<bool>("store");
    QTest::addColumn<QJsonObject>("answer");
    QTest::newRow("legal person") << false << QJsonObject();
    QTest::newRow("legal person refused") << false << authInfo(2, 0, 0, 0, QStringLiteral("身份证照片不清晰，请重新拍摄"));
    QTest::newRow("store") << true << QJsonObject();
    QTest::newRow("store refused") << true << authInfo(3, 2, 0, 0, QString(), QStringLiteral("门头照片与营业执照不符"));
}

// The floating "确认提交" footer never covers a row: scrolled to its end, a
// form shows its last row (the note) wholly above the footer.
void CertificationTest::formsScrollTheirLastRowAboveTheFooter()
{
    QFETCH(bool, store);
    QFETCH(QJsonObject, answer);
    CertificationForm *form = store ? static_cast<CertificationForm *>(openForm<StoreInformationViewController>(
                                          MerchantScreens::kStoreInformationVC, answer))
                                    : openForm<IDCardViewController>(MerchantScreens::kIDCardVC, answer);
    QVERIFY(form);
    QWidget *window = form->window();
    QWidget *content = form->tableView()->widget();
    QScrollBar *bar = form->tableView()->verticalScrollBar();
    // A refusal note shown by the answer grows its row block, and the block
    // then grows the content: let those layout passes run before scrolling.
    for (int pass = 0; pass < 4; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Scrolls to the end, then lets the scroll apply before positions are measured.
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
    // Rows and notes hold widgets; the gaps between sections are empty.
    int lastBottom = 0;
    // Only direct children that hold widgets count as rows; lastBottom is their lowest edge in
    // window coordinates.
    for (QWidget *child : content->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (child->isVisible() && !child->findChildren<QWidget *>().isEmpty())
            lastBottom = qMax(lastBottom, child->mapTo(window, QPoint(0, child->height())).y());
    }
    const int footerTop = form->footerView()->mapTo(window, QPoint(0, 0)).y();
    // Passes when the lowest row ends at or above the footer's top.
    QVERIFY2(lastBottom <= footerTop, qPrintable(QStringLiteral("last row ends at %1, footer starts at %2")
                                                       .arg(lastBottom)
                                                       .arg(footerTop)));
}

void CertificationTest::storeFormNeedsAPlace()
{
    auto *form = openForm<StoreInformationViewController>(MerchantScreens::kStoreInformationVC);
    QVERIFY(form);
    QCOMPARE(form->navigationController()->titleLabel()->text(), QStringLiteral("商铺信息"));
    QCOMPARE(TextViewPlaceHolder::placeHolderTextView(form->txt_mapAddress())->text(), QStringLiteral("获取商铺位置"));
    type(form->txt_Name(), QStringLiteral("澄禾小店"));
    // Twelve digits are cut to eleven: the phone field keeps at most eleven characters.
    type(form->txt_Phone(), QStringLiteral("057188886666"));
    QCOMPARE(form->txt_Phone()->text(), QStringLiteral("05718888666"));
    QTest::keyClick(form->txt_Phone(), Qt::Key_Backspace);
    QCOMPARE(form->txt_Phone()->text(), QStringLiteral("0571888866"));
    type(form->txt_Register(), QStringLiteral("330106000123456"));
    // The button stays off until name, phone, register number, address and photo are all filled.
    QVERIFY(!form->btn_Confirm()->isEnabled());
    type(form->txt_Address(), QStringLiteral("平海路1号"));
    QVERIFY(!form->btn_Confirm()->isEnabled());
    QVERIFY(pickPhoto(form->btn_Photo(), photo(Qt::yellow)));
    // Everything but the place: the button is on, the place is asked for.
    QVERIFY(form->btn_Confirm()->isEnabled());
    tap(form->btn_Confirm());
    QVERIFY(UiProbe::waitForAlert());
    QCOMPARE(UiProbe::alertTitle(), QStringLiteral("温馨提示"));
    QCOMPARE(UiProbe::alertMessage(), QStringLiteral("请从地图标出商铺位置"));
    QCOMPARE(UiProbe::alertActionTitles(), QStringList{QStringLiteral("知道了")});
    QVERIFY(UserMoves::waitForNetworkQuiet());
    // The alert comes before anything is sent to the store endpoint.
    QVERIFY(sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/authStoreInfo")).isEmpty());
}

void CertificationTest::storeFormSendsTypedAddressAndPosition()
{
    auto *form = openForm<StoreInformationViewController>(MerchantScreens::kStoreInformationVC);
    QVERIFY(form);
    NavigationStack *stack = form->navigationController();
    type(form->txt_Name(), QStringLiteral("澄禾小店"));
    type(form->txt_Phone(), QStringLiteral("05718888666"));
    type(form->txt_Register(), QStringLiteral("330106000123456"));
    // Typed address T differs from the place's address M, so the body shows which one is sent.
    type(form->txt_Address(), QStringLiteral("T"));
    QVERIFY(pickPhoto(form->btn_Photo(), photo(Qt::yellow)));
    PlaceModel place;
    place.name = QStringLiteral("澄禾广场");
    place.address = QStringLiteral("M");
    place.longitude = 120.2;
    place.latitude = 30.1;
    form->setPlace(place);
    // Setting the place fills the map address box with the place's address and hides the
    // placeholder.
    QCOMPARE(form->txt_mapAddress()->toPlainText(), QStringLiteral("M"));
    QVERIFY(!TextViewPlaceHolder::placeHolderTextView(form->txt_mapAddress())->isVisible());
    tap(form->btn_Confirm());
    QTRY_COMPARE(sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/authStoreInfo")).size(), 1);
    const QJsonObject body = sandbox->requestsTo(QStringLiteral("merchant"), QStringLiteral("auth/authStoreInfo")).first().json;
    QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral("澄禾小店"));
    QCOMPARE(body.value(QStringLiteral("phone")).toString(), QStringLiteral("05718888666"));
    QCOMPARE(body.value(QStringLiteral("registrationNum")).toString(), QStringLiteral("330106000123456"));
    // address carries the typed text, not the place's address.
    QCOMPARE(body.value(QStringLiteral("address")).toString(), QStringLiteral("T"));
    // Position goes as JSON numbers holding the place's coordinates.
    QVERIFY(body.value(QStringLiteral("longitude")).isDouble());
    QCOMPARE(body.value(QStringLiteral("longitude")).toDouble(), 120.2);
    QCOMPARE(body.value(QStringLiteral("latitude")).toDouble(), 30.1);
    QVERIFY(isJpegText(body.value(QStringLiteral("license"))));
    QTRY_VERIFY(UiProbe::overlayTexts().contains(QStringLiteral("资料提交成功！")));
    QVERIFY(UiProbe::waitForStack(stack, 1));
}

// Service on with not determined or any authorised status opens the map; denied, restricted, or
// the service off show an alert offering the settings.
void CertificationTest::mapRowFollowsLocationAccess_data()
{
    using Status = LocationAccess::AuthorizationStatus;
    QTest::addColumn<bool>("on");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("opensMap");
    QTest::newRow("not determined") << true << int(Status::NotDetermined) << true;
    QTest::newRow("when in use") << true << int(Status::AuthorizedWhenInUse) << true;
    QTest::newRow("always") << true << int(Status::AuthorizedAlways) << true;
    QTest::newRow("denied") << true << int(Status::Denied) << false;
    QTest::newRow("restricted") << true << int(Status::Restricted) << false;
    QTest::newRow("service off") << false << int(Status::AuthorizedWhenInUse) << false;
}

void CertificationTest::mapRowFollowsLocationAccess()
{
    QFETCH(bool, on);
    QFETCH(int, status);
    QFETCH(bool, opensMap);
    // Installed for this row only; init replaces it before the next slot.
    LocationAccess::install(
        std::make_unique<FixedLocationAccess>(on, static_cast<LocationAccess::AuthorizationStatus>(status)));
    auto *form = openForm<StoreInformationViewController>(MerchantScreens::kStoreInformationVC);
    QVERIFY(form);
    NavigationStack *stack = form->navigationController();
    // Section 2, row 0 is the store form's map row.
    tapRow(form->tableView(), 2, 0);
    if (opensMap) {
        // Depth 3 is the root, the form and the map.
        ViewController *top = settledTop(stack, 3);
        QVERIFY(top);
        QVERIFY(qobject_cast<MapViewController *>(top));
        QCOMPARE(stack->titleLabel()->text(), QStringLiteral("地图标注"));
        return;
    }
    QVERIFY(UiProbe::waitForAlert());
    QCOMPARE(UiProbe::alertTitle(), QStringLiteral("获取失败"));
    QCOMPARE(UiProbe::alertMessage(),
             QStringLiteral("请在iPhone的”设置-隐私-定位服务“选项中，允许澄禾访问你的位置"));
    QCOMPARE(UiProbe::alertActionTitles(), (QStringList{QStringLiteral("好的"), QStringLiteral("设置")}));
    // The settings action asks the system once to open the app's settings, and the form stays on
    // top at depth 2.
    QVERIFY(UiProbe::clickAlertAction(QStringLiteral("设置")));
    QTRY_COMPARE(m_settings.opened, 1);
    QCOMPARE(stack->viewControllers().size(), 2);
}

APP_TEST_MAIN(CertificationTest)
#include "tst_certification.moc"

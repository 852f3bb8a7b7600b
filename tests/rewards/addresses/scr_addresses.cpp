/*
 * Renders pictures of the delivery-address list, the address form and its area sheet against the
 * sandbox, for review by eye, each slot bringing one state about and saving it with
 * TestKit::render. Every slot calls start first to reset the device, sign in one of the sandbox
 * merchants and get a stack whose only screen is the opener. init clears the sandbox's overrides
 * and recorded requests before each slot, and cleanup waits for the network and hides loading
 * overlays, so no answer or message of one picture shows up in the next.
 */
#include "rewards/addresses/AddressTestKit.h"

#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/addresses/EditAddressCell.h"
#include "support/TestMain.h"
#include "ui/LoadingOverlay.h"
#include "ui/NoHighlitedButton.h"

#include <QJsonArray>
#include <QTest>

using namespace AddressTestKit;
using namespace Qt::StringLiterals;

// Pictures of the address list, the form and its area sheet on the sandbox,
// for review by eye.
class AddressScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Set by start in every slot; openList and openForm push onto it, so start must run before
    // either.
    NavigationController *m_stack = nullptr;

    // A picture once all is still, with the message overlay still up when
    // one is asked for.
    void render(const QString &name, const QString &message = {})
    {
        // Answers still on their way would change the screen after the picture is taken, so the
        // picture waits for them.
        QVERIFY(UserMoves::waitForNetworkQuiet());
        if (!message.isEmpty())
            QVERIFY(overlayShown(message));
        TestKit::render(name);
    }

    DeliveryAddressViewController *openList()
    {
        // Pushes the list over the opener and returns it only once the stack holds both screens,
        // one address-list request has reached the sandbox and the network is quiet, so the list
        // shows its rows; otherwise nullptr, which the slots' QVERIFY turns into a failure.
        auto *list = qobject_cast<DeliveryAddressViewController *>(
            CommonHelp::viewControllerWithClassName(RewardsScreens::kDeliveryAddressViewController));
        m_stack->pushViewController(list, false);
        // Two screens here are the opener and the list.
        if (!settle(m_stack, 2) || !waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1)
            || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        return list;
    }

private slots:
    void initTestCase()
    {
        setUpApp();
    }

    void init()
    {
        // The sandbox merchant's own answers apply unless a slot overrides them, and
        // waitForRequests counts only what this slot sent.
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
    }

    // A clean device, the merchant signed in, a stack to open screens on.
    void start(int merchant)
    {
        signIn(merchant);
        m_stack = openerStack();
    }

    void cleanup()
    {
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Leaves no overlay standing for the next slot's pictures or overlayShown checks.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
    }

    void addressList()
    {
        start(kMerchant);
        QVERIFY(openList());
        render(u"scr_addresses_list"_s);
    }

    void addressListAtItsLimit()
    {
        // This merchant already has ten addresses, so tapping the add item is refused with the
        // limit message rather than opening the form.
        start(kMerchantWithTen);
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        tap(qobject_cast<NoHighlitedButton *>(list->addItem()));
        // The message is awaited first, and render then requires it to still be up when the
        // picture is drawn.
        QTRY_VERIFY(overlayShown(u"地址已到上限,\n请删除地址再重新添加！"_s));
        render(u"scr_addresses_limit"_s, u"地址已到上限,\n请删除地址再重新添加！"_s);
    }

    void addressListEmpty()
    {
        start(kMerchantWithout);
        QVERIFY(openList());
        render(u"scr_addresses_empty"_s);
    }

    void deleteQuestion()
    {
        start(kMerchant);
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        // Taps delete on the second row; the alert is pictured and then answered with "取消", so the
        // slot ends with the alert gone.
        tap(list->addressCell(1)->btn_Delete());
        QVERIFY(UiProbe::waitForAlert());
        render(u"scr_addresses_delete"_s);
        QVERIFY(UiProbe::clickAlertAction(u"取消"_s));
    }

    void emptyForm()
    {
        start(kMerchant);
        QVERIFY(openForm(m_stack, AddAddressViewController::TypeAdd));
        render(u"scr_address_form_add"_s);
    }

    void areaSheet()
    {
        start(kMerchant);
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        ChoosePickerView *sheet = openAreaSheet(form);
        QVERIFY(sheet);
        // 广东省, its second city (深圳市) and a district further down.
        QVERIFY(turn(sheet->pickerView(), AddressPickerView::kProvinceColumn, 18));
        QVERIFY(turn(sheet->pickerView(), AddressPickerView::kCityColumn, 2));
        QVERIFY(turn(sheet->pickerView(), AddressPickerView::kCountyColumn, 3));
        render(u"scr_address_form_area"_s);
        QVERIFY(closeSheet(sheet, true));
        // After "确定" the sheet is gone and the area row shows the three chosen names.
        render(u"scr_address_form_area_chosen"_s);
    }

    void editForm()
    {
        start(kMerchant);
        DeliveryAddressViewController *list = openList();
        QVERIFY(list);
        // Opening the form from the list's first row leaves three screens: opener, list and form.
        tap(list->addressCell(0)->btn_Edit());
        QVERIFY(settle(m_stack, 3));
        // Unlike openForm, a tap does not wait for the area file, so the slot waits for the form's
        // picker itself before the picture.
        QTRY_VERIFY(qobject_cast<AddAddressViewController *>(m_stack->topViewController())->addressPickerView());
        render(u"scr_address_form_edit"_s);
    }

    // The longest area names of the file: the row's font shrinks to fit.
    void longAreaForm()
    {
        start(kMerchant);
        AddressModel address;
        address.addressProvince = u"甘肃省"_s;
        address.addressCity = u"临夏回族自治州"_s;
        address.addressArea = u"积石山保安族东乡族撒拉族自治县"_s;
        // Builds the combined area text that the area row shows from the three parts set above.
        address.updateProCityArea();
        QVERIFY(openForm(m_stack, AddAddressViewController::TypeEdit, address));
        render(u"scr_address_form_long_area"_s);
    }

    void formCheck()
    {
        start(kMerchant);
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        Entry entry;
        // "000000" gets through typing but is refused by the form's zip check, which is the state
        // pictured.
        entry.zipCode = u"000000"_s;
        QVERIFY(fill(form, entry));
        tap(form->btn_Confirm());
        QTRY_VERIFY(overlayShown(u"内地邮编必须是6位数字！"_s));
        render(u"scr_address_form_check"_s, u"内地邮编必须是6位数字！"_s);
    }
};

APP_TEST_MAIN(AddressScreens)
#include "scr_addresses.moc"

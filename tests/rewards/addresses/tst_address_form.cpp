/*
 * Tests the address form in its add and edit types against the sandbox, driving it as a user would
 * through AddressTestKit: typing into rows, turning the area sheet's wheel and tapping "完成". init
 * gives each slot a clean device with the merchant signed in, a reset area file, no sandbox
 * overrides or recorded requests and a one-screen opener stack, and openForm then pushes a form
 * over it. What the form posted is read back from the sandbox's recorded requests through sent.
 * Slots that need the return to the list or the end of messages step a ManualClockScope by hand,
 * and the lost-answer slots pair LostAnswer's short time-outs with sandbox overrides so an answer
 * never arrives.
 */
#include "rewards/addresses/AddressTestKit.h"
#include "support/LostAnswer.h"

#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"
#include "ui/FontHelp.h"
#include "ui/LoadingOverlay.h"
#include "ui/Metrics.h"
#include "ui/NavigationStack.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QFontMetrics>
#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Lets SandboxOverride be a column type in QTest data rows, as
// aSavedAddressStandsWhateverTheRecordAnswers_data needs.
Q_DECLARE_METATYPE(SandboxOverride)

using namespace AddressTestKit;
using namespace Qt::StringLiterals;

// The address form of the list (types 1 and 2) against the sandbox: the
// rows, the area sheet, the checks in their order, what is sent, and where
// a save leads.
class TestAddressForm : public QObject
{
    Q_OBJECT

    // The screens' pushes, slides and fades at a quicker pace: the checks
    // are where each move ends, not how it moves.
    FastAnimations m_fastAnimations;
    // Its overrides and recorded requests are cleared in init, so counts and orders seen by a slot
    // are that slot's own.
    SandboxFixture m_sandbox;
    // Always one screen, the opener, after init; settle(m_stack, 1) in the slots means the form
    // has left and the opener is back on top.
    NavigationController *m_stack = nullptr;

    // The requests the sandbox recorded to that path on the app server; slots call it after
    // waitForRequests or waitForNetworkQuiet so nothing is still on its way.
    QList<SandboxRequest> sent(const QString &path)
    {
        return m_sandbox.server().requestsTo(u"app"_s, path);
    }

private slots:
    void initTestCase()
    {
        setUpApp();
    }

    void init()
    {
        signIn();
        // Reset in both init and cleanup, so the fixture or pipe that areaSheetWritesTheChoice or
        // the pipe slot sets never reaches another slot.
        AddressXMLParser::setAreaFileForTesting({});
        m_sandbox->clearOverrides();
        m_sandbox->clearRequests();
        m_stack = openerStack();
    }

    void cleanup()
    {
        AddressXMLParser::setAreaFileForTesting({});
        QVERIFY(UserMoves::waitForNetworkQuiet());
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
    }

    void titleAndRowsByType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("enabled");
        // The add form opens empty, so "完成" starts off; the edit form opens with the stored
        // address in every row, so it starts on.
        QTest::newRow("add") << int(AddAddressViewController::TypeAdd) << u"添加收货地址"_s << false;
        QTest::newRow("edit") << int(AddAddressViewController::TypeEdit) << u"修改收货地址"_s << true;
    }

    void titleAndRowsByType()
    {
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(bool, enabled);
        // openForm passes the address on only for TypeEdit, so the add row opens empty even though
        // the stored address is given here too.
        AddAddressViewController *form = openForm(m_stack, type, storedAddress());
        QVERIFY(form);
        QCOMPARE(form->title(), title);
        const QStringList titles{u"收货人"_s, u"手机号"_s, u"收货地址"_s, u"街道"_s, u"详细地址"_s, u"邮政编码"_s};
        const QStringList placeholders{u"请填写收货人姓名"_s, u"请输入手机号码"_s, u"请选择省、市、区"_s,
                                       u"请输入所在街道"_s, u"请输入详细地址"_s, u"请入邮政编码"_s};
        // The area row shows the province, city and district joined by single spaces.
        const QStringList stored{u"王五"_s, u"15034567890"_s, u"上海市 上海市 浦东新区"_s,
                                 u"陆家嘴街道"_s, u"世纪大道100号36楼"_s, u"200120"_s};
        // The three lists are in row order, so row indexes them directly.
        for (int row = 0; row < AddAddressViewController::RowCount; ++row) {
            QCOMPARE(form->cell(row)->lbl_title()->text(), titles.at(row));
            QCOMPARE(form->cell(row)->txt_Value()->placeholderText(), placeholders.at(row));
            QCOMPARE(form->cell(row)->txt_Value()->text(), type == AddAddressViewController::TypeEdit ? stored.at(row) : u""_s);
            QVERIFY(form->cell(row)->isVisible());
        }
        QCOMPARE(form->btn_Confirm()->text(), u"完成"_s);
        QCOMPARE(form->btn_Confirm()->isEnabled(), enabled);
        // The footer stays over the bottom of the screen.
        QCOMPARE(form->footerView()->geometry().bottom(), form->rect().bottom());
    }

    void confirmWaitsForEveryRow()
    {
        // Five text rows are filled one character at a time, with "完成" checked before each, then
        // the area last.
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        BaseButton *confirm = form->btn_Confirm();
        const std::pair<int, QString> rows[] = {
            {AddAddressViewController::RowName, u"张"_s},     {AddAddressViewController::RowPhone, u"1"_s},
            {AddAddressViewController::RowStreet, u"路"_s},   {AddAddressViewController::RowDetail, u"号"_s},
            {AddAddressViewController::RowZipCode, u"5"_s},
        };
        for (const auto &[row, text] : rows) {
            QVERIFY(!confirm->isEnabled());
            // Before each typing at least one row is still empty, so the button must still be off.
            type(field(form, row), text);
        }
        // The area comes last: the sixth row with text turns the button on.
        QVERIFY(!confirm->isEnabled());
        ChoosePickerView *sheet = openAreaSheet(form);
        QVERIFY(sheet);
        // Closing with "确定" without turning writes the wheel's first choice, filling the sixth
        // row.
        QVERIFY(closeSheet(sheet, true));
        QVERIFY(confirm->isEnabled());
        // Emptying a row turns it off again.
        QTest::keyClick(field(form, AddAddressViewController::RowZipCode), Qt::Key_Backspace);
        // The zip row held one character, so one Backspace empties it, and the model's zip follows
        // the field.
        QVERIFY(!confirm->isEnabled());
        QCOMPARE(form->addressModel().zipCode, u""_s);

        // An address without any area part opens with "完成" off and the
        // area row showing its placeholder.
        AddressModel noArea = storedAddress();
        // All three parts are cleared and the combined text rebuilt, so the edit form has no area
        // to show.
        noArea.addressProvince.clear();
        noArea.addressCity.clear();
        noArea.addressArea.clear();
        noArea.updateProCityArea();
        // Pushed over the first form; openForm settles on the stack's current size, so the third
        // screen counts.
        AddAddressViewController *edit = openForm(m_stack, AddAddressViewController::TypeEdit, noArea);
        QVERIFY(edit);
        QCOMPARE(field(edit, AddAddressViewController::RowArea)->text(), u""_s);
        QVERIFY(!edit->btn_Confirm()->isEnabled());
    }

    void typingLimits()
    {
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        // Twelve digits typed, eleven kept: the phone row stops at 11 characters, and the model
        // holds the same 11.
        type(field(form, AddAddressViewController::RowPhone), u"138123456789"_s);
        QCOMPARE(field(form, AddAddressViewController::RowPhone)->text(), u"13812345678"_s);
        QCOMPARE(form->addressModel().phone, u"13812345678"_s);
        // The receiver and the street take any length, typed or pasted.
        type(field(form, AddAddressViewController::RowName), QString(25, u'张'));
        QCOMPARE(field(form, AddAddressViewController::RowName)->text(), QString(25, u'张'));
        QCOMPARE(form->addressModel().name, QString(25, u'张'));
        type(field(form, AddAddressViewController::RowStreet), QString(35, u'街'));
        QCOMPARE(field(form, AddAddressViewController::RowStreet)->text(), QString(35, u'街'));
        // Pasting 10000 characters into the receiver and street rows shows that neither has a
        // length limit.
        QGuiApplication::clipboard()->setText(QString(10000, u'路'));
        for (const int row : {AddAddressViewController::RowName, AddAddressViewController::RowStreet}) {
            BaseTextField *f = field(form, row);
            f->clear();
            QTest::keySequence(f, QKeySequence::Paste);
            QCOMPARE(f->text(), QString(10000, u'路'));
        }
        QCOMPARE(form->addressModel().addressStreet, QString(10000, u'路'));
        // Seven digits typed, six kept: the zip row stops at 6.
        type(field(form, AddAddressViewController::RowZipCode), u"5180571"_s);
        QCOMPARE(field(form, AddAddressViewController::RowZipCode)->text(), u"518057"_s);
        // Deleting at the limit still works.
        QTest::keyClick(field(form, AddAddressViewController::RowZipCode), Qt::Key_Backspace);
        QCOMPARE(field(form, AddAddressViewController::RowZipCode)->text(), u"51805"_s);
        // The area row is chosen, never typed into.
        BaseTextField *area = field(form, AddAddressViewController::RowArea);
        // The area row is read-only with no focus, so the "abc" typed below neither shows nor
        // changes the model's combined area.
        QVERIFY(area->isReadOnly());
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        const QString before = form->addressModel().addressProCityArea;
        type(area, u"abc"_s);
        QCOMPARE(area->text(), u""_s);
        QCOMPARE(form->addressModel().addressProCityArea, before);
    }

    void checksRunInOrder_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("zipCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("street");
        // Each row gives the four typed fields, the message expected on "完成" (empty when the save
        // must go through) and the receiver and street.
        const QString detail = u"科技园南区8栋"_s;
        const QString phone = u"13812345678"_s;
        const QString zip = u"518057"_s;
        const QString phoneText = u"请输入正确手机号！"_s;
        const QString detailText = u"详细地址字数必须在5-60之间！"_s;
        const QString zipText = u"内地邮编必须是6位数字！"_s;
        const QString nameText = u"请填写收货人姓名"_s;
        const QString streetText = u"请输入所在街道"_s;
        const Entry usual;
        // Receiver and street fall back to Entry's usual ones when passed as a null QString, so
        // rows about phone, detail or zip fill those two with valid text.
        const auto row = [&](const char *tag, const QString &p, const QString &d, const QString &z, const QString &m,
                             const QString &name = {}, const QString &street = {}) {
            QTest::newRow(tag) << p << d << z << m << (name.isNull() ? usual.name : name)
                               << (street.isNull() ? usual.street : street);
        };
        // A mainland mobile number here needs a second digit the check accepts; 128… is refused,
        // as are ten digits.
        row("second digit 2", u"12812345678"_s, detail, zip, phoneText);
        row("ten digits", u"1381234567"_s, detail, zip, phoneText);
        // Phone, detail and zip are all wrong, and the phone message wins; with "name before
        // phone", "phone before street" and "street before detail" this pins the order receiver,
        // phone, street, detail, zip.
        row("phone first of three", u"12812345678"_s, u"四个字符"_s, u"000000"_s, phoneText);
        row("detail 4", phone, u"四个字符"_s, zip, detailText);
        row("detail 61", phone, QString(61, u'号'), zip, detailText);
        row("detail before zip", phone, QString(61, u'号'), u"000000"_s, detailText);
        // Five and sixty characters both pass, so the detail's length check is inclusive at both
        // ends.
        row("detail 5", phone, QString(5, u'号'), zip, QString());
        row("detail 60", phone, QString(60, u'号'), zip, QString());
        // Every character counts, blanks too; a detail that shows nothing
        // at all is none.
        row("detail 5 with a space inside", phone, u"5号 3楼"_s, zip, QString());
        // Four characters and a trailing space count as five and pass; thirty, a space and thirty
        // make 61 and are refused.
        row("detail 4 and a space", phone, u"四个字符 "_s, zip, QString());
        row("detail 5 between spaces", phone, u" 五个字符号 "_s, zip, QString());
        row("detail 61 with spaces", phone, QString(30, u'号') + u' ' + QString(30, u'号'), zip, detailText);
        // Details made only of spaces, direction marks, wide spaces or zero-width marks are
        // refused with the detail message whatever their count.
        row("detail of five spaces", phone, u"     "_s, zip, detailText);
        row("detail of five right-to-left marks", phone, QString(5, QChar(0x200F)), zip, detailText);
        row("detail of wide spaces and zero-width marks", phone, u"\u3000\u200B\u3000\uFEFF\u2060"_s, zip, detailText);
        row("zip zeros", phone, detail, u"000000"_s, zipText);
        row("zip five", phone, detail, u"12345"_s, zipText);
        row("zip letter", phone, detail, u"12345a"_s, zipText);
        row("zip space", phone, detail, u" 12345"_s, zipText);
        // A leading zero passes while six zeros are refused, so the zip check is about more than
        // the first digit.
        row("zip leading zero", phone, detail, u"012345"_s, QString());
        // A receiver or street of blanks or invisible marks is as good as
        // none: refused with what the row says while it is empty, in the
        // order of the rows.
        row("name of spaces", phone, detail, zip, nameText, u"  "_s);
        row("name of a wide space and zero-width marks", phone, detail, zip, nameText, u"\u3000\u200B\u2060"_s);
        row("name before phone", u"12812345678"_s, detail, zip, nameText, u" "_s);
        row("street of spaces", phone, detail, zip, streetText, QString(), u"   "_s);
        row("street of marks", phone, detail, zip, streetText, QString(), QString(3, QChar(0x200B)));
        row("phone before street", u"12812345678"_s, detail, zip, phoneText, QString(), u" "_s);
        row("street before detail", phone, u"四个字符"_s, zip, streetText, QString(), u" "_s);
        // Forty characters in receiver and street pass: no upper limit applies to either.
        row("name and street of 40", phone, detail, zip, QString(), QString(40, u'张'), QString(40, u'街'));
        row("name with spaces inside", phone, detail, zip, QString(), u" 欧阳 小明 "_s);
    }

    void checksRunInOrder()
    {
        QFETCH(QString, phone);
        QFETCH(QString, detail);
        QFETCH(QString, zipCode);
        QFETCH(QString, message);
        QFETCH(QString, name);
        QFETCH(QString, street);
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        Entry entry;
        entry.name = name;
        entry.street = street;
        entry.phone = phone;
        entry.detail = detail;
        entry.zipCode = zipCode;
        // fill types every row and takes the first area, so "完成" is on before the tap.
        QVERIFY(fill(form, entry));
        QVERIFY(form->btn_Confirm()->isEnabled());
        tap(form->btn_Confirm());
        // For a save that goes through, the body must carry detail, receiver and street as typed,
        // spaces included, e.g. " 欧阳 小明 ".
        if (message.isEmpty()) {
            QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addAddress"_s, 1));
            const QJsonObject body = sent(u"user/addAddress"_s).constFirst().json;
            QCOMPARE(body.value(u"addressDetail"_s).toString(), detail);
            QCOMPARE(body.value(u"name"_s).toString(), name);
            QCOMPARE(body.value(u"addressStreet"_s).toString(), street);
            return;
        }
        // For a refused save the message shows, no add request was sent and the form stays on top.
        QTRY_VERIFY(overlayShown(message));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(sent(u"user/addAddress"_s).isEmpty());
        QCOMPARE(m_stack->topViewController(), form);
    }

    void requestBodies_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("keys");
        // Kept in sorted order to compare with keysOf; withId is sorted again after addressId is
        // appended.
        const QStringList fields{u"addressArea"_s, u"addressCity"_s,    u"addressDetail"_s, u"addressProvince"_s,
                                 u"addressStreet"_s, u"merchantId"_s, u"name"_s,         u"phone"_s,
                                 u"token"_s,         u"zipCode"_s};
        QStringList withId = fields;
        withId << u"addressId"_s;
        withId.sort();
        QTest::newRow("add") << int(AddAddressViewController::TypeAdd) << u"user/addAddress"_s << fields;
        QTest::newRow("edit") << int(AddAddressViewController::TypeEdit) << u"user/editAddress"_s << withId;
    }

    void requestBodies()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QStringList, keys);
        AddAddressViewController *form = openForm(m_stack, type, storedAddress());
        QVERIFY(form);
        Entry entry;
        entry.name = u"赵六"_s;
        entry.provinceRow = 18; // 广东省, its first city and district
        QVERIFY(fill(form, entry));
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, path, 1));
        const QJsonObject body = sent(path).constFirst().json;
        QCOMPARE(keysOf(body), keys);
        // init signed in kMerchant, whose id and sandbox token the body must carry.
        QCOMPARE(body.value(u"merchantId"_s).toInteger(), qint64(kMerchant));
        QCOMPARE(body.value(u"token"_s).toString(), u"sandbox-token-10086"_s);
        QCOMPARE(body.value(u"name"_s).toString(), u"赵六"_s);
        QCOMPARE(body.value(u"phone"_s).toString(), entry.phone);
        QCOMPARE(body.value(u"addressProvince"_s).toString(), u"广东省"_s);
        QCOMPARE(body.value(u"addressCity"_s).toString(), u"广州市"_s);
        QCOMPARE(body.value(u"addressArea"_s).toString(), u"荔湾区"_s);
        QCOMPARE(body.value(u"addressStreet"_s).toString(), entry.street);
        QCOMPARE(body.value(u"addressDetail"_s).toString(), entry.detail);
        QCOMPARE(body.value(u"zipCode"_s).toString(), entry.zipCode);
        if (type == AddAddressViewController::TypeEdit) {
            QVERIFY(body.value(u"addressId"_s).isDouble());
            // The edit sends the id as a JSON number, not text.
            QCOMPARE(body.value(u"addressId"_s).toInteger(), qint64(303));
        }
        // Each type posts only to its own path.
        QVERIFY(sent(path == u"user/addAddress"_s ? u"user/editAddress"_s : u"user/addAddress"_s).isEmpty());
    }

    void areaSheetWritesTheChoice()
    {
        // The small fixture has five provinces, as the check on the province column shows.
        AddressXMLParser::setAreaFileForTesting(fixture(u"areas.xml"_s));
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        ChoosePickerView *sheet = openAreaSheet(form);
        QVERIFY(sheet);
        QCOMPARE(sheet->lbl_Title()->text(), u"请选择省、市、区"_s);
        PickerView *wheel = sheet->pickerView();
        QCOMPARE(wheel->numberOfRowsInComponent(0), 5);

        // Cancel writes nothing.
        QVERIFY(turn(wheel, AddressPickerView::kProvinceColumn, 1));
        QVERIFY(closeSheet(sheet, false));
        QCOMPARE(field(form, AddAddressViewController::RowArea)->text(), u""_s);
        QVERIFY(form->addressModel().addressProvince.isNull());

        // The next sheet opens at the choice kept from the last one: the
        // province without cities, "-" below it.
        sheet = openAreaSheet(form);
        QVERIFY(sheet);
        wheel = sheet->pickerView();
        // The reopened sheet starts at the cancelled choice, row 1, with the city column at its
        // first row.
        QTRY_COMPARE(wheel->selectedRowInComponent(0), 1);
        QCOMPARE(wheel->selectedRowInComponent(1), 0);
        QCOMPARE(form->addressPickerView()->cityArray().constFirst()->name, u"-"_s);
        QVERIFY(closeSheet(sheet, true));
        // The province alone with empty city and district gives "丙省" and two spaces, one for each
        // join; the "-" shown on the wheel is not written.
        QCOMPARE(form->addressModel().addressProCityArea, u"丙省  "_s);
        QCOMPARE(field(form, AddAddressViewController::RowArea)->text(), u"丙省  "_s);

        // The first province, its second city (no districts).
        sheet = openAreaSheet(form);
        QVERIFY(sheet);
        wheel = sheet->pickerView();
        // From row 1 back one row to the first province, then the city column down to its second
        // row.
        QVERIFY(turn(wheel, AddressPickerView::kProvinceColumn, -1));
        QVERIFY(turn(wheel, AddressPickerView::kCityColumn, 1));
        QVERIFY(closeSheet(sheet, true));
        QCOMPARE(form->addressModel().addressProCityArea, u"  甲省 乙市 "_s);

        // Saving sends the missing district as empty text.
        Entry entry;
        // fill's sheet opens at the kept choice, row 0, so turning one row lands on the third
        // province again.
        entry.provinceRow = 1;
        QVERIFY(fill(form, entry));
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addAddress"_s, 1));
        const QJsonObject body = sent(u"user/addAddress"_s).constFirst().json;
        QCOMPARE(body.value(u"addressProvince"_s).toString(), u"丙省"_s);
        // The missing city and district are sent as empty strings, not as null or left out.
        QVERIFY(body.value(u"addressCity"_s).isString());
        QCOMPARE(body.value(u"addressCity"_s).toString(), u""_s);
        QCOMPARE(body.value(u"addressArea"_s).toString(), u""_s);
    }

    // A chosen area shows from its start, its font shrinking (down to the
    // small size) until the three names fit the row.
    void aLongAreaReadsFromItsStart_data()
    {
        QTest::addColumn<QString>("province");
        QTest::addColumn<QString>("city");
        QTest::addColumn<QString>("county");
        QTest::addColumn<bool>("shrinks");
        // shrinks says whether the area row's font must drop below the cell's usual size.
        QTest::newRow("short names") << u"上海市"_s << u"上海市"_s << u"浦东新区"_s << false;
        QTest::newRow("two long names") << u"澳门特别行政区"_s << u"澳门半岛"_s << u"大堂区"_s << true;
        QTest::newRow("longer than the row")
            << u"甘肃省"_s << u"临夏回族自治州"_s << u"积石山保安族东乡族撒拉族自治县"_s << true;
    }

    void aLongAreaReadsFromItsStart()
    {
        QFETCH(QString, province);
        QFETCH(QString, city);
        QFETCH(QString, county);
        QFETCH(bool, shrinks);
        AddressModel address = storedAddress();
        address.addressProvince = province;
        address.addressCity = city;
        address.addressArea = county;
        address.updateProCityArea();
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeEdit, address);
        QVERIFY(form);
        BaseTextField *area = field(form, AddAddressViewController::RowArea);
        // The cursor at 0 means the row shows the names from their start, not from their end.
        QCOMPARE(area->text(), province + u' ' + city + u' ' + county);
        QCOMPARE(area->cursorPosition(), 0);
        area->repaint();
        // The cursor rectangle's left edge lies within 4 px of the contents' left edge, so the
        // text is not scrolled sideways.
        QVERIFY(area->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() <= area->contentsRect().left() + 4);
        const int size = area->font().pixelSize();
        QCOMPARE(size < Metrics::cellFontSize, shrinks);
        QVERIFY(size >= Metrics::smallFontSize);
        // The same 4 px margin is kept off the room the text may use.
        const int room = area->contentsRect().width() - 4;
        const bool fits = QFontMetrics(area->font()).horizontalAdvance(area->text()) <= room;
        // The text fits, or else the font is already at the smallest size allowed.
        QVERIFY(fits || size == Metrics::smallFontSize);
        // Not shrunk further than needed.
        if (shrinks && fits)
            QVERIFY(QFontMetrics(FontHelp::systemFont(size + 1)).horizontalAdvance(area->text()) > room);
    }

    void aTapBeforeTheAreasAreReadOpensTheSheetOnceTheyAre()
    {
        // The area file is a pipe: the form's reading waits until the test
        // writes the file into it.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString pipe = dir.filePath(u"areas.pipe"_s);
        // mkfifo makes a named pipe; a read of it waits until something opens it for writing and
        // then closes.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        AddressXMLParser::setAreaFileForTesting(pipe);
        // Should a check fail before the file is written, the reading still
        // ends (on an empty file), so the worker does not hold the test's end.
        const auto release = qScopeGuard([&pipe] {
            const int fd = ::open(QFile::encodeName(pipe).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0)
                ::close(fd);
        });
        auto *form = qobject_cast<AddAddressViewController *>(
            CommonHelp::viewControllerWithClassName(RewardsScreens::kAddAddressViewController));
        QVERIFY(form);
        // The spy is attached before the push, so a signal sent during the push is not missed.
        QSignalSpy loaded(form, &AddAddressViewController::areasLoaded);
        m_stack->pushViewController(form, false);
        // No areasRead here: the read is held by the pipe, so only the push is awaited.
        QVERIFY(settle(m_stack, 2));
        QVERIFY(tapRow(form, AddAddressViewController::RowArea));
        // The tap came before the areas were read, so no sheet is up yet.
        QVERIFY(!form->companyAddressPickerView());

        QFile source(fixture(u"areas.xml"_s));
        QVERIFY(source.open(QIODevice::ReadOnly));
        QFile writer(pipe);
        QVERIFY(writer.open(QIODevice::WriteOnly));
        // Closing after the whole fixture is written gives the reader its end of file.
        writer.write(source.readAll());
        writer.close();
        QVERIFY(loaded.wait(5000));
        // The sheet comes up on its own after the areas load, from the earlier tap, with no second
        // tap.
        QTRY_VERIFY(form->companyAddressPickerView());
        QCOMPARE(form->companyAddressPickerView()->pickerView()->numberOfRowsInComponent(0), 5);
        QVERIFY(closeSheet(form->companyAddressPickerView(), false));
    }

    void aSaveReturnsToTheListASecondLater_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::newRow("add") << int(AddAddressViewController::TypeAdd) << u"user/addAddress"_s;
        QTest::newRow("edit") << int(AddAddressViewController::TypeEdit) << u"user/editAddress"_s;
    }

    void aSaveReturnsToTheListASecondLater()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        // Time is advanced by hand, so the delay before leaving can be checked at its edge.
        ManualClockScope clock;
        AddAddressViewController *form = openForm(m_stack, type, storedAddress());
        QVERIFY(form);
        QVERIFY(fill(form, {}));
        tap(form->btn_Confirm());
        QTRY_VERIFY(overlayShown(u"地址保存成功！"_s));
        // The save, then the merchant record from the application server.
        QStringList order;
        for (const SandboxRequest &request : m_sandbox->requests())
            order << request.endpoint;
        // init cleared the recorded requests, so exactly these two, the save then the merchant
        // record, were sent.
        QCOMPARE(order, (QStringList{path, u"merchant/getMerchantInfo"_s}));
        QCOMPARE(sent(u"merchant/getMerchantInfo"_s).constFirst().json.value(u"version"_s).toInteger(), qint64(-1));
        // One ms short of the delay the form is still on top; one more ms and the stack settles
        // back at the opener.
        clock.advance(AddAddressViewController::kLeaveDelayMs - 1);
        QCOMPARE(m_stack->topViewController(), form);
        clock.advance(1);
        QVERIFY(settle(m_stack, 1));
        QCOMPARE(m_stack->topViewController()->objectName(), u"opener"_s);
    }

    void aFailedSaveStays()
    {
        ManualClockScope clock;
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        Entry entry;
        // Six digits that are not all zeros pass the form's checks; the sandbox then refuses the
        // save with the message below.
        entry.zipCode = u"999999"_s;
        QVERIFY(fill(form, entry));
        tap(form->btn_Confirm());
        QTRY_VERIFY(overlayShown(u"邮政编码与所在地区不符"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // A refused save reads no merchant record.
        QVERIFY(sent(u"merchant/getMerchantInfo"_s).isEmpty());
        runOutScreenDelays(clock);
        QCOMPARE(m_stack->topViewController(), form);
        QVERIFY(!overlayShown(u"地址保存成功！"_s));
    }

    void oneActionOneSave_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::newRow("Space twice") << QList<int>{Qt::Key_Space, Qt::Key_Space};
        QTest::newRow("Space, then Return") << QList<int>{Qt::Key_Space, Qt::Key_Return};
        QTest::newRow("two taps") << QList<int>{};
    }
    // Whatever reaches "完成" twice saves the address once.
    void oneActionOneSave()
    {
        QFETCH(QList<int>, keys);
        ManualClockScope clock;
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        QVERIFY(fill(form, {}));
        // The delayed answer keeps the first save in flight, so the second key or tap reaches "完成"
        // before it returns.
        m_sandbox->setOverride(u"app"_s, u"user/addAddress"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"addressId"_s, 401}}).delayed(200));
        if (keys.isEmpty()) {
            tap(form->btn_Confirm());
            tap(form->btn_Confirm());
        } else {
            Window *window = Window::keyWindow();
            // The window is active and "完成" has focus, so Space and Return go to the button.
            window->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(window));
            form->btn_Confirm()->setFocus(Qt::OtherFocusReason);
            for (int key : keys)
                QTest::keyClick(window->windowHandle(), Qt::Key(key));
        }
        QTRY_VERIFY(overlayShown(u"地址保存成功！"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        // Two actions, one add.
        QCOMPARE(sent(u"user/addAddress"_s).size(), 1);
        QVERIFY(sent(u"user/editAddress"_s).isEmpty());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_stack, 1));
    }

    void lostAddIsNotAddedAgain_data()
    {
        QTest::addColumn<bool>("stall");
        QTest::addColumn<bool>("wentThrough");
        QTest::newRow("dropped, added on the server") << false << true;
        QTest::newRow("stalled, added on the server") << true << true;
        QTest::newRow("dropped, never added") << false << false;
    }
    // A new address whose answer was lost: the lasting notice (never the
    // network text) and no success; the list is read again before the form
    // sends anything more (a tap meanwhile sends nothing), what was typed
    // stays, and the next save edits the address the list shows was added,
    // or adds it when it was not.
    void lostAddIsNotAddedAgain()
    {
        QFETCH(bool, stall);
        QFETCH(bool, wentThrough);
        ManualClockScope clock;
        LostAnswer::ShortTimeouts timeouts;
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        QVERIFY(fill(form, {}));
        // stall picks how the answer is lost, dropped or held past the short time-outs.
        m_sandbox->setOverride(u"app"_s, u"user/addAddress"_s,
                               LostAnswer::lost(stall, {{u"status"_s, 0}, {u"addressId"_s, 777}}));
        // The address as fill typed it under id 777; put in the list only when the add reached the
        // server, so the form can find it there.
        QJsonObject typed{{u"addressId"_s, 777}, {u"name"_s, Entry().name}, {u"phone"_s, Entry().phone},
                          {u"addressProvince"_s, form->addressModel().addressProvince},
                          {u"addressCity"_s, form->addressModel().addressCity},
                          {u"addressArea"_s, form->addressModel().addressArea},
                          {u"addressStreet"_s, Entry().street}, {u"addressDetail"_s, Entry().detail},
                          {u"zipCode"_s, Entry().zipCode}};
        // The list always holds the stored address, 303, as its default.
        QJsonArray list{QJsonObject{{u"addressId"_s, 303}, {u"name"_s, u"王五"_s}, {u"default"_s, 1}}};
        if (wentThrough)
            list.append(typed);
        // The list's answer is held 200 ms, so the tap and direct click below land while it is on
        // its way.
        m_sandbox->setOverride(u"app"_s, u"user/addressList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"addressList"_s, list}}).delayed(200));
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        // The list is on its way: the form sends nothing meanwhile.
        tap(form->btn_Confirm());
        // Calling the click handler directly also sends nothing while the list is being read.
        form->btn_ConfirmClick();
        QTRY_VERIFY(LostAnswer::outcomeNotice().contains(u"收货地址已重新读取"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!LostAnswer::networkTextShown());
        runOutScreenDelays(clock);
        QCOMPARE(m_stack->topViewController(), form);
        QVERIFY(!overlayShown(u"地址保存成功！"_s));
        // One add, one list read, and no merchant record after the lost add.
        QCOMPARE(sent(u"user/addAddress"_s).size(), 1);
        QCOMPARE(sent(u"user/addressList"_s).size(), 1);
        QVERIFY(sent(u"merchant/getMerchantInfo"_s).isEmpty());
        QCOMPARE(field(form, AddAddressViewController::RowDetail)->text(), Entry().detail);
        QVERIFY(LostAnswer::readAgainAndClosed());

        // The next add answers normally again.
        m_sandbox->clearOverride(u"app"_s, u"user/addAddress"_s);
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        tap(form->btn_Confirm());
        QTRY_VERIFY(overlayShown(u"地址保存成功！"_s));
        // When the add reached the server the next save edits 777 instead of adding: one add and
        // one edit; when it did not, a second add and no edit.
        QCOMPARE(sent(u"user/addAddress"_s).size(), wentThrough ? 1 : 2);
        QCOMPARE(sent(u"user/editAddress"_s).size(), wentThrough ? 1 : 0);
        if (wentThrough)
            QCOMPARE(sent(u"user/editAddress"_s).constFirst().json.value(u"addressId"_s).toInteger(), qint64(777));
        runOutScreenDelays(clock);
        QVERIFY(settle(m_stack, 1));
    }

    // Rows come from LostAnswer and give the stall column read below.
    void lostEditReadsTheListAgain_data() { LostAnswer::addRows(); }
    // An edit whose answer was lost: the lasting notice, no success; the
    // list is read again before the form can send, and the next save edits
    // the same address again.
    void lostEditReadsTheListAgain()
    {
        QFETCH(bool, stall);
        ManualClockScope clock;
        LostAnswer::ShortTimeouts timeouts;
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeEdit, storedAddress());
        QVERIFY(form);
        m_sandbox->setOverride(u"app"_s, u"user/editAddress"_s, LostAnswer::lost(stall));
        tap(form->btn_Confirm());
        // Two taps, but only one edit is sent.
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"user/addressList"_s, 1));
        QTRY_VERIFY(LostAnswer::outcomeNotice().contains(u"收货地址已重新读取"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QVERIFY(!LostAnswer::networkTextShown());
        runOutScreenDelays(clock);
        QCOMPARE(m_stack->topViewController(), form);
        QVERIFY(!overlayShown(u"地址保存成功！"_s));
        QCOMPARE(sent(u"user/editAddress"_s).size(), 1);
        QVERIFY(LostAnswer::readAgainAndClosed());

        // Clearing every override makes the next edit answer normally.
        m_sandbox->clearOverrides();
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
        tap(form->btn_Confirm());
        QTRY_VERIFY(overlayShown(u"地址保存成功！"_s));
        QCOMPARE(sent(u"user/editAddress"_s).size(), 2);
        // The second edit goes to the same address, 303, not to a new one.
        QCOMPARE(sent(u"user/editAddress"_s).constLast().json.value(u"addressId"_s).toInteger(), qint64(303));
        QVERIFY(sent(u"user/addAddress"_s).isEmpty());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_stack, 1));
    }

    // Saved, but the merchant record read after it does not come (or is
    // refused): the address stands. "地址保存成功！" and back to the list,
    // the address sent once. (A second save of a form whose address was
    // saved edits it: the prize's form, whose default can fail after the
    // save, shows it in tst_prizeaddress.)
    void aSavedAddressStandsWhateverTheRecordAnswers_data()
    {
        // Each row is what the merchant record answers after a successful save: a refusal, or an
        // HTTP 500.
        QTest::addColumn<SandboxOverride>("record");
        QTest::newRow("refused") << SandboxOverride::json({{u"status"_s, 1}, {u"des"_s, u"系统繁忙"_s}});
        QTest::newRow("server error") << SandboxOverride::httpError(500);
    }
    void aSavedAddressStandsWhateverTheRecordAnswers()
    {
        QFETCH(SandboxOverride, record);
        ManualClockScope clock;
        AddAddressViewController *form = openForm(m_stack, AddAddressViewController::TypeAdd);
        QVERIFY(form);
        QVERIFY(fill(form, {}));
        // Only the merchant record is overridden; the save itself answers normally.
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s, record);
        tap(form->btn_Confirm());
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"merchant/getMerchantInfo"_s, 1));
        QTRY_VERIFY(overlayShown(u"地址保存成功！"_s));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        runOutScreenDelays(clock);
        QVERIFY(settle(m_stack, 1));
        // The address was sent once and never edited, whatever the record answered.
        QCOMPARE(sent(u"user/addAddress"_s).size(), 1);
        QVERIFY(sent(u"user/editAddress"_s).isEmpty());
    }
};

APP_TEST_MAIN(TestAddressForm)
#include "tst_address_form.moc"

/*
 * Tests AddressModel, the delivery address record, which is filled from a JSON answer by
 * addressWithDictionary or fillWithDictionary. The tests check the copied fields, the default
 * flag, the joined province, city and area text, and fullAddress. insertAddressFields is checked
 * to write only the fields that hold text into request parameters. Each slot builds its own
 * record, so no state is shared between tests.
 */
#include "rewards/addresses/AddressModel.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Qt::StringLiterals;

// The delivery address record as the answers fill it.
class TestAddressRecord : public QObject
{
    Q_OBJECT

    static QJsonObject json(const char *text) { return QJsonDocument::fromJson(text).object(); }

private slots:
    void fillsFromAnAnswerEntry()
    {
        // Besides the known keys, the answer carries unknownKey, status and des, which the record
        // must pass over. The id is 2^53 + 1, which a double cannot hold exactly, and phone is a
        // JSON number, not text.
        const AddressModel address = AddressModel::addressWithDictionary(json(R"({
            "addressId": 9007199254740993, "name": "张三", "phone": 13812345678,
            "addressProvince": "广东省", "addressCity": "深圳市", "addressArea": "南山区",
            "addressStreet": "粤海街道", "addressDetail": "科技园8栋", "zipCode": "518057",
            "version": 3, "default": 1, "unknownKey": "ignored", "status": 0, "des": ""})"));
        // The id comes back as sent, also beyond a double's exact range.
        QCOMPARE(QJsonDocument(QJsonObject{{u"addressId"_s, address.addressId}}).toJson(QJsonDocument::Compact),
                 QByteArray(R"({"addressId":9007199254740993})"));
        // hasAddressId is true here because addressId was given as a number.
        QVERIFY(address.hasAddressId());
        QCOMPARE(address.name, u"张三"_s);
        // A mobile number sent as a number reads as its digits.
        QCOMPARE(address.phone, u"13812345678"_s);
        QCOMPARE(address.addressStreet, u"粤海街道"_s);
        QCOMPARE(address.addressDetail, u"科技园8栋"_s);
        QCOMPARE(address.zipCode, u"518057"_s);
        QCOMPARE(address.version, qint64(3));
        QVERIFY(address.isDefaultAddress());
        // addressProCityArea joins province, city and area with one space each. fullAddress runs
        // all five parts together with no separator.
        QCOMPARE(address.addressProCityArea, u"广东省 深圳市 南山区"_s);
        QCOMPARE(address.fullAddress(), u"广东省深圳市南山区粤海街道科技园8栋"_s);
    }

    // Rows cover numbers, text, booleans, null and a missing key. Only a JSON number equal to 1
    // and the boolean true mark the default; the text "1", 0, 2, null and absence do not.
    void defaultOnlyForTheNumberOne_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("isDefault");
        QTest::newRow("number 1") << QByteArray(R"({"default": 1})") << true;
        QTest::newRow("number 1.0") << QByteArray(R"({"default": 1.0})") << true;
        QTest::newRow("true") << QByteArray(R"({"default": true})") << true;
        QTest::newRow("text 1") << QByteArray(R"({"default": "1"})") << false;
        QTest::newRow("number 0") << QByteArray(R"({"default": 0})") << false;
        QTest::newRow("number 2") << QByteArray(R"({"default": 2})") << false;
        QTest::newRow("null") << QByteArray(R"({"default": null})") << false;
        QTest::newRow("absent") << QByteArray(R"({"name": "李四"})") << false;
    }

    // One row per run: parses the row's answer and compares the record's default flag with the
    // expected value.
    void defaultOnlyForTheNumberOne()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, isDefault);
        QCOMPARE(AddressModel::addressWithDictionary(QJsonDocument::fromJson(answer).object()).isDefaultAddress(),
                 isDefault);
    }

    void onlyTheDefaultKeyGivesOnlyTheFlag()
    {
        const AddressModel address = AddressModel::addressWithDictionary(json(R"({"default": 1})"));
        QVERIFY(address.isDefaultAddress());
        QVERIFY(!address.hasAddressId());
        // The loop walks pointers so it tests the members themselves, and isNull means never set,
        // not merely empty.
        for (const QString *text : {&address.name, &address.phone, &address.addressProvince, &address.addressCity,
                                    &address.addressArea, &address.addressStreet, &address.addressDetail,
                                    &address.zipCode})
            QVERIFY(text->isNull());
        // Missing parts join as empty text: only spaces, which name no area.
        QCOMPARE(address.addressProCityArea, u"  "_s);
        // isBlank treats text made only of spaces as blank. A real name followed by spaces is not
        // blank.
        QVERIFY(AddressModel::isBlank(address.addressProCityArea));
        QVERIFY(!AddressModel::isBlank(u"北京市  "_s));
        // With every text field null, insertAddressFields adds no key at all, so the parameters
        // stay empty.
        QJsonObject params;
        address.insertAddressFields(params);
        QVERIFY(params.isEmpty());
    }

    void nullsAndWrongKindsLeaveFieldsEmpty()
    {
        // null, an array and an object all leave the field null rather than being turned into
        // text, and a null addressId leaves no id.
        const AddressModel address = AddressModel::addressWithDictionary(
            json(R"({"addressId": null, "name": null, "addressCity": ["深圳市"], "addressArea": {"a": 1}})"));
        QVERIFY(!address.hasAddressId());
        QVERIFY(address.name.isNull());
        QVERIFY(address.addressCity.isNull());
        QVERIFY(address.addressArea.isNull());
    }

    void aSaveAnswerFillsOverWhatWasTyped()
    {
        AddressModel typed;
        typed.name = u"王五"_s;
        typed.addressProvince = u"上海市"_s;
        typed.defaultAddress = true;
        // fillWithDictionary overwrites only the keys present in the answer. The typed name and
        // default flag survive, and addressId 401 is taken. addressArea is missing, so the joined
        // text ends in a space: "上海市 上海市 ".
        typed.fillWithDictionary(json(R"({"status": 0, "des": "", "addressId": 401, "addressCity": "上海市"})"));
        QCOMPARE(typed.addressId.toInteger(), qint64(401));
        QCOMPARE(typed.name, u"王五"_s);
        QVERIFY(typed.isDefaultAddress());
        QCOMPARE(typed.addressProCityArea, u"上海市 上海市 "_s);
    }

    void requestFieldsLeaveOutWhatIsMissing()
    {
        AddressModel address;
        address.name = u"张三"_s;
        // An empty but non-null string is sent as "", while null fields are left out of the
        // parameters.
        address.addressCity = QString(QLatin1String(""));
        address.zipCode = u"012345"_s;
        QJsonObject params{{u"token"_s, u"t"_s}};
        // Address fields are added beside the token already in params. zipCode "012345" keeps its
        // leading zero because it is text.
        address.insertAddressFields(params);
        QCOMPARE(params, (QJsonObject{{u"token"_s, u"t"_s}, {u"name"_s, u"张三"_s}, {u"addressCity"_s, u""_s},
                                      {u"zipCode"_s, u"012345"_s}}));
    }
};

APP_TEST_MAIN(TestAddressRecord)
#include "tst_address_record.moc"

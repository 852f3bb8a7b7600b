// Records filled from answer dictionaries: declared fields only, numbers
// from numbers or digit texts, nulls as empty, clamped states, masked phones.
#include "net/BaseModel.h"
#include "net/JsonValueHelp.h"
#include "net/MerchantModel.h"
#include "net/PayModel.h"
#include "net/UserAuthInfoModel.h"
#include "net/UserInfoModel.h"
#include "support/TestMain.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class TestModels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // One reader for every flag of the answers, as the platform reads a
    // Boolean: true and false; a number other than 0 is true; a text by its
    // first character after blanks, a sign and zeros (Y, y, T, t, 1 to 9
    // true, anything else false). Only a record or a list is no flag; null
    // and a missing key are the caller's to read. A record's flag field
    // keeps its value for one that is none.
    void flags_data()
    {
        // Each row's value goes through flagValue and then into PayModel's choose field; the
        // expected reading is coded in the second column.
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("flag"); // 1 true, 0 false, -1 no flag
        struct Row
        {
            const char *name;
            QJsonValue value;
            int flag;
        };
        // Worked cases of the text rule: "+0Y" skips the sign and the zero to reach Y, so it is
        // true. "  -0" runs out after the blanks, the sign and the zero, so it is false. "0.9"
        // stops at the dot and is false. In "--1" the second sign is not skipped, so it is false.
        // "\tY" skips the tab and is true.
        const Row rows[] = {
            {"true", true, 1},
            {"false", false, 0},
            {"1", 1, 1},
            {"0", 0, 0},
            {"1.0", 1.0, 1},
            {"-0", -0.0, 0},
            {"2", 2, 1},
            {"-1", -1, 1},
            {"0.5", 0.5, 1},
            {"1e-300", 1e-300, 1},
            {"1e300", 1e300, 1},
            {"\"true\"", u"true"_s, 1},
            {"\"TRUE\"", u"TRUE"_s, 1},
            {"\"True\"", u"True"_s, 1},
            {"\"t\"", u"t"_s, 1},
            {"\"Y\"", u"Y"_s, 1},
            {"\"yes\"", u"yes"_s, 1},
            {"\"y\"", u"y"_s, 1},
            {"\"1\"", u"1"_s, 1},
            {"\"2\"", u"2"_s, 1},
            {"\"9\"", u"9"_s, 1},
            {"\"007\"", u"007"_s, 1},
            {"\"01\"", u"01"_s, 1},
            {"\"-1\"", u"-1"_s, 1},
            {"\"+0Y\"", u"+0Y"_s, 1},
            {"\"  true\"", u"  true"_s, 1},
            {"\"\\tY\"", u"\tY"_s, 1},
            {"\"1 and more\"", u"1 and more"_s, 1},
            {"\"false\"", u"false"_s, 0},
            {"\"FALSE\"", u"FALSE"_s, 0},
            {"\"N\"", u"N"_s, 0},
            {"\"no\"", u"no"_s, 0},
            {"\"0\"", u"0"_s, 0},
            {"\"000\"", u"000"_s, 0},
            {"\"  -0\"", u"  -0"_s, 0},
            {"\"0.9\"", u"0.9"_s, 0},
            {"\"--1\"", u"--1"_s, 0},
            {"\"x1\"", u"x1"_s, 0},
            {"\"\\nY\" (a line break is no blank)", u"\nY"_s, 0},
            {"\"是\"", u"是"_s, 0},
            {"empty text", u""_s, 0},
            {"blanks", u"   "_s, 0},
            {"null", QJsonValue::Null, -1},
            {"missing", QJsonValue::Undefined, -1},
            {"object", QJsonObject{{u"a"_s, true}}, -1},
            {"empty object", QJsonObject{}, -1},
            {"array", QJsonArray{true}, -1},
        };
        // Each row's name becomes its data tag, so a failure names its case.
        for (const Row &row : rows)
            QTest::newRow(row.name) << row.value << row.flag;
    }
    void flags()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, flag);
        // Without a value for absence, null and missing give no flag, just like an object or a
        // list.
        const std::optional<bool> read = JsonValueHelp::flagValue(value);
        QCOMPARE(read.has_value(), flag != -1);
        if (read)
            QCOMPARE(int(*read), flag);
        // Null and a missing key read as the caller says; a record or a
        // list stays no flag.
        const bool absent = value.isNull() || value.isUndefined();
        // With a value for absence, null and missing read as exactly that value, for both false
        // and true. Every other input reads the same as without one.
        for (const bool whenAbsent : {false, true}) {
            const std::optional<bool> withAbsent = JsonValueHelp::flagValue(value, whenAbsent);
            if (absent)
                QCOMPARE(withAbsent, std::optional<bool>(whenAbsent));
            else
                QCOMPARE(withAbsent, read);
        }
        // A record's flag takes only a readable one.
        for (const bool before : {false, true}) {
            PayModel pay;
            pay.choose = before;
            QJsonObject dictionary;
            // Inserting Undefined would only drop the key, so the missing row leaves the key out.
            // Fill must then keep the field's earlier value, as it must for null, objects and
            // lists.
            if (!value.isUndefined())
                dictionary.insert(u"choose"_s, value);
            BaseModel::fill(&pay, PayModel::staticMetaObject, dictionary);
            // For example, an empty object with choose set to true beforehand leaves it true,
            // while "N" sets it false in both passes.
            QCOMPARE(pay.choose, flag == -1 ? before : flag == 1);
        }
    }

    void emptyDictionaryGivesAnEmptyRecord()
    {
        // With nothing in the dictionary, numbers stay 0 and texts stay null, not just empty; the
        // masked phone of a null phone reads as empty.
        const auto merchant = BaseModel::modelWithDictionary<MerchantModel>({});
        QCOMPARE(merchant.id, 0);
        QVERIFY(merchant.name.isNull());
        QVERIFY(merchant.icon.isNull());
        QVERIFY(merchant.phone.isNull());
        QCOMPARE(merchant.money, 0.0);
        QCOMPARE(merchant.msgCount, 0);
        QCOMPARE(merchant.showPhone(), QString());

        const auto auth = BaseModel::modelWithDictionary<UserAuthInfoModel>({});
        QCOMPARE(auth.percent, 0);
        QCOMPARE(auth.getLegalPersonStatus(), 0);
        QCOMPARE(auth.getStoreStatus(), 0);
        QCOMPARE(auth.bankCardNum, 0);
        QVERIFY(auth.legalNoPassReason.isNull());
    }

    void merchantFromAnAnswer_data()
    {
        QTest::addColumn<QJsonObject>("info");
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<double>("money");
        QTest::addColumn<qint64>("msgCount");

        // Every row keeps this phone, so the last check expects 138****8000 for each row.
        const QJsonObject base{{u"id"_s, 10086}, {u"name"_s, u"澄禾体验店"_s}, {u"icon"_s, u"http://img/1.png"_s},
                               {u"phone"_s, u"13800138000"_s}, {u"money"_s, 123456}, {u"msgCount"_s, 7}};
        QTest::newRow("plain") << base << qint64(10086) << u"澄禾体验店"_s << u"http://img/1.png"_s << 123456.0 << qint64(7);

        QJsonObject extra = base;
        extra.insert(u"status"_s, 0);
        extra.insert(u"des"_s, u""_s);
        extra.insert(u"isSubMerchant"_s, true);
        extra.insert(u"showPhone"_s, u"overwritten?"_s); // computed: never set from outside
        QTest::newRow("extra keys are ignored") << extra << qint64(10086) << u"澄禾体验店"_s << u"http://img/1.png"_s
                                                << 123456.0 << qint64(7);

        QJsonObject texts = base;
        // That is 2^53 + 1, which a double rounds to 9007199254740992, so the id must be read from
        // the text as an integer.
        texts.insert(u"id"_s, u"9007199254740993"_s); // beyond a double's exact range
        texts.insert(u"msgCount"_s, u"12"_s);
        texts.insert(u"money"_s, u"99.5"_s);
        QTest::newRow("numbers as digit texts") << texts << qint64(9007199254740993LL) << u"澄禾体验店"_s
                                                << u"http://img/1.png"_s << 99.5 << qint64(12);

        QJsonObject nulls = base;
        // A null text field stays null, which the final checks test with isNull, and a null count
        // becomes 0.
        nulls.insert(u"icon"_s, QJsonValue::Null);
        nulls.insert(u"msgCount"_s, QJsonValue::Null);
        QTest::newRow("nulls leave fields empty") << nulls << qint64(10086) << u"澄禾体验店"_s << QString() << 123456.0
                                                  << qint64(0);

        QJsonObject numericName = base;
        // A number in a text field reads as its decimal text.
        numericName.insert(u"name"_s, 42);
        QTest::newRow("number into a text field") << numericName << qint64(10086) << u"42"_s << u"http://img/1.png"_s
                                                  << 123456.0 << qint64(7);
    }
    void merchantFromAnAnswer()
    {
        QFETCH(QJsonObject, info);
        QFETCH(qint64, id);
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QFETCH(double, money);
        QFETCH(qint64, msgCount);
        const auto m = BaseModel::modelWithDictionary<MerchantModel>(info);
        QCOMPARE(m.id, id);
        QCOMPARE(m.name, name);
        QCOMPARE(m.icon, icon);
        // QString comparison treats null and empty as equal, so whether icon is null is compared
        // on its own.
        QCOMPARE(m.icon.isNull(), icon.isNull());
        QCOMPARE(m.money, money);
        QCOMPARE(m.msgCount, msgCount);
        QCOMPARE(m.showPhone(), u"138****8000"_s);
    }

    void showPhone_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        // Both records mask alike: the first three characters, four stars, then the last four, so
        // 11 characters stay 11. For 4 characters the ends overlap (1234 gives 123****1234), 3
        // characters give the stars alone, and empty or null gives empty.
        QTest::newRow("11 digits") << u"13800138000"_s << u"138****8000"_s;
        QTest::newRow("landline with dash") << u"010-88886666"_s << u"010****6666"_s;
        QTest::newRow("7 digits") << u"1234567"_s << u"123****4567"_s;
        QTest::newRow("4 digits") << u"1234"_s << u"123****1234"_s;
        QTest::newRow("3 digits") << u"123"_s << u"****"_s;
        QTest::newRow("empty") << u""_s << u""_s;
        QTest::newRow("none") << QString() << u""_s;
    }
    void showPhone()
    {
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        MerchantModel merchant;
        merchant.phone = phone;
        QCOMPARE(merchant.showPhone(), shown);
        UserInfoModel user;
        user.Phone = phone;
        QCOMPARE(user.showPhone(), shown);
        if (phone.size() == 11)
            QCOMPARE(shown.size(), 11);
    }

    void userInfoTakesPhoneUnderEitherName_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("phone") << u"phone"_s;
        QTest::newRow("Phone") << u"Phone"_s;
    }
    void userInfoTakesPhoneUnderEitherName()
    {
        QFETCH(QString, key);
        // Either spelling of the phone key fills Phone. The text "77" reads as user id 77, 1 reads
        // as a true survey flag, an integer points value reads as a double, and the unknown key is
        // ignored.
        const auto user = UserInfoModel::userInfoWithDictionary(
            {{key, u"13900139000"_s}, {u"points"_s, 2500}, {u"survey"_s, 1}, {u"userId"_s, u"77"_s}, {u"unknown"_s, 1}});
        QCOMPARE(user.Phone, u"13900139000"_s);
        QCOMPARE(user.showPhone(), u"139****9000"_s);
        QCOMPARE(user.points, 2500.0);
        QVERIFY(user.isSurvey());
        QCOMPARE(user.userId, 77);
    }

    void certificationStates_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<qint64>("legal");
        QTest::addColumn<qint64>("store");
        QTest::addColumn<qint64>("percent");
        QTest::addColumn<qint64>("cards");

        // The envelope keys status and des sit beside the record's fields and are ignored; the
        // rejection reason is copied as text.
        QTest::newRow("whole answer with envelope")
            << QJsonObject{{u"status"_s, 0}, {u"des"_s, u""_s}, {u"percent"_s, 80}, {u"legalPersonStatus"_s, 3},
                           {u"storeStatus"_s, 2}, {u"bankCardNum"_s, 2}, {u"storeNoPassReason"_s, u"照片模糊"_s}}
            << qint64(3) << qint64(2) << qint64(80) << qint64(2);
        // A number and a digit text below 0 both come back as 0 from the getters, and an absent
        // percent or card count is 0.
        QTest::newRow("negative states become 0")
            << QJsonObject{{u"legalPersonStatus"_s, -1}, {u"storeStatus"_s, u"-5"_s}} << qint64(0) << qint64(0)
            << qint64(0) << qint64(0);
        QTest::newRow("nulls for scalars are 0")
            << QJsonObject{{u"percent"_s, QJsonValue::Null}, {u"legalPersonStatus"_s, QJsonValue::Null},
                           {u"storeStatus"_s, QJsonValue::Null}, {u"bankCardNum"_s, QJsonValue::Null}}
            << qint64(0) << qint64(0) << qint64(0) << qint64(0);
    }
    void certificationStates()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(qint64, legal);
        QFETCH(qint64, store);
        QFETCH(qint64, percent);
        QFETCH(qint64, cards);
        const auto auth = BaseModel::modelWithDictionary<UserAuthInfoModel>(answer);
        QCOMPARE(auth.getLegalPersonStatus(), legal);
        QCOMPARE(auth.getStoreStatus(), store);
        QCOMPARE(auth.percent, percent);
        QCOMPARE(auth.bankCardNum, cards);
        // A missing reason reads as an empty text here, which compares equal to a null field.
        QCOMPARE(auth.storeNoPassReason, answer.value(u"storeNoPassReason"_s).toString());
    }

    void certificationHeader_data()
    {
        QTest::addColumn<qint64>("state");
        QTest::addColumn<int>("screenWidth");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<int>("height");
        QTest::addColumn<QString>("text");
        // In state 2, the 320-wide screen gets 60 and the 375-wide one gets 50, and the text is
        // the reason or, without one, a fixed prompt. States 3 and 1 give 50 and no text, even
        // when a reason is given.
        QTest::newRow("failed, narrow screen, no reason") << qint64(2) << 320 << QString() << 60 << u"请重新填写认证资料"_s;
        QTest::newRow("failed, phone screen, reason") << qint64(2) << 375 << u"照片模糊"_s << 50 << u"照片模糊"_s;
        QTest::newRow("certified, narrow") << qint64(3) << 320 << u"ignored"_s << 50 << QString();
        QTest::newRow("in review") << qint64(1) << 414 << QString() << 50 << QString();
    }
    void certificationHeader()
    {
        QFETCH(qint64, state);
        QFETCH(int, screenWidth);
        QFETCH(QString, reason);
        QFETCH(int, height);
        QFETCH(QString, text);
        // Both helpers are static: they take the state and the width or reason directly, not a
        // filled record.
        QCOMPARE(UserAuthInfoModel::viewHWithUserAuthInfoAuthType(state, screenWidth), height);
        QCOMPARE(UserAuthInfoModel::headerTextWithUserAuthInfoAuthType(state, reason), text);
    }
};

APP_TEST_MAIN(TestModels)
#include "tst_models.moc"

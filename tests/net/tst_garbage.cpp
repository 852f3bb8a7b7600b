// Answers the servers should never send: random bytes and random JSON with
// every field of the records under random types. Parsing and filling must
// hold their promises for all of them (seeded, so a failure repeats).
#include "net/BaseModel.h"
#include "net/JYWResponse.h"
#include "net/JsonValueHelp.h"
#include "net/MerchantModel.h"
#include "net/UserAuthInfoModel.h"
#include "net/UserInfoModel.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Keys the records read, both spellings of the phone key, and an empty and a NUL key; randomRecord
// tries each in turn and randomValue draws object keys from it.
const QStringList kKeys = {u"id"_s, u"name"_s, u"icon"_s, u"phone"_s, u"Phone"_s, u"money"_s, u"msgCount"_s,
                           u"points"_s, u"survey"_s, u"userId"_s, u"percent"_s, u"legalPersonStatus"_s,
                           u"storeStatus"_s, u"bankCardNum"_s, u"legalNoPassReason"_s, u"status"_s, u"des"_s,
                           u"header"_s, u"body"_s, u"message"_s, u"showPhone"_s, u""_s, u"\u0000"_s};

// Draws one of nine kinds evenly. Past depth 2 only the seven scalar kinds remain, so containers
// sit at depths 0 to 2 and nesting ends there. Arrays get 0 to 3 items and objects 0 to 5 keys,
// with a repeated key overwriting the earlier one.
QJsonValue randomValue(QRandomGenerator &rng, int depth)
{
    switch (rng.bounded(depth > 2 ? 7 : 9)) {
    case 0:
        return QJsonValue::Null;
    case 1:
        return rng.bounded(2) == 1;
    case 2:
        return qint64(rng.generate64());
    case 3:
        // A double from -0.5 up to 0.5, scaled by 10 to a power of 0 to 39.
        return (rng.generateDouble() - 0.5) * std::pow(10.0, rng.bounded(40));
    case 4:
        // An arithmetic shift of 0 to 63 bits gives digit texts of every length and either sign.
        return QString::number(qint64(rng.generate64()) >> rng.bounded(64));
    case 5: {
        QString text;
        const int n = rng.bounded(20);
        for (int i = 0; i < n; ++i)
            text += QChar(char16_t(rng.bounded(0x20, 0xFFFD)));
        return text;
    }
    case 6:
        return u"-1"_s;
    case 7: {
        QJsonArray array;
        for (int i = rng.bounded(4); i > 0; --i)
            array.append(randomValue(rng, depth + 1));
        return array;
    }
    default: {
        QJsonObject object;
        for (int i = rng.bounded(6); i > 0; --i)
            object.insert(kKeys.at(rng.bounded(kKeys.size())), randomValue(rng, depth + 1));
        return object;
    }
    }
}

QJsonObject randomRecord(QRandomGenerator &rng)
{
    QJsonObject record;
    for (const QString &key : kKeys) {
        // Keeps each key with a chance of two in three (draws 1 and 2 of 0 to 2).
        if (rng.bounded(3) != 0)
            record.insert(key, randomValue(rng, 0));
    }
    return record;
}

} // namespace

class TestGarbage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void randomBytesAsAnswers()
    {
        QRandomGenerator rng(20261212);
        for (int round = 0; round < 3000; ++round) {
            QByteArray bytes(rng.bounded(64), Qt::Uninitialized);
            for (char &c : bytes)
                c = char(rng.bounded(256));
            if (round % 3 == 0) // mostly-JSON shapes find the parser's corners
                bytes = "{\"des\":" + bytes.left(8) + ",\"status\":" + bytes.mid(8);
            // Invalid UTF-8 turns into replacement characters here, so the answer must keep this
            // decoded text, not the bytes.
            const QString text = QString::fromUtf8(bytes);
            const JYWResponse answer = JYWResponse::fromAnswer(text);
            QCOMPARE(answer.text(), text);
            // Status text is never null. A dictionary exists exactly when the shared helper reads
            // one from the same text, and without one both stay empty.
            QVERIFY(!answer.statusDes().isNull());
            QCOMPARE(answer.hasTextDictionary(), JsonValueHelp::dictionaryWithJsonString(text).has_value());
            if (!answer.hasTextDictionary()) {
                QVERIFY(answer.statusDes().isEmpty());
                QVERIFY(answer.textDictionary().isEmpty());
            }
            const JYWResponse failure = JYWResponse::fromFailure(text, 0, u"x"_s);
            QCOMPARE(failure.status(), -1);
            QVERIFY(failure.hasError());
        }
    }

    void randomJsonAnswersAndRecords()
    {
        QRandomGenerator rng(7);
        for (int round = 0; round < 2000; ++round) {
            const QJsonObject record = randomRecord(rng);
            const JYWResponse answer =
                JYWResponse::fromAnswer(QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact)));
            // Compact JSON of an object always parses back, so every round must give a dictionary.
            QVERIFY(answer.hasTextDictionary());
            const QJsonValue des = record.value(u"des"_s);
            // Only a null or missing des pins the status text; other types may read as anything.
            if (des.isNull() || des.isUndefined())
                QVERIFY(answer.statusDes().isEmpty());

            const auto merchant = BaseModel::modelWithDictionary<MerchantModel>(record);
            const QString shown = merchant.showPhone();
            // Masking is checked only for phones of 4 or more characters, e.g. 13800138000 gives
            // 138****8000.
            if (merchant.phone.size() >= 4)
                QCOMPARE(shown, merchant.phone.left(3) + u"****"_s + merchant.phone.right(4));

            const auto auth = BaseModel::modelWithDictionary<UserAuthInfoModel>(record);
            // Whatever the state fields hold, including the "-1" text, the getters never go below
            // 0.
            QVERIFY(auth.getLegalPersonStatus() >= 0);
            QVERIFY(auth.getStoreStatus() >= 0);

            const auto user = UserInfoModel::userInfoWithDictionary(record);
            Q_UNUSED(user.showPhone());
        }
    }
};

APP_TEST_MAIN(TestGarbage)
#include "tst_garbage.moc"

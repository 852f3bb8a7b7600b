// The sandbox remembers what a user changes while it runs, per merchant and
// in memory only, over its real fixtures; without remembering it answers
// from the fixtures alone.
#include "sandbox/SandboxServer.h"
#include "support/TestMain.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>

using namespace Qt::StringLiterals;

class TestSandboxMemory : public QObject
{
    Q_OBJECT

    SandboxServer server;
    QNetworkAccessManager manager;

    // A merchant-server POST as merchant `who` with these fields.
    QJsonObject post(const QString &path, QJsonObject fields, qint64 who = 10086)
    {
        fields.insert(u"merchantId"_s, who);
        fields.insert(u"token"_s, u"sandbox-token-%1"_s.arg(who));
        QNetworkRequest request(QUrl(server.opiUrl() + u"app/m/"_s + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(fields).toJson());
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
            return {};
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    QList<qint64> ids(const QJsonObject &answer, const QString &list, const QString &key)
    {
        QList<qint64> found;
        for (const QJsonValue &v : answer.value(list).toArray())
            found << v.toObject().value(key).toInteger();
        return found;
    }

    QString shopName(qint64 who) { return post(u"merchant/getMerchantInfo"_s, {}, who).value(u"merchantInfo"_s).toObject().value(u"name"_s).toString(); }

private Q_SLOTS:
    void initTestCase() { QVERIFY(server.listen()); }
    void init() { server.setRemembering(true); }

    // Each account of the README has its own shop, and a rename holds for
    // that merchant only.
    void shopNamePerMerchant()
    {
        QCOMPARE(shopName(10086), u"澄禾体验店"_s);
        QCOMPARE(shopName(10088), u"新注册商户"_s);
        QCOMPARE(post(u"merchant/getMerchantInfo"_s, {}, 10092).value(u"merchantInfo"_s).toObject().value(u"phone"_s).toString(),
                 u"13600136002"_s);
        QCOMPARE(post(u"merchant/editMerchantName"_s, {{u"name"_s, u"新名字小店"_s}}).value(u"status"_s).toInt(), 0);
        QCOMPARE(shopName(10086), u"新名字小店"_s);
        QCOMPARE(shopName(10088), u"新注册商户"_s);
    }

    void messagesReadAndDeleted()
    {
        const QJsonObject first = post(u"message/getMessage"_s, {{u"messageId"_s, 0}});
        QCOMPARE(ids(first, u"messageList"_s, u"messageId"_s).first(), 127);
        post(u"message/deleteMessage"_s, {{u"deleteList"_s, QJsonArray{127, 125}}});
        post(u"message/readMessage"_s, {{u"readList"_s, QJsonArray{126}}});

        const QJsonObject after = post(u"message/getMessage"_s, {{u"messageId"_s, 0}});
        const QList<qint64> page1 = ids(after, u"messageList"_s, u"messageId"_s);
        QCOMPARE(page1.size(), 10);
        QCOMPARE(page1.first(), 126);
        QVERIFY(!page1.contains(125));
        QVERIFY(after.value(u"messageList"_s).toArray().first().toObject().value(u"isRead"_s).toBool());
        // The next page follows the last one held, with nothing lost or twice.
        const QList<qint64> page2 =
            ids(post(u"message/getMessage"_s, {{u"messageId"_s, page1.last()}}), u"messageList"_s, u"messageId"_s);
        QCOMPARE(page2.first(), page1.last() - 1);
        // Another merchant still has all of them.
        QCOMPARE(ids(post(u"message/getMessage"_s, {{u"messageId"_s, 0}}, 10088), u"messageList"_s, u"messageId"_s).first(),
                 127);
    }

    void cardsBoundAndDeleted()
    {
        const QList<qint64> before = ids(post(u"wallet/getBankCardList"_s, {}), u"bankCardList"_s, u"bankCardId"_s);
        QVERIFY(!before.isEmpty());
        // Bound at once (this bank phone needs no code), then another by its SMS code.
        QCOMPARE(post(u"wallet/addBankCard"_s, {{u"bankCardNum"_s, u"6222000011112222"_s}, {u"bankPhone"_s, u"13600136000"_s}})
                     .value(u"id"_s)
                     .toInt(),
                 504);
        post(u"wallet/addBankCard"_s, {{u"bankCardNum"_s, u"6222000033334444"_s}, {u"bankPhone"_s, u"13611112222"_s}});
        QCOMPARE(post(u"wallet/authAddBankCaptcha"_s, {{u"tempId"_s, u"T-20261212-0001"_s}, {u"captcha"_s, u"123456"_s}})
                     .value(u"status"_s)
                     .toInt(),
                 0);
        post(u"wallet/deleteBankCard"_s, {{u"bankCardId"_s, before.first()}});

        const QJsonObject after = post(u"wallet/getBankCardList"_s, {});
        const QList<qint64> now = ids(after, u"bankCardList"_s, u"bankCardId"_s);
        QCOMPARE(now.size(), before.size() + 1);
        QVERIFY(!now.contains(before.first()));
        QVERIFY(now.contains(504));
        QStringList numbers;
        for (const QJsonValue &v : after.value(u"bankCardList"_s).toArray())
            numbers << v.toObject().value(u"bankCardNum"_s).toString();
        QVERIFY(numbers.contains(u"6222000011112222"_s));
        QVERIFY(numbers.contains(u"6222000033334444"_s));
    }

    void clearedTilesStayCleared()
    {
        QVERIFY(!post(u"statistics/getStatisticsInfo"_s, {{u"page"_s, 1}}).value(u"statisticses"_s).toArray().isEmpty());
        post(u"statistics/setStatistics"_s, {{u"settings"_s, QJsonArray{}}});
        QVERIFY(post(u"statistics/getStatisticsSetting"_s, {}).value(u"settings"_s).toArray().isEmpty());
        QVERIFY(post(u"statistics/getStatisticsInfo"_s, {{u"page"_s, 1}}).value(u"statisticses"_s).toArray().isEmpty());
    }

    // A refused change is not remembered, and a server that does not
    // remember answers from the fixtures alone.
    void refusedOrForgotten()
    {
        const int cards = ids(post(u"wallet/getBankCardList"_s, {}, 10094), u"bankCardList"_s, u"bankCardId"_s).size();
        post(u"wallet/addBankCard"_s, {{u"bankCardNum"_s, u"6222000055556666"_s}, {u"bankPhone"_s, u"13611112222"_s}}, 10094);
        QVERIFY(!post(u"wallet/authAddBankCaptcha"_s, {{u"tempId"_s, u"T-20261212-0001"_s}, {u"captcha"_s, u"000000"_s}}, 10094)
                     .value(u"des"_s)
                     .toString()
                     .isEmpty());
        QCOMPARE(ids(post(u"wallet/getBankCardList"_s, {}, 10094), u"bankCardList"_s, u"bankCardId"_s).size(), cards);

        server.setRemembering(false);
        post(u"merchant/editMerchantName"_s, {{u"name"_s, u"也不该记住"_s}});
        post(u"message/deleteMessage"_s, {{u"deleteList"_s, QJsonArray{127}}});
        QCOMPARE(shopName(10086), u"澄禾体验店"_s);
        QCOMPARE(ids(post(u"message/getMessage"_s, {{u"messageId"_s, 0}}), u"messageList"_s, u"messageId"_s).first(), 127);
    }
};

APP_TEST_MAIN(TestSandboxMemory)
#include "tst_sandboxmemory.moc"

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
        return postTo(server.opiUrl() + u"app/m/"_s, path, std::move(fields), who);
    }

    // The customer's requests: to the application server and to the
    // instalment server.
    QJsonObject postApp(const QString &path, QJsonObject fields, qint64 who = 10086)
    {
        return postTo(server.rootUrl() + u"app/v2/"_s, path, std::move(fields), who);
    }
    QJsonObject postOpi(const QString &path, QJsonObject fields, qint64 who = 10086)
    {
        return postTo(server.opiUrl() + u"app/v2/"_s, path, std::move(fields), who);
    }

    QJsonObject postTo(const QString &base, const QString &path, QJsonObject fields, qint64 who)
    {
        fields.insert(u"merchantId"_s, who);
        fields.insert(u"token"_s, u"sandbox-token-%1"_s.arg(who));
        QNetworkRequest request(QUrl(base + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(fields).toJson());
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
            return {};
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    // An application-server POST (the customer's screens) as merchant `who`.
    QJsonObject appPost(const QString &path, QJsonObject fields, qint64 who = 10086)
    {
        fields.insert(u"merchantId"_s, who);
        fields.insert(u"token"_s, u"sandbox-token-%1"_s.arg(who));
        QNetworkRequest request(QUrl(server.rootUrl() + u"app/v2/"_s + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/json"));
        QNetworkReply *reply = manager.post(request, QJsonDocument(fields).toJson());
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000))
            return {};
        reply->deleteLater();
        return QJsonDocument::fromJson(reply->readAll()).object();
    }

    qint64 points(qint64 who = 10086)
    {
        return appPost(u"merchant/getMerchantInfo"_s, {{u"version"_s, -1}}, who)
            .value(u"merchantInfo"_s)
            .toObject()
            .value(u"points"_s)
            .toInteger();
    }

    // Every points record of one filter (0 all, 1 income, 2 spending),
    // page after page.
    QJsonArray records(int flag, qint64 who = 10086)
    {
        QJsonArray all;
        for (int page = 1; page < 20; ++page) {
            const QJsonArray list = appPost(u"points/getPointsRecord"_s,
                                            {{u"flag"_s, flag}, {u"page"_s, page}, {u"count"_s, 10}}, who)
                                        .value(u"recordList"_s)
                                        .toArray();
            for (const QJsonValue &v : list)
                all.append(v);
            if (list.size() < 10)
                break;
        }
        return all;
    }

    // Every prize in my prizes, page after page.
    QJsonArray prizes(qint64 who)
    {
        QJsonArray all;
        for (int page = 1; page < 20; ++page) {
            const QJsonArray list =
                appPost(u"points/entityGoodsList"_s, {{u"page"_s, page}, {u"count"_s, 10}}, who).value(u"entityList"_s).toArray();
            for (const QJsonValue &v : list)
                all.append(v);
            if (list.size() < 10)
                break;
        }
        return all;
    }

    QJsonArray addresses(qint64 who = 10086)
    {
        return appPost(u"user/addressList"_s, {}, who).value(u"addressList"_s).toArray();
    }

    static QJsonObject addressWithId(const QJsonArray &list, qint64 id)
    {
        for (const QJsonValue &v : list)
            if (v.toObject().value(u"addressId"_s).toInteger() == id)
                return v.toObject();
        return {};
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

    // The borrowing form (application server) and the card chooser (merchant
    // server) read their cards with the borrowing terms: a card bound in the
    // run is there, a deleted one is not.
    void boundCardsReachTheBorrowingLists()
    {
        const auto borrowingCards = [this] {
            return ids(appPost(u"service/getExtractCashInfo"_s, {}), u"bankCardList"_s, u"bankCardId"_s);
        };
        const auto chooserCards = [this] {
            return ids(post(u"service/getExtractCashInfo"_s, {}), u"bankCardList"_s, u"bankCardId"_s);
        };
        const QList<qint64> form = borrowingCards();
        const QList<qint64> chooser = chooserCards();
        QCOMPARE(chooser, (QList<qint64>{501, 502}));
        QCOMPARE(form, (QList<qint64>{501, 502}));

        post(u"wallet/addBankCard"_s, {{u"bankCardNum"_s, u"6222000077778888"_s}, {u"bankPhone"_s, u"13611112222"_s}});
        QCOMPARE(post(u"wallet/authAddBankCaptcha"_s, {{u"tempId"_s, u"T-1"_s}, {u"captcha"_s, u"123456"_s}})
                     .value(u"status"_s)
                     .toInt(),
                 0);
        post(u"wallet/deleteBankCard"_s, {{u"bankCardId"_s, 501}});
        const QList<qint64> chooserAfter = chooserCards();
        QCOMPARE(chooserAfter.size(), 2);
        QVERIFY(!chooserAfter.contains(501));
        QCOMPARE(chooserAfter.first(), 502);
        QCOMPARE(borrowingCards(), chooserAfter);
        const QJsonArray cards = post(u"service/getExtractCashInfo"_s, {}).value(u"bankCardList"_s).toArray();
        QCOMPARE(cards.last().toObject().value(u"bankCardNum"_s).toString(), u"6222000077778888"_s);
        // The rest of the answer is the fixtures'.
        QCOMPARE(appPost(u"service/getExtractCashInfo"_s, {}).value(u"useableLimit"_s).toInteger(), 5000);
        // Another merchant's lists are its own.
        QCOMPARE(ids(post(u"service/getExtractCashInfo"_s, {}, 10087), u"bankCardList"_s, u"bankCardId"_s).size(), 0);
    }

    // The merchant record's unread count (the message badge) drops by each
    // unread message read or deleted; a read message read again, or one
    // that was read already, changes nothing.
    void unreadCountFollowsReadMessages()
    {
        const auto unread = [this](qint64 who = 10086) {
            return post(u"merchant/getMerchantInfo"_s, {}, who).value(u"merchantInfo"_s).toObject().value(u"msgCount"_s).toInteger();
        };
        const auto unreadOnApp = [this] {
            return appPost(u"merchant/getMerchantInfo"_s, {{u"version"_s, -1}})
                .value(u"merchantInfo"_s)
                .toObject()
                .value(u"msgCount"_s)
                .toInteger();
        };
        // The fixtures' count is that of their unread messages.
        int fixtureUnread = 0;
        for (qint64 cursor = 0;;) {
            const QJsonArray page = post(u"message/getMessage"_s, {{u"messageId"_s, cursor}}).value(u"messageList"_s).toArray();
            for (const QJsonValue &v : page)
                fixtureUnread += v.toObject().value(u"isRead"_s).toBool() ? 0 : 1;
            if (page.size() < 10)
                break;
            cursor = page.last().toObject().value(u"messageId"_s).toInteger();
        }
        QCOMPARE(unread(), fixtureUnread);
        QCOMPARE(unread(), 8);
        QCOMPARE(unreadOnApp(), 8);

        post(u"message/readMessage"_s, {{u"readList"_s, QJsonArray{127, 126, 125}}}); // 125 was read
        QCOMPARE(unread(), 6);
        post(u"message/getDetailMessage"_s, {{u"messageId"_s, 124}});
        post(u"message/readMessage"_s, {{u"readList"_s, QJsonArray{127}}});
        QCOMPARE(unread(), 5);
        post(u"message/deleteMessage"_s, {{u"deleteList"_s, QJsonArray{123, 122}}}); // 122 was read
        QCOMPARE(unread(), 4);
        QCOMPARE(unreadOnApp(), 4);
        // Signing in again says so too.
        const QJsonObject signIn =
            post(u"account/login"_s, {{u"phone"_s, u"13800138000"_s}, {u"password"_s, u"abc12345"_s}});
        QCOMPARE(signIn.value(u"merchantInfo"_s).toObject().value(u"msgCount"_s).toInteger(), 4);
        QCOMPARE(signIn.value(u"token"_s).toString(), u"sandbox-token-10086"_s);
        post(u"message/readMessage"_s, {{u"readList"_s, QJsonArray{121, 120, 118, 117}}});
        QCOMPARE(unread(), 0);
        // Another merchant's count is its own.
        QCOMPARE(unread(10088), 0);
        QCOMPARE(shopName(10086), u"澄禾体验店"_s);
    }

    void clearedTilesStayCleared()
    {
        QVERIFY(!post(u"statistics/getStatisticsInfo"_s, {{u"page"_s, 1}}).value(u"statisticses"_s).toArray().isEmpty());
        post(u"statistics/setStatistics"_s, {{u"settings"_s, QJsonArray{}}});
        QVERIFY(post(u"statistics/getStatisticsSetting"_s, {}).value(u"settings"_s).toArray().isEmpty());
        QVERIFY(post(u"statistics/getStatisticsInfo"_s, {{u"page"_s, 1}}).value(u"statisticses"_s).toArray().isEmpty());
    }

    // Bill 2001 of the first page of the customer's bills.
    QJsonObject bill2001()
    {
        for (const QJsonValue &v : postOpi(u"merchant/getBillList"_s, {{u"page"_s, 1}}).value(u"billList"_s).toArray()) {
            if (v.toObject().value(u"billId"_s).toInteger() == 2001)
                return v.toObject();
        }
        return {};
    }

    // The loan detail's instalment states, in order (1 unpaid, 2 paid).
    QList<qint64> instalments(qint64 billId)
    {
        return ids(postOpi(u"opi/getBillInfo"_s, {{u"billId"_s, billId}}), u"billList"_s, u"itemStatus"_s);
    }

    QString priceDes(qint64 months)
    {
        return postApp(u"service/getBillRefundPrice"_s, {{u"billId"_s, 2001}, {u"month"_s, months}})
            .value(u"des"_s)
            .toString();
    }

    // Bill `id` of the first page of the customer's bills.
    QJsonObject billRow(qint64 id)
    {
        for (const QJsonValue &v : postOpi(u"merchant/getBillList"_s, {{u"page"_s, 1}}).value(u"billList"_s).toArray()) {
            if (v.toObject().value(u"billId"_s).toInteger() == id)
                return v.toObject();
        }
        return {};
    }

    // A repayment confirmed with its SMS code moves the instalments it paid
    // from unpaid to paid, in the bills list and the loan detail, and no
    // more months than are left can be priced; a refused code, or a code
    // never asked for, repays nothing.
    void repaymentsRepayTheBill_data()
    {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("captcha");
        QTest::addColumn<int>("repaid");
        QTest::newRow("repaid") << u"601"_s << u"246810"_s << 2;
        QTest::newRow("wrong code") << u"601"_s << u"000000"_s << 0;
        QTest::newRow("balance too low") << u"601"_s << u"111111"_s << 0;
        QTest::newRow("no code for the card") << u"602"_s << u"246810"_s << 0;
    }
    void repaymentsRepayTheBill()
    {
        QFETCH(QString, card);
        QFETCH(QString, captcha);
        QFETCH(int, repaid);
        QCOMPARE(bill2001().value(u"refundMonth"_s).toInteger(), 4);
        QCOMPARE(instalments(2001).count(1), 8);
        QVERIFY(priceDes(8).isEmpty());
        const qint64 pointsBefore = points();
        const QString today = QDate::currentDate().toString(Qt::ISODate);
        QCOMPARE(bill2001().value(u"nextTime"_s).toString(), today);

        postApp(u"service/getKuaiOneKeyRepayInfo"_s, {{u"billId"_s, 2001}, {u"month"_s, 2}, {u"bankCardId"_s, card.toLongLong()}});
        postApp(u"service/kuaiOneKeyRepay"_s, {{u"tempId"_s, 990001}, {u"captcha"_s, captcha}});
        // The same code again repays nothing more.
        postApp(u"service/kuaiOneKeyRepay"_s, {{u"tempId"_s, 990001}, {u"captcha"_s, captcha}});

        QCOMPARE(bill2001().value(u"refundMonth"_s).toInteger(), 4 + repaid);
        const QList<qint64> states = instalments(2001);
        QCOMPARE(states.size(), 12);
        QCOMPARE(states.count(1), 8 - repaid);
        // The earliest unpaid ones are paid now.
        QCOMPARE(states.indexOf(1), 4 + repaid);
        QVERIFY(priceDes(8 - repaid).isEmpty());
        QCOMPARE(priceDes(9 - repaid), u"还款期数有误"_s);
        // The bill is due next on the first instalment left unpaid (a month
        // apart), and a repayment on time grants its five points, once.
        QCOMPARE(bill2001().value(u"nextTime"_s).toString(), QDate::currentDate().addDays(30 * repaid).toString(Qt::ISODate));
        QCOMPARE(points(), pointsBefore + (repaid ? 5 : 0));
        if (repaid)
            QCOMPARE(records(1).first().toObject().value(u"note"_s).toString(), u"按时还款"_s);
        // Other bills and other customers keep theirs.
        QCOMPARE(instalments(2002).count(1), 3);
        QCOMPARE(points(10087), pointsBefore);
    }

    // A repayment of an overdue bill moves it on to its next instalment,
    // which is not overdue, and grants no points; one that repays what is
    // left leaves the bill due no more.
    void overdueAndLastRepayments()
    {
        const qint64 pointsBefore = points();
        QCOMPARE(billRow(2002).value(u"overdueDays"_s).toInteger(), 3);
        postApp(u"service/getKuaiOneKeyRepayInfo"_s, {{u"billId"_s, 2002}, {u"month"_s, 1}, {u"bankCardId"_s, 601}});
        QCOMPARE(postApp(u"service/kuaiOneKeyRepay"_s, {{u"tempId"_s, 990001}, {u"captcha"_s, u"246810"_s}}).value(u"status"_s).toInt(), 0);
        const QJsonObject next = billRow(2002);
        QCOMPARE(next.value(u"overdueDays"_s).toInteger(), 0);
        QCOMPARE(next.value(u"overdueMoney"_s).toInteger(), 0);
        QCOMPARE(next.value(u"nextTime"_s).toString(), QDate::currentDate().addDays(27).toString(Qt::ISODate));
        QCOMPARE(points(), pointsBefore);

        postApp(u"service/getKuaiOneKeyRepayInfo"_s, {{u"billId"_s, 2002}, {u"month"_s, 2}, {u"bankCardId"_s, 601}});
        postApp(u"service/kuaiOneKeyRepay"_s, {{u"tempId"_s, 990001}, {u"captcha"_s, u"246810"_s}});
        const QJsonObject done = billRow(2002);
        QCOMPARE(done.value(u"refundMonth"_s).toInteger(), 6);
        QVERIFY(!done.contains(u"nextTime"_s));
        QCOMPARE(points(), pointsBefore + 5);
    }

    // A loan refund applied for shows as applied in the list (no "isApply")
    // and on the detail (no more refund), and is not applied twice.
    void refundApplied()
    {
        QVERIFY(bill2001().contains(u"isApply"_s));
        QVERIFY(postOpi(u"opi/getBillInfo"_s, {{u"billId"_s, 2001}}).value(u"isRefund"_s).toBool());
        // Refused: nothing is remembered.
        QCOMPARE(postOpi(u"opi/applyRefund"_s, {{u"billId"_s, 2002}, {u"reason"_s, u"其他原因"_s}}).value(u"des"_s).toString(),
                 u"该账单已超过退款期限"_s);
        QCOMPARE(postOpi(u"opi/applyRefund"_s, {{u"billId"_s, 2001}, {u"reason"_s, u"其他原因"_s}}).value(u"status"_s).toInt(), 0);

        QVERIFY(!bill2001().contains(u"isApply"_s));
        QVERIFY(!postOpi(u"opi/getBillInfo"_s, {{u"billId"_s, 2001}}).value(u"isRefund"_s).toBool());
        const QJsonObject again = postOpi(u"opi/applyRefund"_s, {{u"billId"_s, 2001}, {u"reason"_s, u"其他原因"_s}});
        QCOMPARE(again.value(u"status"_s).toInt(), 700001);
        QCOMPARE(again.value(u"des"_s).toString(), u"退款申请已提交，请勿重复申请"_s);
        QVERIFY(postOpi(u"opi/getBillInfo"_s, {{u"billId"_s, 2002}}).value(u"isRefund"_s).toBool());
        // Another customer's bill of the same number is not refunded.
        QCOMPARE(postOpi(u"opi/applyRefund"_s, {{u"billId"_s, 2001}, {u"reason"_s, u"其他原因"_s}}, 10087)
                     .value(u"status"_s)
                     .toInt(),
                 0);
    }

    // Addresses added, edited, deleted and made the default stay so, for
    // that merchant only; a refused one is not added.
    void addressesRemembered()
    {
        const QJsonArray before = addresses();
        QCOMPARE(before.size(), 4);
        const QJsonObject typed{{u"name"_s, u"钱七"_s},           {u"phone"_s, u"13912345678"_s},
                                {u"addressProvince"_s, u"广东省"_s}, {u"addressCity"_s, u"广州市"_s},
                                {u"addressArea"_s, u"天河区"_s},    {u"addressStreet"_s, u"石牌街道"_s},
                                {u"addressDetail"_s, u"天河路385号"_s}, {u"zipCode"_s, u"510620"_s}};
        const qint64 added = appPost(u"user/addAddress"_s, typed).value(u"addressId"_s).toInteger();
        QVERIFY(added > 0);
        QJsonObject refused = typed;
        refused.insert(u"zipCode"_s, u"999999"_s);
        QVERIFY(!appPost(u"user/addAddress"_s, refused).value(u"des"_s).toString().isEmpty());
        QCOMPARE(appPost(u"user/editAddress"_s, {{u"addressId"_s, 301}, {u"name"_s, u"张三丰"_s}}).value(u"status"_s).toInt(), 0);
        QCOMPARE(appPost(u"user/deleteAddress"_s, {{u"addressId"_s, 304}}).value(u"status"_s).toInt(), 0);
        QCOMPARE(appPost(u"user/defaultAddress"_s, {{u"addressId"_s, added}}).value(u"status"_s).toInt(), 0);

        const QJsonArray after = addresses();
        QCOMPARE(after.size(), 4);
        QCOMPARE(addressWithId(after, added).value(u"addressDetail"_s).toString(), u"天河路385号"_s);
        QCOMPARE(addressWithId(after, 301).value(u"name"_s).toString(), u"张三丰"_s);
        QCOMPARE(addressWithId(after, 301).value(u"phone"_s).toString(), u"13812345678"_s);
        QVERIFY(addressWithId(after, 304).isEmpty());
        int defaults = 0;
        for (const QJsonValue &v : after)
            defaults += v.toObject().value(u"default"_s).toInt() == 1 ? 1 : 0;
        QCOMPARE(defaults, 1);
        QCOMPARE(addressWithId(after, added).value(u"default"_s).toInt(), 1);
        // Another merchant keeps its own list; a new one starts its own.
        QCOMPARE(addresses(10087).size(), 10);
        QVERIFY(addresses(10088).isEmpty());
        appPost(u"user/addAddress"_s, typed, 10088);
        QCOMPARE(addresses(10088).size(), 1);
    }

    // The daily check-in grants its points once a day; exchanges and draws
    // spend theirs (a lost exchange none, a draw whatever it brings), each
    // with a record, and the income and spending records agree with the
    // whole list.
    void pointsEarnedAndSpent()
    {
        const qint64 start = points();
        const int recordsBefore = records(0).size();
        const QJsonObject first = appPost(u"points/sign"_s, {});
        QCOMPARE(first.value(u"flag"_s).toInt(), 1);
        QCOMPARE(first.value(u"points"_s).toInt(), 5);
        QCOMPARE(appPost(u"points/sign"_s, {}).value(u"flag"_s).toInt(), 0);
        QCOMPARE(points(), start + 5);

        // 澄禾马克杯 (200) won, 帆布购物袋 (500) lost, 随行杯 refused, a
        // draw of 10元红包 (50) lost, 蓝牙音箱 (100) drawn and won.
        QVERIFY(appPost(u"points/exchange"_s, {{u"goodsId"_s, 101}}).value(u"result"_s).toBool());
        QVERIFY(!appPost(u"points/exchange"_s, {{u"goodsId"_s, 102}}).value(u"result"_s).toBool());
        QVERIFY(!appPost(u"points/exchange"_s, {{u"goodsId"_s, 113}}).value(u"des"_s).toString().isEmpty());
        QVERIFY(!appPost(u"points/exchange"_s, {{u"goodsId"_s, 201}}).value(u"result"_s).toBool());
        QVERIFY(appPost(u"points/exchange"_s, {{u"goodsId"_s, 202}}).value(u"result"_s).toBool());
        QCOMPARE(points(), start + 5 - 200 - 50 - 100);

        const QJsonArray all = records(0);
        QCOMPARE(all.size(), recordsBefore + 4);
        QStringList notes;
        for (int i = 0; i < 4; ++i)
            notes << all.at(i).toObject().value(u"note"_s).toString();
        QCOMPARE(notes, (QStringList{u"抽奖 蓝牙音箱"_s, u"抽奖 10元红包"_s, u"兑换 澄禾马克杯"_s, u"每日签到"_s}));
        QCOMPARE(all.at(0).toObject().value(u"points"_s).toInt(), -100);
        QCOMPARE(all.at(3).toObject().value(u"points"_s).toInt(), 5);
        QCOMPARE(records(1).size() + records(2).size(), all.size());
        QCOMPARE(records(2).first().toObject().value(u"note"_s).toString(), u"抽奖 蓝牙音箱"_s);
        QCOMPARE(records(1).first().toObject().value(u"note"_s).toString(), u"每日签到"_s);

        // Points short of the price: refused, nothing spent.
        QVERIFY(!appPost(u"points/exchange"_s, {{u"goodsId"_s, 105}}).value(u"des"_s).toString().isEmpty());
        QVERIFY(!appPost(u"points/exchange"_s, {{u"goodsId"_s, 105}}).value(u"des"_s).toString().isEmpty());
        QCOMPARE(points(), start + 5 - 350);
        // Another merchant's points and sign-in are its own.
        QCOMPARE(points(10087), start);
        QCOMPARE(appPost(u"points/sign"_s, {}, 10087).value(u"flag"_s).toInt(), 1);
    }

    // The physical prizes exchanged or won come first in my prizes, newest
    // first and waiting to be shipped; red packets, lost draws and refused
    // exchanges add none, and another merchant's prizes are its own.
    void prizesRemembered()
    {
        const QJsonArray before = prizes(10087);
        QVERIFY(!before.isEmpty());
        QVERIFY(prizes(10088).isEmpty());
        // 澄禾马克杯 (101) won, 帆布购物袋 (102) lost, 5元红包 (103) a red
        // packet, 随行杯 (113) refused, 10元红包 (201) drawn and lost,
        // 智能手环 (204) drawn and won.
        for (const qint64 goods : {101, 102, 103, 113, 201, 204})
            appPost(u"points/exchange"_s, {{u"goodsId"_s, goods}}, 10087);
        const QJsonArray after = prizes(10087);
        QCOMPARE(after.size(), before.size() + 2);
        QStringList names;
        for (int i = 0; i < 2; ++i) {
            const QJsonObject prize = after.at(i).toObject();
            names << prize.value(u"name"_s).toString();
            QCOMPARE(prize.value(u"status"_s).toInt(), 1);
            QVERIFY(!prize.value(u"order"_s).toString().isEmpty());
            QVERIFY(prize.value(u"id"_s).toInteger() > 0);
        }
        QCOMPARE(names, (QStringList{u"智能手环"_s, u"澄禾马克杯"_s}));
        QCOMPARE(after.at(0).toObject().value(u"points"_s).toInt(), 120);
        for (qsizetype i = 0; i < before.size(); ++i)
            QCOMPARE(after.at(i + 2), before.at(i));
        QVERIFY(prizes(10088).isEmpty());
        appPost(u"points/exchange"_s, {{u"goodsId"_s, 101}}, 10088);
        QCOMPARE(prizes(10088).size(), 1);
    }

    void recordFiltersAgree_data()
    {
        QTest::addColumn<bool>("remembering");
        QTest::newRow("fixtures alone") << false;
        QTest::newRow("remembering") << true;
    }
    // Income and spending are the whole list's records of each kind, in
    // its order: none is missing and none is only in a filter.
    void recordFiltersAgree()
    {
        QFETCH(bool, remembering);
        server.setRemembering(remembering);
        if (remembering)
            appPost(u"points/exchange"_s, {{u"goodsId"_s, 103}});
        const QJsonArray all = records(0);
        QJsonArray income;
        QJsonArray spending;
        for (const QJsonValue &v : all)
            (v.toObject().value(u"flag"_s).toInt() == 1 ? income : spending).append(v);
        QVERIFY(!income.isEmpty());
        QVERIFY(!spending.isEmpty());
        QCOMPARE(records(1), income);
        QCOMPARE(records(2), spending);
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
        appPost(u"user/deleteAddress"_s, {{u"addressId"_s, 301}});
        appPost(u"points/sign"_s, {});
        QCOMPARE(addresses().size(), 4);
        QCOMPARE(appPost(u"points/sign"_s, {}).value(u"flag"_s).toInt(), 1);
    }
};

APP_TEST_MAIN(TestSandboxMemory)
#include "tst_sandboxmemory.moc"

// The sandbox at a real server's sizes: every list grown to its size, paged
// as the fixtures are, each row once; the fixtures' own rows where the walks
// expect them; the large pictures over HTTP; the switch.
#include "sandbox/SandboxRealSizes.h"
#include "sandbox/SandboxServer.h"
#include "support/TestMain.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSet>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

// Picks how readAll moves to the next page: None reads one answer, PageNumber sends "page" as 1,
// 2, 3 and so on, and MessageCursor sends "messageId" taken from the last row of the page before.
enum class Paging { None, PageNumber, MessageCursor };

// Builds a POST request for the named sandbox server and endpoint, with the fields as its JSON
// body; readAll adds its paging field to a copy of it.
SandboxRequest question(const QString &server, const QString &endpoint, const QJsonObject &fields)
{
    SandboxRequest request;
    request.method = u"POST"_s;
    request.server = server;
    request.endpoint = endpoint;
    request.json = fields;
    return request;
}

// Asks the server for its answer directly, without HTTP. A body that does not parse to a JSON
// object gives an empty object, so the list field reads as an empty array and readAll stops.
QJsonObject answerTo(const SandboxServer &server, const SandboxRequest &request)
{
    return QJsonDocument::fromJson(server.fixtureAnswer(request).body).object();
}

// Every row of a list, read page by page as the app reads it.
QList<QJsonObject> readAll(const SandboxServer &server, SandboxRequest request, const QString &listField, Paging paging,
                           QList<int> *pageSizes = nullptr)
{
    QList<QJsonObject> rows;
    // The first message page is asked for with messageId 0.
    qint64 cursor = 0;
    // The cap of 2000 pages ends the walk even if a server never sends an empty page; at ten rows
    // a page that is up to 20000 rows.
    for (int page = 1; page <= 2000; ++page) {
        // The request is a by-value copy, so each pass overwrites its own "page" or "messageId"
        // and the caller's request is left alone.
        if (paging == Paging::PageNumber)
            request.json.insert(u"page"_s, page);
        else if (paging == Paging::MessageCursor)
            request.json.insert(u"messageId"_s, cursor);
        const QJsonArray answered = answerTo(server, request).value(listField).toArray();
        // Every answer is recorded, including the closing empty page, which listsHaveRealSizes
        // expects last.
        if (pageSizes)
            pageSizes->append(int(answered.size()));
        for (const QJsonValue &v : answered)
            rows.append(v.toObject());
        // A paged list ends on its first empty answer, and an unpaged list is read once.
        if (paging == Paging::None || answered.isEmpty())
            break;
        // Only the cursor walk sends this value; the next request asks from the last row's
        // messageId.
        cursor = answered.last().toObject().value(u"messageId"_s).toInteger();
    }
    return rows;
}

} // namespace

// One sandbox server and one network manager serve every test. init turns real sizes back on
// before each test, because several tests switch them off part way through.
class TestSandboxRealSizes : public QObject
{
    Q_OBJECT

    SandboxServer server;
    QNetworkAccessManager manager;

    // Fetches a path under the server's base URL over HTTP and waits up to 20 seconds. If the wait
    // runs out, status is -1 and the bytes are empty; otherwise status is the HTTP code.
    QByteArray get(const QString &path, int *status)
    {
        QNetworkReply *reply = manager.get(QNetworkRequest(QUrl(server.baseUrl() + path)));
        if (!QTest::qWaitFor([reply] { return reply->isFinished(); }, 20000)) {
            *status = -1;
            return {};
        }
        // Deletion waits for the event loop, so the status and body can still be read from the
        // reply below.
        reply->deleteLater();
        *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return reply->readAll();
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The server has to be listening before get builds URLs from its base URL.
        QVERIFY(server.listen());
    }

    void init()
    {
        server.setRealSizes(true);
    }

    void listsHaveRealSizes_data()
    {
        QTest::addColumn<QString>("serverName");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("listField");
        QTest::addColumn<QString>("idField");
        QTest::addColumn<int>("paging");
        QTest::addColumn<int>("fixtureRows");
        QTest::addColumn<int>("realRows");
        // Paging goes into its column as an int and is turned back with Paging(paging) in the
        // test.
        const int none = int(Paging::None), page = int(Paging::PageNumber), cursor = int(Paging::MessageCursor);
        // Each row gives the list's row count with real sizes off (the fixtures' count) and with
        // them on. Here 27 fixture bills grow to kBills.
        QTest::newRow("merchant's bills") << u"merchant"_s << u"merchant/getBillList"_s << QJsonObject{}
                                          << u"billList"_s << u"id"_s << page << 27 << SandboxRealSizes::kBills;
        QTest::newRow("merchant's bills of one state")
            << u"merchant"_s << u"merchant/getBillList"_s << QJsonObject{{u"billStatus"_s, u"2"_s}} << u"billList"_s
            << u"id"_s << page << 12 << SandboxRealSizes::kBills;
        QTest::newRow("customer's instalment bills")
            << u"opi"_s << u"merchant/getBillList"_s << QJsonObject{{u"merchantId"_s, 10086}} << u"billList"_s
            << u"billId"_s << page << 13 << SandboxRealSizes::kBills;
        // A made-up bill id, kMadeUpIds + 5, has no fixture instalments (0 rows) but kBills of
        // them with real sizes on, all in one answer.
        QTest::newRow("a long loan's instalments")
            << u"opi"_s << u"opi/getBillInfo"_s << QJsonObject{{u"billId"_s, SandboxRealSizes::kMadeUpIds + 5}}
            << u"billList"_s << u"itemId"_s << none << 0 << SandboxRealSizes::kBills;
        QTest::newRow("messages") << u"merchant"_s << u"message/getMessage"_s << QJsonObject{} << u"messageList"_s
                                  << u"messageId"_s << cursor << 27 << SandboxRealSizes::kMessages;
        QTest::newRow("repayment's vouchers")
            << u"app"_s << u"red/getRefundUsableRedList"_s << QJsonObject{{u"billId"_s, 2001}} << u"reds"_s
            << u"redPacketId"_s << none << 2 << SandboxRealSizes::kVouchers;
        QTest::newRow("my vouchers") << u"app"_s << u"red/getUnusedRedList"_s
                                     << QJsonObject{{u"type"_s, 0}, {u"order"_s, 0}} << u"reds"_s << u"redPacketId"_s
                                     << page << 25 << SandboxRealSizes::kVouchers;
        QTest::newRow("exchange goods") << u"public"_s << u"goods"_s << QJsonObject{{u"type"_s, u"1"_s}}
                                        << u"goodsList"_s << u"goodsId"_s << page << 4 << SandboxRealSizes::kGoods;
        QTest::newRow("lottery goods") << u"public"_s << u"goods"_s << QJsonObject{{u"type"_s, u"2"_s}}
                                       << u"goodsList"_s << u"goodsId"_s << page << 13 << SandboxRealSizes::kGoods;
        QTest::newRow("prizes") << u"app"_s << u"points/entityGoodsList"_s
                                << QJsonObject{{u"merchantId"_s, u"10086"_s}} << u"entityList"_s << u"id"_s << page
                                << 12 << SandboxRealSizes::kGoods;
        QTest::newRow("addresses") << u"app"_s << u"user/addressList"_s << QJsonObject{{u"merchantId"_s, 10086}}
                                   << u"addressList"_s << u"addressId"_s << none << 4 << SandboxRealSizes::kAddresses;
        // Lists the fixtures leave empty stay empty.
        QTest::newRow("a merchant without bills")
            << u"opi"_s << u"merchant/getBillList"_s << QJsonObject{{u"merchantId"_s, 10087}} << u"billList"_s
            << u"billId"_s << page << 0 << 0;
        QTest::newRow("a bill without vouchers")
            << u"app"_s << u"red/getRefundUsableRedList"_s << QJsonObject{{u"billId"_s, 2008}} << u"reds"_s
            << u"redPacketId"_s << none << 0 << 0;
    }

    void listsHaveRealSizes()
    {
        QFETCH(QString, serverName);
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, fields);
        QFETCH(QString, listField);
        QFETCH(QString, idField);
        QFETCH(int, paging);
        QFETCH(int, fixtureRows);
        QFETCH(int, realRows);
        const SandboxRequest request = question(serverName, endpoint, fields);

        // The fixture rows are read first, with real sizes off, so they can be compared with the
        // grown list.
        server.setRealSizes(false);
        const QList<QJsonObject> fixture = readAll(server, request, listField, Paging(paging));
        QCOMPARE(fixture.size(), fixtureRows);

        server.setRealSizes(true);
        QList<int> pageSizes;
        // pageSizes collects the length of each answer during the real-size walk.
        const QList<QJsonObject> real = readAll(server, request, listField, Paging(paging), &pageSizes);
        QCOMPARE(real.size(), realRows);
        QSet<qint64> ids;
        int chosen = 0;
        for (const QJsonObject &row : real) {
            // Ids go into a set; comparing the set's size with realRows below shows that no id
            // repeats.
            ids.insert(row.value(idField).toInteger());
            // A row counts as chosen when its "choose" is true or its "default" equals 1.
            chosen += row.value(u"choose"_s).toBool() || row.value(u"default"_s).toInt() == 1 ? 1 : 0;
        }
        QCOMPARE(ids.size(), realRows);
        // No copy claims to be the chosen voucher or the default address.
        QVERIFY(chosen <= 1);
        // Every page except the last two must hold ten rows. The second to last may be short and
        // the last must be empty: 27 rows give 10, 10, 7, 0, and only the first two pages are
        // checked against ten.
        if (Paging(paging) != Paging::None && realRows > 0) {
            // Full pages of ten, then the rest, then an empty page.
            for (int i = 0; i + 2 < pageSizes.size(); ++i)
                QCOMPARE(pageSizes.at(i), 10);
            QCOMPARE(pageSizes.last(), 0);
        }
        // Page-numbered lists keep the fixture rows as a prefix, in the fixtures' order.
        if (Paging(paging) == Paging::PageNumber) {
            // The fixtures' rows come first, in their order: the walks find
            // the rows they expect where they expect them.
            for (int i = 0; i < fixture.size(); ++i)
                QCOMPARE(real.at(i).value(idField), fixture.at(i).value(idField));
        }
        // Cursor-walked messages keep the fixtures as a suffix: fixture row i sits at index
        // realRows - fixtureRows + i.
        if (Paging(paging) == Paging::MessageCursor) {
            // The new messages are the newest; the fixtures' follow, as they were.
            for (int i = 0; i < fixture.size(); ++i)
                QCOMPARE(real.at(realRows - fixtureRows + i).value(idField), fixture.at(i).value(idField));
        }
    }

    // A made-up message opens as the fixture message it copies (its title
    // and its text agree), and the fixtures' own open as ever.
    void aMadeUpMessageReadsAsTheOneItCopies()
    {
        // The fixture list is walked with real sizes off and the grown list with them on, so rows
        // can be matched by index.
        const SandboxRequest list = question(u"merchant"_s, u"message/getMessage"_s, {});
        server.setRealSizes(false);
        const QList<QJsonObject> fixture = readAll(server, list, u"messageList"_s, Paging::MessageCursor);
        server.setRealSizes(true);
        const QList<QJsonObject> real = readAll(server, list, u"messageList"_s, Paging::MessageCursor);
        QVERIFY(fixture.size() > 1);
        QCOMPARE(real.size(), SandboxRealSizes::kMessages);
        // Reads a message's detailContent through the getDetailMessage endpoint, with whatever
        // real-size setting the server has at the time of the call.
        const auto detail = [this](const QJsonValue &id) {
            return answerTo(server, question(u"merchant"_s, u"message/getDetailMessage"_s, {{u"messageId"_s, id}}))
                .value(u"detailContent"_s)
                .toString();
        };
        // The made-up messages are the leading rows of the grown list, and this is their count.
        const int made = SandboxRealSizes::kMessages - int(fixture.size());
        // Index i copies fixture row i % fixture.size(). With 27 fixtures, index 27 copies row 0
        // again. Index made - 1 is the last made-up row.
        for (int i : {0, 1, int(fixture.size()), made - 1}) {
            const QJsonObject &copy = real.at(i);
            const QJsonObject &source = fixture.at(i % fixture.size());
            // Made-up message ids start at kMadeUpIds, so they do not clash with fixture ids.
            QVERIFY(copy.value(u"messageId"_s).toInteger() >= SandboxRealSizes::kMadeUpIds);
            QCOMPARE(copy.value(u"title"_s), source.value(u"title"_s));
            const QString text = detail(copy.value(u"messageId"_s));
            QVERIFY(!text.isEmpty());
            QCOMPARE(text, detail(source.value(u"messageId"_s)));
        }
        // The copies differ where their sources do (one has a text of its own).
        QVERIFY(detail(real.at(0).value(u"messageId"_s)) != detail(real.at(1).value(u"messageId"_s)));
        // A fixture message's detail is read with real sizes off and then on, and the two must
        // match.
        server.setRealSizes(false);
        const QString fixtureText = detail(fixture.at(1).value(u"messageId"_s));
        server.setRealSizes(true);
        QCOMPARE(detail(fixture.at(1).value(u"messageId"_s)), fixtureText);
    }

    // The home preview asks for four goods and gets four.
    void countAsksForFewer()
    {
        // "count" asks for fewer than a page: lottery goods have 13 fixture rows, but this answer
        // has four.
        SandboxRequest request = question(u"public"_s, u"goods"_s, {{u"type"_s, u"2"_s}, {u"page"_s, u"1"_s}, {u"count"_s, u"4"_s}});
        QCOMPARE(answerTo(server, request).value(u"goodsList"_s).toArray().size(), 4);
    }

    void picturesAreLargeOverHttp()
    {
        int status = 0;
        const QByteArray banner = get(u"root/banner/ad1.png"_s, &status);
        QCOMPARE(status, 200);
        // With real sizes on, the banner is between 1.5 MiB and 3 MiB. On failure its size is
        // printed.
        QVERIFY2(banner.size() > 1500 * 1024 && banner.size() < 3 * 1024 * 1024, QByteArray::number(banner.size()));
        QCOMPARE(QImage::fromData(banner).size(), QSize(1080, 1920));
        const QByteArray goods = get(u"root/goods/cup.png"_s, &status);
        QCOMPARE(status, 200);
        // The goods picture is served byte for byte as the banner.
        QCOMPARE(goods, banner);
        // The shop's code stays a code a camera can read.
        const QByteArray code = get(u"root/shop/code-20001.png"_s, &status);
        QCOMPARE(status, 200);
        // The shop code stays under 64 KiB even with real sizes on.
        QVERIFY(code.size() < 64 * 1024);

        // Switching off at run time brings the small banner back on the next request.
        server.setRealSizes(false);
        const QByteArray small = get(u"root/banner/ad1.png"_s, &status);
        QCOMPARE(status, 200);
        QVERIFY(small.size() < 64 * 1024);
    }

    void environmentTurnsItOn()
    {
        // Each server takes SANDBOX_REAL_SIZES when it is built: "1" turns real sizes on, while
        // "0" and an unset variable leave them off. The variable is removed at the end so later
        // servers are not affected.
        qputenv("SANDBOX_REAL_SIZES", "1");
        SandboxServer on;
        qputenv("SANDBOX_REAL_SIZES", "0");
        SandboxServer off;
        qunsetenv("SANDBOX_REAL_SIZES");
        SandboxServer plain;
        QVERIFY(on.isRealSizes());
        QVERIFY(!off.isRealSizes());
        QVERIFY(!plain.isRealSizes());
    }
};

APP_TEST_MAIN(TestSandboxRealSizes)
#include "tst_sandboxrealsizes.moc"

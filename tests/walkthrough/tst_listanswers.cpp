#include "ScreensKit.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/FlitBillsViewController.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "money/BillViewController.h"
#include "money/BorrowViewController.h"
#include "net/JYWNetworkingHelp.h"
#include "rewards/addresses/DeliveryAddressViewController.h"
#include "rewards/RewardsScreens.h"
#include "ui/PagedList.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

// A list in an answer of status 0 that is not a list of records (an object,
// null, a text, a number, or an array of something else) is a failed answer
// on every screen that reads one: the rows shown stay and the merchant is
// told, where the list used to be emptied without a word. A list left out
// is an empty one. Through the real screens against the sandbox.
class TestListAnswers : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    // What the test needs of a list screen: how many rows it shows, and how
    // it asks again.
    struct Shown
    {
        std::function<int()> rows;
        std::function<void()> refresh;
    };

    template <typename Screen> static Screen *push(NavigationStack *stack, const QString &className)
    {
        Screen *screen = ScreensKit::push<Screen>(stack, CommonHelp::viewControllerWithClassName(className));
        return screen && UserMoves::waitForNetworkQuiet() ? screen : nullptr;
    }

    static Shown ofList(PagedList *list)
    {
        return {[list] { return list->rowCount(); }, [list] { list->beginRefreshing(); }};
    }

    // The list screen named in the table, pushed and loaded.
    static std::optional<Shown> open(const QString &which)
    {
        NavigationController *stack = ScreensKit::openerStack();
        if (which == u"merchant bills") {
            auto *bills = push<BorrowViewController>(stack, u"BorrowViewController"_s);
            if (bills && !bills->lists().isEmpty())
                return ofList(bills->lists().constFirst()->list());
        } else if (which == u"repayment bills") {
            if (auto *bills = push<FlitBillsViewController>(stack, CreditScreens::kFlitBillsViewController))
                return ofList(bills->list());
        } else if (which == u"vouchers") {
            if (auto *reds = push<RedPacketViewController>(stack, CreditScreens::kRedPacketViewController))
                return ofList(reds->tableView());
        } else if (which == u"expired vouchers") {
            if (auto *reds = push<PastDueViewController>(stack, CreditScreens::kPastDueViewController))
                return ofList(reds->tableView());
        } else if (which == u"addresses") {
            if (auto *addresses = push<DeliveryAddressViewController>(stack, RewardsScreens::kDeliveryAddressViewController))
                return Shown{[addresses] { return int(addresses->addressModels().size()); },
                             [addresses] { addresses->setupData(); }};
        }
        return std::nullopt;
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void listOfTheWrongType_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("list");
        QTest::addColumn<bool>("failed");
        const struct
        {
            const char *which;
            const char16_t *server;
            const char16_t *path;
            const char16_t *key;
        } lists[] = {
            {"merchant bills", u"merchant", u"merchant/getBillList", u"billList"},
            {"repayment bills", u"opi", u"merchant/getBillList", u"billList"},
            {"vouchers", u"app", u"red/getUnusedRedList", u"reds"},
            {"expired vouchers", u"app", u"red/getInvalidRedList", u"reds"},
            {"addresses", u"app", u"user/addressList", u"addressList"},
        };
        const struct
        {
            const char *name;
            QJsonValue list;
            bool failed;
        } kinds[] = {
            {"object", QJsonObject{{u"id"_s, 1}}, true},
            {"null", QJsonValue(QJsonValue::Null), true},
            {"text", u"[]"_s, true},
            {"number", 3, true},
            {"array of numbers", QJsonArray{1, 2}, true},
            {"empty array", QJsonArray(), false},
            {"left out", QJsonValue(QJsonValue::Undefined), false},
        };
        for (const auto &l : lists)
            for (const auto &k : kinds)
                QTest::addRow("%s, %s", l.which, k.name)
                    << QString::fromLatin1(l.which) << QString::fromUtf16(l.server) << QString::fromUtf16(l.path)
                    << QString::fromUtf16(l.key) << k.list << k.failed;
    }

    void listOfTheWrongType()
    {
        QFETCH(QString, which);
        QFETCH(QString, server);
        QFETCH(QString, path);
        QFETCH(QString, key);
        QFETCH(QJsonValue, list);
        QFETCH(bool, failed);
        const std::optional<Shown> shown = open(which);
        QVERIFY(shown);
        const int before = shown->rows();
        QVERIFY(before > 0);
        TestKit::clearScreen();

        QJsonObject answer{{u"status"_s, 0}, {u"des"_s, u""_s}};
        if (!list.isUndefined())
            answer.insert(key, list);
        m_sandbox->setOverride(server, path, SandboxOverride::json(answer));
        m_sandbox->clearRequests();
        shown->refresh();
        QVERIFY(UserMoves::waitForRequests(m_sandbox, server, path, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());

        const QString told = JYWNetworkingHelp::serverErrorText();
        if (failed) {
            QCOMPARE(shown->rows(), before);
            QTRY_VERIFY(UserMoves::overlayShown(told));
        } else {
            QCOMPARE(shown->rows(), 0);
            QVERIFY(!UserMoves::overlayShown(told));
        }
    }
};

APP_TEST_MAIN(TestListAnswers)
#include "tst_listanswers.moc"

#include "ScreensKit.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "credit/CreditScreens.h"
#include "credit/repayment/PaymentSuccessfulViewController.h"
#include "credit/repayment/PhoneVerifiViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/scan/InstallmentDetailView.h"
#include "money/MoneyScreens.h"
#include "net/BankCardModel.h"
#include "net/MerchantInfoRefresh.h"
#include "rewards/RewardsScreens.h"
#include "rewards/mall/HotForCell.h"
#include "rewards/mall/GoodsModel.h"
#include "rewards/mall/HotForViewController.h"
#include "rewards/mall/IntegralViewController.h"
#include "rewards/mall/MePrizeListViewController.h"
#include "rewards/mall/NoPrizeView.h"
#include "rewards/prize/PrizeDetailsViewController.h"
#include "rewards/mall/ScoreHeaderView.h"
#include "rewards/mall/ScoreModel.h"
#include "rewards/mall/ScoreParentController.h"
#include "rewards/mall/ScoreViewController.h"
#include "ui/BaseButton.h"
#include "ui/NavigationStack.h"
#include "ui/PagedList.h"
#include "ui/Window.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

using namespace Qt::StringLiterals;

// Points and prices from the server, read by the one exact, bounded rule of
// amounts: the mall's balance (its home, the points records, the empty
// prizes list, the exchange button of a prize), the price of a goods item
// (the mall's strip, its prize details), the repayment's price and the
// instalment plan's price. A value that cannot be read (no number,
// below zero, absurd) shows "--", and nothing can be exchanged or paid on
// it. One table of values through the real screens against the sandbox.
class TestServerNumbers : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;

    static QString none() { return u"--"_s; }

    // The merchant record as the application server sends it, with the
    // points given, stored as every refresh after a check-in, exchange or
    // draw stores it.
    bool pointsFromTheServer(const QJsonValue &points)
    {
        QJsonObject info{{u"id"_s, 10086}, {u"name"_s, u"澄禾体验店"_s}};
        info.insert(u"points"_s, points);
        m_sandbox->setOverride(u"app"_s, u"merchant/getMerchantInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"merchantInfo"_s, info}}));
        return recordFromTheServer();
    }

    // The merchant record as the application server now sends it, stored.
    bool recordFromTheServer()
    {
        bool stored = false;
        bool answered = false;
        QObject context;
        MerchantInfoRefresh::fromApplicationServer(&context, [&](bool refreshed) {
            stored = refreshed;
            answered = true;
        });
        return QTest::qWaitFor([&] { return answered; }, 5000) && stored;
    }

private slots:
    void initTestCase()
    {
        ScreensKit::setUpApp();
        QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::China));
    }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup() { QVERIFY(ScreensKit::finish()); }

    void eachScreenReadsTheNumber_data()
    {
        QTest::addColumn<QJsonValue>("value");
        // The balance shown, and whether it covers a prize of 100 points.
        QTest::addColumn<QString>("points");
        QTest::addColumn<bool>("covers");
        // The repayment's price line, and the plan's price per period.
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("unit");
        // A goods item's price in points (the balance is the same value).
        QTest::addColumn<QString>("goodsPrice");
        const QString none = u"--"_s;
        QTest::newRow("a number") << QJsonValue(1280) << u"1280"_s << true << u"￥12.80"_s << u"12.8"_s << u"1280"_s;
        QTest::newRow("a text of digits") << QJsonValue(u"1280"_s) << u"1280"_s << true << u"￥12.80"_s << u"12.8"_s
                                          << u"1280"_s;
        QTest::newRow("zero") << QJsonValue(0) << u"0"_s << false << u"￥0.00"_s << u"0"_s << u"0"_s;
        QTest::newRow("at the bound") << QJsonValue(qint64(100'000'000'000'000)) << u"100000000000000"_s << true
                                      << u"￥1000000000000.00"_s << u"1,000,000,000,000"_s << u"100000000000000"_s;
        QTest::newRow("below zero") << QJsonValue(-500) << none << false << none << none << none;
        QTest::newRow("below zero, as text") << QJsonValue(u"-500"_s) << none << false << none << none << none;
        QTest::newRow("1e300") << QJsonValue(1e300) << none << false << none << none << none;
        QTest::newRow("the largest qint64, as a number") << QJsonValue(9223372036854775807.0) << none << false << none
                                                         << none << none;
        QTest::newRow("the largest qint64, as text") << QJsonValue(u"9223372036854775807"_s) << none << false << none
                                                     << none << none;
        QTest::newRow("past the bound") << QJsonValue(qint64(100'000'000'000'001)) << none << false << none << none
                                        << none;
        QTest::newRow("letters") << QJsonValue(u"abc"_s) << none << false << none << none << none;
        // Points are whole: one with a fraction is no count (never rounded
        // to one), while an amount of fen is rounded to the fen.
        QTest::newRow("0.4") << QJsonValue(0.4) << none << false << u"￥0.00"_s << u"0"_s << none;
        QTest::newRow("1280.5, as text") << QJsonValue(u"1280.5"_s) << none << false << u"￥12.81"_s << u"12.81"_s
                                         << none;
        QTest::newRow("a flag") << QJsonValue(true) << none << false << none << none << none;
        // Points of null are no points the app could read; a price of null
        // is no price.
        QTest::newRow("null") << QJsonValue(QJsonValue::Null) << none << false << none << none << none;
    }

    void eachScreenReadsTheNumber()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, points);
        QFETCH(bool, covers);
        QFETCH(QString, price);
        QFETCH(QString, unit);
        QFETCH(QString, goodsPrice);

        // The balance, wherever the mall shows it.
        QVERIFY(pointsFromTheServer(value));
        // A running goods item at that price in the mall's strips.
        const QString yesterday = QDateTime::currentDateTime().addDays(-1).toString(u"yyyy-MM-dd HH:mm"_s);
        const QJsonObject goods{{u"goodsId"_s, 101}, {u"name"_s, u"澄禾马克杯"_s}, {u"points"_s, value},
                                {u"count"_s, 8},     {u"type"_s, 2},               {u"startDate"_s, yesterday},
                                {u"endCountdown"_s, 172800}, {u"countDown"_s, 1}};
        m_sandbox->setOverride(u"public"_s, u"goods"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"goodsList"_s, QJsonArray{goods}}}));
        auto *mall = ScreensKit::open<IntegralViewController>(RewardsScreens::kIntegralStoryboard,
                                                              RewardsScreens::kIntegralViewController);
        QVERIFY(mall);
        QCOMPARE(mall->lbl_IntegralValue()->text(), points);
        // The price as the strip shows it, and on the prize details it
        // opens: only a price read is exchanged (the balance always covers
        // a price that can be read: they are the same value).
        QTRY_COMPARE(mall->hotFor()->goods().size(), 1);
        auto *strip = qobject_cast<HotForCell *>(mall->hotFor()->cells().first());
        QVERIFY(strip);
        QCOMPARE(strip->lbl_Money()->text(), goodsPrice);
        NavigationStack *mallStack = mall->navigationController();
        QTest::mouseClick(strip, Qt::LeftButton);
        QVERIFY(UserMoves::settle(mallStack, 3));
        auto *cupDetails = qobject_cast<PrizeDetailsViewController *>(mallStack->topViewController());
        QVERIFY(cupDetails);
        QCOMPARE(cupDetails->lbl_Money()->text(), goodsPrice);
        QCOMPARE(cupDetails->btn_Confirm()->title(), u"立即兑换"_s);
        QCOMPARE(cupDetails->btn_Confirm()->isEnabled(), goodsPrice != none());
        QVERIFY(UserMoves::waitForNetworkQuiet());
        auto *records =
            ScreensKit::open<ScoreViewController>(CommonHelp::kClassNames, RewardsScreens::kScoreViewController);
        QVERIFY(records);
        QCOMPARE(records->headerView()->lbl_score()->text(), points);
        m_sandbox->setOverride(u"app"_s, u"points/entityGoodsList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"entityList"_s, QJsonArray()}}));
        auto *prizes = ScreensKit::open<MePrizeListViewController>(CommonHelp::kClassNames,
                                                                   RewardsScreens::kMePrizeListViewController);
        QVERIFY(prizes);
        auto *noPrize = prizes->findChild<NoPrizeView *>();
        QVERIFY(noPrize);
        QTRY_VERIFY(noPrize->isVisible());
        QCOMPARE(noPrize->lbl_points()->text(), points);
        // Only a balance read, and enough, exchanges.
        GoodsModel cup;
        cup.goodsId = 1;
        cup.name = u"杯子"_s;
        cup.accessGoodsType = GoodsModel::kExchange;
        cup.markType = GoodsModel::kRunning;
        cup.points = 100;
        cup.count = 5;
        auto *details = ScreensKit::open<PrizeDetailsViewController>(
            RewardsScreens::kIntegralStoryboard, RewardsScreens::kPrizeVC,
            [&cup](PrizeDetailsViewController *d) { d->setGoodsModel(cup); });
        QVERIFY(details);
        QCOMPARE(details->btn_Confirm()->isEnabled(), covers);

        // The repayment's price: only one read is paid.
        m_sandbox->setOverride(u"app"_s, u"red/getRefundUsableRedList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"reds"_s, QJsonArray()}}));
        m_sandbox->setOverride(u"app"_s, u"service/getBillRefundPrice"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, value}, {u"overdueMoney"_s, 0}}));
        auto *repay = ScreensKit::open<ReimbursementViewController>(
            MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC, [](ReimbursementViewController *r) {
                r->setBillModel(BillModel::billWithDictionary(
                    {{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12}, {u"refundMonth"_s, 4}}));
            });
        QVERIFY(repay);
        QCOMPARE(repay->lbl_Payging()->text(), price);
        QCOMPARE(repay->btn_Confirm()->isEnabled(), price != u"--"_s);
        QCOMPARE(repay->payingMoney().has_value(), price != u"--"_s);

        // The plan's price: only one read is confirmed.
        m_sandbox->setOverride(u"opi"_s, u"opi/calculatePrice"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"price"_s, value}, {u"month"_s, 6}}));
        ScreensKit::openerStack();
        auto *sheet = new InstallmentDetailView;
        sheet->setPayingMoney(60000);
        QVERIFY(sheet->showSheet());
        QVERIFY(UserMoves::waitForRequests(m_sandbox, u"opi"_s, u"opi/calculatePrice"_s, 1));
        QVERIFY(UserMoves::waitForNetworkQuiet());
        QCOMPARE(sheet->lbl_UnitPayment()->text(), unit);
        QCOMPARE(sheet->btn_Submit()->isEnabled(), unit != u"--"_s);
        QCOMPARE(sheet->installmentMoney().has_value(), unit != u"--"_s);
    }

    // A repayment on time grants points on the server ("还款成功，积分+5"):
    // afterwards the mall's home and 我的积分 show the balance the server
    // holds, above the record of those points, not the one cached before.
    void pointsGrantedByARepaymentShow()
    {
        m_sandbox->setRemembering(true);
        const auto forget = qScopeGuard([this] { m_sandbox->setRemembering(false); });
        // The balance the server holds before.
        QVERIFY(recordFromTheServer());
        auto *before = ScreensKit::open<IntegralViewController>(RewardsScreens::kIntegralStoryboard,
                                                                RewardsScreens::kIntegralViewController);
        QVERIFY(before);
        bool read = false;
        const qint64 points = before->lbl_IntegralValue()->text().toLongLong(&read);
        QVERIFY(read);
        TestKit::clearScreen();

        // Bill 2001 is due today: repaying a month of it is on time.
        NavigationController *stack = ScreensKit::openerStack();
        auto *check = CommonHelp::pushRegistered<PhoneVerifiViewController>(
            stack->topViewController(), MoneyScreens::kBorrowStoryboard, CreditScreens::kPhoneVerifiVC,
            [](PhoneVerifiViewController *c) {
                c->setBillModel(BillModel::billWithDictionary(
                    {{u"billId"_s, 2001}, {u"totalMonth"_s, 12}, {u"refundMonth"_s, 4}, {u"overdueDays"_s, 0}}));
                c->setMonth(1);
                c->setBankCardModel(BankCardModel::bankCardWithDictionary({{u"bankCardId"_s, 601}}));
            },
            false);
        QVERIFY(check && UserMoves::settle(stack, 2));
        QTRY_VERIFY(check->tempId().has_value());
        UserMoves::type(check->txt_PhoneVerifi(), u"246810"_s);
        UserMoves::tap(check->btn_Confirm());
        QVERIFY(UserMoves::settle(stack, 3));
        auto *success = qobject_cast<PaymentSuccessfulViewController *>(stack->topViewController());
        QVERIFY(success);
        QCOMPARE(success->lbl_Info()->text(), u"还款成功，积分+5"_s);
        QVERIFY(UserMoves::waitForNetworkQuiet());
        TestKit::clearScreen();

        const QString now = QString::number(points + 5);
        auto *mall = ScreensKit::open<IntegralViewController>(RewardsScreens::kIntegralStoryboard,
                                                              RewardsScreens::kIntegralViewController);
        QVERIFY(mall);
        QCOMPARE(mall->lbl_IntegralValue()->text(), now);
        auto *records =
            ScreensKit::open<ScoreViewController>(CommonHelp::kClassNames, RewardsScreens::kScoreViewController);
        QVERIFY(records);
        QCOMPARE(records->headerView()->lbl_score()->text(), now);
        PagedList *all = records->lists().first()->list();
        QTRY_VERIFY(all->rowCount() > 0);
        const ScoreModel first = all->rowAt<ScoreModel>(0);
        QCOMPARE(first.note, u"按时还款"_s);
        QCOMPARE(first.points(), std::optional<qint64>(5));
    }
};

APP_TEST_MAIN(TestServerNumbers)
#include "tst_servernumbers.moc"

#include "support/LostAnswer.h"
#include "rewards/RewardsTestKit.h"
#include "rewards/prize/PrizeRoadKit.h"
#include "support/FastAnimations.h"
#include "support/ManualClock.h"
#include "support/TestMain.h"

#include "net/JYWResponse.h"
#include "rewards/prize/PointsForDetailView.h"
#include "ui/BaseButton.h"
#include "ui/Window.h"

#include <optional>

using namespace RewardsTestKit;
using namespace Qt::StringLiterals;

// Declared before the test's table columns name it.
Q_DECLARE_METATYPE(SandboxOverride)

// The exchange and draw popup always reaches an end: on each of the roads
// that open it, whatever answer the exchange gets and however its request
// ends, it shows a result and can be closed.
class TestPopupEnds : public QObject, public PrizeRoad
{
    Q_OBJECT

    // Each row walks its road anew: the pushes, slides and fades on the way
    // need not take a merchant's time.
    FastAnimations m_fastAnimations;

    // The three roads into the exchange popup, up to the exchange being
    // sent with that answer: a red packet from its details (the
    // confirmation, then "立即兑换"), and a physical prize from the form of
    // its first address and from the confirmation of its default address
    // (the popup exchanges by itself half a second after it shows). The
    // time-outs are short from the moment the exchange goes.
    enum Road { FromDetails, FromAddressForm, FromAddressChoice };

    PointsForDetailView *exchangeOn(int road, const SandboxOverride &answer, ManualClockScope &clock,
                                    std::optional<LostAnswer::ShortTimeouts> &timeouts)
    {
        auto sendWith = [&] {
            m_sandbox->setOverride(u"app"_s, u"points/exchange"_s, answer);
            timeouts.emplace();
        };
        if (road == FromDetails) {
            PrizeDetailsViewController *details = openDetails(
                addressList({}), goods(103, GoodsModel::kVirtual, GoodsModel::kExchange, 100, GoodsModel::kRunning,
                                       u"5元红包"_s));
            if (!details)
                return nullptr;
            tap(details->btn_Confirm());
            PointsForDetailView *view = popup();
            if (!view || !view->confirmView()->isVisible())
                return nullptr;
            sendWith();
            tap(view->btn_Immediately());
            return view;
        }
        QWidget *screen = nullptr;
        BaseButton *done = nullptr;
        if (road == FromAddressForm) {
            AddPrizeAddressViewController *form = openFilledForm(false);
            screen = form;
            done = form ? form->btn_Confirm() : nullptr;
        } else {
            AddressChooseCompleteViewController *confirm = openConfirmation();
            screen = confirm;
            done = confirm ? confirm->btn_Confirm() : nullptr;
        }
        if (!screen)
            return nullptr;
        tap(done);
        PointsForDetailView *view = popup();
        if (!view || !UserMoves::waitForNetworkQuiet())
            return nullptr;
        sendWith();
        clock.advance(PointsForDetailView::kAutoConfirmMs);
        return view;
    }

private slots:
    void initTestCase() { setUpApp(); }
    void cleanup() { takePopupsAway(); }

    void everyAnswerEndsThePopup_data()
    {
        QTest::addColumn<int>("road");
        QTest::addColumn<SandboxOverride>("answer");
        // What the popup must show: for an answer of the service, what a
        // clean answer's "result" says (a won prize or not) when the answer
        // rule takes it as one, and a failure otherwise; for a request that
        // ended without one, that the outcome is unknown.
        QTest::addColumn<bool>("won");
        QTest::addColumn<bool>("lost");
        auto json = [](const QJsonObject &answer) { return SandboxOverride::json(answer); };
        struct Row
        {
            const char *name;
            SandboxOverride answer;
            bool won;
            bool lost;
        };
        const QList<Row> answers = {
            {"won", json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"result"_s, true}}), true, false},
            {"not won", json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"result"_s, false}}), false, false},
            // A success that does not say whether it brought the prize may
            // have spent the points either way: the outcome is unknown,
            // never a loss offered again.
            {"clean, without result", json({{u"status"_s, 0}, {u"des"_s, u""_s}}), false, true},
            {"clean, result null", json({{u"status"_s, 0}, {u"result"_s, QJsonValue::Null}}), false, true},
            // "result" is read as the platform reads a Boolean: a number
            // other than 0, a text starting (after blanks, a sign and
            // zeros) with Y, y, T, t or 1 to 9 is a prize; any other text
            // is none, and so is a record or a list, which is no flag.
            {"clean, result 1", json({{u"status"_s, 0}, {u"result"_s, 1}}), true, false},
            {"clean, result 2", json({{u"status"_s, 0}, {u"result"_s, 2}}), true, false},
            {"clean, result \"true\"", json({{u"status"_s, 0}, {u"result"_s, u"true"_s}}), true, false},
            {"clean, result \"TRUE\"", json({{u"status"_s, 0}, {u"result"_s, u"TRUE"_s}}), true, false},
            {"clean, result \"Y\"", json({{u"status"_s, 0}, {u"result"_s, u"Y"_s}}), true, false},
            {"clean, result \"yes\"", json({{u"status"_s, 0}, {u"result"_s, u"yes"_s}}), true, false},
            {"clean, result \"-1\"", json({{u"status"_s, 0}, {u"result"_s, u"-1"_s}}), true, false},
            {"clean, result \"false\"", json({{u"status"_s, 0}, {u"result"_s, u"false"_s}}), false, false},
            {"clean, result \"N\"", json({{u"status"_s, 0}, {u"result"_s, u"N"_s}}), false, false},
            {"clean, result \"0\"", json({{u"status"_s, 0}, {u"result"_s, u"0"_s}}), false, false},
            {"clean, result 0", json({{u"status"_s, 0}, {u"result"_s, 0}}), false, false},
            {"clean, result a record", json({{u"status"_s, 0}, {u"result"_s, QJsonObject{{u"a"_s, true}}}}), false, false},
            {"refused with a des", json({{u"status"_s, 1}, {u"des"_s, u"库存不足，兑换失败"_s}}), false, false},
            // A status other than 0 without a "des" says nothing the popup
            // could read, won or not: the outcome is unknown.
            {"status 1 without des, won", json({{u"status"_s, 1}, {u"result"_s, true}}), false, true},
            {"700001, empty des, won", json({{u"status"_s, 700001}, {u"des"_s, u""_s}, {u"result"_s, true}}), false, true},
            {"700002, empty des, won", json({{u"status"_s, 700002}, {u"des"_s, u""_s}, {u"result"_s, true}}), false, true},
            {"700003, empty des, won", json({{u"status"_s, 700003}, {u"des"_s, u""_s}, {u"result"_s, true}}), false, true},
            {"600002, empty des, won", json({{u"status"_s, 600002}, {u"des"_s, u""_s}, {u"result"_s, true}}), false, true},
            {"100400, empty des, won", json({{u"status"_s, 100400}, {u"des"_s, u""_s}, {u"result"_s, true}}), false, true},
            {"700001, null des, without result", json({{u"status"_s, 700001}, {u"des"_s, QJsonValue::Null}}), false, true},
            {"700002 with a des", json({{u"status"_s, 700002}, {u"des"_s, u"积分不足"_s}}), false, false},
            {"not JSON", SandboxOverride::text("<html>busy</html>", "text/html"), false, true},
            {"HTTP 500", SandboxOverride::httpError(500), false, true},
            {"connection dropped", SandboxOverride::drop(), false, true},
            {"stalled past the time-out",
             json({{u"status"_s, 0}, {u"result"_s, true}}).delayed(LostAnswer::kStallMs), false, true},
        };
        const std::pair<int, const char *> roads[] = {{FromDetails, "details"},
                                                      {FromAddressForm, "address form"},
                                                      {FromAddressChoice, "address choice"}};
        for (const auto &[road, roadName] : roads) {
            for (const Row &row : answers)
                QTest::addRow("%s: %s", roadName, row.name) << road << row.answer << row.won << row.lost;
        }
    }
    // Whatever the exchange is answered, and however its request ends, the
    // popup shows a result on each of its roads, and a tap beside it
    // closes it; the exchange went out once.
    void everyAnswerEndsThePopup()
    {
        QFETCH(int, road);
        QFETCH(SandboxOverride, answer);
        QFETCH(bool, won);
        QFETCH(bool, lost);
        ManualClockScope clock;
        std::optional<LostAnswer::ShortTimeouts> timeouts;
        PointsForDetailView *view = exchangeOn(road, answer, clock, timeouts);
        QVERIFY(view);
        QVERIFY(waitForRequests(m_sandbox, u"app"_s, u"points/exchange"_s, 1));
        QTRY_VERIFY_WITH_TIMEOUT(view->outcome() != PointsForDetailView::Outcome::None
                                     && view->contentLeft() == -view->width(),
                                 5000);
        PointsForDetailView::Outcome expected = PointsForDetailView::Outcome::Unknown;
        if (!lost) {
            const JYWResponse read = JYWResponse::fromAnswerData(answer.body);
            expected = read.isCleanSuccess() && won ? PointsForDetailView::Outcome::Succeeded
                                                    : PointsForDetailView::Outcome::Failed;
        }
        QCOMPARE(view->outcome(), expected);
        // What shows: the success, the exchange's own failure (never the
        // word of an unknown outcome for an answer that came), or that the
        // outcome is unknown, in the words of the lasting notice beside it.
        if (expected == PointsForDetailView::Outcome::Succeeded) {
            QVERIFY(view->successView()->isVisible());
        } else if (expected == PointsForDetailView::Outcome::Failed) {
            QVERIFY(view->failView()->isVisible() || view->virtualFailView()->isVisible());
            QCOMPARE(view->lbl_failRemind()->text(), u"哎呀~兑换失败~"_s);
        } else {
            QVERIFY(view->failView()->isVisible());
            QCOMPARE(view->lbl_failRemind()->text(), PointsForDetailView::unknownOutcomeTitle());
            QTRY_VERIFY(LostAnswer::outcomeNotice().contains(u"积分已重新读取"_s));
            QCOMPARE(view->lbl_FailContent()->text(), LostAnswer::outcomeNotice());
        }
        QVERIFY(!view->isExchanging());
        // A failure's message over the popup keeps its own time (the
        // overlay's tests hold it); the tap beside needs only the popup.
        clearScreen();
        QVERIFY(tapBeside(view));
        QTRY_VERIFY(!Window::keyWindow()->findChild<PointsForDetailView *>());
        QCOMPARE(m_sandbox->requestsTo(u"app"_s, u"points/exchange"_s).size(), 1);
    }
};

APP_TEST_MAIN(TestPopupEnds)
#include "tst_popupends.moc"

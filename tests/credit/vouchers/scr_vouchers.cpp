// Pictures of the voucher screens on the sandbox, for review by eye.
#include "credit/vouchers/VoucherTestKit.h"

#include "app/CommonHelp.h"
#include "app/NavigationController.h"
#include "controls/JYWCoverView.h"
#include "credit/CreditScreens.h"
#include "credit/vouchers/DetailsViewController.h"
#include "credit/vouchers/PastDueViewController.h"
#include "credit/repayment/RebateViewController.h"
#include "credit/vouchers/RedPacketViewController.h"
#include "security/CashTestHelp.h"
#include "support/HeavyHtml.h"
#include "support/TestKit.h"
#include "support/TestMain.h"
#include "ui/HtmlTextView.h"
#include "ui/PagedList.h"
#include "ui/TopButton.h"

#include <QJsonArray>
#include <QScrollBar>
#include <QTextCursor>

using namespace CashTestHelp;
using namespace VoucherTestKit;
using namespace Qt::StringLiterals;

// Renders each voucher screen into a named picture with TestKit::render, fed by the sandbox's
// fixtures or by an empty answer. Before each picture the test checks only that the screen opened
// and that its list or text arrived.
class VoucherScreens : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    NavigationController *m_nav = nullptr;

    // Resets the device, drops the sandbox's overrides and signs in, then builds a stack of one
    // screen with an opener, so any screen pushed on it sits at depth 2; the opener pointer is not
    // read afterwards.
    void start()
    {
        TestKit::resetDevice();
        m_sandbox->clearOverrides();
        TestKit::signIn();
        ViewController *opener = nullptr;
        m_nav = stackWithOpener(1, &opener);
    }

    // Builds a screen by its registered class name; nullptr when that name yields no Screen or the
    // stack does not reach depth 2.
    template <typename Screen> Screen *open(const QString &className)
    {
        auto *screen = qobject_cast<Screen *>(CommonHelp::viewControllerWithClassName(className));
        if (!screen)
            return nullptr;
        m_nav->pushViewController(screen, false);
        return settle(m_nav, 2) ? screen : nullptr;
    }

private slots:
    void initTestCase()
    {
        AppSetUp::installStatusPresenter();
        // The credit screens are registered here, before open() looks them up by class name.
        registerCreditScreens();
    }

    void cleanup() { TestKit::clearScreen(); }

    void redPackets()
    {
        start();
        auto *screen = open<RedPacketViewController>(CreditScreens::kRedPacketViewController);
        QVERIFY(screen);
        // The first page holds 10 rows; scrolling to the bottom loads the second, 20 in all.
        QTRY_COMPARE(screen->tableView()->rowCount(), 10);
        TestKit::render(u"vouchers-red-packets"_s);
        screen->tableView()->listView()->scrollToBottom();
        QTRY_COMPARE(screen->tableView()->rowCount(), 20);
        TestKit::render(u"vouchers-red-packets-more"_s);
        tap(screen->btn_All());
        // The picture waits until the arrow stops turning; the second tap closes the type list
        // before the order list opens.
        QTRY_VERIFY(!screen->btn_All()->isArrowTurning());
        TestKit::render(u"vouchers-red-packets-types"_s);
        tap(screen->btn_All());
        tap(screen->btn_DefaultSort());
        QTRY_VERIFY(!screen->btn_DefaultSort()->isArrowTurning());
        TestKit::render(u"vouchers-red-packets-orders"_s);
        tap(screen->btn_DefaultSort());

        // A fresh stack before the empty answer is set, so the empty list is loaded from its first
        // request.
        start();
        m_sandbox->setOverride(u"app"_s, u"red/getUnusedRedList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"reds"_s, QJsonArray{}},
                                                      {u"redTypes"_s, QJsonArray{}}}));
        screen = open<RedPacketViewController>(CreditScreens::kRedPacketViewController);
        QVERIFY(screen);
        // With no rows, hasLoaded rather than a row count tells that the answer arrived.
        QTRY_VERIFY(screen->tableView()->hasLoaded());
        TestKit::render(u"vouchers-red-packets-empty"_s);
    }

    void pastDue()
    {
        start();
        auto *screen = open<PastDueViewController>(CreditScreens::kPastDueViewController);
        QVERIFY(screen);
        QTRY_COMPARE(screen->tableView()->rowCount(), 10);
        TestKit::render(u"vouchers-past-due"_s);

        start();
        m_sandbox->setOverride(u"app"_s, u"red/getInvalidRedList"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"reds"_s, QJsonArray{}}}));
        screen = open<PastDueViewController>(CreditScreens::kPastDueViewController);
        QVERIFY(screen);
        QTRY_VERIFY(screen->tableView()->hasLoaded());
        TestKit::render(u"vouchers-past-due-empty"_s);
    }

    void details()
    {
        start();
        auto *details = new DetailsViewController;
        QJsonObject entry = voucherEntry(2002, 20, 12);
        // No TodayScope is alive in this file, so the end date is moved to 12 days after the real
        // current date.
        entry.insert(u"endDate"_s, QDate::currentDate().addDays(12).toString(u"yyyy-MM-dd"_s));
        entry.insert(u"redPacketName"_s, u"满500减20"_s);
        details->setRedPacketModel(RedPacketModel::redPacketWithDictionary(entry));
        m_nav->pushViewController(details, false);
        QVERIFY(settle(m_nav, 2));
        // The picture waits until the description's text has arrived.
        QTRY_VERIFY(!details->webView()->toPlainText().isEmpty());
        TestKit::render(u"vouchers-details"_s);
    }

    // A notice as editors write it, scrolled to its list, its table and its
    // end.
    void detailsRichNotice()
    {
        start();
        m_sandbox->setOverride(u"app"_s, u"red/getRedInfo"_s,
                               SandboxOverride::json({{u"status"_s, 0}, {u"des"_s, u""_s}, {u"info"_s, HeavyHtml::richNotice()}}));
        auto *details = new DetailsViewController;
        details->setRedPacketModel(RedPacketModel::redPacketWithDictionary(voucherEntry(2002, 20, 12)));
        m_nav->pushViewController(details, false);
        QVERIFY(settle(m_nav, 2));
        HtmlTextView *view = details->webView();
        QTRY_VERIFY(!view->isWaiting() && !view->isFeeding() && !view->document()->isEmpty());
        QVERIFY(HeavyHtml::laidOut(view));
        // For each text: find selects it, the selection is cleared with the cursor kept there, and
        // the scroll bar moves the cursor to 40 pixels below the view's top.
        for (const QString &at : {u"第1项"_s, u"第1行第1列"_s}) {
            QVERIFY(view->find(at));
            QTextCursor cursor = view->textCursor();
            cursor.clearSelection();
            view->setTextCursor(cursor);
            QScrollBar *bar = view->verticalScrollBar();
            bar->setValue(bar->value() + view->cursorRect().top() - 40);
            TestKit::render(at == u"第1项"_s ? u"vouchers-details-rich-list"_s : u"vouchers-details-rich-table"_s);
        }
        HeavyHtml::scrollToEnd(view);
        TestKit::render(u"vouchers-details-rich-end"_s);
    }

    void chooser()
    {
        start();
        auto list = std::make_shared<QList<RedPacketModel>>();
        // Four vouchers ending 0, 7, 8 and 40 days from the real today, of 5, 20, 10 and 50 yuan;
        // the third is of type 2, the others type 1, and only the second is marked chosen.
        const int days[] = {0, 7, 8, 40};
        const int money[] = {5, 20, 10, 50};
        for (int i = 0; i < 4; ++i) {
            QJsonObject entry = voucherEntry(11 + i, money[i], 0, i == 2 ? 2 : 1);
            entry.insert(u"endDate"_s, QDate::currentDate().addDays(days[i]).toString(u"yyyy-MM-dd"_s));
            RedPacketModel red = RedPacketModel::redPacketWithDictionary(entry);
            red.setChoose(i == 1);
            list->append(red);
        }
        auto *chooser = new RebateViewController;
        chooser->setRedModels(list);
        // The chooser is given a callback that does nothing with the choice.
        chooser->returnFrontVC([](const std::optional<RedPacketModel> &) {});
        m_nav->pushViewController(chooser, false);
        QVERIFY(settle(m_nav, 2));
        TestKit::render(u"vouchers-chooser"_s);
    }
};

APP_TEST_MAIN(VoucherScreens)
#include "scr_vouchers.moc"

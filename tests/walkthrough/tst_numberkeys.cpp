/*
 * Drives each number field on its real screen and checks what text survives each way of entering
 * it. openField opens or pushes the screen named by a table row, waits for its loading, network
 * traffic or overlay to settle, and returns the field. enter then delivers the row's text by
 * typing, paste, an input method commit or the on-screen pad. keysOfNumberFields clears the field,
 * types the start value, enters the text and compares the result. init starts the sandbox for
 * every row, and cleanup dismisses any top-up pop before finishing.
 */
#include "ScreensKit.h"
#include "support/NumberPadTouch.h"
#include "support/TestMain.h"

#include "app/CommonHelp.h"
#include "controls/DWRStepper.h"
#include "controls/HZNNumberPad.h"
#include "credit/CreditScreens.h"
#include "credit/borrow/BorrowApplyTableViewController.h"
#include "credit/repayment/ReimbursementViewController.h"
#include "credit/scan/InstalmentTestKit.h"
#include "money/BoundCardViewController.h"
#include "money/MoneyScreens.h"
#include "money/MyWalletViewController.h"
#include "money/TopUpPop.h"
#include "net/BillModel.h"
#include "ui/BaseTextField.h"
#include "ui/InputManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

using namespace Qt::StringLiterals;

// Every amount, count of months and card number field takes its keys as
// the phone's number pad gives them, on the real screens in the shown
// window: a letter, blank, sign or full-width digit typed (by a key or an
// input method's text) goes nowhere, nor a second point or a third decimal
// typed into an amount, also from the number pad. A paste is no typing: it
// goes in whole, as into any field below its cap, for the screen's own check
// to judge.
class TestNumberKeys : public QObject
{
    Q_OBJECT

    SandboxFixture m_sandbox;
    // Held between openField and cleanup because the pop is shown on its own rather than pushed;
    // the QPointer goes null if the pop is destroyed, so cleanup dismisses only a pop that still
    // exists.
    QPointer<TopUpPop> m_pop;

    // The field named in the table, on its screen and focused; null when
    // the screen did not come.
    QLineEdit *openField(const QString &where)
    {
        if (where.startsWith(u"wallet")) {
            NavigationController *nav = ScreensKit::openerStack();
            auto *wallet = ScreensKit::push<MyWalletViewController>(
                nav, CommonHelp::viewControllerWithStoryboardName(MoneyScreens::kBorrowStoryboard,
                                                                  MoneyScreens::kMyWallteVC));
            // The wallet is usable only once its bank list, payment list and balance label are
            // filled (waiting up to 5 seconds) and the network is quiet; any failed wait returns
            // null, which fails the row at QVERIFY(field).
            if (!wallet || !QTest::qWaitFor([wallet] {
                    return !wallet->bankList().isEmpty() && !wallet->paymentList().isEmpty()
                        && !wallet->lbl_Money()->text().isEmpty();
                }, 5000) || !UserMoves::waitForNetworkQuiet())
                return nullptr;
            // A row ending in "top-up" taps the top-up button and the withdrawal row taps
            // withdrawal; both lead to the same hidden money field, which is returned only once it
            // has focus.
            UserMoves::tap(where.endsWith(u"top-up") ? wallet->btn_TopUp() : wallet->btn_WithDrawal());
            QLineEdit *hide = wallet->txt_MoneyHide();
            return QTest::qWaitFor([hide] { return hide->hasFocus(); }, 5000) ? hide : nullptr;
        }
        if (where == u"borrowing amount") {
            NavigationController *nav = ScreensKit::openerStack();
            auto *form = ScreensKit::push<BorrowApplyTableViewController>(
                nav, CommonHelp::viewControllerWithClassName(CreditScreens::kBorrowApplyTableViewController));
            // The form is returned only after a getExtractCashInfo request on the app service has
            // been recorded, the network is quiet and no overlay covers the screen.
            if (!form || !UserMoves::waitForRequests(m_sandbox, u"app"_s, u"service/getExtractCashInfo"_s, 1)
                || !UserMoves::waitForNetworkQuiet() || !UiProbe::waitForNoOverlay())
                return nullptr;
            return form->txt_BorrowMoney();
        }
        if (where == u"instalment payment amount") {
            // The customer is signed in before the payment screen opens, and the field is returned
            // only once the payment has loaded.
            InstalmentTestKit::signInCustomer();
            NavigationController *nav = nullptr;
            InstallmentViewController *payment = InstalmentTestKit::openPayment(&nav);
            if (!payment || !InstalmentTestKit::paymentLoaded(payment) || !UiProbe::waitForNoOverlay())
                return nullptr;
            return payment->txt_Money();
        }
        if (where == u"repayment months") {
            auto *repay = ScreensKit::open<ReimbursementViewController>(
                MoneyScreens::kBorrowStoryboard, CreditScreens::kReimbursementVC, [](ReimbursementViewController *r) {
                    // The bill model supplies the repayment screen's data; the months field under
                    // test is the stepper's count text.
                    r->setBillModel(BillModel::billWithDictionary(
                        {{u"billId"_s, 2001}, {u"refundMoney"_s, 123450}, {u"totalMonth"_s, 12}, {u"refundMonth"_s, 4}}));
                });
            if (!repay || !UiProbe::waitForNoOverlay())
                return nullptr;
            return repay->stepper()->countText();
        }
        if (where == u"bank card number") {
            NavigationController *nav = ScreensKit::openerStack();
            auto *step1 = ScreensKit::push<BoundCardViewController1>(
                nav, CommonHelp::viewControllerWithStoryboardName(u"Product"_s, MoneyScreens::kBoundCardVC1));
            // The card-name field is returned only if the first binding step was pushed and the
            // network went quiet.
            return step1 && UserMoves::waitForNetworkQuiet() ? step1->txt_CardName() : nullptr;
        }
        if (where.startsWith(u"top-up pop")) {
            ScreensKit::openerStack();
            m_pop = new TopUpPop;
            m_pop->show();
            // "top-up pop remaining" returns the remaining-money field; any other top-up pop row
            // returns the amount field.
            return where.endsWith(u"remaining") ? m_pop->txt_RemainMoney() : m_pop->txt_Money();
        }
        // A name matching no branch yields null, so a misspelt table row fails instead of testing
        // the wrong field.
        return nullptr;
    }

    // The text brought into the focused field by one road.
    static void enter(QLineEdit *field, const QString &road, const QString &text)
    {
        field->setFocus();
        if (road == u"type") {
            UserMoves::type(field, text);
        } else if (road == u"paste") {
            // The paste road puts the text on the system clipboard and sends the platform paste
            // shortcut, so the field's own paste path runs instead of per-key filtering.
            QGuiApplication::clipboard()->setText(text);
            QTest::keySequence(field, QKeySequence::Paste);
        } else if (road == u"input method") {
            // An input method event with an empty preedit and a commit string delivers the whole
            // text at once as a finished composition, without any key events.
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString(text);
            QApplication::sendEvent(field, &commit);
        } else if (road == u"pad") {
            // The field's input view must be an HZNNumberPad, and QTRY_COMPARE retries until the
            // pad targets this field, before keys are pressed on it.
            auto *pad = qobject_cast<HZNNumberPad *>(InputManager::inputView(field));
            QVERIFY(pad);
            QTRY_COMPARE(pad->textInput(), field);
            typeOnPad(pad, text);
        } else {
            // Any other road fails the row by name.
            QFAIL(qPrintable(u"no road "_s + road));
        }
    }

private slots:
    void initTestCase() { ScreensKit::setUpApp(); }

    void init() { ScreensKit::start(m_sandbox); }

    void cleanup()
    {
        if (m_pop)
            m_pop->dismiss();
        QVERIFY(ScreensKit::finish());
    }

    void keysOfNumberFields_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("road");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        // Every amount field gets the same eight rows, named "<where>: <what>". Typed "12a.3b4"
        // keeps the digits and the first point, giving 12.34. Typed "0.125" stops at two decimals,
        // giving 0.12. With start 3, an input method's "12元" is refused whole, leaving 3, while
        // its "12" gives 312.
        const QStringList amounts{u"wallet top-up"_s,
                                  u"wallet withdrawal"_s,
                                  u"borrowing amount"_s,
                                  u"instalment payment amount"_s,
                                  u"top-up pop amount"_s,
                                  u"top-up pop remaining"_s};
        for (const QString &where : amounts) {
            const auto row = [&where](const char *what, const QString &start, const QString &road,
                                      const QString &text, const QString &shown) {
                QTest::addRow("%s: %s", qPrintable(where), what) << where << start << road << text << shown;
            };
            row("12a.3b4 typed", {}, u"type"_s, u"12a.3b4"_s, u"12.34"_s);
            row("letters typed", {}, u"type"_s, u"abcXYZ"_s, QString());
            row("blank, signs and full-width digits typed", u"5"_s, u"type"_s, u" -+,１２"_s, u"5"_s);
            row("a second point typed", {}, u"type"_s, u"1.2.3"_s, u"1.23"_s);
            row("a third decimal typed", {}, u"type"_s, u"0.125"_s, u"0.12"_s);
            row("an input method's 12元", u"3"_s, u"input method"_s, u"12元"_s, u"3"_s);
            row("an input method's 12", u"3"_s, u"input method"_s, u"12"_s, u"312"_s);
            // A paste goes in whole: the screen's check names what is wrong.
            row("12a pasted", {}, u"paste"_s, u"12a"_s, u"12a"_s);
        }
        // The pads of the fields that have one: no third decimal either.
        for (const QString &where : {u"wallet top-up"_s, u"instalment payment amount"_s}) {
            // These rows start at 0.12, so the pad's 3 would be a third decimal and leaves 0.12
            // unchanged.
            QTest::addRow("%s: a third decimal on the pad", qPrintable(where))
                << where << u"0.12"_s << u"pad"_s << u"3"_s << u"0.12"_s;
        }
        for (const QString &where : {u"repayment months"_s, u"bank card number"_s}) {
            const auto row = [&where](const char *what, const QString &start, const QString &road,
                                      const QString &text, const QString &shown) {
                QTest::addRow("%s: %s", qPrintable(where), what) << where << start << road << text << shown;
            };
            // Months and card numbers also drop the point, so typed "12a.3b4" becomes 1234; a
            // pasted "1 2" still goes in with its blank.
            row("12a.3b4 typed", {}, u"type"_s, u"12a.3b4"_s, u"1234"_s);
            row("blank, signs and full-width digits typed", u"5"_s, u"type"_s, u" -+.１２"_s, u"5"_s);
            row("an input method's 12月", u"3"_s, u"input method"_s, u"12月"_s, u"3"_s);
            row("1 2 pasted", {}, u"paste"_s, u"1 2"_s, u"1 2"_s);
        }
        // On the months pad, pressing 2 after a start of 1 gives 12.
        QTest::addRow("repayment months: on the pad") << u"repayment months"_s << u"1"_s << u"pad"_s << u"2"_s
                                                      << u"12"_s;
    }

    void keysOfNumberFields()
    {
        QFETCH(QString, where);
        QFETCH(QString, start);
        QFETCH(QString, road);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        QLineEdit *field = openField(where);
        QVERIFY(field);
        QVERIFY(QTest::qWaitForWindowExposed(field->window()));
        field->setFocus();
        // Clearing and then typing the start gives each row known text; the comparison after it
        // confirms the start itself passed the field's filter. An empty start types nothing.
        field->clear();
        UserMoves::type(field, start);
        QCOMPARE(field->text(), start);
        // The expected text is compared only after enter returns, so the paste, commit or pad keys
        // must already have been applied to the field.
        enter(field, road, text);
        QCOMPARE(field->text(), shown);
    }
};

APP_TEST_MAIN(TestNumberKeys)
#include "tst_numberkeys.moc"

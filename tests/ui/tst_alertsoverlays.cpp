/*
 * Drives the app's alert dialogs, loading and message overlays and money outcome notices through
 * real key presses, mouse clicks, timers and paint events, then checks what reaches the screen
 * underneath. Every test shares the one window that initTestCase shows, and cleanup dismisses
 * whatever alerts and overlays a test leaves up so the next one starts from nothing. Keys go
 * through the window's QWindow handle, so Qt delivers them the normal way to whatever widget has
 * the focus; some keys are also sent straight to a widget to check that it is blocked too.
 * Data-driven tests carry their show calls as Show values, and noticeCut and PaintRecorder measure
 * layout and repaint areas for the tests that need them.
 */
#include "TestMain.h"
#include "UiProbe.h"

#include "net/MoneyPaths.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/OutcomeNotice.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSignalSpy>
#include <QTest>

#include <limits>

using Block = std::function<void()>;
using Show = std::function<void(ViewController *, QStringList *log)>;
// Registers Show with the meta-type system so a std::function can sit in a data column and be read
// back with QFETCH.
Q_DECLARE_METATYPE(Show)

class AlertsOverlaysTest : public QObject
{
    Q_OBJECT

    // Empty when the alert up shows `text` whole, its title and message
    // each as high as their lines need at the width they have, inside its
    // card and above its buttons; else what is cut. Measured once the
    // layouts have run.
    static QString noticeCut(const QString &text)
    {
        // Only the alert currently up is measured; when none is up, the reason string makes the
        // failing QVERIFY2 say so.
        AlertController *alert = UiProbe::visibleAlert();
        if (!alert)
            return QStringLiteral("no alert up");
        // The text is compared before any layout runs, so a notice that kept its old text after
        // being re-shown fails here rather than on its geometry.
        if (alert->message() != text)
            return QStringLiteral("the alert says ") + alert->message();
        // Three rounds of posted layout requests: one layout's pass can post a new request for its
        // parent, so nested layouts need more than one round before the sizes settle.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // The card, title and message are looked up by object name, so renaming those widgets
        // breaks these checks.
        auto *card = alert->findChild<QWidget *>(QStringLiteral("alertCard"));
        auto *message = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
        if (!card || !message)
            return QStringLiteral("no card or message");
        if (message->text() != text)
            return QStringLiteral("the message label says ") + message->text();
        if (!alert->rect().contains(card->geometry()))
            return QStringLiteral("the card lies beyond the window");
        // Starting from the card's height means an alert with no buttons only needs its labels to
        // end inside the card.
        int buttonsTop = card->height();
        // Each button's top is mapped into card coordinates, and the smallest one is kept as the
        // line that no label may reach.
        for (QPushButton *button : card->findChildren<QPushButton *>())
            buttonsTop = std::min(buttonsTop, button->mapTo(card, QPoint()).y());
        // The title is optional: a title-less alert has no alertTitle child, so the null entry is
        // skipped and only the message is checked.
        for (QLabel *label : {card->findChild<QLabel *>(QStringLiteral("alertTitle")), message}) {
            if (!label)
                continue;
            // heightForWidth at the label's current width gives the height its wrapped lines need;
            // a shorter label would clip its last line.
            const int needed = label->heightForWidth(label->width());
            if (label->height() < needed)
                return QStringLiteral("\"%1\" is %2 high and needs %3").arg(label->text()).arg(label->height()).arg(needed);
            const QRect inCard(label->mapTo(card, QPoint()), label->size());
            // QRect::bottom() is the last row inside the rect, so a bottom equal to buttonsTop
            // already overlaps the buttons.
            if (!card->rect().contains(inCard) || inCard.bottom() >= buttonsTop)
                return QStringLiteral("\"%1\" runs out of its card or under its buttons").arg(label->text());
        }
        // An empty string means nothing was cut, which callers test with isEmpty().
        return {};
    }

private slots:
    // The root stays the window's screen for tests that draw on rootViewController(); tests that
    // call showRoot again replace it.
    void initTestCase() { UiProbe::showRoot(new ViewController); }

    // Runs after every test and every data row, so counts such as overlayCount() start at zero in
    // the next one.
    void cleanup()
    {
        // Loops because dismissing the alert on top can leave another one visible beneath it.
        while (auto *alert = AlertController::visibleAlert())
            alert->dismiss();
        // Called with a null view and false, so the overlays left by a test go in this call rather
        // than over a later test.
        LoadingOverlay::hideAllHUDsForView(nullptr, false);
    }

    // A loading overlay holds the keyboard as it holds touches: no key, Tab
    // or shortcut reaches the screen under it, whether it goes to the window
    // or straight to a field; the focus goes back when the overlay hides.
    void loadingOverlayHoldsTheKeyboard()
    {
        // The field takes focus first and the button sits below it, so two Tabs would move focus
        // off the field if the overlay let them through.
        auto *screen = new ViewController;
        auto *field = new QLineEdit(screen);
        auto *button = new QPushButton(QStringLiteral("提交"), screen);
        button->move(0, 60);
        auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), screen);
        UiProbe::showRoot(screen);
        Window *window = UiProbe::window();
        // The window must be active for keys sent to its QWindow to reach the focus widget;
        // without this the blocked-key checks would pass for the wrong reason.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        field->setFocus();
        QSignalSpy returned(field, &QLineEdit::returnPressed);
        QSignalSpy clicked(button, &QPushButton::clicked);
        QSignalSpy activated(shortcut, &QShortcut::activated);
        // Keys sent to this handle go through normal delivery: focus widget, shortcuts, then Tab
        // handling.
        QWindow *keyboard = window->windowHandle();

        // showLoading is taken as a blocking overlay, as the next check requires.
        LoadingOverlay *overlay = LoadingOverlay::showLoading(QStringLiteral("正在拼命加载中。。。"));
        QVERIFY(overlay && overlay->isBlockingKeys());
        // Letters, Return, two Tabs, then Return and Space on whatever would have the focus, and
        // Ctrl+S for the shortcut: each would change the field, click the button or fire the
        // shortcut if it got through.
        QTest::keyClick(keyboard, Qt::Key_A);
        QTest::keyClick(keyboard, Qt::Key_B);
        QTest::keyClick(keyboard, Qt::Key_Return);
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QTest::keyClick(keyboard, Qt::Key_Tab);
        QTest::keyClick(keyboard, Qt::Key_Return);
        QTest::keyClick(keyboard, Qt::Key_Space);
        QTest::keyClick(keyboard, Qt::Key_S, Qt::ControlModifier);
        // Sent straight to the field and the button, skipping the focus widget, to check that the
        // overlay blocks even keys aimed at a widget.
        QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(returned.size(), 0);
        QCOMPARE(clicked.size(), 0);
        QCOMPARE(activated.size(), 0);
        QVERIFY(field->text().isEmpty());
        // Holding the focus on the overlay itself is how it keeps keys from the screen.
        QCOMPARE(window->focusWidget(), overlay);

        // Hidden with animation, yet key blocking ends and focus returns at once rather than once
        // the fade is over.
        overlay->hideAnimated(true);
        QVERIFY(!overlay->isBlockingKeys());
        QCOMPARE(window->focusWidget(), field);
        QTest::keyClick(keyboard, Qt::Key_A);
        QTest::keyClick(keyboard, Qt::Key_B);
        QTest::keyClick(keyboard, Qt::Key_Return);
        // The same shortcut that was held back now fires once, and Return now emits returnPressed
        // once.
        QTest::keyClick(keyboard, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(field->text(), QStringLiteral("ab"));
        QCOMPARE(returned.size(), 1);
        QCOMPARE(activated.size(), 1);

        // Message overlays leave the keyboard alone.
        LoadingOverlay *message = LoadingOverlay::showError(QStringLiteral("密码错误"));
        QVERIFY(message && !message->isBlockingKeys());
        QTest::keyClick(keyboard, Qt::Key_C);
        QCOMPARE(field->text(), QStringLiteral("abc"));
    }

    // Two requests' overlays: the keyboard goes back to the field when the
    // last one goes, not to the first overlay.
    void stackedOverlaysGiveTheFocusBackOnce()
    {
        // A loading overlay and a blocking message overlay stacked one on the other, hidden in the
        // opposite order to how they came up.
        auto *screen = new ViewController;
        auto *field = new QLineEdit(screen);
        UiProbe::showRoot(screen);
        Window *window = UiProbe::window();
        field->setFocus();
        LoadingOverlay *first = LoadingOverlay::showLoading(QStringLiteral("一"));
        LoadingOverlay *second = LoadingOverlay::showMessage(QStringLiteral("二"));
        // The later overlay takes the focus from the earlier one.
        QCOMPARE(window->focusWidget(), second);
        // Hiding the lower overlay must not hand the focus back to the field while another overlay
        // still blocks.
        first->hideAnimated(true);
        QCOMPARE(window->focusWidget(), second);
        QTest::keyClick(window->windowHandle(), Qt::Key_A);
        QVERIFY(field->text().isEmpty());
        // hideAnimated(false) hides the last overlay, and only then does the focus go back to the
        // field the first overlay took it from.
        second->hideAnimated(false);
        QCOMPARE(window->focusWidget(), field);
    }

    // An alert holds the keyboard while it is up: the key that opened it
    // (Space on a focused button) cannot open a second one underneath, no
    // key reaches the screen, and the focus goes back when it closes.
    void alertHoldsTheKeyboard()
    {
        // The button is focused and the field below it is unfocused, so both the focus path and a
        // direct key to an unfocused widget are checked.
        auto *screen = new ViewController;
        auto *button = new QPushButton(QStringLiteral("拒绝退款"), screen);
        auto *field = new QLineEdit(screen);
        field->move(0, 60);
        int asked = 0;
        // Each click opens a fresh confirmation alert; asked counts the clicks that got through.
        connect(button, &QPushButton::clicked, screen, [screen, &asked] {
            ++asked;
            AlertController::alertShowWithTarget(screen, QStringLiteral("温馨提示"), QStringLiteral("确认是否拒绝退款"),
                                                 QStringLiteral("取消"), {}, QStringLiteral("确定"), {});
        });
        UiProbe::showRoot(screen);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        button->setFocus();
        QWindow *keyboard = window->windowHandle();

        // Space on the focused button clicks it and opens the alert; the same Space must not also
        // reach the new alert.
        QTest::keyClick(keyboard, Qt::Key_Space);
        QCOMPARE(asked, 1);
        AlertController *alert = AlertController::visibleAlert();
        QVERIFY(alert);
        // The alert, or one of its children, must now hold the window's focus.
        QVERIFY(alert->isAncestorOf(window->focusWidget()) || window->focusWidget() == alert);
        // (Return and Escape answer the alert itself: see below.)
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Backspace, Qt::Key_Space, Qt::Key_A})
            QTest::keyClick(keyboard, key);
        // Keys sent straight to the button and the field must be held back as well.
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(field, Qt::Key_B);
        QCOMPARE(asked, 1);
        QVERIFY(field->text().isEmpty());
        // Still the same alert, so none of these keys answered or replaced it.
        QCOMPARE(AlertController::visibleAlert(), alert);

        // Cancel closes the alert, and the focus returns to the button that had it before.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("取消")));
        QCOMPARE(window->focusWidget(), button);
        // With the alert gone, Space clicks the button again and opens a new alert, which cleanup
        // dismisses.
        QTest::keyClick(keyboard, Qt::Key_Space);
        QCOMPARE(asked, 2);
    }

    // Return in a field runs the field's own action, here a question; the
    // field lets that key on to its parents, but the question it opened is
    // answered only by the next Return, which runs the default action.
    void aKeyAnswersOnlyTheAlertItFinds()
    {
        // The field's returnPressed opens a delete confirmation whose confirm action counts into
        // deleted.
        auto *screen = new ViewController;
        auto *field = new QLineEdit(screen);
        int deleted = 0;
        connect(field, &QLineEdit::returnPressed, screen, [screen, &deleted] {
            AlertController::alertShowWithTarget(screen, QStringLiteral("提醒"), QStringLiteral("确定删除该地址吗？"),
                                                 QStringLiteral("取消"), {}, QStringLiteral("确定"),
                                                 [&deleted] { ++deleted; });
        });
        UiProbe::showRoot(screen);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        field->setFocus();
        QWindow *keyboard = window->windowHandle();

        // This Return fires returnPressed and opens the alert; the alert must not act on the same
        // key event as it travels on.
        QTest::keyClick(keyboard, Qt::Key_Return);
        QVERIFY(AlertController::visibleAlert());
        QCOMPARE(deleted, 0);
        // A second, fresh Return runs the alert's default action, the confirm block, and closes
        // the alert.
        QTest::keyClick(keyboard, Qt::Key_Return);
        QCOMPARE(deleted, 1);
        QVERIFY(!AlertController::visibleAlert());
    }

    // A key held down repeats; only its first press answers, so a held
    // Return does not run on into the alert its action opened.
    void aHeldKeyAnswersOnce()
    {
        // The first alert's confirm action opens a second confirmation, and only the second counts
        // into answered.
        auto *screen = new ViewController;
        UiProbe::showRoot(screen);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        int answered = 0;
        AlertController::alertShowWithTarget(screen, QStringLiteral("温馨提示"), QStringLiteral("确认是否拒绝退款"),
                                             QStringLiteral("取消"), {}, QStringLiteral("确定"), [screen, &answered] {
            AlertController::alertShowWithTarget(screen, QStringLiteral("温馨提示"), QStringLiteral("再次确认"),
                                                 QStringLiteral("取消"), {}, QStringLiteral("确定"),
                                                 [&answered] { ++answered; });
        });
        AlertController *first = AlertController::visibleAlert();
        QVERIFY(first);
        QWindow *keyboard = window->windowHandle();
        // A press only, with no release: it answers the first alert, whose action opens the
        // second.
        QTest::keyPress(keyboard, Qt::Key_Return);
        AlertController *second = AlertController::visibleAlert();
        QVERIFY(second && second != first);
        // The last argument marks these presses as auto-repeat, the way a held key arrives; the
        // second alert must ignore them.
        for (int i = 0; i < 3; ++i)
            QTest::simulateEvent(keyboard, true, Qt::Key_Return, Qt::NoModifier, QString(), true);
        // Releasing the held key must not answer the second alert either.
        QTest::keyRelease(keyboard, Qt::Key_Return);
        QCOMPARE(AlertController::visibleAlert(), second);
        QCOMPARE(answered, 0);
        // A new press and release answers the second alert once.
        QTest::keyClick(keyboard, Qt::Key_Return);
        QCOMPARE(answered, 1);
    }

    // A text field keeps its keyboard docked under an alert (the wallet's
    // amount bar stays up under its notice), but no key reaches it.
    void alertKeepsKeysFromAFieldThatKeepsTheFocus()
    {
        // The focused field stands in for an amount entry that stays up under a notice.
        auto *screen = new ViewController;
        auto *field = new QLineEdit(screen);
        UiProbe::showRoot(screen);
        Window *window = UiProbe::window();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        field->setFocus();
        // The one-button notice leaves the focus on the field, unlike the confirmation alerts
        // above, so the field itself must get no keys.
        AlertController::knowShowWithTarget(screen, QStringLiteral("输入金额有误"));
        QCOMPARE(window->focusWidget(), field);
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
        QVERIFY(field->text().isEmpty());
        // After the notice's only button is clicked, the same key types into the field.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("知道了")));
        QTest::keyClick(window->windowHandle(), Qt::Key_7);
        QCOMPARE(field->text(), QStringLiteral("7"));
    }

    // The actions belong to the screen the alert was shown on: once it is
    // destroyed, a tap only closes the alert.
    void alertActionsGoWithTheirScreen_data()
    {
        // One row keeps the alert's screen alive and the other deletes it before the tap.
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("screen alive") << false;
        QTest::newRow("screen destroyed") << true;
    }
    void alertActionsGoWithTheirScreen()
    {
        QFETCH(bool, destroyed);
        // The screen is a child of the root, so deleting it leaves the window and the alert in
        // place.
        auto *root = new ViewController;
        UiProbe::showRoot(root);
        // QPointer goes null when the screen is deleted, which lets the handler check it.
        QPointer<ViewController> screen = new ViewController(root);
        screen->show();
        int ran = 0;
        AlertController::alertShowWithTarget(screen, QStringLiteral("温馨提示"), QStringLiteral("确认是否拒绝退款"),
                                             QStringLiteral("取消"), {}, QStringLiteral("确定"), [screen, &ran] {
                                                 // QVERIFY in the lambda only returns from the
                                                 // lambda, but a failure still counts against the
                                                 // test.
                                                 QVERIFY(screen); // a handler that ran on a freed screen
                                                 ++ran;
                                             });
        QPointer<AlertController> alert = AlertController::visibleAlert();
        QVERIFY(alert);
        // Deleting the screen after showing the alert and before the tap is what must stop the
        // action from running.
        if (destroyed)
            delete screen;
        // The tap must close the alert in both rows; only the block runs or not.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("确定")));
        QCOMPARE(ran, destroyed ? 0 : 1);
        QVERIFY(!AlertController::visibleAlert());
        // Polled, since the alert object may be destroyed later than the moment it is no longer
        // visible.
        QTRY_VERIFY(alert.isNull());
    }

    // One row per canned alert: the call that shows it, the expected title and whether a title
    // label exists, the message, the button titles in order, what each button leaves in the log,
    // and one style letter per button.
    void cannedAlerts_data()
    {
        QTest::addColumn<Show>("show");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("hasTitle");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("runs"); // what each action, in order, leaves in the log
        QTest::addColumn<QString>("styles");   // d default, c cancel, x destructive, in order

        // Builds a block that appends the given tag to the log; an action built without one leaves
        // the log empty.
        auto rec = [](QStringList *log, const char *what) -> Block { return [log, what] { log->append(QString::fromLatin1(what)); }; };

        QTest::newRow("one action") << Show([rec](ViewController *t, QStringList *log) {
            AlertController::alertShowWithTarget(t, QStringLiteral("温馨提示"), QStringLiteral("消息"), QStringLiteral("知道了"), rec(log, "a"));
        }) << QStringLiteral("温馨提示") << true << QStringLiteral("消息") << QStringList{QStringLiteral("知道了")} << QStringList{QStringLiteral("a")} << QStringLiteral("d");

        QTest::newRow("two actions") << Show([rec](ViewController *t, QStringList *log) {
            AlertController::alertShowWithTarget(t, QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("重试"), rec(log, "one"),
                                                 QStringLiteral("忘记密码"), rec(log, "two"));
        }) << QStringLiteral("T") << true << QStringLiteral("M") << QStringList{QStringLiteral("重试"), QStringLiteral("忘记密码")}
                                     << QStringList{QStringLiteral("one"), QStringLiteral("two")} << QStringLiteral("dd");

        QTest::newRow("delete") << Show([rec](ViewController *t, QStringList *log) {
            // In this row the cancel button has no block of its own, so its runs entry is empty,
            // while the destructive button logs "deleted"; styles "cx" give one letter per button
            // in order.
            AlertController::deleteShowWithTarget(t, rec(log, "deleted"));
        }) << QStringLiteral("温馨提示") << true << QStringLiteral("确认是否删除？")
                                << QStringList{QStringLiteral("取消"), QStringLiteral("删除")} << QStringList{QString(), QStringLiteral("deleted")} << QStringLiteral("cx");

        // Passing a message drops the title label and gives two default-style buttons, unlike the
        // row above.
        QTest::newRow("delete with message, no title") << Show([rec](ViewController *t, QStringList *log) {
            AlertController::deleteShowWithTarget(t, QStringLiteral("确定删除该银行卡？"), rec(log, "deleted"));
        }) << QString() << false << QStringLiteral("确定删除该银行卡？")
                                                       << QStringList{QStringLiteral("取消"), QStringLiteral("确定")}
                                                       << QStringList{QString(), QStringLiteral("deleted")} << QStringLiteral("dd");

        // A notice with no block: its one button just closes it, so it logs nothing.
        QTest::newRow("know") << Show([](ViewController *t, QStringList *) {
            AlertController::knowShowWithTarget(t, QStringLiteral("余额不足"));
        }) << QStringLiteral("温馨提示") << true << QStringLiteral("余额不足") << QStringList{QStringLiteral("知道了")} << QStringList{QString()} << QStringLiteral("d");

        QTest::newRow("data authentication") << Show([rec](ViewController *t, QStringList *log) {
            // The completion block is passed first and the cancel block second, yet the buttons
            // come cancel first, so runs lists "cancel" before "completed".
            AlertController::dataAuthenticationShowWithTarget(t, rec(log, "completed"), rec(log, "cancel"));
        }) << QStringLiteral("温馨提示") << true << QStringLiteral("资料认证不通过，请重新填写！")
                                             << QStringList{QStringLiteral("取消"), QStringLiteral("立即填写")}
                                             << QStringList{QStringLiteral("cancel"), QStringLiteral("completed")} << QStringLiteral("cd");

        QTest::newRow("not submitted") << Show([rec](ViewController *t, QStringList *log) {
            AlertController::notSubmittedShowWithTarget(t, rec(log, "completed"), rec(log, "cancel"));
        }) << QStringLiteral("温馨提示") << true << QStringLiteral("您的资料尚未提交，确定现在离开吗?")
                                       << QStringList{QStringLiteral("取消"), QStringLiteral("离开")}
                                       << QStringList{QStringLiteral("cancel"), QStringLiteral("completed")} << QStringLiteral("cd");

        // A null block is allowed; tapping its button only closes the alert.
        QTest::newRow("nil block only closes") << Show([](ViewController *t, QStringList *) {
            AlertController::alertShowWithTarget(t, QStringLiteral("温馨提示"), QStringLiteral("x"), QStringLiteral("好"), nullptr);
        }) << QStringLiteral("温馨提示") << true << QStringLiteral("x") << QStringList{QStringLiteral("好")} << QStringList{QString()} << QStringLiteral("d");
    }

    void cannedAlerts()
    {
        // A canned alert is shown once per button, and each time a different button is tapped.
        QFETCH(Show, show);
        QFETCH(QString, title);
        QFETCH(bool, hasTitle);
        QFETCH(QString, message);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, runs);
        QFETCH(QString, styles);
        // Maps each letter of the styles column to an action style; an unknown letter maps to a
        // default-built value and would fail the compare.
        const QHash<QChar, AlertController::ActionStyle> styleOf = {{u'd', AlertController::ActionStyle::Default},
                                                                    {u'c', AlertController::ActionStyle::Cancel},
                                                                    {u'x', AlertController::ActionStyle::Destructive}};

        for (int i = 0; i < actions.size(); ++i) {
            QStringList log;
            // Shown on the current root screen, which may have been replaced by an earlier test's
            // showRoot.
            show(UiProbe::window()->rootViewController(), &log);
            AlertController *alert = UiProbe::visibleAlert();
            QVERIFY(alert);
            QCOMPARE(alert->title(), title);
            // Checks for the label itself, not only the title text, so a title-less alert must not
            // keep an empty title label.
            QCOMPARE(alert->findChild<QLabel *>(QStringLiteral("alertTitle")) != nullptr, hasTitle);
            QCOMPARE(alert->message(), message);
            QCOMPARE(alert->actionTitles(), actions);
            QCOMPARE(alert->style(), AlertController::Style::Alert);
            // Alerts are parented to the window, not to the screen they were shown on.
            QCOMPARE(alert->parentWidget(), static_cast<QWidget *>(UiProbe::window()));
            for (int a = 0; a < actions.size(); ++a)
                QVERIFY2(alert->actionStyle(actions.at(a)) == styleOf.value(styles.at(a)), qPrintable(actions.at(a)));
            // A real tap on the button runs that action's block only, and closes the alert.
            auto *button = alert->findChild<QPushButton *>(actions.at(i));
            QVERIFY(button);
            QTest::mouseClick(button, Qt::LeftButton);
            // The log is joined with commas so it compares with one runs entry; an empty log joins
            // to an empty string.
            QCOMPARE(log.join(QLatin1Char(',')), runs.at(i));
            QVERIFY(!UiProbe::visibleAlert());
        }
    }

    // Two buttons with the same title must still run their own blocks, so the blocks cannot be
    // looked up by title.
    void buttonsWithTheSameTitleRunTheirOwnBlocks()
    {
        for (int pick = 0; pick < 2; ++pick) {
            QStringList log;
            AlertController::alertShowWithTarget(
                UiProbe::window()->rootViewController(), QStringLiteral("T"), QStringLiteral("M"), QStringLiteral("确定"),
                [&log] { log << QStringLiteral("first"); }, QStringLiteral("确定"), [&log] { log << QStringLiteral("second"); });
            // This relies on findChildren returning the two buttons in the order they were added.
            const auto buttons = UiProbe::visibleAlert()->findChildren<QPushButton *>(QStringLiteral("确定"));
            QCOMPARE(buttons.size(), 2);
            QTest::mouseClick(buttons.at(pick), Qt::LeftButton);
            QCOMPARE(log, QStringList{pick == 0 ? QStringLiteral("first") : QStringLiteral("second")});
            QVERIFY(!UiProbe::visibleAlert());
        }
    }

    // Two side-by-side buttons have the divider line between them.
    void twoButtonAlertHasADividerBetweenItsButtons()
    {
        // An empty title and two buttons side by side, each with an empty block.
        AlertController::alertShowWithTarget(UiProbe::window()->rootViewController(), QString(),
                                             QStringLiteral("忘记安全手势，请重新登录"), QStringLiteral("取消"), [] {},
                                             QStringLiteral("重新登录"), [] {});
        AlertController *alert = UiProbe::visibleAlert();
        QVERIFY(alert);
        auto *left = alert->findChild<QPushButton *>(QStringLiteral("取消"));
        auto *right = alert->findChild<QPushButton *>(QStringLiteral("重新登录"));
        QVERIFY(left && right);
        // The left button's last column plus one is the right button's first column, so they touch
        // with no gap.
        QCOMPARE(left->geometry().right() + 1, right->geometry().left());
        // A grab can be at a higher pixel density, so points in widget coordinates are multiplied
        // by devicePixelRatio before reading a pixel.
        const QImage picture = alert->grab().toImage();
        // The left button's last column, halfway down, is where the divider line must be drawn.
        const QPoint inAlert = left->mapTo(alert, QPoint(left->width() - 1, left->height() / 2));
        const QColor divider = QColor(picture.pixel(inAlert * picture.devicePixelRatio()));
        QCOMPARE(divider.name(), QStringLiteral("#dbdbdf"));
        // A quarter of the way in from the left edge the button shows only its background.
        const QPoint inside = left->mapTo(alert, QPoint(left->width() / 4, left->height() / 2));
        QCOMPARE(QColor(picture.pixel(inside * picture.devicePixelRatio())).name(), QStringLiteral("#ffffff"));
    }

    // Every lasting notice of a request that moves money, at each step of
    // its read again and naming the largest figures a screen gives, shows
    // whole: its card takes the lines the text needs, whether the text came
    // with the notice or replaced another while it was up (the read again
    // answering), longer or shorter.
    void everyOutcomeNoticeShowsWhole_data()
    {
        // Each row holds every text one money path's notice can show.
        QTest::addColumn<QStringList>("texts");
        using MoneyPaths::OutcomeRead;
        // The largest value a qint64 holds, passed as the biggest figure a notice might name.
        constexpr qint64 kLargestFen = std::numeric_limits<qint64>::max();
        for (const MoneyPaths::Path &entry : MoneyPaths::all()) {
            // Only paths whose stake is Moves are checked; all other paths are skipped.
            if (entry.stake != MoneyPaths::Stake::Moves)
                continue;
            // The path's shown outcome as a string, used to build the largest yuan and count
            // figures for the Read texts.
            const QString outcome = entry.shownOutcome.toString();
            // Six texts per path: Reading, Read, Read with the largest yuan figure, Read with the
            // largest count, NotRead and NoScreen.
            QTest::newRow(entry.path.data()) << QStringList{
                MoneyPaths::outcomeText(entry, OutcomeRead::Reading),
                MoneyPaths::outcomeText(entry, OutcomeRead::Read),
                MoneyPaths::outcomeText(entry, OutcomeRead::Read, MoneyPaths::yuanFigure(outcome, kLargestFen)),
                MoneyPaths::outcomeText(entry, OutcomeRead::Read, MoneyPaths::countFigure(outcome, kLargestFen)),
                MoneyPaths::outcomeText(entry, OutcomeRead::NotRead),
                MoneyPaths::outcomeText(entry, OutcomeRead::NoScreen),
            };
        }
    }
    void everyOutcomeNoticeShowsWhole()
    {
        QFETCH(QStringList, texts);
        // Static, so ids keep counting up across data rows and no notice gets an id an earlier one
        // used.
        static int lastId = 1000;
        // Given at once.
        for (const QString &text : texts) {
            // Each show uses a new id, so a fresh notice comes up for it rather than an old one
            // being reused.
            OutcomeNotice::show(++lastId, nullptr, text, false);
            const QString cut = noticeCut(text);
            QVERIFY2(cut.isEmpty(), qPrintable(cut));
            // The notice must be gone before the next show, because noticeCut only looks at the
            // alert currently up.
            UiProbe::visibleAlert()->dismiss();
        }
        // Changed while it shows, from each text to each other one.
        for (const QString &from : texts) {
            for (const QString &to : texts) {
                if (from == to)
                    continue;
                // One id for both shows below, so the second show changes the text of the notice
                // already up.
                const int id = ++lastId;
                OutcomeNotice::show(id, nullptr, from, false);
                // The first text must fit before it is replaced, so a failure after the change is
                // caused by the change.
                QVERIFY(noticeCut(from).isEmpty());
                // Every ordered pair is tried, longer to shorter and back, since a card may grow
                // on new text and not shrink, or the other way round.
                OutcomeNotice::show(id, nullptr, to, false);
                const QString cut = noticeCut(to);
                // The message names the earlier text, because a cut often comes from the size the
                // old text left behind.
                QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("after \"%1\": %2").arg(from, cut)));
                UiProbe::visibleAlert()->dismiss();
            }
        }
    }

    void addedActionsCarryTheirColours()
    {
        // An action sheet with no title and no message, built and then presented.
        auto *sheet = AlertController::alertControllerWithTitle(QString(), QString(), AlertController::Style::ActionSheet);
        QStringList chosen;
        // Both titles share one handler, which gets the title of the action tapped.
        sheet->addActionTitles({QStringLiteral("拍照"), QStringLiteral("从相册选择")}, [&chosen](const QString &t) { chosen << t; });
        // The cancel action takes the cancel style and its own title colour, unlike the plain
        // actions.
        sheet->addCancelTitles(QStringLiteral("取消"), [&chosen](const QString &t) { chosen << t; });
        // Presented with a null target; it is dismissed in cleanup if still up.
        sheet->present(nullptr);
        QCOMPARE(sheet->actionTitleColor(QStringLiteral("拍照")), QColor(0x33, 0x33, 0x33));
        QCOMPARE(sheet->actionTitleColor(QStringLiteral("取消")), QColor(0xff, 0x85, 0x00));
        QCOMPARE(sheet->actionStyle(QStringLiteral("取消")), AlertController::ActionStyle::Cancel);
        // Only the tapped action's title reaches its handler.
        QVERIFY(UiProbe::clickAlertAction(QStringLiteral("从相册选择")));
        QCOMPARE(chosen, QStringList{QStringLiteral("从相册选择")});
    }

    void messageOverlaysGoAwayAfterOneSecond_data()
    {
        // kind picks the factory, 0 success, 1 error, 2 info; the info kind has no icon.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("icon");
        QTest::newRow("success") << 0 << QStringLiteral("success.png");
        QTest::newRow("error") << 1 << QStringLiteral("error.png");
        QTest::newRow("info") << 2 << QString();
    }

    void messageOverlaysGoAwayAfterOneSecond()
    {
        QFETCH(int, kind);
        QFETCH(QString, icon);
        const QString text = QStringLiteral("手机号格式不正确！");
        LoadingOverlay *overlay = kind == 0 ? LoadingOverlay::showSuccess(text)
                                : kind == 1 ? LoadingOverlay::showError(text)
                                            : LoadingOverlay::showInfo(text);
        QVERIFY(overlay);
        // Message overlays are parented to the window and cover all of it.
        QCOMPARE(overlay->parentWidget(), static_cast<QWidget *>(UiProbe::window()));
        QCOMPARE(overlay->iconName(), icon);
        // The text goes into the details label, which uses a 16-pixel font.
        QCOMPARE(UiProbe::overlayTexts(), QStringList{text});
        auto *details = overlay->findChild<QLabel *>(QStringLiteral("overlayDetails"));
        QCOMPARE(details->font().pixelSize(), 16);
        QCOMPARE(overlay->geometry(), UiProbe::window()->rect());
        // CustomView mode with no dim, so the screen under it stays visible.
        QCOMPARE(overlay->mode(), LoadingOverlay::Mode::CustomView);
        QVERIFY(!overlay->isDimmed());
        // The icon is drawn when there is one; a text-only message shows none.
        QLabel *iconView = nullptr;
        // The icon view is the QLabel that is neither the details label nor overlayLabel; if there
        // is more than one, the last found wins.
        for (QLabel *label : overlay->findChildren<QLabel *>()) {
            if (label != details && label->objectName() != QStringLiteral("overlayLabel"))
                iconView = label;
        }
        QVERIFY(iconView);
        // The icon label exists in every kind, but it is visible, with a pixmap, only when there
        // is an icon.
        QCOMPARE(iconView->isVisible(), !icon.isEmpty());
        if (!icon.isEmpty())
            QVERIFY(!iconView->pixmap().isNull());

        QElapsedTimer clock;
        clock.start();
        // Waits up to three seconds for the overlay to go, fade included.
        QTRY_COMPARE_WITH_TIMEOUT(UiProbe::overlayCount(), 0, 3000);
        // The bounds are loose, 900 to 2500 ms, to allow for timer slack and the fade.
        QVERIFY2(clock.elapsed() >= 900, "a message stays about one second");
        QVERIFY2(clock.elapsed() < 2500, "a message is gone soon after one second");
    }

    // A message panel is as wide as its text: a short one stays on one
    // line, however many characters it has below the window's width; a long
    // one wraps at the window's width less 20 on each side.
    void messagePanelsSizeToTheirText_data()
    {
        // Two texts narrow enough to fit on one line and one that must wrap.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("short") << QStringLiteral("请输入手机号") << true;
        QTest::newRow("a line of the server's") << QStringLiteral("服务器错误，请您稍后刷新试试") << true;
        QTest::newRow("long") << QStringLiteral("您的账户暂时无法提现，请确认银行卡信息无误后再试，如有疑问请联系客服处理")
                              << false;
    }

    void messagePanelsSizeToTheirText()
    {
        QFETCH(QString, text);
        QFETCH(bool, oneLine);
        LoadingOverlay *overlay = LoadingOverlay::showError(text);
        QVERIFY(overlay);
        auto *details = overlay->findChild<QLabel *>(QStringLiteral("overlayDetails"));
        auto *panel = overlay->findChild<QWidget *>(QStringLiteral("overlayPanel"));
        QVERIFY(details && panel);
        // Line spacing of the details font is the unit: under two lines is one line, and two or
        // more means it wrapped.
        const int lineHeight = QFontMetrics(details->font()).lineSpacing();
        const int windowWidth = UiProbe::window()->width();
        // The panel keeps at least 20 pixels clear of each side of the window.
        QVERIFY2(panel->geometry().left() >= 20 && panel->geometry().right() < windowWidth - 20,
                 qPrintable(QStringLiteral("panel %1..%2").arg(panel->geometry().left()).arg(panel->geometry().right())));
        if (oneLine) {
            QVERIFY2(details->height() < 2 * lineHeight, qPrintable(QString::number(details->height())));
            // A one-line label is at least as wide as the text's advance, so it did not wrap
            // early.
            QVERIFY(details->width() >= QFontMetrics(details->font()).horizontalAdvance(text));
        } else {
            QVERIFY(details->height() >= 2 * lineHeight);
            // It takes the room there is before it wraps.
            QCOMPARE(panel->width(), windowWidth - 40);
        }
    }

    void messagesShownTogetherEachGoAfterTheirOwnSecond()
    {
        QElapsedTimer clock;
        clock.start();
        // The second message comes 500 ms after the first, so the two are up together for a while.
        LoadingOverlay::showInfo(QStringLiteral("第一条"));
        QTest::qWait(500);
        LoadingOverlay::showError(QStringLiteral("第二条"));
        QCOMPARE(UiProbe::overlayTexts(), (QStringList{QStringLiteral("第一条"), QStringLiteral("第二条")}));
        // The list can only become the second message alone if the first goes on its own timer;
        // had the first waited for the second, both would go at once and this would time out.
        QTRY_COMPARE_WITH_TIMEOUT(UiProbe::overlayTexts(), QStringList{QStringLiteral("第二条")}, 3000);
        // Allows the second message's own second, the fade and 500 ms of slack.
        QVERIFY(clock.elapsed() < 1500 + LoadingOverlay::kFadeMs + 500);
        // The second message must also go.
        QVERIFY(UiProbe::waitForNoOverlay());
    }

    void blockingMessageOverlayIsDimmedAndStays()
    {
        // showMessage gives a dimmed indeterminate overlay with its text in the label rather than
        // the details.
        LoadingOverlay *overlay = LoadingOverlay::showMessage(QStringLiteral("请稍候"));
        QVERIFY(overlay);
        QCOMPARE(overlay->mode(), LoadingOverlay::Mode::Indeterminate);
        QVERIFY(overlay->isDimmed());
        QCOMPARE(overlay->labelText(), QStringLiteral("请稍候"));
        QCOMPARE(overlay->detailsText(), QString());
        // A loading overlay is not dimmed, unlike the message overlay above it.
        QVERIFY(!LoadingOverlay::showLoading(QStringLiteral("x"))->isDimmed());
        // Both outlast a plain message shown with them, fade and all.
        const QPointer<LoadingOverlay> yardstick = LoadingOverlay::showInfo(QStringLiteral("量尺"));
        QCOMPARE(UiProbe::overlayCount(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(yardstick.isNull(), 5000);
        QCOMPARE(UiProbe::overlayCount(), 2);
        // Each hideHUD call hides one overlay that is not hiding yet and returns true while there
        // is one.
        QVERIFY(LoadingOverlay::hideHUD());
        QVERIFY(LoadingOverlay::hideHUD());
        // False because both remaining overlays are already fading out.
        QVERIFY(!LoadingOverlay::hideHUD()); // both are already fading out
        QTRY_COMPARE_WITH_TIMEOUT(UiProbe::overlayCount(), 0, 2000);
    }

    void hidingTheTopSkipsAMessageAlreadyFading()
    {
        // The message starts to hide on its own timer, while the loading overlay stays.
        LoadingOverlay *loading = LoadingOverlay::showLoading(QStringLiteral("正在拼命加载中。。。"));
        LoadingOverlay *message = LoadingOverlay::showInfo(QStringLiteral("已保存"));
        QTRY_VERIFY_WITH_TIMEOUT(message->isHiding(), 3000);
        QVERIFY(!loading->isHiding());
        // Hiding the top overlay for the window skips the message already fading and hides the
        // loading overlay beneath it.
        QVERIFY(LoadingOverlay::hideHUDForView(nullptr));
        QVERIFY(loading->isHiding());
        QTRY_COMPARE_WITH_TIMEOUT(UiProbe::overlayCount(), 0, 2000);
    }

    void overlayOnAHostCoversOnlyThatView()
    {
        // A child widget of the root screen serves as the host, placed away from the window's
        // corner.
        auto *host = new QWidget(UiProbe::window()->rootViewController());
        host->setGeometry(10, 100, 200, 150);
        host->show();
        // An info overlay with empty text on the host fills only the host's rect.
        LoadingOverlay *overlay = LoadingOverlay::showInfo(QString(), host);
        QCOMPARE(overlay->geometry(), host->rect());
        // overlayCount() does not count it, while allHUDsForView(host) does.
        QCOMPARE(UiProbe::overlayCount(), 0);
        QCOMPARE(LoadingOverlay::allHUDsForView(host).size(), 1);
        // It goes on its own timer, like a window-level info message.
        QTRY_COMPARE_WITH_TIMEOUT(LoadingOverlay::allHUDsForView(host).size(), 0, 3000);
        // The host is deleted here because it was made a child of the shared root screen.
        delete host;
    }

    void loadingOverlayStaysUntilHidden()
    {
        // The loading overlay has no timer of its own: it stays until it is hidden.
        LoadingOverlay::showLoading(QStringLiteral("正在拼命加载中。。。"));
        QCOMPARE(UiProbe::overlayTexts(), QStringList{QStringLiteral("正在拼命加载中。。。")});
        // It outlasts a plain message shown with it, fade and all.
        const QPointer<LoadingOverlay> yardstick = LoadingOverlay::showInfo(QStringLiteral("量尺"));
        QCOMPARE(UiProbe::overlayCount(), 2);
        QTRY_VERIFY_WITH_TIMEOUT(yardstick.isNull(), 5000);
        QCOMPARE(UiProbe::overlayTexts(), QStringList{QStringLiteral("正在拼命加载中。。。")});
        // Starts the fade; the overlay is still counted until the fade ends.
        QVERIFY(LoadingOverlay::hideHUDForView(nullptr));
        // Still attached while it fades out, then gone.
        QCOMPARE(UiProbe::overlayCount(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(UiProbe::overlayCount(), 0, 2000);
    }

    // A fade's frames repaint the panel alone: the screen beneath is painted
    // again only where the panel lies (the window once, as the overlay comes
    // up). A dimmed overlay fades its dim too and is not asked the same.
    void fadeFramesRepaintThePanelAlone_data()
    {
        QTest::addColumn<bool>("message");
        QTest::newRow("loading") << false;
        QTest::newRow("message") << true;
    }

    // Both rows use overlays that are not dimmed, because a dimmed overlay repaints the whole
    // screen as it fades.
    void fadeFramesRepaintThePanelAlone()
    {
        QFETCH(bool, message);
        // Uses the key window and its root screen, whatever earlier tests left as the root.
        Window *window = Window::keyWindow();
        QVERIFY(window);
        QWidget *screen = window->rootViewController();
        QVERIFY(screen);
        QTRY_VERIFY(screen->isVisible());
        // Pending paints are flushed first so the recorder sees only paints the overlay causes.
        QCoreApplication::processEvents();

        QList<QRect> painted;
        // Records every paint rect of the screen from here until the recorder goes out of scope.
        PaintRecorder recorder(screen, &painted);
        LoadingOverlay *overlay = message ? LoadingOverlay::showInfo(QStringLiteral("请输入手机号"))
                                          : LoadingOverlay::showLoading(QStringLiteral("正在拼命加载中。。。"));
        QVERIFY(overlay);
        QVERIFY(!overlay->isDimmed());
        // The fade starts at zero opacity and must reach one within three seconds.
        QCOMPARE(overlay->fadeOpacity(), 0.0);
        QTRY_COMPARE_WITH_TIMEOUT(overlay->fadeOpacity(), 1.0, 3000);
        // At least the first paint, when the overlay came up, and one fade frame.
        QTRY_VERIFY(painted.size() >= 2);

        const auto *panel = overlay->findChild<QWidget *>(QStringLiteral("overlayPanel"));
        QVERIFY(panel);
        // The panel's origin is mapped into window coordinates and then into the screen's, giving
        // the panel's rect in the same coordinates as the paint events.
        const QRect panelOnScreen(screen->mapFrom(window, panel->mapTo(window, QPoint(0, 0))), panel->size());
        // The first paint is the overlay coming up; the fade's frames follow.
        for (qsizetype i = 1; i < painted.size(); ++i)
            QVERIFY2(panelOnScreen.contains(painted.at(i)),
                     qPrintable(QStringLiteral("frame %1 painted %2,%3 %4x%5 beyond the panel")
                                    .arg(i)
                                    .arg(painted.at(i).x())
                                    .arg(painted.at(i).y())
                                    .arg(painted.at(i).width())
                                    .arg(painted.at(i).height())));
    }

private:
    // Keeps the bounding rectangle of every paint event of a widget.
    class PaintRecorder : public QObject
    {
    public:
        // Installs itself as an event filter on the widget; the list is not owned and must outlive
        // the recorder.
        PaintRecorder(QWidget *widget, QList<QRect> *painted)
            : m_widget(widget)
            , m_painted(painted)
        {
            widget->installEventFilter(this);
        }
        // The filter is removed only if the widget still exists.
        ~PaintRecorder() override
        {
            if (m_widget)
                m_widget->removeEventFilter(this);
        }

    protected:
        // Returns false, so each paint event still reaches the widget and painting is unchanged.
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (watched == m_widget && event->type() == QEvent::Paint)
                m_painted->append(static_cast<QPaintEvent *>(event)->rect());
            return false;
        }

    private:
        // A QPointer, so the destructor can tell whether the widget has been deleted.
        QPointer<QWidget> m_widget;
        QList<QRect> *m_painted;
    };
};

// The test class declares Q_OBJECT in this .cpp, so the moc file included below is needed for its
// slots to run.
APP_TEST_MAIN(AlertsOverlaysTest)
#include "tst_alertsoverlays.moc"

/*
 * Checks HZNAlertController's card layout, which action each button runs, how cards close and
 * delete themselves, and how they treat the keyboard and key presses. init opens a new window with
 * a ViewController root through UiProbe for every slot, and cleanup deletes that window. The slots
 * hold alerts in QPointers to see them delete themselves after closing. alertsOn lists the visible
 * alerts that are direct children of a widget, buttonTitles reads the texts of the bottom bar's
 * buttons, and padContent builds content with a field whose input view is the number pad.
 */
#include "controls/HZNAlertController.h"
#include "controls/HZNNumberPad.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/InputManager.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTest>

class TestAlertController : public QObject
{
    Q_OBJECT

    Window *m_window = nullptr;
    ViewController *m_root = nullptr;

    // Counts only direct children that are visible, so a closed alert that has not yet been
    // deleted is not listed.
    static QList<HZNAlertController *> alertsOn(QWidget *host)
    {
        QList<HZNAlertController *> shown;
        for (HZNAlertController *alert : host->findChildren<HZNAlertController *>(Qt::FindDirectChildrenOnly)) {
            if (alert->isVisible())
                shown << alert;
        }
        return shown;
    }

    // Titles come in the bottom bar's child order and include every QPushButton found there.
    static QStringList buttonTitles(HZNAlertController *alert)
    {
        QStringList titles;
        for (QPushButton *b : alert->bottomView()->findChildren<QPushButton *>())
            titles << b->text();
        return titles;
    }

    // A content view with a field that uses our number pad.
    static QWidget *padContent(QLineEdit **fieldOut)
    {
        // The content widget has no parent. It goes to the alert, which deletes it even if never
        // shown, as neverShownAlertDeletesItsContent checks.
        auto *content = new QWidget;
        auto *field = new QLineEdit(content);
        field->setGeometry(20, 20, 200, 30);
        // Focusing the field brings the number pad up, which is the keyboard that the raise tests
        // react to.
        InputManager::setInputView(field, HZNNumberPad::numberPadWithDelegate(nullptr));
        *fieldOut = field;
        return content;
    }

private slots:
    void init()
    {
        m_root = new ViewController;
        // openWindow returns the window, and every slot assumes it exists.
        m_window = UiProbe::openWindow(m_root);
        QVERIFY(m_window);
    }

    void cleanup()
    {
        // Deleting the window also deletes the root and anything parented to the window, including
        // alerts still open.
        delete m_window;
        m_window = nullptr;
    }

    void cardLayout()
    {
        auto *content = new QLabel(QStringLiteral("确认退款吗？"));
        QPointer<HZNAlertController> alert = new HZNAlertController(content, 180);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消"), [] {}));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确认退款"), [] {}));
        alert->show(nullptr);

        // Over the window's whole content, through the sheet host.
        QCOMPARE(alert->parentWidget(), m_window);
        // Even with a null owner the alert covers the whole 375x667 window. Inside it the card's y
        // of 218 is (667 - 230) / 2 with the half point dropped, and its width of 315 is 375 less
        // the two 30-point margins.
        QCOMPARE(alert->geometry(), QRect(0, 0, 375, 667));
        QVERIFY(alert->isVisible());
        // 180 + 50 high, 30-point margins, centred.
        QCOMPARE(alert->backView()->geometry(), QRect(30, 218, 315, 230));
        QCOMPARE(alert->contentView(), content);
        QCOMPARE(content->geometry(), QRect(0, 0, 315, 180));
        QCOMPARE(alert->bottomView()->geometry(), QRect(0, 180, 315, 50));
        QCOMPARE(alert->cancelButton()->text(), QStringLiteral("取消"));
        // The left button takes 315 / 2 rounded down, which is 157. The right button starts at 157
        // and takes the remaining 158, and the one-point divider sits at x 157.
        QCOMPARE(alert->cancelButton()->geometry(), QRect(0, 0, 157, 50));
        QCOMPARE(alert->sendButton()->text(), QStringLiteral("确认退款"));
        QCOMPARE(alert->sendButton()->geometry(), QRect(157, 0, 158, 50));
        QCOMPARE(alert->cancelButton()->font().pixelSize(), 15);
        auto *vLine = alert->bottomView()->findChild<QWidget *>(QStringLiteral("vLine"));
        QCOMPARE(vLine->geometry(), QRect(157, 0, 1, 50));
        QCOMPARE(alert->bottomView()->findChild<QWidget *>(QStringLiteral("hLine"))->geometry(), QRect(0, 0, 315, 1));
    }

    void buttonsRunTheirActionThenClose_data()
    {
        QTest::addColumn<int>("actionCount");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("expectedRuns");

        // actionCount actions named a0, a1 and so on are added. "cancel" or "send" is the object
        // name of the button to tap, titles lists the buttons the bar must show, and expectedRuns
        // lists the action names that must have run.
        QTest::newRow("left runs the first") << 2 << "cancel" << QStringList{QStringLiteral("a0"), QStringLiteral("a1")} << QStringList{QStringLiteral("a0")};
        QTest::newRow("right runs the second") << 2 << "send" << QStringList{QStringLiteral("a0"), QStringLiteral("a1")} << QStringList{QStringLiteral("a1")};
        // Only the first two actions get buttons, so a2 is never shown and never runs.
        QTest::newRow("a third action never shows") << 3 << "send" << QStringList{QStringLiteral("a0"), QStringLiteral("a1")} << QStringList{QStringLiteral("a1")};
        // Fewer than two: one button across the bar.
        QTest::newRow("single action") << 1 << "cancel" << QStringList{QStringLiteral("a0")} << QStringList{QStringLiteral("a0")};
        // With no actions the bar shows one 确定 button, and tapping it runs nothing.
        QTest::newRow("no action closes only") << 0 << "cancel" << QStringList{QStringLiteral("确定")} << QStringList{};
    }

    void buttonsRunTheirActionThenClose()
    {
        QFETCH(int, actionCount);
        QFETCH(QString, button);
        QFETCH(QStringList, titles);
        QFETCH(QStringList, expectedRuns);

        QStringList runs;
        QPointer<HZNAlertController> alert = new HZNAlertController(new QWidget, 100);
        for (int i = 0; i < actionCount; ++i) {
            const QString name = QStringLiteral("a%1").arg(i);
            // The lambda captures the alert by reference, so it sees the same QPointer as the
            // slot. Its check proves that the action runs before the card closes.
            alert->addAction(HZNAction::actionWithTitle(name, [&runs, name, &alert] {
                // The alert is still up while its action runs.
                QVERIFY(alert && alert->isVisible());
                runs << name;
            }));
        }
        alert->show(nullptr);
        QCOMPARE(buttonTitles(alert), titles);
        // A lone button spans the full card width of 315.
        if (titles.size() == 1)
            QCOMPARE(alert->cancelButton()->width(), 315);

        // Buttons are found by object name, so each row's "cancel" or "send" must match the names
        // the alert gives its buttons.
        auto *target = alert->bottomView()->findChild<QPushButton *>(button);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
        QCOMPARE(runs, expectedRuns);
        // Right after the click no visible alert remains, but deletion can come later, which is
        // why the next check is a QTRY.
        QVERIFY(alertsOn(m_window).isEmpty());
        QTRY_VERIFY(alert.isNull());
    }

    void actionWithoutBlockOnlyCloses()
    {
        QPointer<HZNAlertController> alert = new HZNAlertController(new QWidget, 190);
        // Titles without an action only close the card.
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确定")));
        alert->show(nullptr);
        QTest::mouseClick(alert->sendButton(), Qt::LeftButton);
        QTRY_VERIFY(alert.isNull());
    }

    void secondAlertFromTheRightButtonStays()
    {
        QPointer<HZNAlertController> second;
        QPointer<HZNAlertController> first = new HZNAlertController(new QWidget, 180);
        first->addAction(HZNAction::actionWithTitle(QStringLiteral("取消"), [] {}));
        // The first card's right button opens a second card from inside its own action. Closing
        // and deleting the first card must leave the second one showing.
        first->addAction(HZNAction::actionWithTitle(QStringLiteral("确认退款"), [&second] {
            second = new HZNAlertController(new QLabel(QStringLiteral("请输入密码")), 190);
            second->addAction(HZNAction::actionWithTitle(QStringLiteral("取消"), [] {}));
            second->addAction(HZNAction::actionWithTitle(QStringLiteral("确定"), [] {}));
            second->show(nullptr);
        }));
        first->show(nullptr);
        QTest::mouseClick(first->sendButton(), Qt::LeftButton);
        QVERIFY(second);
        QCOMPARE(alertsOn(m_window), QList<HZNAlertController *>{second.data()});
        QTRY_VERIFY(first.isNull());
        QVERIFY(second->isVisible());
    }

    void backgroundTapEndsEditingOnly()
    {
        QLineEdit *field = nullptr;
        QPointer<HZNAlertController> alert = new HZNAlertController(padContent(&field), 190);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消"), [] {}));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确定"), [] {}));
        alert->show(nullptr);
        field->setFocus();
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        // The dimmed area, then the card outside any control.
        QTest::mouseClick(alert, Qt::LeftButton, {}, QPoint(10, 10));
        // The click at (10, 10) in alert coordinates lies in the dimmed area, since the card
        // starts at x 30. It only ends editing.
        QVERIFY(!field->hasFocus());
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        field->setFocus();
        // The point (250, 150) lies in the content but right of and below the field, which spans x
        // 20-220 and y 20-50. Editing ends there too, and the card stays open.
        QTest::mouseClick(alert->contentView(), Qt::LeftButton, {}, QPoint(250, 150));
        QVERIFY(!field->hasFocus());
        QVERIFY(alert);
        QVERIFY(alert->isVisible());
    }

    // The card's height is the content height plus 50 for the bar. With 190 the card is 240 high
    // and centred at y 213, so its bottom is 453, two points past the pad's top; it rises by that
    // overlap plus 20. With 185 its bottom is exactly 451 and it still rises 20. With 180 its
    // bottom is 448, so it stays where it is.
    void cardRisesAboveTheKeyboard_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<int>("centred");
        QTest::addColumn<int>("raised");
        // The pad's top is at 667 - 216 = 451.
        QTest::newRow("bottom below the pad's top") << 190 << 213 << 213 - 2 - 20;
        QTest::newRow("bottom exactly at the pad's top") << 185 << 216 << 216 - 20;
        QTest::newRow("bottom above the pad's top") << 180 << 218 << 218;
    }

    void cardRisesAboveTheKeyboard()
    {
        QFETCH(int, contentHeight);
        QFETCH(int, centred);
        QFETCH(int, raised);

        QLineEdit *field = nullptr;
        QPointer<HZNAlertController> alert = new HZNAlertController(padContent(&field), contentHeight);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消"), [] {}));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确定"), [] {}));
        alert->show(nullptr);
        QCOMPARE(alert->backView()->y(), centred);
        // centredY reports the same centred position the card was laid out at.
        QCOMPARE(alert->centredY(), centred);

        field->setFocus();
        // The raised position is checked only once the pad's top has settled at 451.
        QTRY_COMPARE(InputManager::instance()->keyboardFrame().top(), 451);
        QTRY_COMPARE(alert->backView()->y(), raised);
        // Any move the focus change started has run to its end.
        QTRY_VERIFY(alert->findChildren<QPropertyAnimation *>().isEmpty());
        QCOMPARE(alert->backView()->y(), raised);

        // A second showing while raised moves nothing more.
        field->clearFocus();
        QTRY_COMPARE(alert->backView()->y(), centred);
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        field->setFocus();
        QTRY_COMPARE(alert->backView()->y(), raised);
        // Moving focus to a second pad field in the same card happens while the card is raised. It
        // must not raise the card a second time.
        auto *other = new QLineEdit(alert->contentView());
        InputManager::setInputView(other, HZNNumberPad::numberPadWithDelegate(nullptr));
        other->show();
        other->setFocus();
        QTRY_VERIFY(InputManager::instance()->editingField() == other);
        // Any move the focus change started has run to its end.
        QTRY_VERIFY(alert->findChildren<QPropertyAnimation *>().isEmpty());
        QCOMPARE(alert->backView()->y(), raised);

        // After closing, keyboard traffic no longer reaches it.
        QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(alert.isNull());
        // This field is on the root screen, not in the closed card. The pad has to come up
        // normally with the deleted alert no longer taking part.
        auto *later = new QLineEdit(m_root);
        InputManager::setInputView(later, HZNNumberPad::numberPadWithDelegate(nullptr));
        later->show();
        later->setFocus();
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
    }

    void goesOverAPresentedScreen()
    {
        auto *presented = new ViewController;
        // The screen is presented without animation, and currentController reports the presented
        // screen as current.
        m_root->presentViewController(presented, false);
        QCOMPARE(HZNAlertController::currentController(), presented);
        QPointer<HZNAlertController> alert = new HZNAlertController(new QWidget, 100);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确定")));
        alert->show(nullptr);
        // Above the presented screen, and above one presented after it.
        QCOMPARE(alert->parentWidget(), m_window);
        // The order is the index among the window's children, and a later index is stacked above.
        // The alert must stay above even a screen presented after it, which may be restacked only
        // later, hence the QTRY.
        auto order = [this](QObject *w) { return m_window->children().indexOf(w); };
        QVERIFY(order(alert) > order(presented));
        auto *later = new ViewController;
        presented->presentViewController(later, false);
        QTRY_VERIFY(order(alert) > order(later));
    }

    // The card's actions belong to its owner: once the owner is destroyed a
    // tap only closes the card.
    void actionsGoWithTheirOwner_data()
    {
        QTest::addColumn<bool>("destroyed");
        QTest::newRow("owner alive") << false;
        QTest::newRow("owner destroyed") << true;
    }
    void actionsGoWithTheirOwner()
    {
        QFETCH(bool, destroyed);
        // The owner is a child of the root. In the "destroyed" row it is deleted after show but
        // before the tap.
        QPointer<ViewController> owner = new ViewController(m_root);
        int ran = 0;
        QPointer<HZNAlertController> alert = new HZNAlertController(new QWidget, 100);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("确认退款"), [owner, &ran] {
            QVERIFY(owner); // an action that ran on a freed screen
            ++ran;
        }));
        alert->show(owner);
        if (destroyed)
            delete owner;
        QTest::mouseClick(alert->sendButton(), Qt::LeftButton);
        // With the owner gone the action does not run at all, but the card still closes and
        // deletes itself.
        QCOMPARE(ran, destroyed ? 0 : 1);
        QTRY_VERIFY(alert.isNull());
    }

    // While the card is up no key reaches the screen below; its own field
    // still takes them.
    void holdsTheKeyboard()
    {
        auto *button = new QPushButton(QStringLiteral("同意退款"), m_root);
        button->show();
        int clicked = 0;
        connect(button, &QPushButton::clicked, this, [&clicked] { ++clicked; });
        button->setFocus();
        QLineEdit *field = nullptr;
        QPointer<HZNAlertController> alert = new HZNAlertController(padContent(&field), 100);
        alert->addAction(HZNAction::actionWithTitle(QStringLiteral("取消")));
        alert->show(m_root);
        // Showing the card pulls focus into it, away from the button on the screen below.
        QVERIFY(m_window->focusWidget() == alert || alert->isAncestorOf(m_window->focusWidget()));
        QWindow *keyboard = m_window->windowHandle();
        // Space goes both to the window and straight to the button underneath, and neither press
        // may click the button.
        QTest::keyClick(keyboard, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(clicked, 0);
        field->setFocus();
        // A key sent to the window reaches the card's own field once that field has focus.
        QTest::keyClick(keyboard, Qt::Key_5);
        QCOMPARE(field->text(), QStringLiteral("5"));
        QTest::mouseClick(alert->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY(alert.isNull());
        button->setFocus();
        // Once the card is gone, Space on the button clicks it again.
        QTest::keyClick(keyboard, Qt::Key_Space);
        QCOMPARE(clicked, 1);
    }

    // The keys press a card's buttons by the alerts' one rule: a lone
    // button ("我知道了", or the plain "确定" of a card without actions) is
    // pressed by Escape as by Return, and closes the card as a tap would; of
    // two, Escape presses the left one.
    void keysPressTheCardsButtons_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("pressed");
        QTest::newRow("我知道了, Escape") << QStringList{QStringLiteral("我知道了")} << int(Qt::Key_Escape)
                                          << QStringLiteral("我知道了");
        QTest::newRow("我知道了, Return") << QStringList{QStringLiteral("我知道了")} << int(Qt::Key_Return)
                                          << QStringLiteral("我知道了");
        QTest::newRow("no action: 确定, Escape") << QStringList{} << int(Qt::Key_Escape) << QStringLiteral("确定");
        QTest::newRow("取消 and 确认退款, Escape")
            << QStringList{QStringLiteral("取消"), QStringLiteral("确认退款")} << int(Qt::Key_Escape)
            << QStringLiteral("取消");
        QTest::newRow("取消 and 确认退款, Return")
            << QStringList{QStringLiteral("取消"), QStringLiteral("确认退款")} << int(Qt::Key_Return)
            << QStringLiteral("确认退款");
    }

    void keysPressTheCardsButtons()
    {
        QFETCH(QStringList, titles);
        QFETCH(int, key);
        QFETCH(QString, pressed);
        // The window must be active for the key events sent to its handle to be delivered.
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        QStringList ran;
        QPointer<HZNAlertController> alert = new HZNAlertController(new QLabel(QStringLiteral("提示")), 100);
        for (const QString &title : titles)
            alert->addAction(HZNAction::actionWithTitle(title, [&ran, title] { ran << title; }));
        QStringList clicked;
        alert->show(m_root);
        // The buttons are connected only after show(), when they exist. The list records which
        // button was clicked as distinct from which action ran.
        for (QPushButton *button : alert->bottomView()->findChildren<QPushButton *>())
            connect(button, &QPushButton::clicked, this, [&clicked, button] { clicked << button->text(); });
        QTest::keyClick(m_window->windowHandle(), Qt::Key(key));
        QCOMPARE(clicked, QStringList{pressed});
        // The no-action row clicks 确定 but runs nothing, since that button carries no action.
        QCOMPARE(ran, titles.isEmpty() ? QStringList{} : QStringList{pressed});
        QTRY_VERIFY(alert.isNull());
    }

    void neverShownAlertDeletesItsContent()
    {
        QPointer<QWidget> content = new QWidget;
        // The alert is created and deleted without ever being shown, and the content it was given
        // must be deleted with it.
        delete new HZNAlertController(content, 100);
        QVERIFY(content.isNull());
    }
};

APP_TEST_MAIN(TestAlertController)
#include "tst_alertcontroller.moc"

/*
 * Qt Test cases for the InputManager obtained from InputManager::instance(). The tests cover
 * docking a field's input and accessory views at the bottom of the window while that field has
 * focus, the keyboard show and hide signals with their frames, and the editing begin and end
 * signals. They also check that typed, pasted, cut, dropped and input-method text is put to a
 * per-field shouldChangeCharacters hook before the field changes. Each test gets a fresh 375x667
 * window from init holding two line edits, with focus on m_plain. cleanup deletes that window and
 * waits until the manager reports the keyboard hidden, so no docked state carries into the next
 * test.
 */
#include "support/TestMain.h"
#include "ui/InputManager.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>

namespace {

// Makes a parentless 375-wide view of the given height, the window's full width, so docked frames
// span it. Docking parents it to its field, and it is then deleted with the window.
QWidget *panel(int height)
{
    auto *view = new QWidget;
    view->resize(375, height);
    return view;
}

} // namespace

// Each slot builds on the window from init. Hooks and views set on m_field die with it in cleanup,
// so no slot depends on another's leftovers.
class TestInputManager : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    // Sits at the top of the window (y 10) and is the field the hooks and docked views are set on.
    QLineEdit *m_field = nullptr;
    // Sits below m_field (y 100), holds focus after init and has no views unless a test gives it
    // some.
    QLineEdit *m_plain = nullptr;
    // Shared across all tests and never deleted here; cleanup only waits for it to settle.
    InputManager *m_input = nullptr;

private slots:
    void init()
    {
        // m_plain is created before m_field, so each keeps the geometry set right after it.
        m_input = InputManager::instance();
        m_window = new QWidget;
        m_window->resize(375, 667);
        m_plain = new QLineEdit(m_window);
        m_plain->setGeometry(10, 100, 200, 30);
        m_field = new QLineEdit(m_window);
        m_field->setGeometry(10, 10, 200, 30);
        m_window->show();
        // Focus only moves inside an active window, so setFocus below would do nothing before
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        // Starting on m_plain makes the first focus move to m_field a real switch, which ends
        // m_plain's editing first.
        m_plain->setFocus();
        QTRY_VERIFY(m_plain->hasFocus());
    }

    void cleanup()
    {
        // Deleting the window also deletes both fields and any views docked on them.
        delete m_window;
        m_window = nullptr;
        // The hide can be animated, so this polls; a keyboard still up would make the next test's
        // first show miss its signal.
        QTRY_VERIFY(!m_input->isKeyboardVisible());
    }

    void docksInputAndAccessoryWhileFocused()
    {
        // Heights 216 + 115 give the 331-pixel keyboard frame checked below.
        QWidget *input = panel(216);
        QWidget *accessory = panel(115);
        InputManager::setInputView(m_field, input);
        InputManager::setInputAccessoryView(m_field, accessory);
        // Parentless views wait, hidden, on the field.
        QCOMPARE(input->parentWidget(), m_field);
        QVERIFY(!input->isVisible());
        QCOMPARE(InputManager::inputView(m_field), input);
        QCOMPARE(InputManager::inputAccessoryView(m_field), accessory);

        QSignalSpy willShow(m_input, &InputManager::keyboardWillShow);
        QSignalSpy didShow(m_input, &InputManager::keyboardDidShow);
        QSignalSpy willHide(m_input, &InputManager::keyboardWillHide);
        QSignalSpy didHide(m_input, &InputManager::keyboardDidHide);
        QStringList editing;
        // Context object for the two lambdas: they capture the local list by reference, and the
        // connections to the long-lived manager end when this object goes out of scope.
        QObject listening;
        connect(m_input, &InputManager::textDidBeginEditing, &listening,
                [&editing](QWidget *f) { editing << QStringLiteral("begin:") + f->objectName(); });
        connect(m_input, &InputManager::textDidEndEditing, &listening,
                [&editing](QWidget *f) { editing << QStringLiteral("end:") + f->objectName(); });
        m_field->setObjectName(QStringLiteral("field"));
        m_plain->setObjectName(QStringLiteral("plain"));

        // Focus alone raises the keyboard. willShow fires at once, before any event loop, while
        // didShow waits for the slide.
        m_field->setFocus();
        // The combined frame starts at y 667 - 331 = 336 and spans the full 375 width.
        const QRect frame(0, 667 - 331, 375, 331);
        QCOMPARE(willShow.size(), 1);
        QCOMPARE(willShow.first().at(0).toRect(), frame);
        // The second argument is the slide time in seconds, kSlideMs converted from milliseconds.
        QCOMPARE(willShow.first().at(1).toDouble(), InputManager::kSlideMs / 1000.0);
        QVERIFY(m_input->isKeyboardVisible());
        QCOMPARE(m_input->keyboardFrame(), frame);
        QCOMPARE(m_input->editingField(), m_field);
        // didShow arrives only after the slide animation, hence the polling compare.
        QTRY_COMPARE(didShow.size(), 1);
        // Accessory on top of the input view, both at the bottom.
        QCOMPARE(accessory->mapTo(m_window, QPoint()), QPoint(0, 667 - 331));
        // The input view sits at y 667 - 216 = 451, directly under the 115-pixel accessory at y
        // 336.
        QCOMPARE(input->mapTo(m_window, QPoint()), QPoint(0, 667 - 216));
        QVERIFY(input->isVisible());
        QVERIFY(accessory->isVisible());

        // A field without views takes the focus: everything goes down and home.
        m_plain->setFocus();
        QCOMPARE(willHide.size(), 1);
        // The hide frame keeps the height but moves below the window's bottom edge (y 667).
        QCOMPARE(willHide.first().at(0).toRect(), QRect(0, 667, 375, 331));
        QCOMPARE(willHide.first().at(1).toDouble(), InputManager::kSlideMs / 1000.0);
        QVERIFY(!m_input->isKeyboardVisible());
        // Once hidden, the reported frame is empty rather than the last shown one.
        QVERIFY(m_input->keyboardFrame().isEmpty());
        QTRY_COMPARE(didHide.size(), 1);
        // The input view goes back to its field, hidden, so it can be docked again on the next
        // focus.
        QCOMPARE(input->parentWidget(), m_field);
        QVERIFY(!input->isVisible());
        // The old field ends before the new one begins.
        QCOMPARE(editing, (QStringList{QStringLiteral("end:plain"), QStringLiteral("begin:field"),
                                       QStringLiteral("end:field"), QStringLiteral("begin:plain")}));
    }

    void switchingBetweenDockedFieldsStaysUp()
    {
        // Different heights make the switch visible as a new frame height.
        QWidget *small = panel(100);
        QWidget *large = panel(216);
        InputManager::setInputView(m_field, large);
        InputManager::setInputView(m_plain, small);
        m_field->setFocus();
        // Waits for the show to finish before the spies start, so they count only the switch.
        QTRY_VERIFY(large->isVisible());
        QSignalSpy willShow(m_input, &InputManager::keyboardWillShow);
        QSignalSpy willHide(m_input, &InputManager::keyboardWillHide);
        m_plain->setFocus();
        // Straight to the new height, no hide in between.
        QCOMPARE(willHide.size(), 0);
        QCOMPARE(willShow.size(), 1);
        // The frame becomes 100 high, from y 667 - 100 = 567.
        QCOMPARE(willShow.first().at(0).toRect(), QRect(0, 567, 375, 100));
        // A zero duration: the new views replace the old ones without a slide.
        QCOMPARE(willShow.first().at(1).toDouble(), 0.0);
        QVERIFY(small->isVisible());
        // The view of the field losing focus still returns to it hidden, even though the keyboard
        // stays up.
        QCOMPARE(large->parentWidget(), m_field);
        QVERIFY(!large->isVisible());
    }

    void hookIsAskedForEveryKindOfChange_data()
    {
        QTest::addColumn<QString>("initial");
        QTest::addColumn<int>("selStart");
        QTest::addColumn<int>("selLength");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // Expected hook call as "location,length,replacement", or empty when the key changes
        // nothing.
        QTest::addColumn<QString>("asked");

        QTest::newRow("typed") << "abc" << 1 << 0 << int(Qt::Key_X) << 0 << "1,0,x";
        QTest::newRow("typed over a selection") << "abc" << 0 << 2 << int(Qt::Key_X) << 0 << "0,2,x";
        // Backspace at cursor 2 removes the one character before it: location 1, length 1, empty
        // replacement.
        QTest::newRow("backspace") << "abc" << 2 << 0 << int(Qt::Key_Backspace) << 0 << "1,1,";
        QTest::newRow("backspace on a selection") << "abcd" << 1 << 2 << int(Qt::Key_Backspace) << 0 << "1,2,";
        QTest::newRow("delete") << "abc" << 1 << 0 << int(Qt::Key_Delete) << 0 << "1,1,";
        // The paste row inserts at the end of "abc" (3) the clipboard text the test function sets.
        QTest::newRow("paste") << "abc" << 3 << 0 << int(Qt::Key_V) << int(Qt::ControlModifier) << "3,0,clip";
        // Cut removes the selection, so it is asked as a deletion of that range.
        QTest::newRow("cut") << "abcd" << 1 << 2 << int(Qt::Key_X) << int(Qt::ControlModifier) << "1,2,";
        // Nothing that could change asks nothing.
        QTest::newRow("backspace at the start") << "abc" << 0 << 0 << int(Qt::Key_Backspace) << 0 << "";
        QTest::newRow("delete at the end") << "abc" << 3 << 0 << int(Qt::Key_Delete) << 0 << "";
        QTest::newRow("cut without selection") << "abc" << 1 << 0 << int(Qt::Key_X) << int(Qt::ControlModifier) << "";
        QTest::newRow("arrow") << "abc" << 1 << 0 << int(Qt::Key_Left) << 0 << "";
    }

    void hookIsAskedForEveryKindOfChange()
    {
        QFETCH(QString, initial);
        QFETCH(int, selStart);
        QFETCH(int, selLength);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, asked);

        // Set before the key so the paste row has known text, and so the check at the end can tell
        // whether a refused cut touched the clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("clip"));
        QStringList questions;
        // The hook records each question and refuses every change, so the field text must stay as
        // it was.
        InputManager::setShouldChangeCharacters(m_field, [&questions](QWidget *, int loc, int len, const QString &r) {
            questions << QStringLiteral("%1,%2,%3").arg(loc).arg(len).arg(r);
            return false;
        });
        QVERIFY(InputManager::hasShouldChangeCharacters(m_field));
        m_field->setText(initial);
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        // A zero length means a bare cursor rather than an empty selection.
        if (selLength > 0)
            m_field->setSelection(selStart, selLength);
        else
            m_field->setCursorPosition(selStart);

        QTest::keyClick(m_field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        // A single key asks at most once; an empty expectation means no question at all.
        QCOMPARE(questions, asked.isEmpty() ? QStringList{} : QStringList{asked});
        // Refused: the text stays.
        QCOMPARE(m_field->text(), initial);
        // A refused cut leaves the clipboard as it was.
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("clip"));
    }

    void hookLimitsAndCanBeRemoved()
    {
        InputManager::setShouldChangeCharacters(m_field, [](QWidget *f, int, int len, const QString &r) {
            // Allows a change only if the text after it is at most six long: current length, minus
            // what is replaced, plus what comes in.
            return InputManager::text(f).size() - len + r.size() <= 6;
        });
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        // Of eight keys only six fit; the seventh and eighth would make 7 and 8 and are refused.
        QTest::keyClicks(m_field, QStringLiteral("12345678"));
        QCOMPARE(m_field->text(), QStringLiteral("123456"));
        // An input method committing text is held to the same limit.
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("七"));
        QApplication::sendEvent(m_field, &commit);
        // At the end of six characters the commit would make 6 - 0 + 1 = 7, so it is refused.
        QCOMPARE(m_field->text(), QStringLiteral("123456"));
        m_field->setSelection(0, 1);
        // With one character selected it is 6 - 1 + 1 = 6, so the same event now replaces the "1".
        QApplication::sendEvent(m_field, &commit);
        QCOMPARE(m_field->text(), QStringLiteral("七23456"));

        // An empty function removes the hook rather than installing one.
        InputManager::setShouldChangeCharacters(m_field, {});
        QVERIFY(!InputManager::hasShouldChangeCharacters(m_field));
        // end(false) moves the cursor to the end without selecting, so the typed 9 appends.
        m_field->end(false);
        QTest::keyClicks(m_field, QStringLiteral("9"));
        QCOMPARE(m_field->text(), QStringLiteral("七234569"));
        // No hook: every change is fine.
        QVERIFY(InputManager::shouldChangeCharacters(m_plain, 0, 0, QStringLiteral("x")));
    }

    // Paste from the right-click menu and dropped text are held to the same
    // limit as typing, so a capped field (six digits, an ID number) cannot be
    // overfilled by the mouse.
    void menuPasteAndDropAskTheHook()
    {
        QList<QString> asked;
        InputManager::setShouldChangeCharacters(m_field, [&asked](QWidget *f, int loc, int len, const QString &r) {
            asked.append(QStringLiteral("%1,%2,%3").arg(loc).arg(len).arg(r));
            // Same six-character limit as above, now also recording each question.
            return InputManager::text(f).size() - len + r.size() <= 6;
        });
        m_field->setText(QStringLiteral("1234"));
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());

        auto pasteFromMenu = [this] {
            // Opens the field's context menu at a point inside the field, as a right click would.
            QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5), m_field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(m_field, &menuEvent);
            QMenu *menu = nullptr;
            const auto tops = QApplication::topLevelWidgets();
            for (QWidget *w : tops) {
                // The menu is found by name among visible top-level widgets. If none matches,
                // QVERIFY returns from this lambda and records the failure.
                if (w->objectName() == QLatin1String("fieldContextMenu") && w->isVisible())
                    menu = qobject_cast<QMenu *>(w);
            }
            QVERIFY(menu);
            QAction *paste = nullptr;
            const auto actions = menu->actions();
            for (QAction *a : actions) {
                // Matches the paste action by object name or by the translated label; the last
                // match found is triggered.
                if (a->objectName() == QLatin1String("edit-paste")
                    || a->text().startsWith(QCoreApplication::translate("QLineEdit", "&Paste")))
                    paste = a;
            }
            QVERIFY(paste);
            paste->trigger();
            menu->close();
        };

        QGuiApplication::clipboard()->setText(QStringLiteral("567"));
        pasteFromMenu();
        // setText left the cursor at the end, so the paste is asked at location 4; 4 + 3 = 7 is
        // over six.
        QCOMPARE(asked.constLast(), QStringLiteral("4,0,567"));
        QCOMPARE(m_field->text(), QStringLiteral("1234")); // seven would be too many

        QGuiApplication::clipboard()->setText(QStringLiteral("56"));
        pasteFromMenu();
        // 4 + 2 = 6 fits, so this paste goes through.
        QCOMPARE(m_field->text(), QStringLiteral("123456"));

        m_field->setText(QStringLiteral("12"));
        auto drop = [this](const QString &text) {
            auto *mime = new QMimeData;
            mime->setText(text);
            // A point near the right edge places the drop after the last character, location 2 for
            // "12".
            const QPoint at(m_field->width() - 2, 5);
            // A drop always follows the drag entering the field.
            QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_field, &enter);
            QDropEvent event(QPointF(at), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(m_field, &event);
            // The events do not take the mime data, so it is freed here after both are sent.
            delete mime;
            // The drop's acceptance shows whether the field took the text.
            return event.isAccepted();
        };
        // 2 + 5 = 7 is refused, and the refused drop is left unaccepted.
        QVERIFY(!drop(QStringLiteral("34567")));
        QCOMPARE(asked.constLast(), QStringLiteral("2,0,34567"));
        QCOMPARE(m_field->text(), QStringLiteral("12"));
        // 2 + 4 = 6 fits, giving "123456".
        drop(QStringLiteral("3456"));
        QCOMPARE(m_field->text(), QStringLiteral("123456"));
    }

    // The hook holds on the change itself, whatever brings it: text put in
    // the way our number pad or the X11 selection puts it, which no key,
    // menu or drop goes through, meets it too, and a refused change leaves
    // no trace (no signal, the selection as it was). The hook reads the
    // text before the change and where it happened; the field's own
    // validator speaks first; what the program sets, and an undo back to an
    // earlier text, go unasked.
    void hookHoldsOnTheChangeItself()
    {
        // Only digits pass this validator; it is parented to the field and deleted with it.
        auto *own = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_field);
        m_field->setValidator(own);
        QStringList asked;
        InputManager::setShouldChangeCharacters(m_field, [&asked](QWidget *f, int loc, int len, const QString &r) {
            asked << QStringLiteral("%1|%2,%3,%4").arg(InputManager::text(f)).arg(loc).arg(len).arg(r);
            // The hook reads the text before the change and allows at most four characters after
            // it.
            return InputManager::text(f).size() - len + r.size() <= 4;
        });
        QSignalSpy changed(m_field, &QLineEdit::textChanged);
        // Text set by the program is not asked, even at six characters, over the limit.
        m_field->setText(QStringLiteral("123456"));
        QVERIFY(asked.isEmpty());
        m_field->setText(QStringLiteral("12"));
        // Both setText calls changed the text, so the spy holds two signals.
        QCOMPARE(changed.size(), 2);

        m_field->setCursorPosition(1);
        m_field->insert(QStringLiteral("1"));
        QCOMPARE(m_field->text(), QStringLiteral("112"));
        // Typed next to its twin, and asked about where it was typed.
        QCOMPARE(asked, QStringList{QStringLiteral("12|1,0,1")});
        m_field->setSelection(2, 1);
        // 3 - 1 + 3 = 5 is over four, so the selected "2" is not replaced.
        m_field->insert(QStringLiteral("789"));
        QCOMPARE(asked.constLast(), QStringLiteral("112|2,1,789"));
        QCOMPARE(m_field->text(), QStringLiteral("112"));
        QCOMPARE(m_field->selectedText(), QStringLiteral("2"));
        // The refused insert raised no textChanged; the count is still the one from the successful
        // "1".
        QCOMPARE(changed.size(), 3);
        // The validator rejects the letter before the hook is asked, so the question count stays
        // at two.
        m_field->insert(QStringLiteral("a"));
        QCOMPARE(m_field->text(), QStringLiteral("112"));
        QCOMPARE(asked.size(), 2);
        m_field->end(false);
        // Insert "3" (3 + 1 = 4) and the backspace are each asked, making four; the undo back to
        // "1123" is not.
        m_field->insert(QStringLiteral("3"));
        m_field->backspace();
        m_field->undo();
        QCOMPARE(m_field->text(), QStringLiteral("1123"));
        QCOMPARE(asked.size(), 4);

        InputManager::setShouldChangeCharacters(m_field, {});
        // Removing the hook leaves the field's own validator in place.
        QCOMPARE(m_field->validator(), own);
        // With no hook the limit is gone, so six digits are allowed.
        m_field->insert(QStringLiteral("45"));
        QCOMPARE(m_field->text(), QStringLiteral("112345"));
        QCOMPARE(asked.size(), 4);
    }

    void textOperationsOnEveryKindOfField_data()
    {
        // 0 is QLineEdit, 1 QTextEdit and 2 QPlainTextEdit.
        QTest::addColumn<int>("kind");
        QTest::newRow("line edit") << 0;
        QTest::newRow("text edit") << 1;
        QTest::newRow("plain text edit") << 2;
    }

    void textOperationsOnEveryKindOfField()
    {
        QFETCH(int, kind);
        QWidget *field = nullptr;
        if (kind == 0) {
            // Each field is a child of the window, so cleanup deletes it.
            auto *line = new QLineEdit(QStringLiteral("abcd"), m_window);
            line->setSelection(1, 2);
            field = line;
        } else if (kind == 1) {
            auto *edit = new QTextEdit(m_window);
            edit->setPlainText(QStringLiteral("abcd"));
            QTextCursor c = edit->textCursor();
            c.setPosition(1);
            // Anchor at 1 and position at 3 selects "bc", matching the line edit's setSelection(1,
            // 2).
            c.setPosition(3, QTextCursor::KeepAnchor);
            edit->setTextCursor(c);
            field = edit;
        } else {
            auto *plain = new QPlainTextEdit(m_window);
            plain->setPlainText(QStringLiteral("abcd"));
            QTextCursor c = plain->textCursor();
            c.setPosition(1);
            c.setPosition(3, QTextCursor::KeepAnchor);
            plain->setTextCursor(c);
            field = plain;
        }
        QVERIFY(InputManager::isTextInput(field));
        QCOMPARE(InputManager::selectionStart(field), 1);
        QCOMPARE(InputManager::selectionLength(field), 2);
        // Replaces the selected "bc" and leaves the cursor after the 9, at 2.
        InputManager::insertText(field, QStringLiteral("9"));
        QCOMPARE(InputManager::text(field), QStringLiteral("a9d"));
        QCOMPARE(InputManager::selectionStart(field), 2);
        InputManager::deleteBackward(field);
        // The first deletion removes the 9 and the second the "a", leaving the cursor at 0.
        InputManager::deleteBackward(field);
        QCOMPARE(InputManager::text(field), QStringLiteral("d"));
        QCOMPARE(InputManager::selectionStart(field), 0);
        // At the start there is nothing behind the cursor, so the text stays "d".
        InputManager::deleteBackward(field);
        QCOMPARE(InputManager::text(field), QStringLiteral("d"));
        QVERIFY(InputManager::hasText(field));
        // A bare QWidget is not counted as a text input.
        QVERIFY(!InputManager::isTextInput(m_window));
    }
};

APP_TEST_MAIN(TestInputManager)
#include "tst_inputmanager.moc"

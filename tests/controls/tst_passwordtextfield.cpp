/*
 * Checks PasswordTextField in a 375 by 667 test window next to a plain QLineEdit, which holds the
 * focus at the start of each test so focus-in and focus-out can be driven. The tests cover the
 * field's look and text rectangles, and the eye button switching between hidden and plain echo.
 * They also cover a clear button shown only while editing with text, and the blocking of copy,
 * cut, paste and the context menu in both echo modes. init waits for an active window and for
 * focus before each test, since clear-button visibility and the right text margin depend on focus.
 */
#include "controls/PasswordTextField.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

class TestPasswordTextField : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    PasswordTextField *m_field = nullptr;
    QLineEdit *m_other = nullptr;

private slots:
    void init()
    {
        m_window = new QWidget;
        m_window->resize(375, 667);
        m_other = new QLineEdit(m_window);
        m_other->setGeometry(10, 100, 300, 44);
        m_field = new PasswordTextField(m_window);
        m_field->setGeometry(10, 10, 300, 44);
        m_window->show();
        // The window must be active before setFocus can make hasFocus true.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
        m_other->setFocus();
        QTRY_VERIFY(m_other->hasFocus());
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void setUpAndLayout()
    {
        QCOMPARE(m_field->font().pixelSize(), 16);
        QCOMPARE(m_field->palette().color(QPalette::PlaceholderText), QColor(0xcc, 0xcc, 0xcc));
        QCOMPARE(m_field->btn_Eye()->geometry(), QRect(260, 2, 40, 40));
        // The field is 300 wide and the eye takes 260 to 300, so the resting text rect ends at
        // 260. While editing, the clear button also takes 220 to 260, leaving 220.
        QCOMPARE(m_field->editingRectForBounds(m_field->rect()), QRect(0, 0, 220, 44));
        QCOMPARE(m_field->textRectForBounds(m_field->rect()), QRect(0, 0, 260, 44));
        // Resting: the text stops short of the eye.
        QCOMPARE(m_field->textMargins().right(), 40);
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());
        // Editing: room for the clear button as well.
        QCOMPARE(m_field->textMargins().right(), 80);
        // 40 for the eye plus 40 for the clear button makes the margin of 80, and the clear button
        // sits just left of the eye at 220.
        QCOMPARE(m_field->clearButton()->geometry(), QRect(220, 2, 40, 40));
    }

    void eyeTogglesHiddenAndPlain()
    {
        // The field starts hidden with the eye selected; selected means hidden here.
        QCOMPARE(m_field->echoMode(), QLineEdit::Password);
        QVERIFY(m_field->isEyeSelected());
        QCOMPARE(m_field->eyeImageName(), QStringLiteral("eye_unvisiable22"));
        m_field->setText(QStringLiteral("abc123"));

        // Clicking the eye moves the focus to the field as well as toggling the echo.
        QTest::mouseClick(m_field->btn_Eye(), Qt::LeftButton);
        // The field takes the focus; the text shows plainly and stays.
        QVERIFY(m_field->hasFocus());
        QCOMPARE(m_field->echoMode(), QLineEdit::Normal);
        QVERIFY(!m_field->isEyeSelected());
        QCOMPARE(m_field->eyeImageName(), QStringLiteral("eye_visiable22"));
        QCOMPARE(m_field->text(), QStringLiteral("abc123"));
        // Switching the echo keeps the 16-pixel font as well as the text.
        QCOMPARE(m_field->font().pixelSize(), 16);

        QTest::mouseClick(m_field->btn_Eye(), Qt::LeftButton);
        QCOMPARE(m_field->echoMode(), QLineEdit::Password);
        QCOMPARE(m_field->eyeImageName(), QStringLiteral("eye_unvisiable22"));
        QCOMPARE(m_field->text(), QStringLiteral("abc123"));
        QVERIFY(m_field->hasFocus());
    }

    void clearButtonWhileEditing()
    {
        m_field->setText(QStringLiteral("secret"));
        // The clear button stays hidden while the field lacks focus, even when it has text.
        QVERIFY(!m_field->clearButton()->isVisible());
        m_field->setFocus();
        QTRY_VERIFY(m_field->clearButton()->isVisible());
        QSignalSpy edited(m_field, &QLineEdit::textEdited);
        QTest::mouseClick(m_field->clearButton(), Qt::LeftButton);
        QCOMPARE(m_field->text(), QString());
        // Clearing counts as one user edit, so textEdited fires once. The button hides again
        // because the field is empty, and one typed character brings it back.
        QCOMPARE(edited.size(), 1);
        QVERIFY(!m_field->clearButton()->isVisible());
        QTest::keyClicks(m_field, QStringLiteral("x"));
        QVERIFY(m_field->clearButton()->isVisible());
        // Leaving the field hides it again; the text stays.
        m_other->setFocus();
        QTRY_VERIFY(!m_field->clearButton()->isVisible());
        QCOMPARE(m_field->text(), QStringLiteral("x"));
    }

    void noCopyCutOrPaste_data()
    {
        // Two rows: the test runs once with the text hidden and once after the eye has made it
        // plain.
        QTest::addColumn<bool>("plain");
        QTest::newRow("hidden text") << false;
        QTest::newRow("plain text") << true;
    }

    void noCopyCutOrPaste()
    {
        QFETCH(bool, plain);
        QClipboard *clipboard = QGuiApplication::clipboard();
        // One eye click switches the fresh field to plain echo.
        if (plain)
            QTest::mouseClick(m_field->btn_Eye(), Qt::LeftButton);
        m_field->setText(QStringLiteral("pass01"));
        m_field->setFocus();
        QTRY_VERIFY(m_field->hasFocus());

        // The clipboard is preloaded with a known text. Had copy or cut worked, it would now hold
        // "pass01", and the cut would also have emptied the field.
        clipboard->setText(QStringLiteral("pasted"));
        m_field->selectAll();
        QTest::keyClick(m_field, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(m_field, Qt::Key_X, Qt::ControlModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("pasted"));
        QCOMPARE(m_field->text(), QStringLiteral("pass01"));

        m_field->setCursorPosition(6);
        QTest::keyClick(m_field, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(m_field, Qt::Key_Insert, Qt::ShiftModifier);
        // Paste is tried three ways: Ctrl+V, Shift+Insert, and a middle click, which pastes the
        // selection clipboard where the platform has one. None of them may change the text.
        QTest::mouseClick(m_field, Qt::MiddleButton, {}, QPoint(50, 22));
        QCOMPARE(m_field->text(), QStringLiteral("pass01"));

        // A long press or right click shows no menu.
        QCOMPARE(m_field->contextMenuPolicy(), Qt::NoContextMenu);
        // A context menu event is sent directly, as a right click or long press would produce; no
        // popup and no QMenu child may appear.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(50, 22), m_field->mapToGlobal(QPoint(50, 22)));
        QApplication::sendEvent(m_field, &menu);
        QVERIFY(!QApplication::activePopupWidget());
        QVERIFY(!m_field->findChild<QMenu *>());

        // Typing still works.
        QTest::keyClicks(m_field, QStringLiteral("9"));
        // The typed 9 lands after the six characters, so blocked pasting leaves normal typing
        // intact.
        QCOMPARE(m_field->text(), QStringLiteral("pass019"));
    }
};

APP_TEST_MAIN(TestPasswordTextField)
#include "tst_passwordtextfield.moc"

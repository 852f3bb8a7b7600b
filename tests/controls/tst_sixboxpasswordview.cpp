/*
 * Tests the six-box password entry. A hidden line edit receives all input, from the on-screen
 * number pad, key clicks, paste or an input method, and its digits are mirrored one per visible
 * box. Each test builds a fresh 375×667 window in init, with the view at 20,100 sized 335×50, and
 * deletes it in cleanup, so typed digits never carry over between tests. joined renders the boxes
 * as one string with _ for each empty box.
 */
#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPad.h"
#include "controls/SixBoxPasswordView.h"
#include "support/NumberPadTouch.h"
#include "support/TestMain.h"
#include "ui/InputManager.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

QString joined(SixBoxPasswordView *view)
{
    QString all;
    for (QLineEdit *box : view->passwordArray())
        all += box->text().isEmpty() ? QStringLiteral("_") : box->text();
    return all;
}

} // namespace

class TestSixBoxPasswordView : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;
    SixBoxPasswordView *m_view = nullptr;

private slots:
    void init()
    {
        m_window = new QWidget;
        m_window->resize(375, 667);
        m_view = new SixBoxPasswordView(m_window);
        m_view->setGeometry(20, 100, 335, 50);
        m_window->show();
        // Waiting for an active window matters because the hidden field must be able to take focus
        // before typed keys reach it.
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    void cleanup()
    {
        // Deleting the window also deletes the view, its child.
        delete m_window;
        m_window = nullptr;
    }

    void boxLayout()
    {
        const QList<QLineEdit *> boxes = m_view->passwordArray();
        QCOMPARE(boxes.size(), 6);
        // (335 - 5) / 6 = 55 wide, one-point gaps, full height.
        for (int i = 0; i < 6; ++i)
            QCOMPARE(boxes.at(i)->geometry(), QRect(56 * i, 0, 55, 50));
        // The boxes never take focus, so keystrokes go to the hidden field instead.
        for (QLineEdit *box : boxes)
            QCOMPARE(box->focusPolicy(), Qt::NoFocus);
    }

    void tapBringsThePadAndCompletes()
    {
        QSignalSpy changed(m_view, &SixBoxPasswordView::passwordChanged);
        QSignalSpy completed(m_view, &SixBoxPasswordView::completed);
        QSignalSpy ended(m_view, &SixBoxPasswordView::entryEnded);
        // A tap on the row (the boxes take no touches) brings the pad up.
        QTest::mouseClick(m_view, Qt::LeftButton, {}, QPoint(100, 25));
        QTRY_VERIFY(InputManager::instance()->isKeyboardVisible());
        HZNNumberPad *pad = m_view->numberPad();
        QTRY_COMPARE(pad->textInput(), m_view->hideTextField());

        // C on the pad deletes the last digit: 9, 0, 2, 1 then C leaves 902. Each of the five keys
        // emits passwordChanged.
        typeOnPad(pad, QStringLiteral("9021C"));
        QCOMPARE(joined(m_view), QStringLiteral("902___"));
        QCOMPARE(changed.size(), 5);
        QCOMPARE(changed.last().at(0).toString(), QStringLiteral("902"));
        // 345 fills boxes four to six, and completed fires once with all six digits.
        typeOnPad(pad, QStringLiteral("345"));
        QCOMPARE(completed.size(), 1);
        QCOMPARE(completed.first().at(0).toString(), QStringLiteral("902345"));
        // By default the pad goes down before completion is reported.
        QCOMPARE(ended.size(), 1);
        QTRY_VERIFY(!InputManager::instance()->isKeyboardVisible());
        QCOMPARE(m_view->password(), QStringLiteral("902345"));
    }

    void seventhDigitIsDropped()
    {
        // Keeps the pad up after completion so that a seventh key can still be tried.
        m_view->setEndsEntryOnCompletion(false);
        QSignalSpy completed(m_view, &SixBoxPasswordView::completed);
        m_view->tap();
        QTRY_COMPARE(m_view->numberPad()->textInput(), m_view->hideTextField());
        typeOnPad(m_view->numberPad(), QStringLiteral("1234567"));
        QCOMPARE(m_view->password(), QStringLiteral("123456"));
        QCOMPARE(joined(m_view), QStringLiteral("123456"));
        QCOMPARE(completed.size(), 1);
        // The same holds for the hidden field typed into directly.
        QTest::keyClick(m_view->hideTextField(), Qt::Key_8);
        QCOMPARE(m_view->password(), QStringLiteral("123456"));
        QCOMPARE(completed.size(), 1);
    }

    // Six digits are the boxes' cap, on every road: a full row takes no
    // paste, no text of an input method and no digit put in as the pad does.
    void aFullRowTakesNoMore()
    {
        m_view->setEndsEntryOnCompletion(false);
        QSignalSpy changed(m_view, &SixBoxPasswordView::passwordChanged);
        m_view->tap();
        QLineEdit *field = m_view->hideTextField();
        QTRY_VERIFY(field->hasFocus());
        // Six typed digits give six change signals; the later attempts must add none.
        QTest::keyClicks(field, QStringLiteral("123456"));
        QCOMPARE(changed.size(), 6);
        QGuiApplication::clipboard()->setText(QStringLiteral("7890"));
        QTest::keySequence(field, QKeySequence::Paste);
        QInputMethodEvent commit(QString(), {});
        commit.setCommitString(QStringLiteral("7"));
        QApplication::sendEvent(field, &commit);
        field->insert(QStringLiteral("7"));
        QCOMPARE(m_view->password(), QStringLiteral("123456"));
        QCOMPARE(joined(m_view), QStringLiteral("123456"));
        QCOMPARE(changed.size(), 6);
    }

    void onlyDigitsGetIn()
    {
        m_view->tap();
        QTRY_VERIFY(m_view->hideTextField()->hasFocus());
        // Letters and spaces are filtered out at the hidden field, so only 1, 2 and 3 reach the
        // boxes.
        QTest::keyClicks(m_view->hideTextField(), QStringLiteral("1a2 b3"));
        QCOMPARE(m_view->password(), QStringLiteral("123"));
        QCOMPARE(joined(m_view), QStringLiteral("123___"));
    }

    void resetEmptiesEverything()
    {
        m_view->tap();
        QTRY_COMPARE(m_view->numberPad()->textInput(), m_view->hideTextField());
        typeOnPad(m_view->numberPad(), QStringLiteral("4321"));
        QSignalSpy changed(m_view, &SixBoxPasswordView::passwordChanged);
        // reset emits passwordChanged once, not once per cleared digit.
        m_view->reset();
        QCOMPARE(m_view->password(), QString());
        QCOMPARE(joined(m_view), QStringLiteral("______"));
        QCOMPARE(changed.size(), 1);
        // Still editing: the next digit lands in the first box.
        typeOnPad(m_view->numberPad(), QStringLiteral("7"));
        QCOMPARE(joined(m_view), QStringLiteral("7_____"));
    }
};

APP_TEST_MAIN(TestSixBoxPasswordView)
#include "tst_sixboxpasswordview.moc"

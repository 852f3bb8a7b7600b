// The SMS-code part of the forms: field cap, send button, the sixty-second
// wait on the app's clock, stop and restart.
#include "controls/SmsCodeRow.h"
#include "support/TestMain.h"
#include "ui/BaseButton.h"
#include "ui/BaseTextField.h"
#include "util/CountdownClock.h"
#include "util/TimeHelp.h"

#include <QHBoxLayout>
#include <QSignalSpy>
#include <QTest>

class TestSmsCodeRow : public QObject
{
    Q_OBJECT

    ManualCountdownClock m_clock;
    // Built anew by init for each test and deleted by cleanup, so no test sees another's typed
    // text or running countdown.
    QWidget *m_window = nullptr;
    SmsCodeRow *m_row = nullptr;

private Q_SLOTS:
    void init()
    {
        // The clock is installed before the row exists and uninstalled only after the window is
        // deleted, bracketing the row's whole life.
        CountdownClock::install(&m_clock);
        m_window = new QWidget;
        m_row = new SmsCodeRow(m_window);
        auto *layout = new QHBoxLayout(m_window);
        // The field takes the stretch and the button keeps its own width; looksAndNames checks
        // that width is at least 100 in this 375-wide window.
        layout->addWidget(m_row->field(), 1);
        layout->addWidget(m_row->sendButton());
        m_window->resize(375, 50);
        m_window->show();
        // Key and mouse clicks are sent only once the window is on screen, so they reach visible
        // widgets.
        QVERIFY(QTest::qWaitForWindowExposed(m_window));
    }
    void cleanup()
    {
        delete m_window;
        CountdownClock::install(nullptr);
    }

    void looksAndNames()
    {
        QCOMPARE(m_row->field()->objectName(), QStringLiteral("txt_VerificationCode"));
        QCOMPARE(m_row->field()->placeholderText(), QStringLiteral("请输入验证码"));
        QCOMPARE(m_row->sendButton()->objectName(), QStringLiteral("btn_Send"));
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("发送验证码"));
        QCOMPARE(m_row->sendButton()->titleColor(StatefulButton::State::Normal), QColor(0xff, 0x85, 0x00));
        // The disabled colour is the one shown while a countdown runs, since the countdown
        // disables the button.
        QCOMPARE(m_row->sendButton()->titleColor(StatefulButton::State::Disabled), QColor(0x66, 0x66, 0x66));
        QVERIFY(m_row->sendButton()->width() >= 100);
    }

    void fieldTakesFourCharacters()
    {
        m_row->field()->setFocus();
        QTest::keyClicks(m_row->field(), QStringLiteral("123456"));
        // Only four characters go in: "123456" keeps "1234". Backspace still works at the cap,
        // leaving "123".
        QCOMPARE(m_row->field()->text(), QStringLiteral("1234"));
        QTest::keyClick(m_row->field(), Qt::Key_Backspace);
        QCOMPARE(m_row->field()->text(), QStringLiteral("123"));
    }

    // A bank's codes are longer: the cap follows the row's length, for typed
    // and for pasted text.
    void fieldTakesTheCodeLength()
    {
        // With six as the cap, "12345678" keeps "123456". Backspace leaves "12345", so of "99"
        // only one 9 fits: "123459".
        m_row->setCodeLength(6);
        QCOMPARE(m_row->codeLength(), 6);
        m_row->field()->setFocus();
        QTest::keyClicks(m_row->field(), QStringLiteral("12345678"));
        QCOMPARE(m_row->field()->text(), QStringLiteral("123456"));
        QTest::keyClick(m_row->field(), Qt::Key_Backspace);
        QTest::keyClicks(m_row->field(), QStringLiteral("99"));
        QCOMPARE(m_row->field()->text(), QStringLiteral("123459"));
    }

    void tapAsksForACode()
    {
        // Counts sendRequested emissions; exactly one is expected per click.
        QSignalSpy asked(m_row, &SmsCodeRow::sendRequested);
        QTest::mouseClick(m_row->sendButton(), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        // Asking starts nothing: only a sent code does.
        QVERIFY(!m_row->countdown());
        QVERIFY(m_row->sendButton()->isEnabled());
    }

    void countdownRunsSixtySeconds()
    {
        // Starting disables the button and shows the seconds left, beginning at 60.
        m_row->startCountdown();
        QVERIFY(m_row->countdown());
        QVERIFY(!m_row->sendButton()->isEnabled());
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("(60)重新获取"));
        // 59 of the 60 seconds pass, leaving 1 in the title.
        m_clock.advance(59000);
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("(1)重新获取"));
        // The last second ends the wait: the button is enabled again and gets its first title
        // back.
        m_clock.advance(1000);
        QVERIFY(m_row->sendButton()->isEnabled());
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("发送验证码"));
    }

    // A second code while the wait runs starts it again from sixty; the
    // first countdown is gone, not running alongside.
    void restartCancelsTheRunningCountdown()
    {
        m_row->startCountdown();
        // 20 s into the first countdown the title reads 60 − 20 = 40.
        m_clock.advance(20000);
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("(40)重新获取"));
        m_row->startCountdown();
        // A single ticker on the clock shows the first countdown was removed, not left running
        // alongside the new one.
        QCOMPARE(m_clock.activeTickerCount(), 1);
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("(60)重新获取"));
        // This is 60 s after the first start but only 40 s after the restart, so 20 remain.
        m_clock.advance(40000);
        // The first countdown would have ended here and freed the button.
        QVERIFY(!m_row->sendButton()->isEnabled());
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("(20)重新获取"));
        m_clock.advance(20000);
        QVERIFY(m_row->sendButton()->isEnabled());
    }

    void stopFreesTheButton()
    {
        // Stopping with no countdown running leaves the button as it was.
        m_row->stopCountdown(); // nothing running: nothing happens
        QVERIFY(m_row->sendButton()->isEnabled());
        m_row->startCountdown();
        m_clock.advance(5000);
        m_row->stopCountdown();
        QVERIFY(!m_row->countdown());
        QVERIFY(m_row->sendButton()->isEnabled());
        QCOMPARE(m_row->sendButton()->currentTitle(), QStringLiteral("发送验证码"));
        // Stopping also takes the countdown's ticker off the clock.
        QCOMPARE(m_clock.activeTickerCount(), 0);
    }
};

APP_TEST_MAIN(TestSmsCodeRow)
#include "tst_smscoderow.moc"

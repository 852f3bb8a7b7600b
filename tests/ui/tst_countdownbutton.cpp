/*
 * Drives CountdownButton's captcha countdown and return countdown on a StatefulButton, checking
 * titles, enabled state and end steps second by second. init installs a fresh ManualCountdownClock
 * as the CountdownClock before each slot, and cleanup removes it. Each advance call therefore
 * stands in for elapsed time, and no test waits on real timers.
 */
#include "support/TestMain.h"
#include "ui/CountdownButton.h"
#include "ui/StatefulButton.h"
#include "util/CountdownClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

class TestCountdownButton : public QObject
{
    Q_OBJECT
private slots:
    void init() { CountdownClock::install(&m_clock); }
    void cleanup() { CountdownClock::install(nullptr); }

    void captchaTitlesSecondBySecond()
    {
        StatefulButton button(u"发送验证码"_s);
        // Starting the countdown disables the button at once and shows the count of 60 before any
        // time passes.
        Countdown *c = CountdownButton::captchaCountdown(&button);
        QVERIFY(c);
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.currentTitle(), u"(60)重新获取"_s);
        // 59 steps of one second, plus the final step after the loop, make 60 seconds in all.
        for (int left = 59; left >= 1; --left) {
            m_clock.advance(1000);
            QCOMPARE(button.currentTitle(), TimeHelp::captchaCountdownTitle(left));
            QVERIFY(!button.isEnabled());
            // The normal title is left alone while counting.
            QCOMPARE(button.title(StatefulButton::State::Normal), u"发送验证码"_s);
        }
        m_clock.advance(1000);
        QVERIFY(button.isEnabled());
        QCOMPARE(button.currentTitle(), u"发送验证码"_s);
        // The disabled title keeps the last count.
        QCOMPARE(button.title(StatefulButton::State::Disabled), u"(1)重新获取"_s);
    }

    void pauseTitleAndDisabledEnd()
    {
        StatefulButton button(u"发送验证码"_s);
        // The false argument leaves the button disabled when the count ends. The normal title
        // still switches to the given text.
        CountdownButton::captchaCountdown(&button, u"重新发送"_s, false);
        m_clock.advance(60000);
        QVERIFY(!button.isEnabled());
        // Still disabled: it shows its disabled title, although the normal
        // one has become the pause title.
        QCOMPARE(button.currentTitle(), u"(1)重新获取"_s);
        QCOMPARE(button.title(StatefulButton::State::Normal), u"重新发送"_s);
        button.setEnabled(true);
        QCOMPARE(button.currentTitle(), u"重新发送"_s);
    }

    // A screen that leaves mid-countdown cancels it and enables the button
    // itself: the end step never runs, the normal title is back.
    void cancelledByCaller()
    {
        StatefulButton button(u"发送验证码"_s);
        Countdown *c = CountdownButton::captchaCountdown(&button);
        m_clock.advance(10000);
        QCOMPARE(button.currentTitle(), u"(50)重新获取"_s);
        c->cancel();
        button.setEnabled(true);
        QCOMPARE(button.currentTitle(), u"发送验证码"_s);
        button.setEnabled(false);
        // A full minute more changes nothing: the cancelled countdown neither ticks nor re-enables
        // the button.
        m_clock.advance(60000);
        QVERIFY(!button.isEnabled());
        QCOMPARE(button.currentTitle(), u"(50)重新获取"_s);
    }

    void buttonGoneStopsCountdown()
    {
        auto *button = new StatefulButton(u"发送验证码"_s);
        CountdownButton::captchaCountdown(button);
        delete button;
        m_clock.advance(61000);
        // Once the button is deleted, the countdown must release its ticker on the clock.
        QCOMPARE(m_clock.activeTickerCount(), 0);
    }

    void backIntegralShop()
    {
        StatefulButton button;
        int ran = 0;
        // Unlike the captcha countdown, this one keeps the button enabled and counts down from 3.
        CountdownButton::backIntegralShop(&button, [&] { ++ran; });
        QCOMPARE(button.currentTitle(), u"(3s)返回积分商城"_s);
        QVERIFY(button.isEnabled());
        m_clock.advance(1000);
        QCOMPARE(button.currentTitle(), u"(2s)返回积分商城"_s);
        m_clock.advance(1000);
        QCOMPARE(button.currentTitle(), u"(1s)返回积分商城"_s);
        QCOMPARE(ran, 0);
        m_clock.advance(1000);
        // The operation runs once, on the third second, and the title stays at the last count.
        QCOMPARE(ran, 1);
        QCOMPARE(button.currentTitle(), u"(1s)返回积分商城"_s);
        // Without an operation the end is quiet.
        CountdownButton::backIntegralShop(&button, {});
        m_clock.advance(3000);
    }

private:
    ManualCountdownClock m_clock;
};

APP_TEST_MAIN(TestCountdownButton)
#include "tst_countdownbutton.moc"

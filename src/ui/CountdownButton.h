#pragma once

#include "util/TimeHelp.h"

#include <QString>

#include <functional>

class StatefulButton;

// The countdowns of TimeHelp shown on a button. The SMS button counts down in
// its disabled-state title while its normal title stays "发送验证码", so
// whoever enables it again (the countdown's end, or a screen that leaves while
// it runs) shows the normal title without having to remember it.
class CountdownButton
{
public:
    CountdownButton() = delete;

    // Disables the button at once for 60 seconds with the disabled title
    // "(60)重新获取" … "(1)重新获取"; then the normal title becomes pauseTitle
    // and the enabled state pauseUserInterface. The countdown belongs to the
    // button; a screen keeps the returned pointer to cancel it.
    static Countdown *captchaCountdown(StatefulButton *button);
    static Countdown *captchaCountdown(StatefulButton *button, const QString &pauseTitle, bool pauseUserInterface);

    // "(3s)返回积分商城", "(2s)…", "(1s)…" as the normal title, one a second,
    // then runs operation (when set). The enabled state is not touched.
    static Countdown *backIntegralShop(StatefulButton *button, std::function<void()> operation);
};

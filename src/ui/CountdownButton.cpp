/*
 * Ties TimeHelp countdowns to a StatefulButton, setting its title on each tick and again when the
 * countdown ends.
 */
#include "ui/CountdownButton.h"

#include "ui/StatefulButton.h"

#include <QPointer>

Countdown *CountdownButton::captchaCountdown(StatefulButton *button)
{
    return captchaCountdown(button, QStringLiteral("发送验证码"), true);
}

Countdown *CountdownButton::captchaCountdown(StatefulButton *button, const QString &pauseTitle,
                                             bool pauseUserInterface)
{
    if (!button)
        return nullptr;
    // Each callback holds a guarded pointer, so it does nothing once the button has been
    // destroyed.
    const QPointer<StatefulButton> target(button);
    return TimeHelp::countdown(
        TimeHelp::captchaSeconds, button,
        [target](int counter) {
            if (!target)
                return;
            target->setTitle(TimeHelp::captchaCountdownTitle(counter), StatefulButton::State::Disabled);
            target->setEnabled(false);
        },
        [target, pauseTitle, pauseUserInterface] {
            if (!target)
                return;
            target->setTitle(pauseTitle, StatefulButton::State::Normal);
            // At the end, the enabled state follows pauseUserInterface; the one-argument form
            // passes true.
            target->setEnabled(pauseUserInterface);
        });
}

Countdown *CountdownButton::backIntegralShop(StatefulButton *button, std::function<void()> operation)
{
    if (!button)
        return nullptr;
    const QPointer<StatefulButton> target(button);
    return TimeHelp::countdown(
        TimeHelp::backSeconds, button,
        [target](int counter) {
            if (target)
                target->setTitle(TimeHelp::backIntegralShopTitle(counter), StatefulButton::State::Normal);
        },
        [operation = std::move(operation)] {
            if (operation)
                operation();
        });
}

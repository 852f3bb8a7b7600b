/*
 * Implements StatusPresenter by forwarding each call to the app's own widgets. LoadingOverlay
 * handles the loading and error overlays, AlertController the alerts, OutcomeNotice the notices
 * and CommonHelp the sign-out.
 */
#include "app/AppStatusPresenter.h"

#include "app/CommonHelp.h"
#include "ui/AlertController.h"
#include "ui/LoadingOverlay.h"
#include "ui/OutcomeNotice.h"
#include "ui/Window.h"

#include <algorithm>

bool AppStatusPresenter::hasLoadingOverlay() const
{
    // A null view asks for overlays without naming a view, and any overlay at all counts.
    return !LoadingOverlay::allHUDsForView(nullptr).isEmpty();
}

bool AppStatusPresenter::isBlockingInput() const
{
    // Input counts as blocked when any one overlay blocks keys. With no overlays, any_of gives
    // false.
    const auto overlays = LoadingOverlay::allHUDsForView(nullptr);
    return std::any_of(overlays.cbegin(), overlays.cend(),
                       [](const LoadingOverlay *overlay) { return overlay->isBlockingKeys(); });
}

void AppStatusPresenter::showLoading(const QString &text)
{
    LoadingOverlay::showLoading(text);
}

void AppStatusPresenter::hideLoading()
{
    LoadingOverlay::hideLoadingForView(nullptr);
}

void AppStatusPresenter::showError(const QString &text)
{
    LoadingOverlay::showError(text);
}

void AppStatusPresenter::showAlert(const QString &title, const QString &message, const QString &actionTitle,
                                   std::function<void()> onAction)
{
    Window *window = Window::keyWindow();
    // Without a key window the alert is still requested, with a null target.
    AlertController::alertShowWithTarget(window ? window->rootViewController() : nullptr, title, message,
                                         actionTitle, std::move(onAction));
}

void AppStatusPresenter::showOutcomeNotice(int id, QObject *context, const QString &text, bool raiseAgain)
{
    OutcomeNotice::show(id, context, text, raiseAgain);
}

void AppStatusPresenter::signOut()
{
    CommonHelp::loginOut();
}

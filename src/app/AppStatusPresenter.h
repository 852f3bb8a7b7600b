#pragma once

#include "net/StatusPresenter.h"

// Shows what the request class reports on the key window: the loading
// overlay, error overlays, the signed-in-elsewhere alert and the sign-out.
class AppStatusPresenter : public StatusPresenter
{
public:
    bool hasLoadingOverlay() const override;
    bool isBlockingInput() const override;
    void showLoading(const QString &text) override;
    void hideLoading() override;
    void showError(const QString &text) override;
    void showAlert(const QString &title, const QString &message, const QString &actionTitle,
                   std::function<void()> onAction) override;
    void showOutcomeNotice(int id, QObject *context, const QString &text, bool raiseAgain) override;
    void signOut() override;
};

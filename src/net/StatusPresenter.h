#pragma once

#include <QString>
#include <functional>

class QObject;

// What the request class shows to the user goes through this interface, so
// that net/ stays free of widgets: the app installs a presenter that draws on
// the key window at start-up; tests install one that records what was shown.
// Without an installed presenter nothing is shown.
class StatusPresenter
{
public:
    virtual ~StatusPresenter() = default;

    // The blocking loading overlay on the key window. hasLoadingOverlay also
    // counts an overlay that is fading out, or a message (a GET adds none
    // then); isBlockingInput only one that holds touches and keys now (a
    // POST shows its own unless one does).
    virtual bool hasLoadingOverlay() const = 0;
    virtual bool isBlockingInput() const { return hasLoadingOverlay(); }
    virtual void showLoading(const QString &text) = 0;
    // Hides the top loading overlay of the key window, animated, when a
    // request starts or its answer is in; a message keeps its full time.
    virtual void hideLoading() = 0;
    // Shows the text as an error message; messages already up keep their
    // time and this one follows them, so no failure's text is lost.
    virtual void showError(const QString &text) = 0;
    // A one-button alert on the key window's root screen.
    virtual void showAlert(const QString &title, const QString &message, const QString &actionTitle,
                           std::function<void()> onAction) = 0;
    // The lasting notice of a request whose outcome is not known, on the
    // screen that `context` is or belongs to (the key window's when there
    // is none): it stays until the merchant closes it, never a passing
    // message. Shown again with the same id, the notice still up takes the
    // new text; one already closed comes back only when `raiseAgain` says
    // so (what it has to say now matters even after it was closed).
    virtual void showOutcomeNotice(int id, QObject *context, const QString &text, bool raiseAgain) = 0;
    // Signs out: clears the session and puts the sign-in screen in place.
    virtual void signOut() = 0;

    static StatusPresenter *instance();
    // Installs a presenter (not owned); nullptr removes it.
    static void install(StatusPresenter *presenter);
};

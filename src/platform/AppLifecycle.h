#pragma once

#include <QObject>

class QEvent;

// The application's comings and goings as the screens need them: a signal
// when the app returns to the foreground after it was sent away. A phone
// tells this through its life-cycle notifications; here the default reads
// QGuiApplication's application state (hidden or suspended, or every window
// minimised, counts as away; becoming active again is the return). A window
// minimised while the app is not active (another window has the focus)
// brings no change of the application state, so the windows are watched
// too. Tests feed states through applicationStateChanged() or install their
// own.
class AppLifecycle : public QObject
{
    Q_OBJECT
public:
    explicit AppLifecycle(QObject *parent = nullptr);

    // The object screens listen to; the default one follows the running
    // application once a QGuiApplication exists.
    static AppLifecycle *instance();
    // Installs a replacement (not owned); nullptr restores the default.
    static void install(AppLifecycle *lifecycle);

    bool isInBackground() const { return m_background; }

    // One state of the application as the platform reports it.
    void applicationStateChanged(Qt::ApplicationState state);

Q_SIGNALS:
    // The app comes back from the background (the phone's will-enter-foreground).
    void willEnterForeground();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static bool allWindowsMinimised();

    bool m_background = false;
    // The application state last reported.
    Qt::ApplicationState m_state = Qt::ApplicationActive;
};

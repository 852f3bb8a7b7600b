#pragma once

#include <QObject>

// The application's comings and goings as the screens need them: a signal
// when the app returns to the foreground after it was sent away. A phone
// tells this through its life-cycle notifications; here the default reads
// QGuiApplication's application state (hidden or suspended, or every window
// minimised, counts as away; becoming active again is the return). Tests
// feed states through applicationStateChanged() or install their own.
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

private:
    static bool allWindowsMinimised();

    bool m_background = false;
};

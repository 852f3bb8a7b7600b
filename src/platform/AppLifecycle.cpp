#include "platform/AppLifecycle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {
QPointer<AppLifecycle> g_installed;
}

AppLifecycle::AppLifecycle(QObject *parent)
    : QObject(parent)
{
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        m_state = QGuiApplication::applicationState();
        QCoreApplication::instance()->installEventFilter(this);
    }
}

AppLifecycle *AppLifecycle::instance()
{
    if (g_installed)
        return g_installed;
    static AppLifecycle *fallback = [] {
        auto *lifecycle = new AppLifecycle(QCoreApplication::instance());
        if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
            QObject::connect(app, &QGuiApplication::applicationStateChanged, lifecycle,
                             &AppLifecycle::applicationStateChanged);
        }
        return lifecycle;
    }();
    return fallback;
}

void AppLifecycle::install(AppLifecycle *lifecycle)
{
    g_installed = lifecycle;
}

bool AppLifecycle::allWindowsMinimised()
{
    bool anyVisible = false;
    const auto windows = QGuiApplication::topLevelWindows();
    for (const QWindow *window : windows) {
        if (!window->isVisible() && !(window->windowStates() & Qt::WindowMinimized))
            continue;
        anyVisible = true;
        if (!(window->windowStates() & Qt::WindowMinimized))
            return false;
    }
    return anyVisible;
}

bool AppLifecycle::eventFilter(QObject *watched, QEvent *event)
{
    // A window minimised while the app was inactive already (another window
    // had the focus) changes no application state: the last one minimised
    // marks the app as gone all the same. A window that comes back while the
    // app is active is the return (the app never became inactive for the
    // platform); otherwise becoming active is. Hidden and suspended come as
    // application states.
    if (event->type() == QEvent::WindowStateChange && (watched->isWindowType() || watched->isWidgetType())) {
        if (allWindowsMinimised()) {
            m_background = true;
        } else if (m_background && m_state == Qt::ApplicationActive) {
            m_background = false;
            emit willEnterForeground();
        }
    }
    return QObject::eventFilter(watched, event);
}

void AppLifecycle::applicationStateChanged(Qt::ApplicationState state)
{
    m_state = state;
    switch (state) {
    case Qt::ApplicationHidden:
    case Qt::ApplicationSuspended:
        m_background = true;
        break;
    case Qt::ApplicationInactive:
        // A desktop has no background as such: a window minimised away is
        // the nearest thing; another window merely taking the focus is not.
        if (allWindowsMinimised())
            m_background = true;
        break;
    case Qt::ApplicationActive:
        if (m_background) {
            m_background = false;
            emit willEnterForeground();
        }
        break;
    }
}

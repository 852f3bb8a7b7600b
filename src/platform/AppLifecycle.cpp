#include "platform/AppLifecycle.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>

namespace {
QPointer<AppLifecycle> g_installed;
}

AppLifecycle::AppLifecycle(QObject *parent)
    : QObject(parent)
{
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

void AppLifecycle::applicationStateChanged(Qt::ApplicationState state)
{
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

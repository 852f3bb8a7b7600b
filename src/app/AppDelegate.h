#pragma once

#include <QObject>
#include <QUrl>
#include <memory>

class Window;
class AppStatusPresenter;

// Launch: starts the outside services in their fixed order, creates the
// window and installs the root screen. Closing that window ends the app.
class AppDelegate : public QObject
{
    Q_OBJECT
public:
    AppDelegate();
    ~AppDelegate() override;

    bool didFinishLaunching();
    // Incoming URLs go to the share service; its answer is returned.
    bool handleOpenURL(const QUrl &url);

    Window *window() const { return m_window.get(); }

    void setupMap();
    void setSocial();
    void setAnalytics();
    void setupCrashReport();

private:
    std::unique_ptr<AppStatusPresenter> m_presenter;
    std::unique_ptr<Window> m_window;
};

#include "app/AppDelegate.h"

#include "app/AppStatusPresenter.h"
#include "app/GuideHelp.h"
#include "net/Configuration.h"
#include "net/URLHelp.h"
#include "platform/HttpTransport.h"
#include "platform/OutsideServices.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QtDebug>

#include <functional>
#include <utility>

namespace {
// After the first paint (the start-up measures stop there), well before a
// merchant has typed a phone number and a password.
constexpr int kPreloadAfterMs = 500;

// Runs a job once, a while after the widget has first painted: counted from
// the paint rather than from the start, however long a slow machine (or a
// profiler) takes to get there, the job never runs before it.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *widget, int delayMs, std::function<void()> job)
        : QObject(widget)
        , m_delayMs(delayMs)
        , m_job(std::move(job))
    {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QTimer::singleShot(m_delayMs, qApp, std::move(m_job));
            deleteLater();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    int m_delayMs;
    std::function<void()> m_job;
};
} // namespace

AppDelegate::AppDelegate()
    : m_presenter(std::make_unique<AppStatusPresenter>())
{
}

AppDelegate::~AppDelegate()
{
    if (StatusPresenter::instance() == m_presenter.get())
        StatusPresenter::install(nullptr);
}

bool AppDelegate::didFinishLaunching()
{
    setupMap();
    setSocial();
    setAnalytics();
    setupCrashReport();
    StatusPresenter::install(m_presenter.get());
    m_window = std::make_unique<Window>();
    // The app is its one window: every sheet, popup, picker and page lives
    // inside it, so closing it ends the app, whatever else a library or a
    // screen may have left as a window of its own.
    connect(m_window.get(), &Window::closed, qApp, &QCoreApplication::quit);
    GuideHelp::chooseRootViewController(m_window.get());
    // The first request comes soon after the first screen: its libraries
    // are mapped in the background once that screen is up, not on the GUI
    // thread when the merchant taps.
    new AfterFirstPaint(m_window.get(), kPreloadAfterMs, [] { HttpTransport::preload(); });
    // An address the request layer will refuse (http to another machine) is
    // said at once, on the console and in the app, not at the first request.
    if (const QString problem = URLHelp::configurationProblem(); !problem.isEmpty()) {
        qCritical("%s", qUtf8Printable(problem));
        m_presenter->showAlert(QStringLiteral("温馨提示"), problem, QStringLiteral("知道了"), {});
    }
    return true;
}

bool AppDelegate::handleOpenURL(const QUrl &url)
{
    return ShareService::handleOpenURL(url);
}

void AppDelegate::setupMap()
{
    // No key, no map: this build ships none, and that is nothing to report.
    const QString key = Configuration::value(QStringLiteral("mapKey"));
    if (key.isEmpty())
        return;
    if (!MapService::start(key))
        qWarning("manager start failed");
}

void AppDelegate::setSocial()
{
    const QString download = Configuration::value(QStringLiteral("downloadPageUrl"));
    ShareService::setAppKey(Configuration::value(QStringLiteral("shareAppKey")));
    ShareService::setQQ({Configuration::value(QStringLiteral("qqAppId")),
                         Configuration::value(QStringLiteral("qqAppKey")), download});
    ShareService::setWeChat({Configuration::value(QStringLiteral("wechatAppId")),
                             Configuration::value(QStringLiteral("wechatAppSecret")), download});
    ShareService::enableSinaSso(QString());
    ShareService::hideChannelsWhenAppsMissing(
        {QStringLiteral("QQ"), QStringLiteral("Qzone"), QStringLiteral("WechatSession"), QStringLiteral("WechatTimeline")});
}

void AppDelegate::setAnalytics()
{
    AnalyticsService::start(Configuration::value(QStringLiteral("analyticsAppKey")), 1, QString(),
                            QCoreApplication::applicationVersion(), false, true);
}

void AppDelegate::setupCrashReport()
{
    CrashReportService::install(Configuration::value(QStringLiteral("crashReportAppId")));
}

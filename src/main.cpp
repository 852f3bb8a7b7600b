#include "AppScreens.h"
#include "app/AppDelegate.h"

#include "ui/Window.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {
// For the start-up benchmark: with APP_QUIT_AFTER_FIRST_PAINT set, the app
// quits as soon as its window has painted once.
class QuitAfterFirstPaint : public QObject
{
public:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_done) {
            m_done = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool m_done = false;
};
} // namespace

int main(int argc, char **argv)
{
    // The web engine plugin, loaded later, shares the application's GL contexts.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("chenghe"));
    QApplication::setApplicationName(QStringLiteral("chenghe"));
    QApplication::setApplicationVersion(QStringLiteral(APP_VERSION));

    registerAppScreens();

    AppDelegate delegate;
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("APP_QUIT_AFTER_FIRST_PAINT"))
        QApplication::instance()->installEventFilter(&quitAfterFirstPaint);
    delegate.didFinishLaunching();
    return QApplication::exec();
}

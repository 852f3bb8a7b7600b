#include "AppScreens.h"
#include "QuitAfterFirstPaint.h"
#include "app/AppDelegate.h"

#include <QApplication>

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
    // With APP_QUIT_AFTER_FIRST_PAINT set, the app quits as soon as its
    // window has painted once (the start-up benchmark).
    QuitAfterFirstPaint quitAfterFirstPaint;
    if (qEnvironmentVariableIsSet("APP_QUIT_AFTER_FIRST_PAINT"))
        QApplication::instance()->installEventFilter(&quitAfterFirstPaint);
    delegate.didFinishLaunching();
    return QApplication::exec();
}

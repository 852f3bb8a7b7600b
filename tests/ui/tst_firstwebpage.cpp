#include "support/TestMain.h"
#include "support/TestSuites.h"
#include "support/UiProbe.h"
#include "ui/NavigationStack.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>

using namespace Qt::StringLiterals;

// The window of the windowing system stays the one the merchant sees when
// the first web page opens in it: a new one would flash, and a window
// manager may put it elsewhere. Only a real windowing system shows it, so
// the check runs in a child process on X (the xcb platform), on a virtual
// display of its own when Xvfb is there, else on the display the test has.
class TestFirstWebPage : public QObject
{
    Q_OBJECT

private:
    // In the child, on X: the window shown, then the first web page opened.
    void openFirstPageOnX()
    {
        QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
        auto *stack = new NavigationStack(new ViewController);
        UiProbe::showRoot(stack);
        Window *window = UiProbe::window();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        const WId shown = window->winId();

        auto *page = new ProblemDetailsViewController;
        page->setContent(u"<p>提现与还款协议</p>"_s);
        stack->pushViewController(page, false);
        auto *view = qobject_cast<QWebEngineView *>(page->webView());
        QVERIFY(view);
        QSignalSpy loaded(view, &QWebEngineView::loadFinished);
        QVERIFY(!loaded.isEmpty() || loaded.wait(30000));
        QVERIFY(loaded.first().first().toBool());
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->winId(), shown);
        QCOMPARE(window->windowHandle()->surfaceType(), QSurface::OpenGLSurface);
    }

private slots:
    void windowStaysWhenTheFirstWebPageOpens()
    {
        if (qEnvironmentVariableIsSet("APP_FIRST_WEB_PAGE_CHILD")) {
            openFirstPageOnX();
            return;
        }
        QProcess display;
        QString name;
        const QString xvfb = QStandardPaths::findExecutable(u"Xvfb"_s);
        if (!xvfb.isEmpty()) {
            // Xvfb writes the number of the display it took once it is ready.
            display.start(xvfb, {u"-displayfd"_s, u"1"_s, u"-screen"_s, u"0"_s, u"1024x768x24"_s, u"-nolisten"_s,
                                 u"tcp"_s});
            QVERIFY(display.waitForStarted());
            while (!name.contains(u'\n') && display.waitForReadyRead(20000))
                name += QString::fromLatin1(display.readAllStandardOutput());
            name = u":"_s + name.trimmed();
            QVERIFY2(name.size() > 1, "Xvfb named no display");
        } else {
            name = qEnvironmentVariable("DISPLAY");
            if (name.isEmpty())
                QSKIP("no X display (and no Xvfb to make one)");
        }

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"APP_FIRST_WEB_PAGE_CHILD"_s, u"1"_s);
        environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
        environment.insert(u"DISPLAY"_s, name);
        // On X the GL driver of the display is loaded and unloaded out of our
        // sight; under the leak checker its allocations show as leaks of a
        // module without a name, which no suppression can name. Memory errors
        // are still reported.
        const QString sanitizer = environment.value(u"ASAN_OPTIONS"_s);
        environment.insert(u"ASAN_OPTIONS"_s, (sanitizer.isEmpty() ? QString() : sanitizer + u":"_s)
                                                  + u"detect_leaks=0"_s);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(),
                    TestSuites::childArguments({u"windowStaysWhenTheFirstWebPageOpens"_s}));
        const bool finished = child.waitForFinished(90000);
        // The end of what the child said, where its verdict is.
        const QByteArray output = child.readAll().right(6000);
        if (display.state() != QProcess::NotRunning) {
            display.terminate();
            display.waitForFinished(10000);
        }
        QVERIFY2(finished, output.constData());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, output.constData());
        QVERIFY2(output.contains("PASS   : TestFirstWebPage::windowStaysWhenTheFirstWebPageOpens()"), output.constData());
    }
};

APP_TEST_MAIN(TestFirstWebPage)
#include "tst_firstwebpage.moc"

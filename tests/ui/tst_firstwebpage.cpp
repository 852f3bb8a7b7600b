#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/XChild.h"
#include "ui/NavigationStack.h"
#include "ui/ProblemDetailsViewController.h"
#include "ui/Window.h"

#include <QCoreApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWebEngineView>
#include <QWindow>

using namespace Qt::StringLiterals;

// The window of the windowing system stays the one the merchant sees when
// the first web page opens in it (a new one would flash, and a window
// manager may put it elsewhere), and the page is drawn in it. Only a real
// windowing system shows it, so the check runs in a child process on X (the
// xcb platform), on a virtual display of its own when Xvfb is there, else on
// the display the test has.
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
        // And the page is drawn in it: its text shows on the screen, dark on
        // the page's light ground.
        const QRect area(view->mapTo(window, QPoint(0, 0)), view->size());
        QTRY_VERIFY_WITH_TIMEOUT(darkPixels(window->screen()->grabWindow(window->winId()).toImage(), area) > 0, 15000);
    }

    // How many pixels of the area are dark: the page's text, on a light ground.
    static int darkPixels(const QImage &image, const QRect &area)
    {
        int count = 0;
        for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y)
            for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
                count += qGray(image.pixel(x, y)) < 96;
        return count;
    }

private slots:
    void windowStaysWhenTheFirstWebPageOpens()
    {
        if (qEnvironmentVariableIsSet("APP_FIRST_WEB_PAGE_CHILD")) {
            openFirstPageOnX();
            return;
        }
        XChild x;
        if (const QString missing = x.display(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        x.setEnvironment(u"APP_FIRST_WEB_PAGE_CHILD"_s, u"1"_s);
        QVERIFY2(x.run({u"windowStaysWhenTheFirstWebPageOpens"_s}), x.said());
        QVERIFY2(x.output().contains("PASS   : TestFirstWebPage::windowStaysWhenTheFirstWebPageOpens()"), x.said());
    }
};

APP_TEST_MAIN(TestFirstWebPage)
#include "tst_firstwebpage.moc"

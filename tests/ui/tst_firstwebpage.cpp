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
// manager may put it elsewhere), and the page is drawn in it: where X can
// draw with OpenGL, and where it cannot (no GL integration, as on a remote
// display or a desktop without a GL driver), where the window stays a plain
// one and the page is drawn without OpenGL instead of the app crashing at
// its first frame. Only a real windowing system shows it, so the check runs
// in a child process on X (the xcb platform), on a virtual display of its own
// when Xvfb is there, else on the display the test has.
class TestFirstWebPage : public QObject
{
    Q_OBJECT

private:
    // In the child, on X: the window shown, then the first web page opened.
    void openFirstPageOnX(QSurface::SurfaceType surface)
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
        QCOMPARE(window->windowHandle()->surfaceType(), surface);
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
    void windowStaysWhenTheFirstWebPageOpens_data()
    {
        // X's GL integration for the child (empty: the one X has), and the
        // kind of surface the window is then made with.
        QTest::addColumn<QString>("glIntegration");
        QTest::addColumn<QSurface::SurfaceType>("surface");
        QTest::newRow("OpenGL") << QString() << QSurface::OpenGLSurface;
        QTest::newRow("no OpenGL") << u"none"_s << QSurface::RasterSurface;
    }

    void windowStaysWhenTheFirstWebPageOpens()
    {
        QFETCH(QString, glIntegration);
        QFETCH(QSurface::SurfaceType, surface);
        if (qEnvironmentVariableIsSet("APP_FIRST_WEB_PAGE_CHILD")) {
            QCOMPARE(qEnvironmentVariable("QT_XCB_GL_INTEGRATION"), glIntegration);
            openFirstPageOnX(surface);
            return;
        }
        XChild x;
        if (const QString missing = x.display(); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        x.setEnvironment(u"APP_FIRST_WEB_PAGE_CHILD"_s, u"1"_s);
        x.setEnvironment(u"QT_XCB_GL_INTEGRATION"_s, glIntegration);
        const QString row = QString::fromUtf8(QTest::currentDataTag());
        QVERIFY2(x.run({u"windowStaysWhenTheFirstWebPageOpens:"_s + row}), x.said());
        QVERIFY2(x.output().contains(
                     (u"PASS   : TestFirstWebPage::windowStaysWhenTheFirstWebPageOpens("_s + row + u")"_s).toUtf8()),
                 x.said());
    }
};

APP_TEST_MAIN(TestFirstWebPage)
#include "tst_firstwebpage.moc"

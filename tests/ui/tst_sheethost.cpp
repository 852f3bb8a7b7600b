#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "support/UserMoves.h"
#include "ui/AlertController.h"
#include "ui/SheetHost.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// A bottom sheet as a feature would write one: a white panel with a button.
class PanelSheet : public QWidget
{
public:
    PanelSheet()
    {
        m_panel = new QWidget(this);
        m_panel->setObjectName(QStringLiteral("panel"));
        m_panel->setAutoFillBackground(true);
        QPalette palette = m_panel->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_panel->setPalette(palette);
        m_panel->setGeometry(0, 0, 375, 200);
        m_button = new QPushButton(QStringLiteral("好"), m_panel);
        m_button->setGeometry(10, 10, 80, 40);
    }

    QWidget *panel() const { return m_panel; }
    QPushButton *button() const { return m_button; }
    int taps = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        ++taps;
        event->accept();
    }

private:
    QWidget *m_panel = nullptr;
    QPushButton *m_button = nullptr;
};

SheetLook bottomLook(QWidget *panel, bool hideOnTap)
{
    SheetLook look = SheetLook::slidingPanel(panel);
    look.durationMs = 120;
    look.hideOnBackgroundTap = hideOnTap;
    return look;
}

} // namespace

class TestSheetHost : public QObject
{
    Q_OBJECT

    Window *m_window = nullptr;
    ViewController *m_root = nullptr;

    int order(QObject *child) const { return m_window->children().indexOf(child); }


private slots:
    void init()
    {
        m_root = new ViewController;
        m_root->setAutoFillBackground(true);
        QPalette palette = m_root->palette();
        palette.setColor(QPalette::Window, Qt::white);
        m_root->setPalette(palette);
        m_window = UiProbe::openWindow(m_root);
        QVERIFY(m_window);
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    // The host draws the dimming over what lies below, with the colour the
    // sheet asks for, and the panel slides up to rest on the bottom edge.
    void dimsAndSlidesUp_data()
    {
        QTest::addColumn<QColor>("colour");
        QTest::newRow("dark") << SheetLook::dimDark;
        QTest::newRow("cover") << SheetLook::dimCover;
        QTest::newRow("grey") << SheetLook::dimGrey;
    }
    void dimsAndSlidesUp()
    {
        QFETCH(QColor, colour);
        QPointer<PanelSheet> sheet = new PanelSheet;
        SheetLook look = bottomLook(sheet->panel(), false);
        look.dimColour = colour;
        QVERIFY(SheetHost::show(sheet, look));
        QCOMPARE(sheet->parentWidget(), m_window);
        QCOMPARE(sheet->geometry(), m_window->rect());
        QTRY_COMPARE(sheet->panel()->geometry(), QRect(0, 667 - 200, 375, 200));

        QWidget *dimming = SheetHost::dimmingView(sheet);
        QVERIFY(dimming);
        QCOMPARE(dimming->geometry(), sheet->rect());
        // Over the white root, the dimming blends to the asked colour.
        const QColor seen = m_window->grab(QRect(100, 100, 1, 1)).toImage().pixelColor(0, 0);
        const auto blend = [&](int c) { return (c * colour.alpha() + 255 * (255 - colour.alpha())) / 255; };
        QVERIFY2(qAbs(seen.red() - blend(colour.red())) <= 2, qPrintable(seen.name()));
        QVERIFY2(qAbs(seen.blue() - blend(colour.blue())) <= 2, qPrintable(seen.name()));
        // The panel is not dimmed.
        QCOMPARE(m_window->grab(QRect(200, 600, 1, 1)).toImage().pixelColor(0, 0), QColor(Qt::white));
        // The dimming is drawn only: the sheet itself is what a tap finds.
        QCOMPARE(m_window->childAt(100, 100), sheet.data());
        SheetHost::hide(sheet);
        QTRY_VERIFY(sheet.isNull());
    }

    void undimmedSheetHasNoDimming()
    {
        QPointer<PanelSheet> sheet = new PanelSheet;
        SheetLook look;
        look.panel = sheet->panel();
        QVERIFY(SheetHost::show(sheet, look));
        QVERIFY(!SheetHost::dimmingView(sheet));
        // Without a slide the panel is put in place at once.
        QCOMPARE(sheet->panel()->y(), 667 - 200);
        SheetHost::hide(sheet);
        // Without a hide motion it goes at once.
        QVERIFY(!sheet->isVisible());
        QTRY_VERIFY(sheet.isNull());
    }

    // A tap on the background hides only a sheet that wants it; taps on the
    // panel never do, and the sheet that keeps its background tap gets it.
    void backgroundTap_data()
    {
        QTest::addColumn<bool>("hideOnTap");
        QTest::newRow("hides") << true;
        QTest::newRow("stays") << false;
    }
    void backgroundTap()
    {
        QFETCH(bool, hideOnTap);
        QPointer<PanelSheet> sheet = new PanelSheet;
        int willHide = 0;
        SheetLook look = bottomLook(sheet->panel(), hideOnTap);
        look.willHide = [&willHide] { ++willHide; };
        QVERIFY(SheetHost::show(sheet, look));
        QTRY_COMPARE(sheet->panel()->y(), 667 - 200);

        int clicks = 0;
        connect(sheet->button(), &QPushButton::clicked, this, [&clicks] { ++clicks; });
        QTest::mouseClick(sheet->button(), Qt::LeftButton);
        QCOMPARE(clicks, 1);
        // A bare spot of the panel is the panel, not the background.
        QVERIFY(UserMoves::tapAt(m_window, QPoint(300, 600)));
        QVERIFY(!SheetHost::isHiding(sheet));

        const int tapsBefore = sheet->taps;
        QVERIFY(UserMoves::tapAt(m_window, QPoint(100, 100)));
        QCOMPARE(SheetHost::isHiding(sheet), hideOnTap);
        if (hideOnTap) {
            // Slides down while it fades, then leaves the window.
            QTRY_VERIFY(sheet.isNull() || SheetHost::opacity(sheet) < 1.0);
            QTRY_VERIFY(sheet.isNull());
            QCOMPARE(willHide, 1);
        } else {
            QCOMPARE(willHide, 0);
            QVERIFY(sheet->taps > tapsBefore);
            QVERIFY(sheet->isVisible());
            // Nothing under the sheet got the tap.
            QCOMPARE(m_window->childAt(100, 100), sheet.data());
            SheetHost::hide(sheet);
            SheetHost::hide(sheet);
            QTRY_VERIFY(sheet.isNull());
            QCOMPARE(willHide, 1);
        }
    }

    void secondHideAndShowChangeNothing()
    {
        QPointer<PanelSheet> sheet = new PanelSheet;
        QVERIFY(SheetHost::show(sheet, bottomLook(sheet->panel(), false)));
        QVERIFY(SheetHost::show(sheet, bottomLook(sheet->panel(), false)));
        QCOMPARE(sheet->findChildren<QWidget *>(QStringLiteral("sheetDimming")).size(), 1);
        SheetHost::hide(sheet);
        QVERIFY(SheetHost::isHiding(sheet));
        SheetHost::hide(sheet);
        QVERIFY(!SheetHost::show(sheet, bottomLook(sheet->panel(), false)));
        QTRY_VERIFY(sheet.isNull());
    }

    // Sheets go over the whole window: above a presented screen, and back
    // above screens presented while they are up, in the order shown.
    void alwaysAbovePresentedScreens()
    {
        auto *presented = new ViewController;
        m_root->presentViewController(presented, false);
        QPointer<PanelSheet> first = new PanelSheet;
        QVERIFY(SheetHost::show(first, bottomLook(first->panel(), true)));
        QPointer<QWidget> second = new QWidget;
        QVERIFY(SheetHost::attach(second));
        QVERIFY(order(first) > order(presented));

        auto *later = new ViewController;
        presented->presentViewController(later, false);
        QTRY_VERIFY(order(first) > order(later));
        QVERIFY(order(second) > order(first));
        QCOMPARE(SheetHost::sheets().mid(SheetHost::sheets().size() - 2), (QList<QWidget *>{first, second}));
        SheetHost::hide(second);
        SheetHost::hide(first);
        QTRY_VERIFY(first.isNull() && second.isNull());
    }

    // With no window there is nowhere to show a sheet: it is deleted, not
    // leaked and not opened as a window of its own.
    void noWindowNoLeak()
    {
        delete m_window;
        m_window = nullptr;
        QVERIFY(!Window::keyWindow());
        QPointer<PanelSheet> sheet = new PanelSheet;
        QVERIFY(!SheetHost::show(sheet, bottomLook(sheet->panel(), true)));
        QPointer<QWidget> plain = new QWidget;
        QVERIFY(!SheetHost::attach(plain));
        QTRY_VERIFY(sheet.isNull() && plain.isNull());
        const auto tops = QApplication::topLevelWidgets();
        for (QWidget *top : tops)
            QVERIFY(!top->isVisible() || qobject_cast<Window *>(top) || top->inherits("QTipLabel"));
    }

    // Alerts are sheets too: dimmed by the host, above screens presented
    // after them, and they outlive a new root (one is often raised while
    // the new root is set up).
    void alertsStayAboveAndOutliveANewRoot()
    {
        QPointer<AlertController> alert
            = AlertController::alertControllerWithTitle(QStringLiteral("标题"), QStringLiteral("内容"));
        alert->addAction(QStringLiteral("好"), AlertController::ActionStyle::Default);
        alert->present(m_root);
        QCOMPARE(alert->parentWidget(), m_window);
        QVERIFY(SheetHost::dimmingView(alert));
        auto *later = new ViewController;
        m_root->presentViewController(later, false);
        QTRY_VERIFY(order(alert) > order(later));
        m_window->setRootViewController(new ViewController);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(alert && alert->isVisible());
        QVERIFY(alert->triggerAction(QStringLiteral("好")));
        QTRY_VERIFY(alert.isNull());
    }

    // A sheet can go over another top-level window than the key window.
    void showOnAnotherWindow()
    {
        QWidget other;
        other.resize(320, 480);
        other.show();
        QPointer<PanelSheet> sheet = new PanelSheet;
        QVERIFY(SheetHost::showOn(&other, sheet, bottomLook(sheet->panel(), true)));
        QCOMPARE(sheet->parentWidget(), &other);
        QCOMPARE(sheet->geometry(), other.rect());
        QTRY_COMPARE(sheet->panel()->y(), 480 - 200);
        QVERIFY(!SheetHost::showOn(nullptr, new PanelSheet, SheetLook()));
        SheetHost::hide(sheet);
        QTRY_VERIFY(sheet.isNull());
    }

    // didShow comes once the panel is up; a sheet that began to hide before
    // (halfway up, or with nothing to move) never gets it.
    void didShowWhenUp_data()
    {
        QTest::addColumn<int>("motion");
        QTest::addColumn<bool>("hideFirst");
        QTest::newRow("slides up") << int(SheetLook::Slide) << false;
        QTest::newRow("hidden halfway") << int(SheetLook::Slide) << true;
        QTest::newRow("still") << int(SheetLook::Still) << false;
    }
    void didShowWhenUp()
    {
        QFETCH(int, motion);
        QFETCH(bool, hideFirst);
        QPointer<PanelSheet> sheet = new PanelSheet;
        SheetLook look = bottomLook(sheet->panel(), false);
        look.showMotion = motion;
        look.durationMs = 200;
        QList<int> panelTopAtDidShow;
        look.didShow = [&panelTopAtDidShow, sheet] { panelTopAtDidShow.append(sheet->panel()->y()); };
        QVERIFY(SheetHost::show(sheet, look));
        if (motion == SheetLook::Still) {
            QCOMPARE(panelTopAtDidShow, QList<int>{667 - 200});
        } else if (hideFirst) {
            QVERIFY(panelTopAtDidShow.isEmpty());
            SheetHost::hide(sheet);
            QTRY_VERIFY(sheet.isNull());
            QVERIFY(panelTopAtDidShow.isEmpty());
            return;
        }
        QTRY_COMPARE(panelTopAtDidShow.size(), 1);
        QCOMPARE(panelTopAtDidShow.first(), 667 - 200);
        // Nothing more comes while it stays or goes.
        SheetHost::hide(sheet);
        QTRY_VERIFY(sheet.isNull());
        QCOMPARE(panelTopAtDidShow.size(), 1);
    }

    // A sheet left up while a screen covers its own turns invisible and lets
    // the cover take the taps; revealed, it fades back and takes them again.
    // A sheet on its way out stays out of the way.
    void concealAndReveal()
    {
        QPointer<PanelSheet> sheet = new PanelSheet;
        QVERIFY(SheetHost::show(sheet, bottomLook(sheet->panel(), false)));
        QTRY_COMPARE(sheet->panel()->y(), 667 - 200);
        auto *cover = new ViewController;
        cover->setGeometry(m_window->rect());
        cover->setParent(m_window);
        cover->show();
        // The host keeps the sheet above it.
        QTRY_VERIFY(order(sheet) > order(cover));
        QCOMPARE(m_window->childAt(100, 100), sheet.data());
        SheetHost::conceal(sheet);
        QCOMPARE(SheetHost::opacity(sheet), 0.0);
        QCOMPARE(m_window->childAt(100, 100), cover);

        SheetHost::reveal(sheet, 150);
        QCOMPARE(m_window->childAt(100, 100), sheet.data());
        QTRY_VERIFY(SheetHost::opacity(sheet) > 0.0);
        QVERIFY(SheetHost::opacity(sheet) < 1.0);
        QTRY_COMPARE(SheetHost::opacity(sheet), 1.0);

        // Concealed again, then hidden: a reveal leaves it as it goes.
        SheetHost::conceal(sheet);
        SheetHost::hide(sheet);
        SheetHost::reveal(sheet, 150);
        QCOMPARE(SheetHost::opacity(sheet), 0.0);
        QCOMPARE(m_window->childAt(100, 100), cover);
        QTRY_VERIFY(sheet.isNull());
        delete cover;
    }

    // A new root takes the sheets of the old one with it.
    void newRootTakesSheets()
    {
        QPointer<PanelSheet> sheet = new PanelSheet;
        QVERIFY(SheetHost::show(sheet, bottomLook(sheet->panel(), false)));
        m_window->setRootViewController(new ViewController);
        QTRY_VERIFY(sheet.isNull());
    }
};

APP_TEST_MAIN(TestSheetHost)
#include "tst_sheethost.moc"

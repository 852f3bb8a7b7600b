/*
 * Checks the empty-state view built by NoInfoView::viewFromXibWithNoDataType, and the JYWCoverView
 * dimming layer, against a root ViewController shown once in initTestCase. Kinds 0 to 7 each map
 * to a picture name and a plain-text title held by a BaseDarkLabel. Any other kind leaves the view
 * just like a default-constructed one. A separate check samples every named picture for colour
 * variety. The cover tests reach the window through UiProbe::window() and check that show() stacks
 * each new cover on top, while dismiss() removes only covers that are direct children of that
 * window.
 */
#include "controls/DisplayImages.h"
#include "controls/JYWCoverView.h"
#include "controls/NoInfoView.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QLabel>
#include <QTest>

class NoInfoViewTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void kinds_data();
    void kinds();
    void kindsOutsideTheTableLeaveTheViewAsBuilt_data();
    void kindsOutsideTheTableLeaveTheViewAsBuilt();
    void picturesAreDrawn();
    void coverShowStacksAndDismissRemovesAll();
    void dismissLeavesOtherCoversAlone();
};

void NoInfoViewTest::initTestCase()
{
    // Shown once for the whole run; the cover tests reach this window through UiProbe::window()
    // and would have nothing to cover without it.
    UiProbe::showRoot(new ViewController);
}

void NoInfoViewTest::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("image");
    QTest::addColumn<QString>("text");
    QTest::newRow("0 messages") << 0 << "nomessage90" << "还没有消息哦~~";
    QTest::newRow("1 history") << 1 << "noBorrowData" << "此项没有历史记录哦~~";
    QTest::newRow("2 addresses") << 2 << "noAddress" << "没有收货地址哦~~";
    QTest::newRow("3 usable red packets") << 3 << "nohongbao90" << "目前没有可用红包~~";
    // Rows 3 and 4 share one picture but differ in title, so picture and text must be picked per
    // kind rather than one from the other.
    QTest::newRow("4 red packet records") << 4 << "nohongbao90" << "没有红包记录~~";
    QTest::newRow("5 points") << 5 << "nojifen90" << "还没有历史痕迹哦~";
    QTest::newRow("6 prizes") << 6 << "noprize" << "还没有奖品记录哦~";
    QTest::newRow("7 instalment bills") << 7 << "noInstallmentPayment" << "暂无账单";
}

void NoInfoViewTest::kinds()
{
    QFETCH(int, kind);
    QFETCH(QString, image);
    QFETCH(QString, text);
    // The unique_ptr owns the returned view and deletes it when each row ends.
    std::unique_ptr<NoInfoView> view(NoInfoView::viewFromXibWithNoDataType(kind));
    QCOMPARE(view->iconName(), image);
    QCOMPARE(view->lbl_Title()->text(), text);
    // The accessor must return the very child named lbl_Title, so lookup by object name and by
    // accessor agree.
    QCOMPARE(view->findChild<QLabel *>(QStringLiteral("lbl_Title")), view->lbl_Title());
    QCOMPARE(view->lbl_Title()->textFormat(), Qt::PlainText);
    QVERIFY(qobject_cast<BaseDarkLabel *>(view->findChild<QLabel *>(QStringLiteral("lbl_Title"))));
    // The picture on screen is the named one, not an empty label.
    const QPixmap shown = view->icon()->pixmap();
    QVERIFY(!shown.isNull());
    // Compared pixel for pixel with the library image at 90x90, so the icon must be set at exactly
    // that size.
    QCOMPARE(shown.toImage(), DisplayImages::imageNamed(image, QSize(90, 90)).toImage());
}

void NoInfoViewTest::kindsOutsideTheTableLeaveTheViewAsBuilt_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("8") << 8;
    QTest::newRow("-1") << -1;
}

void NoInfoViewTest::kindsOutsideTheTableLeaveTheViewAsBuilt()
{
    QFETCH(int, kind);
    std::unique_ptr<NoInfoView> view(NoInfoView::viewFromXibWithNoDataType(kind));
    // A default-constructed view is the reference for "as built": an out-of-range kind must change
    // neither icon name nor title.
    NoInfoView plain;
    QCOMPARE(view->iconName(), plain.iconName());
    QCOMPARE(view->lbl_Title()->text(), plain.lbl_Title()->text());
    // Pins down what "as built" means: no pixmap and an empty title.
    QVERIFY(view->icon()->pixmap().isNull());
    QVERIFY(view->lbl_Title()->text().isEmpty());
}

void NoInfoViewTest::picturesAreDrawn()
{
    // Every picture has several colours: a drawing, never a blank square.
    const QStringList names = {QStringLiteral("nomessage90"), QStringLiteral("noBorrowData"),
                               QStringLiteral("noAddress"),   QStringLiteral("nohongbao90"),
                               QStringLiteral("nojifen90"),   QStringLiteral("noprize"),
                               QStringLiteral("noInstallmentPayment"), QStringLiteral("jiahao"),
                               QStringLiteral("jianhao")};
    for (const QString &name : names) {
        QVERIFY2(DisplayImages::hasImage(name), qPrintable(name));
        const QImage image = DisplayImages::imageNamed(name).toImage();
        QVERIFY2(!image.isNull(), qPrintable(name));
        // Samples every second pixel in both directions; more than two distinct colours rules out
        // a blank or two-tone square.
        QSet<QRgb> colours;
        for (int y = 0; y < image.height(); y += 2)
            for (int x = 0; x < image.width(); x += 2)
                colours.insert(image.pixel(x, y));
        QVERIFY2(colours.size() > 2, qPrintable(name));
    }
}

void NoInfoViewTest::coverShowStacksAndDismissRemovesAll()
{
    Window *window = UiProbe::window();
    JYWCoverView::dismiss(); // nothing there: must be harmless
    QVERIFY(window->findChildren<JYWCoverView *>(Qt::FindDirectChildrenOnly).isEmpty());

    JYWCoverView *first = JYWCoverView::show();
    JYWCoverView *second = JYWCoverView::show();
    // Each show() makes a new cover instead of returning the existing one.
    QVERIFY(first != second);
    QCOMPARE(first->parentWidget(), window);
    QCOMPARE(first->geometry(), window->rect());
    QVERIFY(second->isVisible());
    // The newest cover is on top of everything in the window.
    QCOMPARE(window->children().last(), second);
    // childAt at the centre proves the newest cover also receives hits there, not only that it is
    // last in child order.
    QCOMPARE(window->childAt(window->rect().center()), second);
    // Dim: half-transparent black over whatever lies below.
    const QImage grab = second->grab().toImage();
    const QColor pixel = grab.pixelColor(grab.rect().center());
    // Only the cover itself is grabbed; below 140 on every channel counts as dimmed.
    QVERIFY(pixel.red() < 140 && pixel.green() < 140 && pixel.blue() < 140);

    JYWCoverView::dismiss();
    QVERIFY(window->findChildren<JYWCoverView *>(Qt::FindDirectChildrenOnly).isEmpty());
}

void NoInfoViewTest::dismissLeavesOtherCoversAlone()
{
    Window *window = UiProbe::window();
    // Parented to the root view controller, so this cover is a grandchild of the window, not a
    // direct child, and dismiss() must leave it.
    auto *elsewhere = new JYWCoverView(window->rootViewController());
    JYWCoverView::show();
    JYWCoverView::dismiss();
    QVERIFY(window->findChildren<JYWCoverView *>(Qt::FindDirectChildrenOnly).isEmpty());
    // The recursive search still finds exactly one cover, the one placed elsewhere.
    QCOMPARE(window->findChildren<JYWCoverView *>().size(), 1);
    QCOMPARE(window->findChildren<JYWCoverView *>().first(), elsewhere);
    // Deleted by hand, because dismiss() never touches it and later tests would find it.
    delete elsewhere;
}

APP_TEST_MAIN(NoInfoViewTest)
#include "tst_noinfoview.moc"

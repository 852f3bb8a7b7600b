/*
 * Tests the drop-down controls in a 375-by-667 window that init creates fresh for each test and
 * cleanup deletes: the side-by-side left and right lists from DropViews, and DropDownList with its
 * value label, toggle button and table. DropLog stands in for both list delegates and records each
 * reported tap as "left:N" or "right:N", so a test can compare the whole sequence at once. Row
 * taps go through tapRow, which clicks the centre of a row on the list's viewport. Opening and
 * closing are animated, so heights are polled with QTRY macros and the tests wait until
 * isAnimating turns false.
 */
#include "controls/DropDownList.h"
#include "controls/DropViews.h"
#include "support/TestMain.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace {

class DropLog : public QObject, public LeftDropViewDelegate, public RightDropViewDelegate
{
public:
    // Taps in the order they arrive; tests compare it with the exact expected list, so an extra or
    // repeated call makes the test fail.
    QStringList taps;
    void didSelectedLeftDropCell(qint64 index) override { taps << QStringLiteral("left:%1").arg(index); }
    void didSelectedRightDropCell(qint64 index) override { taps << QStringLiteral("right:%1").arg(index); }
};

// A record the left list reads the "name" of.
struct PacketType
{
    // Q_GADGET with the MEMBER property lets name be read through the struct's meta-object; code
    // has no property, and the test expects leftItemNames to return only the names, in list order.
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
public:
    QString name;
    int code = 0;
};

// An item view takes mouse input on its viewport, so the click goes there, at the centre of the
// row's visual rectangle; the row must exist and be laid out for item(row) and its rectangle to be
// usable.
void tapRow(QListWidget *list, int row)
{
    const QRect rect = list->visualItemRect(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
}

} // namespace

class TestDropDownLists : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;

private slots:
    // Each test waits for the window to become active, so the synthesised clicks reach the
    // controls built on it.
    void init()
    {
        m_window = new QWidget;
        m_window->resize(375, 667);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window));
    }

    // Deleting the window also deletes the lists that were created on the heap with it as parent;
    // clearing the pointer keeps a dangling one from reaching the next test.
    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void rightListFrameAndTaps()
    {
        DropLog log;
        auto *list = new RightDropView(m_window);
        list->setRightItems({QStringLiteral("默认排序"), QStringLiteral("金额从高到低"), QStringLiteral("金额从低到高"),
                             QStringLiteral("即将过期"), QStringLiteral("最新获得")});
        list->show();
        // Half the width (the odd point goes to the right list), from the
        // middle, 50 points per row.
        QCOMPARE(list->geometry(), QRect(187, 0, 188, 250));
        QCOMPARE(list->count(), 5);
        QCOMPARE(list->item(1)->text(), QStringLiteral("金额从高到低"));
        // Five rows of 50 points fill y 0 through 249, so the last row's bottom edge is 249.
        QCOMPARE(list->visualItemRect(list->item(4)).bottom(), 249);
        QCOMPARE(list->item(0)->textAlignment(), int(Qt::AlignCenter));
        QCOMPARE(list->item(0)->font().pixelSize(), 15);

        // No delegate: the row is only deselected.
        tapRow(list, 2);
        // The tapped row is deselected even with no delegate set, and nothing is reported.
        QVERIFY(list->selectedItems().isEmpty());
        QVERIFY(log.taps.isEmpty());

        list->setRightDropdelegate(&log);
        tapRow(list, 3);
        QVERIFY(list->selectedItems().isEmpty());
        QCOMPARE(log.taps, QStringList{QStringLiteral("right:3")});
    }

    void leftListReadsNames()
    {
        DropLog log;
        auto *list = new LeftDropView(m_window);
        list->setLeftItems(QList<PacketType>{{QStringLiteral("全部"), 0}, {QStringLiteral("现金红包"), 1},
                                             {QStringLiteral("免息券"), 2}});
        list->setLeftDropdelegate(&log);
        list->show();
        // The left list takes the other half, 187 of the 375 points, and three rows of 50 give
        // 150.
        QCOMPARE(list->geometry(), QRect(0, 0, 187, 150));
        QCOMPARE(list->leftItemNames(), (QStringList{QStringLiteral("全部"), QStringLiteral("现金红包"),
                                                     QStringLiteral("免息券")}));
        tapRow(list, 1);
        tapRow(list, 0);
        QCOMPARE(log.taps, (QStringList{QStringLiteral("left:1"), QStringLiteral("left:0")}));

        // A delegate that went away is not called.
        auto *gone = new DropLog;
        // gone is deleted while it is still set; the next tap must not call it, and log keeps its
        // two earlier entries.
        list->setLeftDropdelegate(gone);
        delete gone;
        tapRow(list, 2);
        QCOMPARE(log.taps.size(), 2);
    }

    void dropDownBuildsItsParts()
    {
        // In a 200-by-40 frame the 40-point button sits at the right end, the label takes the
        // remaining 160, and the table lies just under the row at its cap of 200.
        DropDownList list(m_window);
        list.setGeometry(20, 20, 200, 40);
        list.show();
        QCOMPARE(list.buttonWidth(), 40.0);
        QCOMPARE(list.buttonHeight(), 40.0);
        QCOMPARE(list.borderWidth(), qreal(0.3f));
        QCOMPARE(list.cornerRadius(), 3.0);
        QCOMPARE(list.borderColor(), QColor(0x66, 0x66, 0x66));
        QCOMPARE(list.valueText()->geometry(), QRect(0, 0, 160, 40));
        QCOMPARE(list.dropDownButton()->geometry(), QRect(160, 0, 40, 40));
        QCOMPARE(list.tableView()->geometry(), QRect(0, 40, 200, 200));
        QVERIFY(!list.isShowList());
        // A non-empty size comes back unchanged; an empty size behaves like 0 by 0, where the
        // width is the label's size hint plus 80.
        QCOMPARE(list.sizeThatFits(QSize(120, 30)), QSize(120, 30));
        list.setValue(QStringLiteral("请选择"));
        QCOMPARE(list.sizeThatFits(QSize(0, 0)).width(), list.valueText()->sizeHint().width() + 80);
        QCOMPARE(list.sizeThatFits(QSize()), list.sizeThatFits(QSize(0, 0)));
    }

    // The table is 44 points per row, capped at 200: four rows give 176, five (220) and twelve are
    // cut to 200, and no items give 0.
    void openHeights_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<double>("tableH");
        QTest::newRow("no item") << 0 << 0.0;
        QTest::newRow("four items") << 4 << 176.0;
        QTest::newRow("five items") << 5 << 200.0;
        QTest::newRow("twelve items") << 12 << 200.0;
    }

    void openHeights()
    {
        QFETCH(int, items);
        QFETCH(double, tableH);
        DropDownList list(m_window);
        list.setGeometry(20, 20, 200, 40);
        QStringList texts;
        for (int i = 0; i < items; ++i)
            texts << QStringLiteral("第%1项").arg(i + 1);
        list.setItems(texts);
        list.show();
        QCOMPARE(list.tableH(), tableH);
        QCOMPARE(list.tableView()->count(), items);

        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        QVERIFY(list.isShowList());
        QVERIFY(list.dropDownButton()->isChecked());
        // The height animates from 40 to 40 plus the table height, so it is polled.
        QTRY_COMPARE(list.height(), 40 + int(tableH));
        QTRY_VERIFY(!list.isAnimating());
        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        QVERIFY(!list.isShowList());
        QTRY_COMPARE(list.height(), 40);
        QTRY_VERIFY(!list.isAnimating());
        // Checked again after the animation has ended, so the closed height does not change once
        // it settles.
        QCOMPARE(list.height(), 40);
    }

    void quickDoubleTapKeepsTheHeight()
    {
        DropDownList list(m_window);
        list.setGeometry(20, 20, 200, 40);
        list.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
        list.show();
        // The second tap lands while the list is still unfolding.
        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        // The second tap reverses the opening and the list settles closed at 40; the third tap
        // opens it fully to 40 plus 3 times 44, which is 132.
        QTRY_VERIFY(!list.isAnimating());
        QCOMPARE(list.height(), 40);
        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        QTRY_VERIFY(!list.isAnimating());
        QCOMPARE(list.height(), 40 + 132);
    }

    void choosingARow()
    {
        auto *sibling = new QWidget(m_window);
        DropDownList list(m_window);
        list.setGeometry(20, 20, 200, 40);
        sibling->setGeometry(0, 50, 375, 300);
        sibling->show();
        list.setItems({QStringLiteral("7天"), QStringLiteral("14天"), QStringLiteral("30天")});
        list.setValue(QStringLiteral("7天"));
        QStringList calls;
        // The callback gets the sending list and the chosen row's text; calls keeps them in order.
        list.setValueChangedCallback([&calls, &list](DropDownList *sender, const QString &text) {
            QCOMPARE(sender, &list);
            calls << text;
        });
        list.show();
        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        // Point (100,100) lies inside the sibling, which starts at y 50, and inside the open
        // table, which spans window y 60 to 260 under the list at (20,20); it is checked only
        // after the opening animation ends.
        QTRY_VERIFY(!list.isAnimating());
        // The open list lies over its siblings.
        QCOMPARE(m_window->childAt(100, 100), list.tableView()->viewport());

        tapRow(list.tableView(), 2);
        QCOMPARE(calls, QStringList{QStringLiteral("30天")});
        QCOMPARE(list.valueTextString(), QStringLiteral("30天"));
        // Choosing a row changes the label text and reports it, but value keeps what setValue
        // stored; the list also closes and animates back to 40.
        QCOMPARE(list.value(), QStringLiteral("7天"));
        QVERIFY(!list.isShowList());
        QTRY_COMPARE(list.height(), 40);

        // hideList closes only an open list.
        list.hideList();
        QVERIFY(!list.isShowList());
        // Opening the list and calling hideList right away closes it again, and the height ends at
        // 40.
        QTest::mouseClick(list.dropDownButton(), Qt::LeftButton);
        list.hideList();
        QVERIFY(!list.isShowList());
        QTRY_COMPARE(list.height(), 40);
    }
};

// The test class has Q_OBJECT in a .cpp file, so its moc output is included on the next line.
APP_TEST_MAIN(TestDropDownLists)
#include "tst_dropdownlists.moc"

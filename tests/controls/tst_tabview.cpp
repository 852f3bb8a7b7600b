/*
 * Checks TabView, a strip of equal-width tab buttons with a 3-pixel orange bar under the selected
 * one, and what it tells its TabViewDelegate. setItems builds the buttons and selects the first; a
 * tap or setIndex reports the index to the delegate before selectedButton moves. The Recorder
 * delegate keeps selectedButton as it was at each call, so that order can be checked. Layout on
 * resize, empty item lists, positions outside the tabs and a delegate destroyed while still set
 * are covered too.
 */
#include "controls/TabView.h"
#include "ui/BaseButton.h"
#include "support/TestMain.h"

#include <QPushButton>
#include <QTest>

namespace {

// Records what it is told together with what the strip showed at that moment.
class Recorder : public QObject, public TabViewDelegate
{
public:
    // One delegate call: the index reported and the button that was selected when the call came.
    struct Call
    {
        int index;
        QPushButton *selectedAtCall;
    };
    QList<Call> calls;
    void tabViewDidSelectedButton(TabView *tabView, int index) override
    {
        // Reading selectedButton here, inside the call, is what shows whether the delegate is told
        // before or after the selection moves.
        calls.append({index, tabView->selectedButton()});
    }
};

// Gives an invalid QColor for a button that is not a BaseButton, so a comparison fails instead of
// dereferencing null.
QColor titleColour(QPushButton *button)
{
    auto *styled = qobject_cast<BaseButton *>(button);
    return styled ? styled->currentTitleColor() : QColor();
}

} // namespace

class TabViewTest : public QObject
{
    Q_OBJECT
private slots:
    void layoutOfThreeTabs();
    void tapReportsOncePerTapBeforeTheSelectionMoves();
    void delegateSetBeforeItemsHearsTheFirstTab();
    void setIndexActsLikeATap();
    void emptyItems();
    void destroyedDelegateIsForgotten();
};

void TabViewTest::layoutOfThreeTabs()
{
    TabView strip;
    strip.resize(375, 44);
    strip.setItems({QStringLiteral("全部"), QStringLiteral("待审核"), QStringLiteral("已完成")});
    strip.show();
    const QList<QPushButton *> buttons = strip.buttonArray();
    QCOMPARE(buttons.size(), 3);
    // 375 pixels over three tabs is 125 each, laid side by side.
    QCOMPARE(buttons.at(0)->geometry(), QRect(0, 0, 125, 44));
    QCOMPARE(buttons.at(1)->geometry(), QRect(125, 0, 125, 44));
    QCOMPARE(buttons.at(2)->geometry(), QRect(250, 0, 125, 44));
    QCOMPARE(buttons.at(1)->text(), QStringLiteral("待审核"));
    // Each button's "tag" property holds its position in the strip.
    QCOMPARE(buttons.at(1)->property("tag").toInt(), 1);
    QCOMPARE(buttons.at(0)->font().pixelSize(), 15);
    QCOMPARE(strip.selectedButton(), buttons.at(0));
    // The bar sits along the bottom edge, 44 − 3 = 41, as wide as one tab.
    QCOMPARE(strip.selectedView()->geometry(), QRect(0, 41, 125, 3));
    QCOMPARE(strip.selectedView()->palette().color(QPalette::Window), QColor(0xff, 0x85, 0x00));
    QCOMPARE(titleColour(buttons.at(0)), QColor(0xff, 0x85, 0x00));
    QCOMPARE(titleColour(buttons.at(1)), QColor(0x99, 0x99, 0x99));
    // The content is as wide as the strip and has no height.
    QCOMPARE(strip.contentSize(), QSize(375, 0));

    // A new width lays the tabs and the bar out again.
    strip.resize(300, 40);
    // At 300 wide each tab is 100, and the bar moves to 40 − 3 = 37.
    QCOMPARE(buttons.at(2)->geometry(), QRect(200, 0, 100, 40));
    QCOMPARE(strip.selectedView()->geometry(), QRect(0, 37, 100, 3));
}

void TabViewTest::tapReportsOncePerTapBeforeTheSelectionMoves()
{
    TabView strip;
    strip.resize(375, 44);
    strip.setItems({QStringLiteral("日"), QStringLiteral("周"), QStringLiteral("月")});
    Recorder recorder;
    strip.setOperationDelegate(&recorder);
    strip.show();
    QVERIFY(recorder.calls.isEmpty()); // set after the items: not told of the first tab

    const QList<QPushButton *> buttons = strip.buttonArray();
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls.at(0).index, 1);
    QCOMPARE(recorder.calls.at(0).selectedAtCall, buttons.at(0)); // told before the change
    QCOMPARE(strip.selectedButton(), buttons.at(1));
    QCOMPARE(titleColour(buttons.at(1)), QColor(0xff, 0x85, 0x00));
    QCOMPARE(titleColour(buttons.at(0)), QColor(0x99, 0x99, 0x99));
    // The bar follows the new tab to x = 125.
    QCOMPARE(strip.selectedView()->geometry(), QRect(125, 41, 125, 3));

    // The same tab again: told again, once.
    QTest::mouseClick(buttons.at(1), Qt::LeftButton);
    // Tapping the selected tab is still reported, once per tap.
    QCOMPARE(recorder.calls.size(), 2);
    QCOMPARE(recorder.calls.at(1).index, 1);

    QTest::mouseClick(buttons.at(2), Qt::LeftButton);
    QCOMPARE(recorder.calls.size(), 3);
    QCOMPARE(recorder.calls.at(2).index, 2);
    QCOMPARE(strip.selectedView()->geometry(), QRect(250, 41, 125, 3));
}

void TabViewTest::delegateSetBeforeItemsHearsTheFirstTab()
{
    TabView strip;
    Recorder recorder;
    strip.setOperationDelegate(&recorder);
    strip.setItems({QStringLiteral("a"), QStringLiteral("b")});
    // A delegate set before setItems hears the first tab selected, index 0.
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls.at(0).index, 0);
    // Nothing was selected before the first tab, so selectedButton was still null at the call.
    QCOMPARE(recorder.calls.at(0).selectedAtCall, nullptr);
}

void TabViewTest::setIndexActsLikeATap()
{
    TabView strip;
    strip.resize(375, 44);
    strip.setItems({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    Recorder recorder;
    strip.setOperationDelegate(&recorder);
    strip.setIndex(2);
    // setIndex reports to the delegate just as a tap does.
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(recorder.calls.at(0).index, 2);
    QCOMPARE(strip.selectedButton(), strip.buttonArray().at(2));
    // A position outside the tabs is ignored rather than crashing.
    strip.setIndex(3);
    strip.setIndex(-1);
    // Indexes 3 and −1 are outside the three tabs: no report, and the selection stays on tab 2.
    QCOMPARE(recorder.calls.size(), 1);
    QCOMPARE(strip.selectedButton(), strip.buttonArray().at(2));
}

void TabViewTest::emptyItems()
{
    TabView strip;
    strip.resize(375, 44);
    Recorder recorder;
    strip.setOperationDelegate(&recorder);
    strip.setItems({});
    strip.show();
    // No items means no buttons, no selection and no bar, and the delegate is not called.
    QVERIFY(strip.buttonArray().isEmpty());
    QCOMPARE(strip.selectedButton(), nullptr);
    QCOMPARE(strip.selectedView(), nullptr);
    QVERIFY(recorder.calls.isEmpty());
    strip.resize(320, 44); // lays out nothing, without dividing by zero
    // The content width still follows the strip with no tabs to lay out.
    QCOMPARE(strip.contentSize(), QSize(320, 0));
}

void TabViewTest::destroyedDelegateIsForgotten()
{
    TabView strip;
    strip.resize(375, 44);
    strip.setItems({QStringLiteral("a"), QStringLiteral("b")});
    {
        Recorder recorder;
        // Recorder is a QObject, so the strip can notice its destruction at the end of this block.
        strip.setOperationDelegate(&recorder);
        QCOMPARE(strip.operationDelegate(), &recorder);
    }
    // Once the recorder is gone the strip holds no delegate.
    QCOMPARE(strip.operationDelegate(), nullptr);
    strip.setIndex(1); // must not reach the destroyed delegate
    QCOMPARE(strip.selectedButton(), strip.buttonArray().at(1));
}

APP_TEST_MAIN(TabViewTest)
#include "tst_tabview.moc"

/*
 * Tests PickerView, a wheel picker in columns fed by a data source and delegate, and
 * ChoosePickerView, the sheet that slides it up from the bottom of the window with cancel and done
 * buttons. AddressRows serves as both data source and delegate, with row counts per column that
 * tests change before a reload. It also records every view it makes, each reuse and each selection
 * the delegate hears. Gestures are synthetic mouse and wheel events sent straight to a column
 * widget found by its object name, and tests wait for isSettling to turn false before reading the
 * resting row. Sheet tests use DoneLog or SilentDelegate to see what the done button reports.
 */
#include "controls/ChoosePickerView.h"
#include "controls/PickerView.h"
#include "support/TestMain.h"
#include "support/UiProbe.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

namespace {

// Three columns like an address form: rows are "<column>-<row>".
class AddressRows : public QObject, public PickerViewDataSource, public PickerViewDelegate
{
public:
    // Row counts per column; the component count is the list's size, so tests shrink or swap it
    // before a reload.
    QList<int> rows{5, 3, 40};
    QStringList selections;
    QSet<QWidget *> madeViews;
    // Counts the calls that passed in a view for reuse.
    int reused = 0;

    int numberOfComponentsInPickerView(PickerView *) override { return int(rows.size()); }
    int numberOfRowsInComponent(PickerView *, int component) override { return rows.at(component); }
    QWidget *viewForRow(PickerView *, int row, int component, QWidget *reusingView) override
    {
        if (reusingView)
            ++reused;
        // showReusingView returns a passed view unchanged or makes a new label (see
        // reusingViewComesBackUnchanged), so the text is set here in both cases.
        auto *label = static_cast<QLabel *>(ChoosePickerView::showReusingView(reusingView));
        madeViews.insert(label);
        label->setText(QStringLiteral("%1-%2").arg(component).arg(row));
        return label;
    }
    void didSelectRow(PickerView *, int row, int component) override
    {
        selections << QStringLiteral("%1:%2").arg(component).arg(row);
    }
};

class DoneLog : public QObject, public ChoosePickerViewDelegate
{
public:
    QList<QList<int>> chosen;
    // Records the selected row of every column at the moment done is clicked.
    void pickerViewDidDoneClick(PickerView *picker) override
    {
        QList<int> rows;
        for (int c = 0; c < picker->numberOfComponents(); ++c)
            rows << picker->selectedRowInComponent(c);
        chosen << rows;
    }
};

// A delegate that does not answer the done method.
class SilentDelegate : public QObject, public ChoosePickerViewDelegate
{
};

void mouse(QWidget *target, QEvent::Type type, const QPointF &pos, Qt::MouseButtons buttons)
{
    // The event's button is always LeftButton, while buttons carries the held state, which is
    // NoButton on release. sendEvent delivers the event at once, with no real cursor involved.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

} // namespace

class TestPickerView : public QObject
{
    Q_OBJECT

    Window *m_window = nullptr;
    ViewController *m_root = nullptr;

    static QWidget *column(PickerView *picker, int component)
    {
        // Columns are found by the object name pickerColumn followed by the component index; the
        // result is null if there is none.
        return picker->findChild<QWidget *>(QStringLiteral("pickerColumn%1").arg(component));
    }

    static void drag(PickerView *picker, int component, qreal dy)
    {
        QWidget *col = column(picker, component);
        // Starts at the column's centre and moves in four equal steps, so the picker sees a drag
        // rather than a jump.
        const QPointF start(col->width() / 2.0, col->height() / 2.0);
        mouse(col, QEvent::MouseButtonPress, start, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            mouse(col, QEvent::MouseMove, start + QPointF(0, dy * i / 4), Qt::LeftButton);
        mouse(col, QEvent::MouseButtonRelease, start + QPointF(0, dy), Qt::NoButton);
    }

    static void tapAt(PickerView *picker, int component, qreal y)
    {
        QWidget *col = column(picker, component);
        // Press and release at one point with no move between them.
        const QPointF pos(col->width() / 2.0, y);
        mouse(col, QEvent::MouseButtonPress, pos, Qt::LeftButton);
        mouse(col, QEvent::MouseButtonRelease, pos, Qt::NoButton);
    }

private slots:
    void init()
    {
        m_root = new ViewController;
        m_window = UiProbe::openWindow(m_root);
        QVERIFY(m_window);
    }

    void cleanup()
    {
        delete m_window;
        m_window = nullptr;
    }

    void columnsAndRows()
    {
        AddressRows rows;
        PickerView picker(m_root);
        // kDefaultHeight gives the 216-point height that the rects below use.
        picker.setGeometry(0, 0, 375, PickerView::kDefaultHeight);
        picker.setDataSource(&rows);
        picker.setDelegate(&rows);
        picker.show();

        QCOMPARE(picker.numberOfComponents(), 3);
        QCOMPARE(picker.numberOfRowsInComponent(0), 5);
        QCOMPARE(picker.numberOfRowsInComponent(1), 3);
        QCOMPARE(picker.numberOfRowsInComponent(2), 40);
        // A column past the end reports zero rows and a selected row of -1.
        QCOMPARE(picker.numberOfRowsInComponent(3), 0);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(picker.selectedRowInComponent(c), 0);
        QCOMPARE(picker.selectedRowInComponent(3), -1);

        // Equal columns with 5-point gaps, centred as a block.
        QCOMPARE(picker.componentRect(0), QRect(1, 0, 121, 216));
        QCOMPARE(picker.componentRect(1), QRect(127, 0, 121, 216));
        QCOMPARE(picker.componentRect(2), QRect(253, 0, 121, 216));

        // The selected rows sit in the middle band.
        QCOMPARE(picker.selectionBand(), QRect(0, 90, 375, 36));
        QCOMPARE(picker.rowRect(0, 1), QRect(127, 90, 121, 36));
        auto *label = qobject_cast<QLabel *>(picker.viewForRow(1, 2));
        QVERIFY(label);
        QCOMPARE(label->text(), QStringLiteral("2-1"));
        // Row 1 is one row below the selected row 0, so its view starts at 90 + 36 = 126.
        QCOMPARE(label->geometry().y(), 90 + 36);

        // Only rows near the band have views; turning far recycles them.
        QVERIFY(!picker.viewForRow(30, 2));
        picker.selectRow(30, 2, false);
        QCOMPARE(picker.selectedRowInComponent(2), 30);
        QCOMPARE(qobject_cast<QLabel *>(picker.viewForRow(30, 2))->text(), QStringLiteral("2-30"));
        QVERIFY(rows.reused > 0);
        // Fewer than 12 views per column were made over all three columns.
        QVERIFY(rows.madeViews.size() < 3 * 12);
        // selectRow does not tell the delegate.
        QVERIFY(rows.selections.isEmpty());
        // Out-of-range rows are held at the ends.
        picker.selectRow(99, 1, false);
        // Column 1 has 3 rows, so 99 is held at the last row, 2.
        QCOMPARE(picker.selectedRowInComponent(1), 2);
    }

    // Row titles may be server texts: markup in them shows as it stands.
    void titleRowsArePlainText()
    {
        struct Titles : PickerViewDataSource, PickerViewDelegate
        {
            // Only titles are given, no views, so the picker makes its own labels, and those must
            // show markup as literal text.
            int numberOfComponentsInPickerView(PickerView *) override { return 1; }
            int numberOfRowsInComponent(PickerView *, int) override { return 3; }
            QString titleForRow(PickerView *, int row, int) override
            {
                return QStringLiteral("<b>店铺</b><img src=x>%1").arg(row);
            }
        } titles;
        PickerView picker(m_root);
        picker.setGeometry(0, 0, 375, PickerView::kDefaultHeight);
        picker.setDataSource(&titles);
        picker.setDelegate(&titles);
        picker.show();
        auto *label = qobject_cast<QLabel *>(picker.viewForRow(1, 0));
        QVERIFY(label);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->text(), QStringLiteral("<b>店铺</b><img src=x>1"));
    }

    void turningReportsTheRestingRow()
    {
        AddressRows rows;
        PickerView picker(m_root);
        picker.setGeometry(0, 0, 375, PickerView::kDefaultHeight);
        picker.setDataSource(&rows);
        picker.setDelegate(&rows);
        picker.show();
        // rowSelected must fire once per change, alongside each delegate report.
        QSignalSpy selected(&picker, &PickerView::rowSelected);

        // Dragging two rows up brings row 2 into the band.
        drag(&picker, 0, -2 * PickerView::kRowHeight - 5);
        QTRY_VERIFY(!picker.isSettling());
        QCOMPARE(picker.selectedRowInComponent(0), 2);
        QCOMPARE(rows.selections, QStringList{QStringLiteral("0:2")});
        QCOMPARE(selected.size(), 1);

        // Tapping the row below the band selects it.
        tapAt(&picker, 1, picker.selectionBand().center().y() + PickerView::kRowHeight);
        QTRY_VERIFY(!picker.isSettling());
        QCOMPARE(picker.selectedRowInComponent(1), 1);

        // A drag past the end rests on the last row.
        drag(&picker, 1, -10 * PickerView::kRowHeight);
        QTRY_VERIFY(!picker.isSettling());
        QCOMPARE(picker.selectedRowInComponent(1), 2);

        // A drag that ends on the same row reports nothing.
        drag(&picker, 0, 10);
        QTRY_VERIFY(!picker.isSettling());
        QCOMPARE(picker.selectedRowInComponent(0), 2);

        // The mouse wheel turns one row per notch.
        QWidget *col = column(&picker, 2);
        // An angle delta of -120 is one standard notch of scrolling down, which turns column 2
        // from row 0 to row 1.
        QWheelEvent wheel(QPointF(10, 100), col->mapToGlobal(QPointF(10, 100)), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(col, &wheel);
        QTRY_VERIFY(!picker.isSettling());
        QCOMPARE(picker.selectedRowInComponent(2), 1);

        // Four changes give four reports in order; the same-row drag added none.
        QCOMPARE(rows.selections, (QStringList{QStringLiteral("0:2"), QStringLiteral("1:1"),
                                               QStringLiteral("1:2"), QStringLiteral("2:1")}));
        QCOMPARE(selected.size(), 4);
    }

    void reloadKeepsOrClampsSelection()
    {
        AddressRows rows;
        PickerView picker(m_root);
        // The picker is never shown here; the checks read only counts and selections.
        picker.setDataSource(&rows);
        picker.setDelegate(&rows);
        picker.selectRow(4, 0, false);
        picker.selectRow(20, 2, false);
        // The address form swaps the cities of another province in.
        rows.rows = {5, 3, 8};
        // Column 2 shrinks from 40 to 8 rows, so its selection 20 clamps to the last row, 7.
        // Column 0 keeps row 4 because only column 2 was reloaded.
        picker.reloadComponent(2);
        QCOMPARE(picker.numberOfRowsInComponent(2), 8);
        QCOMPARE(picker.selectedRowInComponent(2), 7);
        QCOMPARE(picker.selectedRowInComponent(0), 4);
        rows.rows = {2};
        // Now there is one column of 2 rows, so column 0's row 4 clamps to 1.
        picker.reloadAllComponents();
        QCOMPARE(picker.numberOfComponents(), 1);
        QCOMPARE(picker.selectedRowInComponent(0), 1);
        rows.rows = {0};
        // With no rows at all, the selection becomes -1.
        picker.reloadAllComponents();
        QCOMPARE(picker.selectedRowInComponent(0), -1);
    }

    void sheetSlidesUpAndDoneHandsTheRowsBack()
    {
        AddressRows rows;
        DoneLog log;
        // A focused field shows that opening the sheet takes the focus away from it.
        auto *field = new QLineEdit(m_root);
        field->show();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());

        QPointer<ChoosePickerView> sheet = new ChoosePickerView;
        sheet->pickerView()->setDataSource(&rows);
        sheet->pickerView()->setDelegate(&rows);
        sheet->setDelegate(&log);
        sheet->setTitle(QStringLiteral("所在地区"));
        // A selection set before show is kept, so the done report starts with 3 for column 0.
        sheet->pickerView()->selectRow(3, 0, false);
        // Waiting below the window.
        QVERIFY(sheet->panel()->geometry().top() >= 667);

        // show parents the sheet to the window and covers it fully, then slides the panel up until
        // its bottom meets the window's bottom at 667.
        sheet->show();
        QVERIFY(!field->hasFocus());
        QCOMPARE(sheet->parentWidget(), m_window);
        QCOMPARE(sheet->geometry(), QRect(0, 0, 375, 667));
        QCOMPARE(sheet->lbl_Title()->text(), QStringLiteral("所在地区"));
        QTRY_COMPARE(sheet->panel()->geometry(), QRect(0, 667 - ChoosePickerView::kPanelHeight, 375,
                                                      ChoosePickerView::kPanelHeight));
        QCOMPARE(sheet->btn_Cancel()->text(), QStringLiteral("取消"));
        QCOMPARE(sheet->btn_Done()->text(), QStringLiteral("确定"));

        // Column 1 is dragged one row, so done reports 3, 1, and 0 for the untouched column 2.
        drag(sheet->pickerView(), 1, -PickerView::kRowHeight);
        QTRY_VERIFY(!sheet->pickerView()->isSettling());

        // The backdrop takes taps but does not close the sheet.
        QTest::mouseClick(sheet->bgView(), Qt::LeftButton, {}, QPoint(100, 100));
        QVERIFY(!sheet->isHiding());

        QTest::mouseClick(sheet->btn_Done(), Qt::LeftButton);
        // Done reports the rows at once and starts hiding; the sheet deletes itself once the slide
        // and fade end.
        QCOMPARE(log.chosen, (QList<QList<int>>{{3, 1, 0}}));
        QVERIFY(sheet->isHiding());
        // Slides down while fading, then leaves the window.
        QTRY_VERIFY(sheet.isNull() || sheet->alpha() < 1.0);
        QTRY_VERIFY(sheet.isNull());
        // Hiding reports nothing more.
        QCOMPARE(log.chosen.size(), 1);
    }

    void cancelTellsNobody()
    {
        DoneLog log;
        AddressRows rows;
        QPointer<ChoosePickerView> sheet = new ChoosePickerView;
        sheet->pickerView()->setDataSource(&rows);
        sheet->setDelegate(&log);
        sheet->show();
        // Cancel starts hiding without calling the delegate, and the done tap during the hide is
        // ignored, so nothing is logged.
        QTest::mouseClick(sheet->btn_Cancel(), Qt::LeftButton);
        // A second tap while it goes is ignored.
        QTest::mouseClick(sheet->btn_Done(), Qt::LeftButton);
        QTRY_VERIFY(sheet.isNull());
        QVERIFY(log.chosen.isEmpty());
    }

    void doneWithoutTheMethodStillHides()
    {
        SilentDelegate silent;
        QPointer<ChoosePickerView> sheet = new ChoosePickerView;
        sheet->setDelegate(&silent);
        sheet->show();
        // SilentDelegate overrides nothing, and done must still hide and delete the sheet.
        QTest::mouseClick(sheet->btn_Done(), Qt::LeftButton);
        QTRY_VERIFY(sheet.isNull());

        // A delegate that went away is not called either.
        auto *gone = new DoneLog;
        sheet = new ChoosePickerView;
        sheet->setDelegate(gone);
        // The delegate is deleted before show. Done must not call it, and the sheet still goes
        // away.
        delete gone;
        sheet->show();
        QTest::mouseClick(sheet->btn_Done(), Qt::LeftButton);
        QTRY_VERIFY(sheet.isNull());
    }

    void reusingViewComesBackUnchanged()
    {
        QLabel existing(QStringLiteral("7天"));
        // A passed view comes back as the same object with its text untouched.
        QCOMPARE(ChoosePickerView::showReusingView(&existing), &existing);
        QCOMPARE(existing.text(), QStringLiteral("7天"));

        // With null a new label is made, which the unique_ptr deletes at the end of the test; the
        // label is centred, 16 pixels, in the 0x333333 colour, with no text.
        std::unique_ptr<QWidget> made(ChoosePickerView::showReusingView(nullptr));
        auto *label = qobject_cast<QLabel *>(made.get());
        QVERIFY(label);
        QCOMPARE(label->alignment(), Qt::AlignCenter);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0x33, 0x33, 0x33));
        QCOMPARE(label->font().pixelSize(), 16);
        QVERIFY(label->text().isEmpty());
    }
};

APP_TEST_MAIN(TestPickerView)
#include "tst_pickerview.moc"

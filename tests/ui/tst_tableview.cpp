// The grouped table's rows: built without a layout pass each and shown
// once, whatever their number; kept views and separator colours across
// reloads.
#include "support/TestMain.h"
#include "ui/TableView.h"
#include "ui/Window.h"

#include <QEvent>
#include <QFrame>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A row that counts the times it was shown.
class ProbeRow : public QWidget
{
public:
    int shows = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            ++shows;
        return QWidget::event(event);
    }
};

struct Probe
{
    int rows = 0;
    QList<QPointer<ProbeRow>> made;
    // Per row made: how many rows made before it were visible then.
    QList<int> visibleBefore;
    QPointer<QWidget> kept;

    TableView::DataSource source()
    {
        return {[] { return 2; },
                [this](int section) { return section == 0 ? rows : 1; },
                [this](int section, int) -> QWidget * {
                    if (section == 1)
                        return kept;
                    // Rows become visible block by block, in order: the
                    // last visible one tells how many are.
                    int visible = int(made.size());
                    while (visible > 0 && !(made.at(visible - 1) && made.at(visible - 1)->isVisible()))
                        --visible;
                    visibleBefore.append(visible);
                    auto *row = new ProbeRow;
                    made.append(row);
                    return row;
                },
                [](int, int) { return 30; },
                {},
                [](int) { return 10.0; },
                {},
                [](int) { return 0.0; }};
    }

    void clear()
    {
        made.clear();
        visibleBefore.clear();
    }
};

} // namespace

class TableViewTest : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;
    TableView *m_table = nullptr;

private slots:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(Window::phoneSize());
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_table = new TableView;
        layout->addWidget(m_table);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { m_window.reset(); }

    // However many rows: each is made while the block that holds it is not
    // shown (a row shown inside the visible table would set off a layout
    // pass over the rows before it), so the rows visible when a row is made
    // are exactly those of the blocks before; each row is shown once and
    // stands laid out in its place. A short table is one block made within
    // reloadData; a long one is made there as far as the eye reaches and
    // the rest on later turns of the event loop.
    void rowsAreMadeInBlocksShownOnce_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("rowsAtOnce");
        QTest::newRow("one") << 1 << int(TableView::kRowsAtOnce);
        // With the one row of the second section.
        QTest::newRow("as many as are made at once") << int(TableView::kRowsAtOnce) - 1 << int(TableView::kRowsAtOnce);
        QTest::newRow("three thousand") << 3000 << int(TableView::kRowsAtOnce);
        // Costly rows: a screenful at once, however few the rest.
        QTest::newRow("forty, none made at once") << 40 << 0;
        QTest::newRow("a screenful, none made at once") << 10 << 0;
    }
    void rowsAreMadeInBlocksShownOnce()
    {
        QFETCH(int, rows);
        QFETCH(int, rowsAtOnce);
        // A table within one screenful is one block whatever the setting.
        const bool atOnce = rows + 1 <= rowsAtOnce || 10 + 31 * (rows + 1) < m_table->viewport()->height();
        Probe probe;
        probe.rows = rows;
        m_table->setRowsAtOnce(rowsAtOnce);
        m_table->setDataSource(probe.source());
        QSignalSpy reloaded(m_table, &TableView::reloaded);
        for (int round = 0; round < 2; ++round) {
            probe.clear();
            m_table->reloadData();
            QCOMPARE(m_table->numberOfRows(0), rows);
            if (atOnce) {
                QVERIFY(!m_table->isBuilding());
                QCOMPARE(probe.made.size(), rows);
            } else {
                // A screenful and more, not all.
                QVERIFY(m_table->isBuilding());
                QVERIFY(probe.made.size() * 31 >= m_table->viewport()->height());
                QVERIFY(probe.made.size() < rows);
            }
            QCOMPARE(reloaded.count(), round + 1);
            QTRY_VERIFY(!m_table->isBuilding());
            QCOMPARE(probe.made.size(), rows);

            // The content takes the rows' height (the scroll area resizes it
            // on its next turn): the table scrolls to the last row.
            QWidget *content = m_table->widget();
            QTRY_VERIFY(content->height() >= 10 + 31 * rows - 1);
            // The layout places the blocks in the new height on a later turn
            // of its own (under load, after the height is set).
            QTRY_COMPARE(probe.made.constLast()->mapTo(content, QPoint(0, 0)), QPoint(0, 10 + 31 * (rows - 1)));
            int blocks = 0;
            int blockStart = 0;
            for (int r = 0; r < rows; ++r) {
                ProbeRow *row = probe.made.at(r);
                if (r == 0 || row->parentWidget() != probe.made.at(r - 1)->parentWidget()) {
                    ++blocks;
                    blockStart = r;
                }
                QCOMPARE(probe.visibleBefore.at(r), blockStart);
                QCOMPARE(m_table->cellForRow(0, r), row);
                QVERIFY(row->isVisible());
                QCOMPARE(row->shows, 1);
                // Under the 10-point header, 30 high, one separator line apart.
                QCOMPARE(row->mapTo(content, QPoint(0, 0)), QPoint(0, 10 + 31 * r));
                QCOMPARE(row->size(), QSize(m_table->viewport()->width(), 30));
            }
            QCOMPARE(blocks == 1, atOnce);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // A row asked for before its block is made is made at once, with all
    // still to come; a reload while blocks are still to be made drops them.
    void longTableAskedOrReloadedWhileBuilding()
    {
        Probe probe;
        probe.rows = 1000;
        m_table->setDataSource(probe.source());
        QSignalSpy reloaded(m_table, &TableView::reloaded);
        m_table->reloadData();
        QVERIFY(m_table->isBuilding());
        // Asking whether a row is made makes nothing.
        const qsizetype made = probe.made.size();
        QCOMPARE(m_table->madeCellForRow(0, 999), nullptr);
        QCOMPARE(m_table->madeCellForRow(0, int(made) - 1), probe.made.constLast().data());
        QCOMPARE(probe.made.size(), made);
        QVERIFY(m_table->isBuilding());
        QWidget *last = m_table->cellForRow(0, 999);
        QVERIFY(last);
        QCOMPARE(last, probe.made.constLast().data());
        QVERIFY(!m_table->isBuilding());
        QCoreApplication::processEvents();
        QCOMPARE(probe.made.size(), 1000);
        QCOMPARE(reloaded.count(), 1);

        probe.clear();
        m_table->reloadData();
        const qsizetype firstMade = probe.made.size();
        QVERIFY(m_table->isBuilding());
        probe.rows = 200;
        m_table->reloadData();
        QCOMPARE(reloaded.count(), 3);
        QTRY_VERIFY(!m_table->isBuilding());
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No row of the dropped build was made after it was dropped, and none is left.
        QCOMPARE(probe.made.size(), firstMade + 200);
        for (qsizetype i = 0; i < firstMade; ++i)
            QVERIFY(probe.made.at(i).isNull());
        QCOMPARE(m_table->numberOfRows(0), 200);
        QCOMPARE(m_table->cellForRow(0, 199), probe.made.constLast().data());
    }

    // The bottom inset makes room under the last row, set before or after a reload.
    void bottomInsetLeavesRoomUnderTheRows()
    {
        Probe probe;
        probe.rows = 40;
        m_table->setDataSource(probe.source());
        m_table->setBottomInset(90);
        m_table->reloadData();
        // Forty rows under a header, then the second section: a header and one row.
        const int rowsEnd = 10 + 31 * 40 - 1 + 10 + 30;
        QTRY_COMPARE(m_table->widget()->height(), rowsEnd + 90);
        m_table->setBottomInset(30);
        QTRY_COMPARE(m_table->widget()->height(), rowsEnd + 30);
    }

    // A view kept across reloads comes back shown; the rows of the last
    // reload go, the kept view does not; separators take a new colour at once.
    void keptViewsAndSeparatorColour()
    {
        Probe probe;
        probe.rows = 3;
        probe.kept = new QWidget;
        probe.kept->setProperty("keepAcrossReload", true);
        m_table->setDataSource(probe.source());
        m_table->reloadData();
        const QList<QPointer<ProbeRow>> first = probe.made;
        QCOMPARE(m_table->cellForRow(1, 0), probe.kept.data());

        const QColor colour(0x12, 0x34, 0x56);
        m_table->setSeparatorColor(colour);
        QList<QFrame *> lines;
        for (QFrame *frame : m_table->widget()->findChildren<QFrame *>()) {
            if (frame->metaObject() == &QFrame::staticMetaObject)
                lines.append(frame);
        }
        QCOMPARE(lines.size(), 2);
        for (QFrame *line : std::as_const(lines))
            QCOMPARE(line->palette().color(QPalette::Window), colour);

        probe.made.clear();
        m_table->reloadData();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QPointer<ProbeRow> &row : first)
            QVERIFY(row.isNull());
        QVERIFY(probe.kept);
        QVERIFY(probe.kept->isVisible());
        QCOMPARE(m_table->cellForRow(1, 0), probe.kept.data());
        // Lines built after the change have the colour too.
        lines.clear();
        for (QFrame *frame : m_table->widget()->findChildren<QFrame *>()) {
            if (frame->metaObject() == &QFrame::staticMetaObject)
                lines.append(frame);
        }
        QCOMPARE(lines.size(), 2);
        for (QFrame *line : std::as_const(lines))
            QCOMPARE(line->palette().color(QPalette::Window), colour);
    }
};

APP_TEST_MAIN(TableViewTest)
#include "tst_tableview.moc"

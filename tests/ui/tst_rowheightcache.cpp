// Row heights kept per row until the row's data change: a view laying out
// its rows again after a page is appended measures the new rows only, and
// every edit of the model leaves each row with its own height.
#include "support/TestMain.h"
#include "ui/PagedList.h"
#include "ui/RowHeightCache.h"

#include <QListView>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>

namespace {

// Rows whose height is their data.
class HeightDelegate : public QStyledItemDelegate
{
public:
    explicit HeightDelegate(QObject *parent)
        : QStyledItemDelegate(parent)
        , heights(new RowHeightCache([](const QModelIndex &index) { return index.data(PagedListModel::RowRole).toInt(); }, this))
    {
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return {option.rect.width(), heights->height(index)};
    }
    RowHeightCache *heights;
};

QVariantList rowsOfHeights(int count, int from)
{
    QVariantList rows;
    for (int i = from; i < from + count; ++i)
        rows.append(20 + i % 7 * 10);
    return rows;
}

// A model of 20 rows, row r as high as 100 + r.
std::unique_ptr<QStandardItemModel> twentyRows()
{
    auto model = std::make_unique<QStandardItemModel>();
    for (int r = 0; r < 20; ++r) {
        auto *item = new QStandardItem;
        item->setData(100 + r, PagedListModel::RowRole);
        model->appendRow(item);
    }
    return model;
}

QStandardItem *rowOfHeight(int height)
{
    auto *item = new QStandardItem;
    item->setData(height, PagedListModel::RowRole);
    return item;
}

} // namespace

class RowHeightCacheTest : public QObject
{
    Q_OBJECT

private slots:
    // A shown list of rows of several heights: laid out once every row is
    // measured; a page appended measures that page; a row replaced is
    // measured again and laid out at its new height.
    void listMeasuresNewRowsOnly()
    {
        PagedListModel model;
        model.setRows(rowsOfHeights(1000, 0));
        QListView view;
        view.resize(375, 600);
        auto *delegate = new HeightDelegate(&view);
        view.setItemDelegate(delegate);
        view.setModel(&model);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QTRY_COMPARE(view.visualRect(model.index(999)).isValid(), true);
        QCOMPARE(delegate->heights->measurements(), 1000);

        for (int page = 1; page <= 3; ++page) {
            const qsizetype before = delegate->heights->measurements();
            model.appendRows(rowsOfHeights(10, 1000 + 10 * (page - 1)));
            const int last = 1000 + 10 * page - 1;
            QTRY_COMPARE(view.visualRect(model.index(last)).isValid(), true);
            QCOMPARE(delegate->heights->measurements() - before, 10);
            QCOMPARE(view.visualRect(model.index(last)).height(), 20 + last % 7 * 10);
        }

        const qsizetype before = delegate->heights->measurements();
        model.replaceRow(5, 77);
        QTRY_COMPARE(view.visualRect(model.index(5)).height(), 77);
        QCOMPARE(delegate->heights->measurements() - before, 1);
        QCOMPARE(view.visualRect(model.index(6)).top(), view.visualRect(model.index(5)).bottom() + 1);
    }

    // Every row keeps its own height through each edit; only rows whose
    // data are new are measured again.
    void editsKeepEachRowsHeight_data()
    {
        QTest::addColumn<int>("edit");
        QTest::addColumn<int>("measured");
        QTest::newRow("rows appended") << 0 << 5;
        QTest::newRow("rows inserted in the middle") << 1 << 2;
        QTest::newRow("rows removed") << 2 << 0;
        QTest::newRow("rows changed") << 3 << 3;
        QTest::newRow("model reset") << 4 << 20;
        QTest::newRow("rows sorted") << 5 << 20;
    }
    void editsKeepEachRowsHeight()
    {
        QFETCH(int, edit);
        QFETCH(int, measured);
        const auto model = twentyRows();
        RowHeightCache heights([](const QModelIndex &index) { return index.data(PagedListModel::RowRole).toInt(); });
        for (int r = 0; r < model->rowCount(); ++r)
            QCOMPARE(heights.height(model->index(r, 0)), 100 + r);
        QCOMPARE(heights.measurements(), 20);

        switch (edit) {
        case 0:
            for (int i = 0; i < 5; ++i)
                model->appendRow(rowOfHeight(300 + i));
            break;
        case 1:
            model->insertRow(3, rowOfHeight(301));
            model->insertRow(3, rowOfHeight(300));
            break;
        case 2:
            model->removeRows(6, 4);
            break;
        case 3:
            for (int r = 2; r < 5; ++r)
                model->item(r)->setData(200 + r, PagedListModel::RowRole);
            break;
        case 4:
            model->clear();
            for (int r = 0; r < 20; ++r)
                model->appendRow(rowOfHeight(100 + r));
            break;
        default:
            model->setSortRole(PagedListModel::RowRole);
            model->sort(0, Qt::DescendingOrder);
            break;
        }
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, 0);
            QCOMPARE(heights.height(index), index.data(PagedListModel::RowRole).toInt());
        }
        QCOMPARE(heights.measurements() - 20, measured);
        // Asked again, nothing is measured.
        for (int r = 0; r < model->rowCount(); ++r)
            heights.height(model->index(r, 0));
        QCOMPARE(heights.measurements() - 20, measured);
    }
};

APP_TEST_MAIN(RowHeightCacheTest)
#include "tst_rowheightcache.moc"

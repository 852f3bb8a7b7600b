#include "support/TestMain.h"
#include "ui/PagedList.h"
#include "ui/WidgetRowDelegate.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPixmap>
#include <QStandardItemModel>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A row like the goods rows: a card inside the row widget, with a name on
// the left and a short text pushed to the right.
class StampRow : public QWidget
{
public:
    StampRow()
    {
        auto *outer = new QVBoxLayout(this);
        outer->setContentsMargins(0, 0, 0, 0);
        card = new QWidget(this);
        outer->addWidget(card);
        auto *row = new QHBoxLayout(card);
        name = new QLabel(card);
        stock = new QLabel(card);
        row->addWidget(name);
        row->addStretch();
        row->addWidget(stock);
    }

    QWidget *card = nullptr;
    QLabel *name = nullptr;
    QLabel *stock = nullptr;
};

} // namespace

class TestWidgetRowDelegate : public QObject
{
    Q_OBJECT
private slots:
    // Each row is drawn with its own texts laid out, whatever the row drawn
    // before held: a longer text is never cut to the room of a shorter one,
    // nor a shorter one given the room of a longer one.
    void rowsLaidOutForTheirOwnTexts()
    {
        QListView view;
        view.resize(375, 300);
        auto *stamp = new StampRow;
        auto *delegate = new WidgetRowDelegate(stamp, &view, 60, [](QWidget *row, const QVariant &texts) {
            auto *stampRow = static_cast<StampRow *>(row);
            stampRow->name->setText(texts.toStringList().value(0));
            stampRow->stock->setText(texts.toStringList().value(1));
        });
        QStandardItemModel model;
        const QList<QStringList> rows{{u"杯"_qs, u"剩余8"_qs}, {u"龙井茶礼盒龙井茶礼盒"_qs, u"剩余99999"_qs},
                                      {u"杯"_qs, u"剩余8"_qs}};
        for (const QStringList &texts : rows) {
            auto *item = new QStandardItem;
            item->setData(texts, PagedListModel::RowRole);
            model.appendRow(item);
        }
        QPixmap canvas(375, 60);
        QPainter painter(&canvas);
        for (int i = 0; i < model.rowCount(); ++i) {
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 375, 60);
            delegate->paint(&painter, option, model.index(i, 0));
            for (QLabel *label : {stamp->name, stamp->stock})
                QCOMPARE(label->width(), label->sizeHint().width());
        }
    }
};

APP_TEST_MAIN(TestWidgetRowDelegate)
#include "tst_widgetrowdelegate.moc"

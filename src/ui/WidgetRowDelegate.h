#pragma once

#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QVariant>

#include <functional>

class QAbstractItemView;

// Paints the rows of a paged list with one row widget used as a stamp: for
// each row painted, the widget is filled from the row's record, sized to the
// row and drawn. No widget per row exists, so long lists stay light, while
// the row keeps the labels and outlets of an ordinary widget (tests fill the
// stamp and read them).
//
// Pictures of a row load in the background: `imageUrls` names the addresses
// a row shows, and the list is repainted when one of them arrives.
//
//   auto *cell = new PrizeCell;
//   list->setItemDelegate(new WidgetRowDelegate(cell, list->listView(), kRowHeight,
//       [](QWidget *stamp, const QVariant &row) { static_cast<PrizeCell *>(stamp)->setModel(row.value<M>()); },
//       [](const QVariant &row) { return QStringList{row.value<M>().image}; }));
class WidgetRowDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using Fill = std::function<void(QWidget *stamp, const QVariant &row)>;
    using ImageUrls = std::function<QStringList(const QVariant &row)>;

    // Takes ownership of the stamp; the delegate is a child of the view.
    WidgetRowDelegate(QWidget *stamp, QAbstractItemView *view, int rowHeight, Fill fill, ImageUrls imageUrls = {});
    ~WidgetRowDelegate() override;

    QWidget *stamp() const { return m_stamp; }
    int rowHeight() const { return m_rowHeight; }
    void setRowHeight(int height);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void askForImages(const QVariant &row) const;

    QPointer<QWidget> m_stamp;
    QPointer<QAbstractItemView> m_view;
    int m_rowHeight;
    Fill m_fill;
    ImageUrls m_imageUrls;
};

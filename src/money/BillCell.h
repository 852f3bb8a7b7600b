#pragma once

#include "net/BillModel.h"

#include <QStyledItemDelegate>

// One row of the bill lists, painted from the row's BillModel: the amount in
// yuan (orange), the creation time and the state words on a white card, and
// a "详情" button that opens the bill. Rows are 120 points high.
class BillCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kRowHeight = 120;

    explicit BillCell(QObject *parent = nullptr);

    // The texts a row shows, as the labels of the card read.
    static QString lbl_MoneyText(const BillModel &bill);
    static QString lbl_ApplyDateText(const BillModel &bill) { return bill.createTime; }
    static QString lbl_StatusText(const BillModel &bill) { return bill.statusDesc; }

    // Where the detail button sits in a row of that rectangle.
    static QRect detailButtonRect(const QRect &row);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    // The detail button of the row was tapped.
    void billCellDidDetailClick(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
};

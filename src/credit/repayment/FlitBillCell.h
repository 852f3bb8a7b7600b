#pragma once

#include "net/BillModel.h"

#include <QLatin1String>
#include <QStyledItemDelegate>

class RowHeightCache;

// One card of the repayment bills list, painted from the row's BillModel: a
// tag and the detail control along the top, the amount to repay (orange),
// the overdue box (days and charge, red) while the bill is overdue, the
// due-soon box while the next due date is at most seven days away, and the
// next due date beside the pay button, or the "applied" mark instead of it.
// A row is as high as the bill's installCellHeight, measured once per row
// until the row's data change.
class FlitBillCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    // The due-soon box's caption and count for the days left (the instalment
    // rows of the loan detail show the same): "今天是还款日" in red on the day,
    // "距离还款日(天)" with the count (negative once passed) up to 7 days,
    // nothing beyond.
    struct DueSoon
    {
        QString caption;
        QLatin1String captionColour;
        QString count;
        bool countShown = false;
        // A day count that shows nothing.
        static constexpr qint64 kFarOff = 8;
    };
    static DueSoon dueSoonFor(qint64 daysLeft);

    // What the card's parts show for a bill, named as the card's outlets.
    struct Face
    {
        QString lbl_Money;
        QString lbl_ApplyDate;
        QString lbl_ExpectedDay;
        QString lbl_ExpectedInterest;
        bool beyondView = false;
        bool TimeLimitView = false;
        QString lbl_RemainPaymentDays;
        QLatin1String remainPaymentDaysColour;
        QString lbl_RemainDays;
        bool lbl_RemainDaysShown = false;
        bool btn_Paying = false;
        bool lbl_Apply = false;
        // The mark's words: "退款申请中", or what a step just did to the bill.
        QString lbl_ApplyText;
    };
    static Face faceFor(const BillModel &bill);

    // The tag's and the applied mark's fixed words.
    static QString cashLoansTitle();
    static QString applyText();

    // Where the two controls sit in a row of that rectangle.
    static QRect detailRect(const QRect &row);
    static QRect payingRect(const QRect &row);

    explicit FlitBillCell(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    RowHeightCache *rowHeights() const { return m_heights; }

signals:
    // The pay button, and the detail control, of the row were tapped.
    void flitBillCellDidPaymentClick(int row);
    void flitBillCellDidDetailClick(int row);

protected:
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

private:
    RowHeightCache *m_heights = nullptr;
};

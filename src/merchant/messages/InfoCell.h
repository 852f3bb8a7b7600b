#pragma once

#include "merchant/messages/InfoModel.h"

#include <QStyledItemDelegate>

// Paints one message of the message centre: a white card 10 points shorter
// than its 120-point row (the gap between messages), the title and date on
// the first line, the short content below, the red dot while unread (text
// 333333 unread, 666666 read), and in edit mode the tick on the left with the
// content moved 30 to the right. A row swiped open shows the red "删除".
class InfoCell : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int cellH = 120;
    static constexpr int kGap = 10;
    static constexpr int kEditShift = 30;
    static constexpr int kDeleteWidth = 70;
    // The most of a message's content a row keeps: more than two lines of
    // the narrowest characters hold, so a longer text still ends with "…".
    static constexpr qsizetype kContentLength = 256;

    explicit InfoCell(QObject *parent = nullptr);

    bool edit() const { return m_edit; }
    void setEdit(bool edit) { m_edit = edit; }
    // The row whose delete button is showing, or -1.
    int swipedRow() const { return m_swipedRow; }
    void setSwipedRow(int row) { m_swipedRow = row; }

    // Where the delete button of a swiped row sits inside the row's rectangle.
    static QRect deleteButtonRect(const QRect &rowRect);
    // Where the red dot sits inside the row's rectangle (for the edit shift).
    QRect redCircleRect(const QRect &rowRect) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    bool m_edit = false;
    int m_swipedRow = -1;
};

/*
 * Paints one message row as a list delegate, reading its InfoModel from the model's RowRole. Each
 * row is a white card of height cellH minus kGap with a red dot for unread items and a title
 * beside a right-aligned date. Below them are up to two lines of content. In edit mode everything
 * shifts right by kEditShift to make room for a selection tick. Outside edit mode, the row named
 * by m_swipedRow gets a red delete button at its right end. deleteButtonRect and redCircleRect
 * compute the same rectangles paint draws into.
 */
#include "merchant/InfoCell.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/PagedList.h"
#include "ui/Window.h"

#include <QPainter>

namespace {
constexpr int kMargin = 15;
constexpr int kDot = 8;
constexpr int kTick = 22;

// Sets the pixel size again on the system font's copy, so the text is sized in pixels whatever
// size systemFont returns.
QFont fontOf(int pixelSize, bool bold = false)
{
    QFont font = FontHelp::systemFont(pixelSize);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}
} // namespace

InfoCell::InfoCell(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QRect InfoCell::deleteButtonRect(const QRect &rowRect)
{
    // right() is the last pixel, so right() + 1 - kDeleteWidth puts the button flush with the
    // row's end. Its height leaves out the gap, matching the card.
    return QRect(rowRect.right() + 1 - kDeleteWidth, rowRect.top(), kDeleteWidth, cellH - kGap);
}

QRect InfoCell::redCircleRect(const QRect &rowRect) const
{
    // For a row at x = 0 outside edit mode, left = 0 + 15 - 4 - 6 = 5. The 8-pixel dot then spans
    // x 5 to 12, and the text starts at 15.
    const int left = rowRect.left() + (m_edit ? kEditShift : 0) + kMargin - kDot / 2 - 6;
    return QRect(left, rowRect.top() + 20, kDot, kDot);
}

QSize InfoCell::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // Every row asks for the phone's width and the full cellH, gap included. paint fills only the
    // first cellH - kGap pixels of that height.
    return QSize(Window::phoneSize().width(), cellH);
}

void InfoCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const InfoModel model = index.data(PagedListModel::RowRole).value<InfoModel>();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card(option.rect.left(), option.rect.top(), option.rect.width(), cellH - kGap);
    // The pressed tint is used only outside edit mode. In edit mode the tick shows the selection
    // instead.
    const bool pressed = option.state & QStyle::State_Selected;
    painter->fillRect(card, ColorHelp::getColor(pressed && !m_edit ? QStringLiteral("f5f5f6") : QStringLiteral("ffffff")));

    const int shift = m_edit ? kEditShift : 0;
    if (m_edit) {
        const QPixmap tick = ImageExtension::imageNamed(model.selected ? QStringLiteral("pass22") : QStringLiteral("weigouxuan"),
                                                        QSize(kTick, kTick));
        painter->drawPixmap(card.left() + 10, card.center().y() - kTick / 2, tick);
    }
    if (!model.isRead) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(ColorHelp::getColor(QStringLiteral("ff4444")));
        painter->drawEllipse(redCircleRect(option.rect));
    }

    const QColor text = ColorHelp::getColor(model.isRead ? QStringLiteral("666666") : QStringLiteral("333333"));
    const int left = card.left() + kMargin + shift;
    const int width = card.width() - 2 * kMargin - shift;
    // Date on the right of the first line, the title in what is left.
    painter->setFont(fontOf(12));
    painter->setPen(ColorHelp::getColor(QStringLiteral("999999")));
    // The date is measured first so the title gets the rest of the width. On a 375-wide card with
    // no shift, width is 345, and a 70-pixel date leaves the title 345 - 70 - 10 = 265.
    const int dateWidth = painter->fontMetrics().horizontalAdvance(model.createDate);
    const QRect dateRect(left + width - dateWidth, card.top() + 12, dateWidth, 20);
    painter->drawText(dateRect, Qt::AlignRight | Qt::AlignVCenter, model.createDate);

    painter->setFont(fontOf(16));
    painter->setPen(text);
    const QRect titleRect(left, card.top() + 12, width - dateWidth - 10, 22);
    painter->drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter,
                      painter->fontMetrics().elidedText(model.title, Qt::ElideRight, titleRect.width()));

    painter->setFont(fontOf(14));
    const QRect contentRect(left, card.top() + 44, width, card.height() - 54);
    // At most two lines; a longer text ends with an ellipsis.
    const QFontMetrics metrics = painter->fontMetrics();
    QString content = model.content;
    const int lineHeight = metrics.lineSpacing();
    QString first;
    int cut = 0;
    // Grows the first line one character at a time while the prefix still fits, so a word can be
    // split across the two lines. Empty content gives cut 0 and an empty second line, which is
    // then not drawn.
    while (cut < content.size() && metrics.horizontalAdvance(content.left(cut + 1)) <= contentRect.width())
        ++cut;
    first = content.left(cut);
    // The remainder goes on the second line and is elided at the right if it also overruns the
    // width.
    const QString second = metrics.elidedText(content.mid(cut), Qt::ElideRight, contentRect.width());
    painter->drawText(QRect(contentRect.left(), contentRect.top(), contentRect.width(), lineHeight),
                      Qt::AlignLeft | Qt::AlignVCenter, first);
    if (!second.isEmpty())
        painter->drawText(QRect(contentRect.left(), contentRect.top() + lineHeight + 4, contentRect.width(), lineHeight),
                          Qt::AlignLeft | Qt::AlignVCenter, second);

    // The button is drawn last, over the right end of the text, and only for the swiped row when
    // not editing.
    if (!m_edit && index.row() == m_swipedRow) {
        const QRect button = deleteButtonRect(option.rect);
        painter->fillRect(button, ColorHelp::getColor(QStringLiteral("ff3b30")));
        painter->setPen(Qt::white);
        painter->setFont(fontOf(16));
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("删除"));
    }
    // Restores the pen, brush, font and render hint so the next row starts from the view's painter
    // state.
    painter->restore();
}

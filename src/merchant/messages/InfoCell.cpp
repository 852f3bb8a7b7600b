/*
 * Paints each message row as a card built from the InfoModel stored under the list's RowRole,
 * using the delegate's own edit flag and swiped-row index, which the list screen sets before it
 * repaints the viewport. The layout is fixed in pixels: a card 110 high, a text column from 24 (54
 * in edit mode) to 15 from the right, the title and date on a 22-high line at 12, and the content
 * from 44. The content is cut to two wrapped lines by a binary search on its length, and the
 * delete button covers the right end of the swiped row only outside edit mode.
 */
#include "merchant/messages/InfoCell.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/ImageExtension.h"
#include "ui/PagedList.h"
#include "ui/Palette.h"
#include "ui/Window.h"

#include <QPainter>

namespace {
constexpr int kMargin = 15;
// The text starts after the red dot's column.
constexpr int kDotLeft = 10;
constexpr int kTextLeft = 24;
// kDot is the red dot's diameter and kTick the side of the tick image, both in pixels.
constexpr int kDot = 8;
constexpr int kTick = 22;

QFont fontOf(int pixelSize, bool bold = false)
{
    QFont font = FontHelp::systemFont(pixelSize);
    // The size is set again in pixels on the returned font, so each text here has an exact pixel
    // size.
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
    // QRect::right() is left + width - 1, so the + 1 puts the button's right edge on the row's
    // right edge: a row at 0 with width 375 gives x 305, width 70 and height 110, the card's
    // height.
    return QRect(rowRect.right() + 1 - kDeleteWidth, rowRect.top(), kDeleteWidth, cellH - kGap);
}

QRect InfoCell::redCircleRect(const QRect &rowRect) const
{
    // Before the title, centred on its line.
    const int left = rowRect.left() + (m_edit ? kEditShift : 0) + kDotLeft;
    // The title line starts 12 below the row and is 22 high, so (22 - 8) / 2 = 7 centres the dot
    // on it, 19 below the row top.
    return QRect(left, rowRect.top() + 12 + (22 - kDot) / 2, kDot, kDot);
}

QSize InfoCell::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The height 120 includes the 10-pixel gap that paint leaves below each card.
    return QSize(Window::phoneSize().width(), cellH);
}

void InfoCell::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const InfoModel model = index.data(PagedListModel::RowRole).value<InfoModel>();
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QRect card(option.rect.left(), option.rect.top(), option.rect.width(), cellH - kGap);
    const bool pressed = option.state & QStyle::State_Selected;
    // The pressed tint is shown only outside edit mode, where a tap toggles the tick instead.
    painter->fillRect(card, ColorHelp::getColor(pressed && !m_edit ? Palette::cardPressed : Palette::white));

    const int shift = m_edit ? kEditShift : 0;
    if (m_edit) {
        const QPixmap tick = ImageExtension::imageNamed(model.selected ? QStringLiteral("pass22") : QStringLiteral("weigouxuan"),
                                                        QSize(kTick, kTick));
        painter->drawPixmap(card.left() + 10, card.center().y() - kTick / 2, tick);
    }
    if (!model.isRead) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(Palette::color(Palette::red));
        painter->drawEllipse(redCircleRect(option.rect));
    }

    const QColor text = ColorHelp::getColor(model.isRead ? Palette::textMiddle : Palette::textDark);
    const int left = card.left() + kTextLeft + shift;
    // On a card 375 wide this gives text from 24 with width 336, or from 54 with width 306 in edit
    // mode.
    const int width = card.width() - kTextLeft - kMargin - shift;
    // Date on the right of the first line, the title in what is left.
    painter->setFont(fontOf(12));
    painter->setPen(Palette::color(Palette::textLight));
    // The date is measured first so the title gets only the width left beside it.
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
    // At most two lines, wrapped by the text's own line-break rules; a longer
    // text is cut and ends with an ellipsis.
    const QFontMetrics metrics = painter->fontMetrics();
    // The box height comes from the 14-pixel font's line spacing, not from contentRect, so exactly
    // two lines fit.
    const QRect twoLines(contentRect.left(), contentRect.top(), contentRect.width(), 2 * metrics.lineSpacing() + 2);
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
    auto fits = [&](const QString &candidate) {
        // The 10000-high box lets boundingRect report the full wrapped height, which is then
        // compared against the two-line height.
        return metrics.boundingRect(QRect(0, 0, twoLines.width(), 10000), flags, candidate).height() <= twoLines.height();
    };
    QString content = model.content;
    if (!fits(content)) {
        // The longest start that fits with the ellipsis, found by halving.
        qsizetype fitting = 0;
        qsizetype over = content.size();
        while (over - fitting > 1) {
            const qsizetype middle = (fitting + over) / 2;
            (fits(content.left(middle) + QStringLiteral("…")) ? fitting : over) = middle;
        }
        content = content.left(fitting) + QStringLiteral("…");
    }
    painter->drawText(twoLines, flags, content);

    // In edit mode the swiped row is reset to -1, and this check also keeps the button hidden
    // while editing.
    if (!m_edit && index.row() == m_swipedRow) {
        const QRect button = deleteButtonRect(option.rect);
        painter->fillRect(button, Palette::color(Palette::destructive));
        painter->setPen(Palette::color(Palette::white));
        painter->setFont(fontOf(16));
        painter->drawText(button, Qt::AlignCenter, QStringLiteral("删除"));
    }
    painter->restore();
}

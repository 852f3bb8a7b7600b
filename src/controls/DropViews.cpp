/*
 * Provides two drop lists side by side that fill the left and right halves of the phone width.
 * DropTableView shows each text as a centred row and sizes itself to show every row. On a click it
 * clears the selection and emits rowTapped with the index. The left and right subclasses place
 * themselves at x 0 or at half the width, and pass that index on to their own delegate when one is
 * set.
 */
#include "controls/DropViews.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/Window.h"

DropTableView::DropTableView(QWidget *parent)
    : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setStyleSheet(QStringLiteral("QListWidget { background: %4; }"
                                 "QListWidget::item { border-bottom: 1px solid %1; color: %2; }"
                                 "QListWidget::item:selected, QListWidget::item:pressed { background: %3; }")
                      .arg(Palette::css(Palette::separator), Palette::css(Palette::textDark),
                           Palette::css(Palette::listPressed), Palette::css(Palette::white)));
    // The index is read first, and the selection is cleared straight after the click so a tapped
    // row does not stay highlighted.
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        const int index = row(item);
        clearSelection();
        emit rowTapped(index);
    });
}

void DropTableView::setRows(const QStringList &texts, int x)
{
    m_texts = texts;
    // Half a phone width each; the right half takes the odd point so the two
    // lists meet and reach the edge.
    const int W = Window::phoneSize().width();
    // Example with a width of 375: the left list is 187 wide at x 0, and the right list starts at
    // 187 and is 188 wide.
    const int listWidth = x == 0 ? W / 2 : W - x;
    // The height is rows times kRowHeight, so every row shows at once without scrolling inside the
    // list.
    setGeometry(x, 0, listWidth, int(texts.size()) * kRowHeight);
    clear();
    for (const QString &text : texts) {
        auto *item = new QListWidgetItem(text, this);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(FontHelp::systemFont(Metrics::formFontSize));
        item->setForeground(Palette::color(Palette::textDark));
        // Each row takes the list's full width, so its centred text lines up with the half it sits
        // in.
        item->setSizeHint(QSize(listWidth, kRowHeight));
    }
}

LeftDropView::LeftDropView(QWidget *parent)
    : DropTableView(parent)
{
    setObjectName(QStringLiteral("leftDropView"));
    connect(this, &DropTableView::rowTapped, this, [this](int row) {
        // With no delegate set, the tap is dropped.
        if (LeftDropViewDelegate *d = leftDropdelegate())
            d->didSelectedLeftDropCell(row);
    });
}

void LeftDropView::setLeftItemNames(const QStringList &names)
{
    setRows(names, 0);
}

LeftDropViewDelegate *LeftDropView::leftDropdelegate() const
{
    return m_delegate.get();
}

void LeftDropView::setLeftDropdelegate(LeftDropViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

RightDropView::RightDropView(QWidget *parent)
    : DropTableView(parent)
{
    setObjectName(QStringLiteral("rightDropView"));
    connect(this, &DropTableView::rowTapped, this, [this](int row) {
        if (RightDropViewDelegate *d = rightDropdelegate())
            d->didSelectedRightDropCell(row);
    });
}

void RightDropView::setRightItems(const QStringList &items)
{
    // The right list starts at half the phone width, where the left list, W/2 wide, ends, so the
    // two meet.
    setRows(items, Window::phoneSize().width() / 2);
}

RightDropViewDelegate *RightDropView::rightDropdelegate() const
{
    return m_delegate.get();
}

void RightDropView::setRightDropdelegate(RightDropViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

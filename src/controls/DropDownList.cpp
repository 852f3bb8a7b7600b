/*
 * Implements the combo control: a label, a checkable arrow button and a list widget laid out below
 * them. Tapping the button flips the open state, restyles the button, and animates the control's
 * own height between the folded height and that height plus the list's. The list always sits under
 * the button at full size, so the control's bounds reveal or clip it. Choosing a row writes it to
 * the label, calls the callback and folds the list again through the same tap handler. The styling
 * setters keep colours and texts per button state in hashes and rebuild the button's style sheet
 * from them.
 */
#include "controls/DropDownList.h"

#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Palette.h"

#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVariantAnimation>
#include <cmath>

namespace {

// HexArgb keeps the alpha channel, so translucent colours survive in the style sheets built from
// this string.
QString hex(const QColor &colour)
{
    return colour.name(QColor::HexArgb);
}

} // namespace

DropDownList::DropDownList(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("dropDownList"));

    m_valueText = new QLabel(this);
    m_valueText->setObjectName(QStringLiteral("valueText"));
    m_valueText->setTextFormat(Qt::PlainText);
    m_valueText->setAlignment(Qt::AlignCenter);

    m_dropDownButton = new QPushButton(this);
    m_dropDownButton->setObjectName(QStringLiteral("dropDownButton"));
    // The button is checkable so that the icon's On pixmap and the :checked style rule follow the
    // open state that updateButton sets.
    m_dropDownButton->setCheckable(true);
    m_dropDownButton->setFocusPolicy(Qt::NoFocus);
    m_dropDownButton->setIconSize(QSize(22, 22));
    connect(m_dropDownButton, &QPushButton::clicked, this, &DropDownList::dropDownButtonTapped);

    m_tableView = new QListWidget(this);
    m_tableView->setObjectName(QStringLiteral("dropDownTable"));
    m_tableView->setFrameShape(QFrame::NoFrame);
    m_tableView->setFocusPolicy(Qt::NoFocus);
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The placeholders %1 to %4 are filled in this order: separator, item text, scroll handle,
    // background. %4 appears first in the text but still takes the fourth argument.
    m_tableView->setStyleSheet(QStringLiteral("QListWidget { background: %4; }"
                                              "QListWidget::item { border-bottom: 1px solid %1; color: %2; }"
                                              "QScrollBar:vertical { width: 3px; background: transparent; }"
                                              "QScrollBar::handle:vertical { background: %3; border-radius: 1px; min-height: 20px; }"
                                              "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                                              "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
                                   .arg(Palette::css(Palette::separator), Palette::css(Palette::textDark),
                                        Palette::css(Palette::scrollHandle), Palette::css(Palette::white)));
    // Clicks map back to a row index, which chooseRow bounds-checks.
    connect(m_tableView, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { chooseRow(m_tableView->row(item)); });

    // Each animation step changes only the height and keeps the current width.
    m_resize = new QVariantAnimation(this);
    m_resize->setDuration(kAnimationMs);
    m_resize->setEasingCurve(QEasingCurve::Linear);
    connect(m_resize, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { resize(width(), value.toInt()); });

    // The single-precision 0.3 of a hairline border.
    m_borderWidth = double(0.3f);
    m_cornerRadius = 3;
    setBorderColor(Palette::color(Palette::textMiddle));
    setLabelTextColor(Palette::color(Palette::textMiddle));
    m_buttonBackground = Palette::color(Palette::textLight);
    // Only the normal text colour is set here. The selected colour falls back to it in
    // updateButton until it is set.
    m_buttonTextColors.insert(int(ButtonState::Normal), Palette::color(Palette::textMiddle));
    QIcon arrows;
    // Off is the folded arrow and On the open one, matching the button's checked state.
    arrows.addPixmap(arrowImage(false), QIcon::Normal, QIcon::Off);
    arrows.addPixmap(arrowImage(true), QIcon::Normal, QIcon::On);
    m_dropDownButton->setIcon(arrows);
    updateButton();

    // An empty list gives a list height of 0, so a tap grows the control by nothing until items
    // are set.
    setItems({});
    // The control starts folded: 160 wide and one button height (40 by default) tall.
    resize(160, int(m_buttonHeight));
}

QPixmap DropDownList::arrowImage(bool open)
{
    return ImageExtension::drawnPicture(QSize(22, 22), [&](QPainter &p) {
        p.setPen(Qt::NoPen);
        // White on the grey button.
        p.setBrush(Palette::color(Palette::white));
        // The triangle is 45% of the 22-unit icon wide (9.9) and 55% of that tall (about 5.4),
        // centred on (11, 11). Folded, it points down; open, it points up.
        const qreal w = 22 * 0.45;
        const qreal h = w * 0.55;
        QPainterPath triangle;
        if (open) {
            triangle.moveTo(11 - w / 2, 11 + h / 2);
            triangle.lineTo(11 + w / 2, 11 + h / 2);
            triangle.lineTo(11, 11 - h / 2);
        } else {
            triangle.moveTo(11 - w / 2, 11 - h / 2);
            triangle.lineTo(11 + w / 2, 11 - h / 2);
            triangle.lineTo(11, 11 + h / 2);
        }
        triangle.closeSubpath();
        p.drawPath(triangle);
    });
}

void DropDownList::setItems(const QStringList &items)
{
    m_items = items;
    // The list height is 44 per item, capped at 200. Three items give 132; five give 220, which
    // becomes 200 and scrolls. Changing the items while the list is open does not resize the
    // control until the next tap.
    m_tableH = std::min(double(kRowHeight) * double(items.size()), double(kMaxTableHeight));
    reloadTable();
}

void DropDownList::setValue(const QString &value)
{
    // Only the label and m_value change here; no callback runs.
    m_value = value;
    m_valueText->setText(value);
}

QString DropDownList::valueTextString() const
{
    return m_valueText->text();
}

void DropDownList::hideList()
{
    // Folding goes through the tap handler so the animation and the button state stay in step. On
    // a folded list this does nothing.
    if (m_showList)
        dropDownButtonTapped();
}

bool DropDownList::isAnimating() const
{
    return m_resize->state() == QAbstractAnimation::Running;
}

void DropDownList::setButtonWidth(double width)
{
    m_buttonWidth = width;
    layoutParts();
}

void DropDownList::setButtonHeight(double height)
{
    m_buttonHeight = height;
    layoutParts();
}

void DropDownList::setBorderColor(const QColor &colour)
{
    m_borderColor = colour;
    // The label's own border has no width, so its colour stays invisible.
    m_labelBorderColor = colour;
    update();
}

void DropDownList::setBorderWidth(qreal width)
{
    m_borderWidth = width;
    update();
}

void DropDownList::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void DropDownList::setLabelTextColor(const QColor &colour)
{
    QPalette palette = m_valueText->palette();
    palette.setColor(QPalette::WindowText, colour);
    m_valueText->setPalette(palette);
}

void DropDownList::setLabelFont(const QFont &font)
{
    m_valueText->setFont(font);
}

void DropDownList::setButtonTextColor(const QColor &colour, ButtonState state)
{
    m_buttonTextColors.insert(int(state), colour);
    updateButton();
}

void DropDownList::setButtonFont(const QFont &font)
{
    m_dropDownButton->setFont(font);
}

void DropDownList::setButtonBackground(const QColor &colour)
{
    m_buttonBackground = colour;
    updateButton();
}

void DropDownList::setButtonDropDownImage(const QPixmap &image, ButtonState state)
{
    QIcon icon = m_dropDownButton->icon();
    QIcon updated;
    const QSize size(22, 22);
    // The state being set takes the new image, and the other state keeps its current pixmap taken
    // at 22x22, so setting one look leaves the other as it was.
    const QPixmap off = state == ButtonState::Normal ? image : icon.pixmap(size, QIcon::Normal, QIcon::Off);
    const QPixmap on = state == ButtonState::Selected ? image : icon.pixmap(size, QIcon::Normal, QIcon::On);
    updated.addPixmap(off, QIcon::Normal, QIcon::Off);
    updated.addPixmap(on, QIcon::Normal, QIcon::On);
    m_dropDownButton->setIcon(updated);
}

void DropDownList::setButtonDropDownText(const QString &text, ButtonState state)
{
    m_buttonTexts.insert(int(state), text);
    updateButton();
}

void DropDownList::updateButton()
{
    // The open list shows the button's selected look.
    m_dropDownButton->setChecked(m_showList);
    // Missing colours fall back to black for normal and to the normal colour for selected. The
    // selected text likewise falls back to the normal text.
    const QColor normal = m_buttonTextColors.value(int(ButtonState::Normal), Qt::black);
    const QColor selected = m_buttonTextColors.value(int(ButtonState::Selected), normal);
    m_dropDownButton->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: %1; color: %2; }"
                       "QPushButton:checked { color: %3; }")
            .arg(hex(m_buttonBackground), hex(normal), hex(selected)));
    const QString normalText = m_buttonTexts.value(int(ButtonState::Normal));
    m_dropDownButton->setText(m_showList ? m_buttonTexts.value(int(ButtonState::Selected), normalText)
                                         : normalText);
}

QSize DropDownList::sizeThatFits(const QSize &size) const
{
    // An empty or unset size asks for the natural one.
    if (size.isValid() && !size.isNull())
        return size;
    // Example: a label hint of 80x20 with the default button width of 40 gives 160x20. A size with
    // only one zero side, such as 0x30, is not null, so it comes back unchanged.
    const QSize label = m_valueText->sizeHint();
    return QSize(label.width() + int(std::lround(2 * m_buttonWidth)), label.height());
}

void DropDownList::dropDownButtonTapped()
{
    const bool wasOpen = m_showList;
    // The folded height is captured only when opening from rest. Reopening in the middle of a fold
    // keeps the height captured earlier instead of taking the partly open height.
    if (!wasOpen && !isAnimating())
        m_closedHeight = height();
    // Makes sure the first tap always has a captured height, even if it lands while an animation
    // runs.
    if (m_closedHeight < 0)
        m_closedHeight = height();
    // Brings the control above its siblings so the unfolding list covers them instead of hiding
    // behind them.
    raise();
    m_showList = !m_showList;
    updateButton();
    // Folding and unfolding always aim at the folded height plus or minus the
    // list, so taps during the animation cannot make the control drift.
    const int target = m_showList ? m_closedHeight + int(std::lround(m_tableH)) : m_closedHeight;
    // The animation restarts from whatever height it had reached, so a tap mid-animation reverses
    // from there. With a folded height of 40 and a list of 132, tapping at 100 while opening
    // animates from 100 down to 40.
    m_resize->stop();
    m_resize->setStartValue(height());
    m_resize->setEndValue(target);
    m_resize->start();
    // Rows are rebuilt so their size hints take the current width.
    reloadTable();
}

void DropDownList::chooseRow(int row)
{
    // Out-of-range rows are ignored, including -1 for an item no longer in the list.
    if (row < 0 || row >= m_items.size())
        return;
    m_valueText->setText(m_items.at(row));
    // The callback runs before the list folds. It receives the label's text, and m_value stays
    // unchanged.
    if (m_callback)
        m_callback(this, m_valueText->text());
    dropDownButtonTapped();
}

void DropDownList::reloadTable()
{
    m_tableView->clear();
    for (const QString &text : std::as_const(m_items)) {
        auto *item = new QListWidgetItem(text, m_tableView);
        item->setSizeHint(QSize(width(), kRowHeight));
    }
}

void DropDownList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutParts();
}

void DropDownList::layoutParts()
{
    // The label fills the width left of the button, and the button sits at the right edge. The
    // list always takes the full width and a height of 200 below the button row, so the control's
    // own height decides how much of it shows.
    const int w = width();
    const int bw = int(std::lround(m_buttonWidth));
    const int bh = int(std::lround(m_buttonHeight));
    m_valueText->setGeometry(0, 0, w - bw, bh);
    m_dropDownButton->setGeometry(w - bw, 0, bw, bh);
    m_tableView->setGeometry(0, bh, w, kMaxTableHeight);
}

void DropDownList::paintEvent(QPaintEvent *)
{
    // A border width of zero or less draws nothing at all.
    if (m_borderWidth <= 0)
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A hairline still shows as a faint line.
    QPen pen(m_borderColor, std::max<qreal>(m_borderWidth, 0.5));
    p.setPen(pen);
    p.setBrush(Qt::NoBrush);
    // Insetting by half the pen width keeps the whole stroke inside the widget. The default width
    // of 0.3 is raised to 0.5, so the inset is 0.25.
    const qreal half = pen.widthF() / 2;
    p.drawRoundedRect(QRectF(rect()).adjusted(half, half, -half, -half), m_cornerRadius, m_cornerRadius);
}

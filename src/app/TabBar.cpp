/*
 * Draws a tab bar as a row of checkable image buttons, one for each item. Tapping a button, or
 * setting new items, goes through btnClick, which moves the check and the top marker and reports
 * the button's index to the weakly held delegate. Resizing recomputes the equal button widths and
 * moves the marker along with them.
 */
#include "app/TabBar.h"

#include "ui/ImageExtension.h"
#include "ui/ViewExtension.h"

#include <QLabel>
#include <QToolButton>

namespace {
// The button shows its item's picture, and the selected picture while it is
// pressed or chosen.
class TabBarButton : public QToolButton
{
public:
    TabBarButton(const TabBarItem &item, QWidget *parent)
        : QToolButton(parent)
    {
        setCheckable(true);
        setAutoRaise(true);
        setFocusPolicy(Qt::NoFocus);
        // The chosen button is told by its picture and the marker, not by a
        // sunken panel.
        setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
        QIcon icon;
        icon.addPixmap(item.image, QIcon::Normal, QIcon::Off);
        // A null selected picture falls back to the normal one, so the checked state never shows
        // an empty icon.
        icon.addPixmap(item.selectedImage.isNull() ? item.image : item.selectedImage, QIcon::Normal, QIcon::On);
        icon.addPixmap(item.selectedImage.isNull() ? item.image : item.selectedImage, QIcon::Active, QIcon::Off);
        setIcon(icon);
        // The device-independent size keeps a high-density pixmap from showing at its raw pixel
        // size.
        setIconSize(item.image.deviceIndependentSize().toSize());
    }
};
} // namespace

TabBar::TabBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TabBar"));
    ViewExtension::fillBackground(this, QColor::fromRgbF(0.5, 0.0, 0.5)); // the platform's purple
}

QLabel *TabBar::selectedImageView()
{
    // The marker is made on first use and stays hidden until a button is chosen.
    if (!m_marker) {
        m_marker = new QLabel(this);
        m_marker->setObjectName(QStringLiteral("selectedImageView"));
        m_marker->setScaledContents(true);
        m_marker->setPixmap(ImageExtension::imageNamed(QStringLiteral("tabBar_blue")));
        m_marker->hide();
    }
    return m_marker;
}

void TabBar::setItems(const QList<TabBarItem> &items)
{
    // The old buttons are destroyed and the selection is cleared before the new ones are built, so
    // no pointer is left to a deleted button.
    qDeleteAll(m_buttons);
    m_buttons.clear();
    m_selected = nullptr;
    m_items = items;
    for (qsizetype i = 0; i < items.size(); ++i) {
        auto *button = new TabBarButton(items.at(i), this);
        button->setObjectName(QStringLiteral("tabBarButton_%1").arg(i));
        // The "tag" property carries the index that btnClick reports to the delegate.
        button->setProperty("tag", int(i));
        connect(button, &QAbstractButton::clicked, this, [this, button] { btnClick(button); });
        button->show();
        m_buttons.append(button);
    }
    layoutButtons();
    // Choosing the first button right away means the delegate hears index 0 for each new set of
    // items.
    if (!m_buttons.isEmpty())
        btnClick(m_buttons.constFirst());
}

void TabBar::btnClick(QAbstractButton *button)
{
    // Buttons not in the current list are ignored.
    if (!button || !m_buttons.contains(button))
        return;
    if (m_selected)
        m_selected->setChecked(false);
    m_selected = button;
    button->setChecked(true);
    setupImageFrame(button);
    if (TabBarDelegate *delegate = m_delegate.get())
        delegate->tabBarDidSelectedButton(this, button->property("tag").toInt());
}

void TabBar::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void TabBar::layoutButtons()
{
    const qsizetype count = m_buttons.size();
    if (count == 0)
        return;
    // Both edges are rounded from exact multiples, so the widths add up to the full width. For
    // example, width 375 with 4 buttons gives edges 0, 94, 188, 281 and 375.
    const qreal width = qreal(this->width()) / qreal(count);
    for (qsizetype i = 0; i < count; ++i) {
        const int left = qRound(width * qreal(i));
        const int right = qRound(width * qreal(i + 1));
        m_buttons.at(i)->setGeometry(left, 0, right - left, height());
    }
    if (m_selected)
        setupImageFrame(m_selected);
}

void TabBar::setupImageFrame(QAbstractButton *button)
{
    QLabel *marker = selectedImageView();
    // The marker spans the button's width along the top edge, kMarkerHeight pixels tall, and is
    // raised above the buttons.
    marker->setGeometry(button->x(), 0, button->width(), kMarkerHeight);
    marker->show();
    marker->raise();
}

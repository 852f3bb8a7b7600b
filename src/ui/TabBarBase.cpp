/*
 * Implements a view controller that shows one child controller at a time above a bar of tab
 * buttons along its bottom edge. addTab() takes a child, hides it, and pairs it with a tool button
 * and a hidden badge label in one m_tabs entry. A button click goes through setSelectedIndex(),
 * which swaps the shown child, decides whether the bar shows and restyles the buttons.
 * layoutChildren() runs after each add, resize and bar toggle. It sizes the children to the space
 * above the bar and re-places the badges.
 */
#include "ui/TabBarBase.h"

#include "ui/Metrics.h"
#include "ui/NavigationStack.h"
#include "ui/Palette.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QToolButton>

TabBarBase::TabBarBase(QWidget *parent)
    : ViewController(parent)
{
    m_bar = new QWidget(this);
    m_bar->setObjectName(QStringLiteral("tabBar"));
    m_bar->setAttribute(Qt::WA_StyledBackground);
    m_bar->setStyleSheet(QStringLiteral("#tabBar { background: %1; border-top: 1px solid %2; }")
                             .arg(Palette::css(Palette::barBackground), Palette::css(Palette::barBorder)));
    auto *layout = new QHBoxLayout(m_bar);
    // The 1px top margin keeps the buttons from covering the bar's 1px top border.
    layout->setContentsMargins(0, 1, 0, 0);
    layout->setSpacing(0);
}

void TabBarBase::addTab(ViewController *child, const QString &title, const QPixmap &image,
                        const QPixmap &selectedImage)
{
    // A null child is ignored, and no button is added for it.
    if (!child)
        return;
    // The click handler below captures this position, so each button selects the tab it was added
    // with.
    const int index = int(m_tabs.size());
    child->setParent(this);
    // Children start hidden, and only the selected one is shown, by setSelectedIndex().
    child->hide();

    Tab tab;
    tab.child = child;
    tab.image = image;
    tab.selectedImage = selectedImage;
    tab.button = new QToolButton(m_bar);
    tab.button->setObjectName(QStringLiteral("tab_%1").arg(index));
    tab.button->setText(title);
    tab.button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    tab.button->setAutoRaise(true);
    tab.button->setIconSize(QSize(25, 25));
    tab.button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    QFont font = tab.button->font();
    font.setPixelSize(Metrics::tabTitleFontSize);
    tab.button->setFont(font);
    connect(tab.button, &QToolButton::clicked, this, [this, index] { setSelectedIndex(index); });
    m_bar->layout()->addWidget(tab.button);

    // The badge is a child of the button, so it moves with it. It stays hidden until
    // setBadgeValue() gives it text.
    tab.badge = new QLabel(tab.button);
    tab.badge->setObjectName(QStringLiteral("badge_%1").arg(index));
    tab.badge->setAlignment(Qt::AlignCenter);
    tab.badge->setTextFormat(Qt::PlainText);
    tab.badge->setStyleSheet(QStringLiteral("background: %1; color: white; border-radius: 9px; padding: 0 5px;").arg(Palette::css(Palette::badge)));
    QFont badgeFont = tab.badge->font();
    badgeFont.setPixelSize(Metrics::smallFontSize);
    tab.badge->setFont(badgeFont);
    tab.badge->hide();

    m_tabs.append(tab);
    // While nothing is selected, the first tab added selects itself. Later tabs only need the
    // buttons restyled, so the new button gets the unselected icon and colour.
    if (m_selected < 0)
        setSelectedIndex(0);
    else
        refreshButtons();
    layoutChildren();
}

QList<ViewController *> TabBarBase::viewControllers() const
{
    QList<ViewController *> list;
    for (const Tab &tab : m_tabs)
        list.append(tab.child);
    return list;
}

ViewController *TabBarBase::selectedViewController() const
{
    // child is a QPointer, so a child deleted elsewhere gives nullptr here.
    return m_selected >= 0 && m_selected < m_tabs.size() ? m_tabs.at(m_selected).child.data() : nullptr;
}

void TabBarBase::setSelectedIndex(int index)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    // Re-selecting the current tab still raises and shows it, rechecks the bar and restyles the
    // buttons, but emits no signal.
    const bool changed = index != m_selected;
    ViewController *previous = selectedViewController();
    m_selected = index;
    ViewController *current = selectedViewController();
    if (previous && previous != current)
        previous->hide();
    if (current) {
        current->raise();
        current->show();
    }
    auto *stack = qobject_cast<NavigationStack *>(current);
    // The bar hides only for a navigation stack that asks for it. Selecting any other child brings
    // the bar back.
    setTabBarHidden(stack && stack->wantsBottomBarHidden());
    refreshButtons();
    if (changed)
        emit selectedIndexChanged(index);
}

QString TabBarBase::tabTitle(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index).button->text() : QString();
}

QPixmap TabBarBase::tabImage(int index, bool selected) const
{
    if (index < 0 || index >= m_tabs.size())
        return {};
    return selected ? m_tabs.at(index).selectedImage : m_tabs.at(index).image;
}

void TabBarBase::setBadgeValue(int index, const QString &text)
{
    if (index < 0 || index >= m_tabs.size())
        return;
    QLabel *badge = m_tabs.at(index).badge;
    badge->setText(text);
    badge->setVisible(!text.isEmpty());
    if (!text.isEmpty()) {
        badge->adjustSize();
        // The badge is at least 18px wide, so with its 9px border radius a single character gives
        // a round 18×18 badge. It sits 6px right of the button's centre and 2px from its top, for
        // example at x 46 on an 80px button.
        const int w = qMax(18, badge->sizeHint().width());
        QToolButton *button = m_tabs.at(index).button;
        badge->setGeometry(button->width() / 2 + 6, 2, w, 18);
        badge->raise();
    }
}

QString TabBarBase::badgeValue(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index).badge->text() : QString();
}

bool TabBarBase::isTabBarHidden() const
{
    return m_bar->isHidden();
}

void TabBarBase::setTabBarHidden(bool hidden)
{
    if (hidden == m_bar->isHidden())
        return;
    m_bar->setHidden(hidden);
    // The layout is redone so the children take or give back the bar's height.
    layoutChildren();
}

void TabBarBase::setTintColor(const QColor &colour)
{
    m_tint = colour;
    refreshButtons();
}

void TabBarBase::resizeEvent(QResizeEvent *event)
{
    ViewController::resizeEvent(event);
    layoutChildren();
}

void TabBarBase::layoutChildren()
{
    const int barHeight = m_bar->isHidden() ? 0 : kTabBarHeight;
    // The bar keeps its place at the bottom even while hidden; only the children's height uses
    // barHeight.
    m_bar->setGeometry(0, height() - kTabBarHeight, width(), kTabBarHeight);
    m_bar->raise();
    // Every child, hidden or not, is sized, so switching tabs shows a child that already fits.
    for (const Tab &tab : std::as_const(m_tabs)) {
        if (tab.child)
            tab.child->setGeometry(0, 0, width(), height() - barHeight);
    }
    // Badges are re-placed because their x position depends on each button's width.
    for (int i = 0; i < m_tabs.size(); ++i) {
        if (!m_tabs.at(i).badge->text().isEmpty())
            setBadgeValue(i, m_tabs.at(i).badge->text());
    }
}

void TabBarBase::refreshButtons()
{
    for (int i = 0; i < m_tabs.size(); ++i) {
        const Tab &tab = m_tabs.at(i);
        const bool selected = i == m_selected;
        // setTintColor() reruns this loop, so the selected title follows the new tint. Unselected
        // titles always use the tabItem colour.
        tab.button->setIcon(QIcon(selected ? tab.selectedImage : tab.image));
        tab.button->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; }")
                                      .arg((selected ? m_tint : Palette::color(Palette::tabItem)).name()));
    }
}

/*
 * Draws a strip of tab buttons built from a string list, with a bar under the selected one. Every
 * selection, by click, by setIndex or the first tab in setItems, goes through btnClick, which
 * tells the delegate first and then moves the selected state and the bar. layoutButtons shares the
 * strip's width equally and re-places the bar, so any change of size or item width keeps the bar
 * under its button.
 */
#include "controls/TabView.h"

#include "ui/BaseButton.h"
#include "ui/ColorHelp.h"
#include "ui/Metrics.h"
#include "ui/Palette.h"
#include "ui/ViewExtension.h"

#include <QPushButton>
#include <cmath>

namespace {
// Height of the selection bar in pixels.
constexpr int kBarHeight = 3;
}

TabView::TabView(QWidget *parent)
    : QWidget(parent)
{
    ViewExtension::fillBackground(this, Palette::color(Palette::white));
}

QColor TabView::normalTitleColor()
{
    return Palette::color(Palette::textLight);
}

QColor TabView::selectedTitleColor()
{
    return Palette::color(Palette::orange);
}

void TabView::setOperationDelegate(TabViewDelegate *delegate)
{
    m_delegate.set(delegate);
}

TabViewDelegate *TabView::operationDelegate() const
{
    return m_delegate.get();
}

QList<QPushButton *> TabView::buttonArray() const
{
    QList<QPushButton *> buttons;
    // Null entries are skipped, so after a button is destroyed the positions here no longer match
    // the indexes in m_buttons.
    for (const auto &button : m_buttons)
        if (button)
            buttons.append(button);
    return buttons;
}

void TabView::setItems(const QStringList &items)
{
    m_items = items;
    for (int i = 0; i < items.size(); ++i) {
        auto *button = new BaseButton(items.at(i), this);
        button->setObjectName(QStringLiteral("tab_%1").arg(i));
        button->setFocusPolicy(Qt::NoFocus);
        button->setTitleColor(normalTitleColor(), StatefulButton::State::Normal);
        button->setTitleColor(selectedTitleColor(), StatefulButton::State::Selected);
        // The tag holds the button's index; btnClick reports it to the delegate.
        button->setProperty("tag", i);
        QFont font = button->font();
        font.setPixelSize(Metrics::formFontSize);
        button->setFont(font);
        setButtonSelected(button, false);
        connect(button, &QPushButton::clicked, this, [this, button] { btnClick(button); });
        button->show();
        m_buttons.append(button);
        // Selecting the first tab here makes the delegate hear index 0 during setItems, before the
        // buttons have a geometry; the layoutButtons call below moves the bar under the tab.
        if (i == 0)
            btnClick(button);
    }
    layoutButtons();
}

void TabView::setIndex(int index)
{
    // An index out of range or a destroyed button is ignored; choosing the tab that is already
    // selected still reaches the delegate.
    if (index < 0 || index >= m_buttons.size() || !m_buttons.at(index))
        return;
    btnClick(m_buttons.at(index));
}

void TabView::setItemW(double width)
{
    // Zero makes layoutButtons use the widget's own width.
    m_itemW = width;
    layoutButtons();
}

void TabView::btnClick(QPushButton *button)
{
    // The owner hears of the choice first, so it can start turning its pages
    // while the strip still shows the old tab.
    QPointer<QPushButton> guard(button);
    if (TabViewDelegate *delegate = operationDelegate())
        delegate->tabViewDidSelectedButton(this, button->property("tag").toInt());
    // The delegate may destroy the button (by rebuilding the tabs, say); the guard then stops
    // before the dead pointer is used.
    if (!guard)
        return;
    if (m_selectedButton)
        setButtonSelected(m_selectedButton, false);
    m_selectedButton = button;
    setButtonSelected(button, true);
    placeSelectedView();
}

void TabView::setButtonSelected(QPushButton *button, bool selected)
{
    // The dynamic property serves style sheets; a BaseButton also switches to its Selected title
    // colour.
    button->setProperty("selected", selected);
    if (auto *styled = qobject_cast<BaseButton *>(button))
        styled->setSelected(selected);
}

QWidget *TabView::ensureSelectedView()
{
    // Created lazily on the first selection and reused afterwards.
    if (!m_selectedView) {
        m_selectedView = new QWidget(this);
        m_selectedView->setObjectName(QStringLiteral("selectedView"));
        ViewExtension::fillBackground(m_selectedView, selectedTitleColor());
        m_selectedView->show();
    }
    return m_selectedView;
}

void TabView::placeSelectedView()
{
    if (!m_selectedButton)
        return;
    QWidget *bar = ensureSelectedView();
    const QRect frame = m_selectedButton->geometry();
    // The bar spans the button's x and width along the strip's bottom edge, raised above the
    // buttons.
    bar->setGeometry(frame.x(), height() - kBarHeight, frame.width(), kBarHeight);
    bar->raise();
}

void TabView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutButtons();
}

void TabView::layoutButtons()
{
    const QList<QPushButton *> buttons = buttonArray();
    // With a total of 320 and 3 tabs, the edges round to 0, 107, 213 and 320, so the widths are
    // 107, 106 and 107.
    const double total = m_itemW != 0 ? m_itemW : width();
    const int count = int(buttons.size());
    // With no buttons the loop does nothing, and placeSelectedView returns early if nothing is
    // selected.
    for (int i = 0; i < count; ++i) {
        // Edges are rounded from the exact fractions so the tabs tile the
        // strip without a gap or an overlap.
        const int left = int(std::lround(i * total / count));
        const int right = int(std::lround((i + 1) * total / count));
        buttons.at(i)->setGeometry(left, 0, right - left, height());
    }
    // Records the laid-out width, which differs from the widget's width when setItemW has set one.
    m_contentSize = QSize(int(std::lround(total)), 0);
    placeSelectedView();
}

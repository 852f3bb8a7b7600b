#pragma once

#include "app/TabBar.h"
#include "ui/TabBarBase.h"

#include <QPointer>

// The signed-in root: four tabs, each a navigation stack of its own (three
// for a sub-merchant, who has no certification tab). The message tab's badge
// follows the session's message count.
class TabBarController : public TabBarBase, public TabBarDelegate
{
    Q_OBJECT
public:
    explicit TabBarController(QWidget *parent = nullptr);

    // Index of the message centre: 2, or 1 for a sub-merchant.
    int messageTabIndex() const { return m_messageIndex; }

    // Wraps the screen in its own stack and adds it with its tab item.
    void addChildViewController(ViewController *controller, const QString &image, const QString &selectedImage,
                                const QString &title);

    // Selects a tab, as the custom TabBar's delegate would.
    void tabBarDidSelectedButton(int index);
    void tabBarDidSelectedButton(TabBar *tabBar, int index) override;

    // The drawn tab bar that can replace the standard one: its items, putting
    // it over the standard bar, and taking the standard bar's buttons away.
    QList<TabBarItem> &items() { return m_items; }
    TabBar *addTabBar();
    void removeSystemTabBar();
    TabBar *customTabBar() const { return m_customBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void addTabs();
    int m_messageIndex = 2;
    QList<TabBarItem> m_items;
    QPointer<TabBar> m_customBar;
};

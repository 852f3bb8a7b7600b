#pragma once

#include "ui/TabBarBase.h"

// The signed-in root: four tabs, each a navigation stack of its own (三 for a
// sub-merchant, who has no certification tab). The message tab's badge
// follows the session's message count.
class TabBarController : public TabBarBase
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

private:
    void addTabs();
    int m_messageIndex = 2;
};

#include "app/NavigationController.h"

#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"

#include <QPushButton>

NavigationController::NavigationController(ViewController *root, QWidget *parent)
    : NavigationStack(nullptr, parent)
{
    setBarColors(ColorHelp::getColor(QStringLiteral("3c4455")), Qt::white, 21);
    // Bar items of every screen: white 14-pt text, grey when disabled.
    navigationBar()->setStyleSheet(QStringLiteral(
        "QPushButton, QToolButton { color: white; font-size: 14px; border: none; background: transparent; }"
        "QPushButton:disabled, QToolButton:disabled { color: gray; }"));
    if (root)
        pushViewController(root, false);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller)
        return;
    if (!viewControllers().isEmpty()) {
        controller->setHidesBottomBarWhenPushed(true);
        auto *backItem = new QPushButton;
        backItem->setObjectName(QStringLiteral("backItem"));
        backItem->setFlat(true);
        backItem->setIcon(QIcon(ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22"))));
        backItem->setIconSize(QSize(22, 22));
        backItem->setFixedSize(30, 30);
        connect(backItem, &QPushButton::clicked, this, &NavigationController::back);
        controller->setLeftBarButtonItem(backItem);
    }
    NavigationStack::pushViewController(controller, animated);
}

void NavigationController::back()
{
    popViewControllerAnimated(true);
}

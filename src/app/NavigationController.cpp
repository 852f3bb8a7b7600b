#include "app/NavigationController.h"

#include "ui/ColorHelp.h"
#include "ui/ImageExtension.h"
#include "ui/Metrics.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"
#include "ui/UIBarButtonItem.h"

#include <QPushButton>

NavigationController::NavigationController(ViewController *root, QWidget *parent)
    : NavigationStack(nullptr, parent)
{
    setBarColors(Palette::color(Palette::navigationBar), Palette::color(Palette::white), Metrics::navigationTitleFontSize);
    // Bar items of every screen: white 14-pt text, grey when disabled.
    setBarItemStyleSheet(
        QStringLiteral("QPushButton, QToolButton { color: white; font-size: %1px; border: none; background: transparent; }"
                       "QPushButton:disabled, QToolButton:disabled { color: gray; }")
            .arg(Metrics::bodyFontSize));
    if (root)
        pushViewController(root, false);
}

void NavigationController::pushViewController(ViewController *controller, bool animated)
{
    if (!controller)
        return;
    if (!viewControllers().isEmpty()) {
        controller->setHidesBottomBarWhenPushed(true);
        // Built like the back items that screens make for themselves, so the
        // arrow sits at the same place on every screen.
        QPushButton *backItem = UIBarButtonItem::initWithImage(
            ImageExtension::imageRenderingModeAlwaysOriginalNamed(QStringLiteral("arrow_back22")), QPixmap(), this,
            [this] { back(); });
        backItem->setObjectName(QStringLiteral("backItem"));
        controller->setLeftBarButtonItem(backItem);
    }
    NavigationStack::pushViewController(controller, animated);
}

void NavigationController::back()
{
    popViewControllerAnimated(true);
}

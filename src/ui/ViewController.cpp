/*
 * Base screen widget: a title and bar items that signal their changes, life-cycle hooks fired from
 * Qt show and hide events, and a modal chain. In that chain each screen holds a guarded pointer to
 * the screen it presented and to the one that presented it. presentViewController and
 * dismissViewController keep both ends of that link in step, and the destructor clears them.
 */
#include "ui/ViewController.h"

#include "ui/NavigationStack.h"
#include "ui/TabBarBase.h"
#include "ui/Window.h"

#include <QApplication>
#include <QPropertyAnimation>
#include <QShowEvent>

namespace {
constexpr int kPresentMs = 250;
}

ViewController::ViewController(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    setAutoFillBackground(true);
}

// Destroying a screen takes its presented screen with it and clears the presenter's link, so the
// presenter can present again.
ViewController::~ViewController()
{
    if (m_presented)
        delete m_presented.data();
    if (m_presenting && m_presenting->m_presented == this)
        m_presenting->m_presented = nullptr;
}

void ViewController::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit titleChanged(title);
}

void ViewController::setLeftBarButtonItem(QWidget *item)
{
    // The old item is freed later unless the same widget is set again. A parentless new item is
    // adopted by this screen and kept hidden until the bar shows it. The signal fires even when
    // nothing changed.
    if (m_leftItem && m_leftItem != item)
        m_leftItem->deleteLater();
    m_leftItem = item;
    if (item && !item->parent())
        item->setParent(this), item->hide();
    emit navigationItemChanged();
}

void ViewController::setRightBarButtonItem(QWidget *item)
{
    if (m_rightItem && m_rightItem != item)
        m_rightItem->deleteLater();
    m_rightItem = item;
    if (item && !item->parent())
        item->setParent(this), item->hide();
    emit navigationItemChanged();
}

NavigationStack *ViewController::navigationController() const
{
    // The walk starts at the parent, so the nearest enclosing stack wins.
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *stack = qobject_cast<NavigationStack *>(w))
            return stack;
    }
    return nullptr;
}

TabBarBase *ViewController::tabBarController() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget()) {
        if (auto *tabs = qobject_cast<TabBarBase *>(w))
            return tabs;
    }
    return nullptr;
}

void ViewController::loadViewIfNeeded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    viewDidLoad();
}

void ViewController::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a window being restored. Only Qt's
    // own show and hide run the hooks, and here viewDidLoad runs before viewWillAppear.
    if (event->spontaneous())
        return;
    loadViewIfNeeded();
    viewWillAppear(false);
    viewDidAppear(false);
}

void ViewController::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (event->spontaneous())
        return;
    viewWillDisappear(false);
    viewDidDisappear(false);
}

void ViewController::presentViewController(ViewController *controller, bool animated,
                                           std::function<void()> completion)
{
    if (!controller)
        return;
    // A top-level screen is its own window, so it falls back to the key window. With no host at
    // all the controller is deleted, since this call owns it.
    QWidget *host = window();
    if (!host || host == this)
        host = Window::keyWindow();
    if (!host) {
        delete controller;
        return;
    }
    if (m_presented) {
        // Presenting on top of a presented screen goes to the top-most one.
        m_presented->presentViewController(controller, animated, std::move(completion));
        return;
    }
    m_presented = controller;
    controller->m_presenting = this;
    controller->setParent(host);
    controller->setGeometry(host->rect());
    controller->loadViewIfNeeded();
    controller->raise();
    controller->show();
    controller->setFocus();
    // The slide runs from just below the host (y = host height) to the top over 250 ms, and
    // completion waits for it to end. Unanimated, or with a hidden host, completion runs at once.
    if (animated && host->isVisible()) {
        auto *slide = new QPropertyAnimation(controller, "pos", controller);
        slide->setDuration(kPresentMs);
        slide->setStartValue(QPoint(0, host->height()));
        slide->setEndValue(QPoint(0, 0));
        slide->setEasingCurve(QEasingCurve::OutCubic);
        if (completion)
            connect(slide, &QPropertyAnimation::finished, controller, completion);
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else if (completion) {
        completion();
    }
}

void ViewController::dismissViewController(bool animated, std::function<void()> completion)
{
    // Called on a presenter, it dismisses the presented screen; called on a presented screen, it
    // dismisses itself. A screen with neither link only runs completion.
    ViewController *target = m_presented ? m_presented.data() : this;
    if (!target->m_presenting) {
        if (completion)
            completion();
        return;
    }
    // Whatever the dismissed screen presented goes with it.
    if (target->m_presenting)
        target->m_presenting->m_presented = nullptr;
    target->m_presenting = nullptr;
    if (animated && target->isVisible()) {
        auto *slide = new QPropertyAnimation(target, "pos", target);
        slide->setDuration(kPresentMs);
        slide->setStartValue(target->pos());
        slide->setEndValue(QPoint(0, target->parentWidget() ? target->parentWidget()->height() : target->height()));
        // Hiding and deletion wait for the slide, which moves the screen down to the parent's
        // bottom edge.
        connect(slide, &QPropertyAnimation::finished, target, [target, completion] {
            target->hide();
            target->deleteLater();
            if (completion)
                completion();
        });
        slide->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        target->hide();
        target->deleteLater();
        if (completion)
            completion();
    }
}

void ViewController::endEditing()
{
    QWidget *focus = QApplication::focusWidget();
    // Only focus held by this screen or by a widget inside it is dropped.
    if (focus && (focus == this || isAncestorOf(focus)))
        focus->clearFocus();
}

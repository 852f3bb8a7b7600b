#pragma once

#include "ui/ViewController.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class QAbstractAnimation;
class QLabel;
class QHBoxLayout;

// A stack of screens under a navigation bar (status area, title, a left and a
// right item of the top screen). Only the top screen is visible.
class NavigationStack : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kStatusBarHeight = 20;
    static constexpr int kNavigationBarHeight = 44;
    // From the bar's right edge to the right-hand item.
    static constexpr int kRightItemMargin = 15;

    explicit NavigationStack(ViewController *root = nullptr, QWidget *parent = nullptr);

    virtual void pushViewController(ViewController *controller, bool animated);
    ViewController *popViewControllerAnimated(bool animated);
    QList<ViewController *> popToViewController(ViewController *controller, bool animated);
    QList<ViewController *> popToRootViewControllerAnimated(bool animated);
    // Pops to the screen at index count - depth (a road of depth - 1 screens
    // goes back to where it started); an index below zero means the root.
    QList<ViewController *> popToDepth(int depth, bool animated);
    void setViewControllers(const QList<ViewController *> &controllers, bool animated);

    QList<ViewController *> viewControllers() const;
    ViewController *topViewController() const;

    // True while a screen of the stack asks for the tab bar to be hidden.
    bool wantsBottomBarHidden() const;

    // True while a push or pop slides screens; tests and screens that take a
    // picture wait for it to end.
    bool isTransitioning() const { return !m_transition.isNull(); }

    QWidget *navigationBar() const { return m_bar; }
    QLabel *titleLabel() const { return m_titleLabel; }
    // The bar's look, for subclasses that style every stack the same way.
    void setBarColors(const QColor &background, const QColor &titleColor, int titlePointSize);
    // A style sheet for the bar's items, set on the bar when its first item
    // shows: setting up a style sheet costs a few milliseconds, and a bar
    // that never carries an item (the sign-in screen's, the first screen of
    // the app) need not pay them.
    void setBarItemStyleSheet(const QString &styleSheet);

signals:
    void didShowViewController(ViewController *controller);

protected:
    void resizeEvent(QResizeEvent *event) override;
    QRect contentRect() const;

private:
    void showTop(ViewController *previous, bool animated, bool forward);
    void refreshBar();
    void updateBottomBar();
    void releaseItems(ViewController *controller);
    void showBarItem(QHBoxLayout *slot, QWidget *item);

    QList<QPointer<ViewController>> m_stack;
    QWidget *m_bar = nullptr;
    QLabel *m_titleLabel = nullptr;
    QHBoxLayout *m_leftSlot = nullptr;
    QHBoxLayout *m_rightSlot = nullptr;
    QPointer<ViewController> m_itemsOwner;
    QPointer<QAbstractAnimation> m_transition;
    QMetaObject::Connection m_titleConnection;
    QMetaObject::Connection m_itemsConnection;
    QString m_itemStyleSheet;
};

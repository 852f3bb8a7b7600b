#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class NavigationStack;
class TabBarBase;

// The base of every screen. It carries the screen's title and navigation
// items, the life-cycle hooks screens build on, and modal presentation over
// the key window.
class ViewController : public QWidget
{
    Q_OBJECT
public:
    explicit ViewController(QWidget *parent = nullptr);
    ~ViewController() override;

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    // Navigation items: any widget, shown in the bar of the enclosing stack
    // while this screen is on top. The stack takes ownership while showing them.
    QWidget *leftBarButtonItem() const { return m_leftItem; }
    QWidget *rightBarButtonItem() const { return m_rightItem; }
    void setLeftBarButtonItem(QWidget *item);
    void setRightBarButtonItem(QWidget *item);

    bool hidesBottomBarWhenPushed() const { return m_hidesBottomBar; }
    void setHidesBottomBarWhenPushed(bool hides) { m_hidesBottomBar = hides; }

    // The nearest enclosing stack and tab container, or nullptr.
    NavigationStack *navigationController() const;
    TabBarBase *tabBarController() const;

    // Runs viewDidLoad() once, if it has not run yet.
    void loadViewIfNeeded();
    bool isViewLoaded() const { return m_loaded; }

    // Modal presentation: the presented screen covers the whole key window
    // (or the window this screen lives in) until it is dismissed.
    void presentViewController(ViewController *controller, bool animated = true,
                               std::function<void()> completion = {});
    // Dismisses the screen that this one presented, or this one when it is
    // itself presented.
    void dismissViewController(bool animated = true, std::function<void()> completion = {});
    ViewController *presentedViewController() const { return m_presented; }
    ViewController *presentingViewController() const { return m_presenting; }

    // Hides the keyboard: drops the focus of any field inside the screen.
    void endEditing();

signals:
    void titleChanged(const QString &title);
    void navigationItemChanged();

protected:
    virtual void viewDidLoad() {}
    virtual void viewWillAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidAppear(bool animated) { Q_UNUSED(animated) }
    virtual void viewWillDisappear(bool animated) { Q_UNUSED(animated) }
    virtual void viewDidDisappear(bool animated) { Q_UNUSED(animated) }

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QString m_title;
    QPointer<QWidget> m_leftItem;
    QPointer<QWidget> m_rightItem;
    bool m_hidesBottomBar = false;
    bool m_loaded = false;
    QPointer<ViewController> m_presented;
    QPointer<ViewController> m_presenting;
};

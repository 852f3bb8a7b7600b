#pragma once

#include <QAbstractButton>
#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "util/WeakDelegate.h"

class QLabel;
class TabBar;

// What one button of the drawn tab bar shows.
struct TabBarItem
{
    QPixmap image;
    QPixmap selectedImage;
};

class TabBarDelegate
{
public:
    virtual ~TabBarDelegate() = default;
    virtual void tabBarDidSelectedButton(TabBar *tabBar, int index) = 0;
};

// A drawn replacement for the tab bar: a row of image buttons of equal width
// with a thin marker along the top of the chosen one. Every choice, the first
// automatic one included, is reported to the delegate.
class TabBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMarkerHeight = 3;

    explicit TabBar(QWidget *parent = nullptr);

    void setDelegate(TabBarDelegate *delegate) { m_delegate.set(delegate); }
    TabBarDelegate *delegate() const { return m_delegate.get(); }

    // Replaces the buttons with one per item and chooses the first at once.
    void setItems(const QList<TabBarItem> &items);
    QList<TabBarItem> items() const { return m_items; }

    QList<QAbstractButton *> buttonArray() const { return m_buttons; }
    QAbstractButton *selectedButton() const { return m_selected; }
    QLabel *selectedImageView();

    // What a tap on a button does.
    void btnClick(QAbstractButton *button);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void layoutButtons();
    void setupImageFrame(QAbstractButton *button);

    WeakDelegate<TabBarDelegate> m_delegate;
    QList<TabBarItem> m_items;
    QList<QAbstractButton *> m_buttons;
    QPointer<QAbstractButton> m_selected;
    QLabel *m_marker = nullptr;
};

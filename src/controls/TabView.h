#pragma once

#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QWidget>

#include "util/WeakDelegate.h"

class TabView;

// Told which tab was chosen, before the strip moves its selection.
class TabViewDelegate
{
public:
    virtual ~TabViewDelegate() = default;
    virtual void tabViewDidSelectedButton(TabView *tabView, int index) = 0;
};

// The strip of equal-width text tabs on top of the paged screens: the
// selected tab has an orange title and a 3-point orange bar under it.
class TabView : public QWidget
{
    Q_OBJECT
public:
    explicit TabView(QWidget *parent = nullptr);

    // Held weakly: a delegate that is a QObject is forgotten once destroyed.
    void setOperationDelegate(TabViewDelegate *delegate);
    TabViewDelegate *operationDelegate() const;

    // Creates one button per title and selects the first. Meant to be
    // called once; a second call adds a second set of buttons.
    void setItems(const QStringList &items);
    QStringList items() const { return m_items; }

    // Selects the tab at the position as if it had been tapped.
    void setIndex(int index);

    // Total width for the layout when not 0; the strip's own width otherwise.
    double itemW() const { return m_itemW; }
    void setItemW(double width);

    QWidget *selectedView() const { return m_selectedView; }
    QPushButton *selectedButton() const { return m_selectedButton; }
    QList<QPushButton *> buttonArray() const;
    QSize contentSize() const { return m_contentSize; }

    static QColor normalTitleColor();
    static QColor selectedTitleColor();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void btnClick(QPushButton *button);
    void layoutButtons();
    void placeSelectedView();
    QWidget *ensureSelectedView();
    static void setButtonSelected(QPushButton *button, bool selected);

    WeakDelegate<TabViewDelegate> m_delegate;
    QStringList m_items;
    double m_itemW = 0;
    QPointer<QWidget> m_selectedView;
    QPointer<QPushButton> m_selectedButton;
    QList<QPointer<QPushButton>> m_buttons;
    QSize m_contentSize;
};

#pragma once

#include "ui/Palette.h"
#include "ui/ViewController.h"

#include <QColor>
#include <QList>
#include <QPixmap>

class QToolButton;
class QLabel;

// A tab container: one child screen visible at a time above a bar of tab
// buttons (image, title and an optional badge text).
class TabBarBase : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kTabBarHeight = 49;

    explicit TabBarBase(QWidget *parent = nullptr);

    void addTab(ViewController *child, const QString &title, const QPixmap &image, const QPixmap &selectedImage);

    QList<ViewController *> viewControllers() const;
    ViewController *selectedViewController() const;
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);

    QString tabTitle(int index) const;
    // The tab's image, or its selected image.
    QPixmap tabImage(int index, bool selected) const;
    void setBadgeValue(int index, const QString &text);
    QString badgeValue(int index) const;

    QWidget *tabBar() const { return m_bar; }
    bool isTabBarHidden() const;
    void setTabBarHidden(bool hidden);

    // Colour of the selected tab's title.
    void setTintColor(const QColor &colour);
    QColor tintColor() const { return m_tint; }

signals:
    void selectedIndexChanged(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Tab
    {
        QPointer<ViewController> child;
        QToolButton *button = nullptr;
        QLabel *badge = nullptr;
        QPixmap image;
        QPixmap selectedImage;
    };

    void layoutChildren();
    void refreshButtons();

    QList<Tab> m_tabs;
    QWidget *m_bar = nullptr;
    int m_selected = -1;
    QColor m_tint = Palette::color(Palette::tint);
};

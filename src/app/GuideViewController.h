#pragma once

#include "ui/ViewController.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QSet>

class BaseButton;
class QLabel;
class QPropertyAnimation;
class QScrollArea;

// One page of the welcome sequence: a full-size picture, and on the last page
// the "注册" and "登录" buttons.
class GuideCell : public QWidget
{
    Q_OBJECT
public:
    explicit GuideCell(QWidget *parent = nullptr);

    QPixmap image() const { return m_image; }
    void setImage(const QPixmap &image);
    QLabel *imageView();

    // Both buttons show only on the last page.
    void setIndexPath(int row, int count);

    BaseButton *btn_Register();
    BaseButton *btn_Login();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void btn_RegisterClick();
    void btn_LoginClick();
    void placeButtons();

    QPixmap m_image;
    QLabel *m_imageView = nullptr;
    BaseButton *m_register = nullptr;
    BaseButton *m_login = nullptr;
};

// The paged welcome sequence of three full-screen pictures. Showing the last
// page records the installed version as seen.
class GuideViewController : public ViewController
{
    Q_OBJECT
public:
    static constexpr int kPageCount = 3;
    static constexpr int kSettleMs = 250;

    explicit GuideViewController(QWidget *parent = nullptr);

    int numberOfItems() const { return kPageCount; }
    GuideCell *cellForItem(int row) const;

    // The page in full view, and scrolling to a page as a swipe that ends there does.
    int currentPage() const;
    void scrollToPage(int page);
    // True while a swipe or its settling is under way.
    bool isMoving() const { return m_dragStartX >= 0 || !m_settle.isNull(); }

signals:
    // A page comes into view (fully or partly) after having been out of it.
    void willDisplayCell(int row);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void layoutPages();
    void settleOnPage(int page);
    void updateDisplayedPages();

    QScrollArea *m_scroll = nullptr;
    QWidget *m_strip = nullptr;
    QList<GuideCell *> m_cells;
    QSet<int> m_displayed;
    // A swipe under way: where it started, and the scroll position then.
    int m_dragStartX = -1;
    int m_dragStartValue = 0;
    QPointer<QPropertyAnimation> m_settle;
};

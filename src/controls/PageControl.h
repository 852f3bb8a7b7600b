#pragma once

#include <QColor>
#include <QWidget>

// A row of dots, one per page, the current one in its own colour.
class PageControl : public QWidget
{
    Q_OBJECT
public:
    explicit PageControl(QWidget *parent = nullptr);

    int numberOfPages() const { return m_pages; }
    void setNumberOfPages(int pages);
    int currentPage() const { return m_current; }
    // Kept within the pages, the way a page indicator clamps.
    void setCurrentPage(int page);

    QColor pageIndicatorTintColor() const { return m_otherColor; }
    void setPageIndicatorTintColor(const QColor &colour);
    QColor currentPageIndicatorTintColor() const { return m_currentColor; }
    void setCurrentPageIndicatorTintColor(const QColor &colour);

    // Dots only show the page by default: taps go through to what lies under
    // them (a banner). Tappable dots take a tap instead: its left half asks
    // for the page before, its right half for the page after.
    void setTappable(bool tappable);

    QSize sizeHint() const override;

signals:
    void stepRequested(int step);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    int m_pages = 0;
    int m_current = 0;
    QColor m_otherColor;
    QColor m_currentColor;
};

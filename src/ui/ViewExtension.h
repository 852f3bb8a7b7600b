#pragma once

#include <QSize>

class QColor;
class QWidget;
class ViewController;

// Frame shortcuts for any widget, in the parent's coordinates. Each setter
// changes one thing and keeps the rest of the frame (or the other centre
// coordinate) as it was.
class ViewExtension
{
public:
    static int x_(const QWidget *view);
    static void setX_(QWidget *view, int x);
    static int y_(const QWidget *view);
    static void setY_(QWidget *view, int y);
    static int width_(const QWidget *view);
    static void setWidth_(QWidget *view, int width);
    static int height_(const QWidget *view);
    static void setHeight_(QWidget *view, int height);
    static qreal centerX_(const QWidget *view);
    static void setCenterX_(QWidget *view, qreal centerX);
    static qreal centerY_(const QWidget *view);
    static void setCenterY_(QWidget *view, qreal centerY);
    static QSize size_(const QWidget *view);
    static void setSize_(QWidget *view, const QSize &size);

    // The screen owning the nearest enclosing view: the search starts at the
    // view's parent, so a screen asked about itself answers the screen around it.
    static ViewController *viewController(const QWidget *view);

    // The view paints its own background in the colour (its palette's window
    // colour): a row, card or panel that keeps its colour over whatever lies
    // below it.
    static void fillBackground(QWidget *view, const QColor &colour);

    // True when the view lies in the key window, is not hidden itself, is not
    // made transparent itself, and its frame is at least partly inside the window.
    static bool isShowOnKeyWindow(const QWidget *view);
};

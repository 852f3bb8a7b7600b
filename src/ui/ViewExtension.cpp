/*
 * Frame getters and setters on a widget's geometry that accept null: getters answer 0 (or an
 * invalid size) for null, and setters do nothing. Centre setters round to whole pixels. The file
 * also finds a widget's enclosing screen and tests whether a widget is visibly on the key window.
 */
#include "ui/ViewExtension.h"

#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QColor>
#include <QGraphicsOpacityEffect>
#include <QPalette>
#include <QWidget>
#include <cmath>

namespace {
// Halves round away from zero: 77.5 becomes 78, and -2.5 becomes -3.
int rounded(qreal value)
{
    return int(std::lround(value));
}
} // namespace

void ViewExtension::fillBackground(QWidget *view, const QColor &colour)
{
    QPalette palette = view->palette();
    palette.setColor(QPalette::Window, colour);
    view->setPalette(palette);
    // Without auto-fill, the palette's window colour is not painted behind the widget.
    view->setAutoFillBackground(true);
}

int ViewExtension::x_(const QWidget *view)
{
    return view ? view->x() : 0;
}

void ViewExtension::setX_(QWidget *view, int x)
{
    if (view)
        view->move(x, view->y());
}

int ViewExtension::y_(const QWidget *view)
{
    return view ? view->y() : 0;
}

void ViewExtension::setY_(QWidget *view, int y)
{
    if (view)
        view->move(view->x(), y);
}

int ViewExtension::width_(const QWidget *view)
{
    return view ? view->width() : 0;
}

void ViewExtension::setWidth_(QWidget *view, int width)
{
    if (view)
        view->resize(width, view->height());
}

int ViewExtension::height_(const QWidget *view)
{
    return view ? view->height() : 0;
}

void ViewExtension::setHeight_(QWidget *view, int height)
{
    if (view)
        view->resize(view->width(), height);
}

qreal ViewExtension::centerX_(const QWidget *view)
{
    return view ? view->x() + view->width() / 2.0 : 0;
}

// With centerX 100 and width 45, the left edge becomes round(77.5) = 78.
void ViewExtension::setCenterX_(QWidget *view, qreal centerX)
{
    if (view)
        view->move(rounded(centerX - view->width() / 2.0), view->y());
}

qreal ViewExtension::centerY_(const QWidget *view)
{
    return view ? view->y() + view->height() / 2.0 : 0;
}

void ViewExtension::setCenterY_(QWidget *view, qreal centerY)
{
    if (view)
        view->move(view->x(), rounded(centerY - view->height() / 2.0));
}

QSize ViewExtension::size_(const QWidget *view)
{
    return view ? view->size() : QSize();
}

void ViewExtension::setSize_(QWidget *view, const QSize &size)
{
    if (view)
        view->resize(size);
}

ViewController *ViewExtension::viewController(const QWidget *view)
{
    for (QWidget *w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget()) {
        if (auto *controller = qobject_cast<ViewController *>(w))
            return controller;
    }
    return nullptr;
}

bool ViewExtension::isShowOnKeyWindow(const QWidget *view)
{
    Window *key = Window::keyWindow();
    // Only the view's own hidden flag and its own opacity count, not those of
    // the views around it.
    if (!view || !key || view->window() != key || view->isHidden())
        return false;
    // A view faded to 0.01 opacity or less, through an opacity effect or through its window
    // opacity, counts as not shown.
    if (const auto *effect = qobject_cast<QGraphicsOpacityEffect *>(view->graphicsEffect());
        effect && effect->opacity() <= 0.01)
        return false;
    if (view->windowOpacity() <= 0.01)
        return false;
    // The frame is mapped into key-window coordinates. A view at x = -50 that is 40 wide ends
    // before 0 and does not intersect.
    const QRect inWindow(view->mapTo(key, QPoint(0, 0)), view->size());
    return inWindow.intersects(key->rect());
}

#include "controls/JYWCoverView.h"

#include "ui/Window.h"

#include <QMouseEvent>
#include <QPainter>

JYWCoverView::JYWCoverView(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
}

JYWCoverView *JYWCoverView::show()
{
    Window *window = Window::keyWindow();
    auto *cover = new JYWCoverView(window);
    cover->setGeometry(QRect(QPoint(0, 0), window ? window->size() : QSize(Window::phoneSize())));
    cover->raise();
    cover->QWidget::show();
    return cover;
}

void JYWCoverView::dismiss()
{
    Window *window = Window::keyWindow();
    if (!window)
        return;
    const auto covers = window->findChildren<JYWCoverView *>(Qt::FindDirectChildrenOnly);
    // Covers run no code of their own that could be on the stack here, so
    // they can go at once.
    for (JYWCoverView *cover : covers)
        delete cover;
}

void JYWCoverView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 128));
}

void JYWCoverView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void JYWCoverView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
}

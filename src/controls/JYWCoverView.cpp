#include "controls/JYWCoverView.h"

#include "ui/SheetHost.h"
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
    auto *cover = new JYWCoverView;
    // The host dims; the cover swallows the taps. Without a window the cover
    // would open as a window of its own; the host deletes it instead.
    SheetLook look;
    look.dim = true;
    look.dimColour = SheetLook::dimCover;
    return SheetHost::show(cover, look) ? cover : nullptr;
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

void JYWCoverView::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void JYWCoverView::mouseReleaseEvent(QMouseEvent *event)
{
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

void JYWCoverView::setDimColor(const QColor &colour)
{
    m_dimColour = colour;
    update();
}

void JYWCoverView::paintEvent(QPaintEvent *)
{
    if (!m_dimColour.isValid())
        return;
    QPainter painter(this);
    painter.fillRect(rect(), m_dimColour);
}

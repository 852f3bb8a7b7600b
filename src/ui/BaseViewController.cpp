/*
 * Adds a frameless, vertically scrolling area behind the screen's own views once the screen loads,
 * and paints the screen with the background colour. Its content is twice the screen's height, so
 * the area can always be dragged. A mouse release on the viewport, or any scroll-bar action, ends
 * editing, which lets a tap or a scroll on the background hide the keyboard.
 */
#include "ui/BaseViewController.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/ScrollFeel.h"
#include "ui/ScrollIndicator.h"
#include "ui/Window.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

BaseViewController::BaseViewController(QWidget *parent)
    : ViewController(parent)
{
}

void BaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("backgroundScrollView"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ScrollIndicator::attach(m_scroll);
    ScrollFeel::setWheelStep(m_scroll);
    m_scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setObjectName(QStringLiteral("backgroundContent"));
    m_scroll->setWidget(content);
    const Window *window = Window::keyWindow();
    // Without a key window, the area takes the phone size at the origin.
    m_scroll->setGeometry(window ? window->rect() : QRect(QPoint(), Window::phoneSize()));
    // Twice the controller's height, read at load time, so there is always room to scroll.
    content->resize(m_scroll->viewport()->width(), 2 * height());
    m_scroll->viewport()->installEventFilter(this);
    connect(m_scroll->verticalScrollBar(), &QAbstractSlider::actionTriggered, this, [this](int action) {
        if (action != QAbstractSlider::SliderNoAction)
            endEditing();
    });
    // Lowering it keeps the screen's own views above the background area, where they still receive
    // their presses.
    m_scroll->lower();
    m_scroll->show();

    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Palette::color(Palette::background));
    setPalette(palette);
}

bool BaseViewController::eventFilter(QObject *watched, QEvent *event)
{
    // Only releases on the viewport end editing; the filter still passes every event on to the
    // base class.
    if (m_scroll && watched == m_scroll->viewport() && event->type() == QEvent::MouseButtonRelease)
        endEditing();
    return ViewController::eventFilter(watched, event);
}

#include "ui/Window.h"

#include "ui/Palette.h"
#include "ui/ViewController.h"
#include "ui/ViewExtension.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QList>
#include <QOpenGLWidget>
#include <QResizeEvent>

namespace {
QList<Window *> &windows()
{
    static QList<Window *> list;
    return list;
}

// Where windows are real windows of a windowing system, one the web view can
// draw into without a new window.
bool hasNativeGlWindows()
{
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("xcb") || platform.startsWith(QLatin1String("wayland"));
}
} // namespace

Window::Window(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("keyWindow"));
    setFixedSize(phoneSize());
    setWindowTitle(QStringLiteral("澄禾"));
    // White through the palette, not a style sheet: a style sheet on the
    // window would put every widget of the app under the style-sheet style,
    // which puts back a label's first colours whenever its row is moved (a
    // table reload) and makes every paint slower.
    ViewExtension::fillBackground(this, Palette::color(Palette::white));
    windows().append(this);
    // The web view draws through OpenGL, and a window made for plain drawing
    // cannot take it: the first web page would replace the shown window by
    // a new one of the windowing system (it flashes, and a window manager
    // may place it elsewhere). A stand-in OpenGL child, present when the
    // window is first made and gone right after, has it made for OpenGL from
    // the start; it is never shown, so it makes no OpenGL context itself.
    if (hasNativeGlWindows()) {
        m_glStandIn = new QOpenGLWidget(this);
        m_glStandIn->hide();
    }
}

Window::~Window()
{
    windows().removeAll(this);
}

Window *Window::keyWindow()
{
    return windows().isEmpty() ? nullptr : windows().constLast();
}

ViewController *Window::rootViewController() const
{
    return m_root;
}

void Window::setRootViewController(ViewController *root)
{
    if (root == m_root)
        return;
    ViewController *old = m_root;
    m_root = root;
    if (root) {
        root->setParent(this);
        root->setGeometry(rect());
        root->lower();
        root->show();
    }
    if (old) {
        // Hiding the focused screen would hand the focus on as if by Tab, and
        // a field of the new root would show its text selected (the kept
        // phone number after a sign-out). The new root decides its focus.
        if (QWidget *focus = QApplication::focusWidget(); focus && old->isAncestorOf(focus))
            focus->clearFocus();
        old->hide();
        old->deleteLater();
    }
    emit rootViewControllerChanged(root);
}

void Window::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The window of the windowing system is made by now.
    delete m_glStandIn;
    m_glStandIn = nullptr;
}

void Window::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        emit closed();
}

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

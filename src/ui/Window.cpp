#include "ui/Window.h"

#include "ui/Palette.h"
#include "ui/ViewController.h"
#include "ui/ViewExtension.h"

#include <QApplication>
#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QList>
#include <QOpenGLContext>
#include <QResizeEvent>
#include <QWindow>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformbackingstore.h>
#include <qpa/qplatformintegration.h>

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

// Set once the web engine is loaded: from then on a web page may open in any
// window.
bool webPagesPrepared = false;
} // namespace

bool Window::canDrawWithOpenGL()
{
    // A platform without OpenGL (X without a GL integration, a remote or
    // software-only display) says so; a window made for OpenGL there, or a
    // backing store given the OpenGL composer, would fail at its first frame.
    if (!QGuiApplicationPrivate::platformIntegration()->hasCapability(QPlatformIntegration::OpenGL))
        return false;
    // Where it has OpenGL and the contexts are shared (the app asks for that
    // for the web engine), the shared context was made as the application
    // started: whether it could be is the answer, free of cost. A driver that
    // is there but cannot make a context fails it.
    if (const QOpenGLContext *shared = QOpenGLContext::globalShareContext())
        return shared->isValid();
    return true;
}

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
    // The web view draws through OpenGL, and once it is in a window Qt
    // composes that whole window through OpenGL. A window of the windowing
    // system made for plain drawing cannot take that: the first web page
    // would replace the shown window by a new one (it flashes, and a window
    // manager may place it elsewhere). So the window is made for OpenGL from
    // the start: only the kind of its surface (on X, a visual the GL driver
    // can draw into), chosen before it exists. It still draws plainly, as
    // any window, until the web engine is loaded (composeWebPages). Making
    // the OpenGL composer here instead, or an OpenGL child that asks for it,
    // would make every start pay for a GL context and for composing each
    // frame through it (a software rasteriser where there is no GPU), and
    // most merchants never open a web page. Where the platform cannot make
    // an OpenGL context the window stays a plain one, and web pages are
    // drawn without OpenGL (WebPageEngine).
    if (hasNativeGlWindows() && canDrawWithOpenGL()) {
        // A top-level's QWindow exists before its window is made only when
        // asked for as native.
        setAttribute(Qt::WA_NativeWindow);
        windowHandle()->setSurfaceType(QSurface::OpenGLSurface);
    }
}

Window::~Window()
{
    windows().removeAll(this);
}

void Window::prepareForWebPages()
{
    webPagesPrepared = true;
    for (Window *window : std::as_const(windows()))
        window->composeWebPages();
}

// Gives the window's backing store the OpenGL composer before any web view
// is in the window. Qt makes that composer only when it makes a native window
// with such a view already inside; a window made for OpenGL that gets its
// first web view later keeps its native window and composes through the
// composer its store has. Before the native window is made there is no store
// yet: this runs again once it is (event()).
void Window::composeWebPages()
{
    const QWindow *handle = windowHandle();
    QBackingStore *store = backingStore();
    if (!handle || handle->surfaceType() != QSurface::OpenGLSurface || !store || !store->handle())
        return;
    QPlatformBackingStore *platformStore = store->handle();
    if (!platformStore->rhi())
        platformStore->setRhiConfig(QPlatformBackingStoreRhiConfig(QPlatformBackingStoreRhiConfig::OpenGL));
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

bool Window::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    // Sent whenever the native window is made, its backing store made first.
    if (event->type() == QEvent::WinIdChange && webPagesPrepared)
        composeWebPages();
    return handled;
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

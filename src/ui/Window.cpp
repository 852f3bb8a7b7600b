#include "ui/ViewExtension.h"
#include "ui/Window.h"

#include <QApplication>

#include "ui/Palette.h"
#include "ui/ViewController.h"

#include <QList>
#include <QResizeEvent>

namespace {
QList<Window *> &windows()
{
    static QList<Window *> list;
    return list;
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

void Window::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_root)
        m_root->setGeometry(rect());
}

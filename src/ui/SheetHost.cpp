#include "ui/SheetHost.h"

#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

SheetHost::SheetHost(QObject *parent)
    : QObject(parent)
{
}

SheetHost *SheetHost::instance()
{
    static SheetHost *host = new SheetHost(QCoreApplication::instance());
    return host;
}

bool SheetHost::attach(QWidget *sheet)
{
    if (!sheet)
        return false;
    Window *window = Window::keyWindow();
    if (!window) {
        sheet->hide();
        sheet->deleteLater();
        return false;
    }
    SheetHost *self = instance();
    if (self->m_watchedWindow != window) {
        if (self->m_watchedWindow)
            self->m_watchedWindow->removeEventFilter(self);
        self->m_watchedWindow = window;
        window->installEventFilter(self);
        // A new root replaces the whole content: the sheets over the old one
        // go with it, as they would with a screen of their own.
        QObject::connect(window, &Window::rootViewControllerChanged, self, [self] {
            for (const QPointer<QWidget> &shown : std::as_const(self->m_sheets)) {
                if (shown)
                    shown->deleteLater();
            }
            self->m_sheets.clear();
        });
    }
    self->m_sheets.removeIf([sheet](const QPointer<QWidget> &s) { return s.isNull() || s == sheet; });
    self->m_sheets.append(sheet);
    sheet->setParent(window);
    sheet->setGeometry(window->rect());
    sheet->show();
    sheet->raise();
    return true;
}

QList<QWidget *> SheetHost::sheets()
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &sheet : std::as_const(instance()->m_sheets)) {
        if (sheet && sheet->isVisible())
            shown.append(sheet);
    }
    return shown;
}

bool SheetHost::eventFilter(QObject *watched, QEvent *event)
{
    // A screen presented on the window raises itself once it is in place;
    // the sheets go back on top right after that.
    if (watched == m_watchedWindow && event->type() == QEvent::ChildAdded
        && qobject_cast<ViewController *>(static_cast<QChildEvent *>(event)->child()) && !m_raisePending) {
        m_raisePending = true;
        QMetaObject::invokeMethod(this, [this] { raiseSheets(); }, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void SheetHost::raiseSheets()
{
    m_raisePending = false;
    m_sheets.removeIf([](const QPointer<QWidget> &s) { return s.isNull() || s->parentWidget() != s->window(); });
    for (const QPointer<QWidget> &sheet : std::as_const(m_sheets)) {
        if (sheet->isVisible())
            sheet->raise();
    }
}

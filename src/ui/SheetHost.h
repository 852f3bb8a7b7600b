#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// The one place bottom sheets, pickers, pop-ups and covers go: over the whole
// of the key window's content, above the root screen and every presented
// screen, and they stay above screens presented after them. A sheet keeps its
// own looks (dimming, slide, fade); the host decides where it lives.
class SheetHost : public QObject
{
public:
    // Puts the sheet over the key window (full size), shown and raised. A new
    // root screen in the window takes its sheets away with the old one.
    // Without a window there is nowhere to show it: the sheet is deleted
    // (later, so a caller still on its stack is safe) and false comes back.
    static bool attach(QWidget *sheet);
    // The sheets now shown, bottom first.
    static QList<QWidget *> sheets();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit SheetHost(QObject *parent);
    static SheetHost *instance();
    void raiseSheets();

    QList<QPointer<QWidget>> m_sheets;
    QPointer<QWidget> m_watchedWindow;
    bool m_raisePending = false;
};

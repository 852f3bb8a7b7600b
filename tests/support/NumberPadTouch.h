#pragma once

#include "controls/HZNNumberButton.h"
#include "controls/HZNNumberPad.h"

#include <QApplication>
#include <QMouseEvent>
#include <QString>

// A finger on the number pad: press and release at the middle of a key, as
// the pad sees touches (it follows the finger itself, so the key's own
// signals are not enough).
inline void tapKey(HZNNumberPad *pad, HZNNumberButton *key)
{
    const QPointF pos = pad->keyFrame(key).center();
    QMouseEvent press(QEvent::MouseButtonPress, pos, pad->mapToGlobal(pos), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(pad, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, pos, pad->mapToGlobal(pos), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(pad, &release);
}

// Digits on the number pad; "C" is the clear key.
inline void typeOnPad(HZNNumberPad *pad, const QString &keys)
{
    for (const QChar c : keys)
        tapKey(pad, c == u'C' ? pad->clearButton() : pad->numberButtons().at(c.digitValue()));
}

/*
 * Both constructors only forward to StatefulButton; the pressed-state override is in the header.
 */
#include "ui/NoHighlitedButton.h"

NoHighlitedButton::NoHighlitedButton(QWidget *parent)
    : StatefulButton(parent)
{
}

NoHighlitedButton::NoHighlitedButton(const QString &title, QWidget *parent)
    : StatefulButton(title, parent)
{
}

#pragma once

#include <QString>

class QLabel;
class QWidget;

// A grey hint over a multi-line text view (QTextEdit or QPlainTextEdit). It
// hides while the view is being edited and comes back when editing ends with
// no text. It shows from the start whatever the view holds: a screen that
// fills the view with earlier text hides it itself.
class TextViewPlaceHolder
{
public:
    // A second call keeps the first hint and its text.
    static void addPlaceHolder(QWidget *textView, const QString &placeHolder);
    static QLabel *placeHolderTextView(const QWidget *textView);
};

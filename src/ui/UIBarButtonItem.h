#pragma once

#include <QPixmap>
#include <QString>
#include <functional>

class NoHighlitedButton;
class QObject;

// Navigation-bar items: each factory builds a never-highlighting button sized
// to fit, runs the action on click, and returns the button for
// setLeftBarButtonItem / setRightBarButtonItem. With a receiver the action is
// bound to it and never runs after the receiver is gone.
class UIBarButtonItem
{
public:
    using Action = std::function<void()>;

    // The image as the normal background, the highlighted image (may be null)
    // for the highlighted state, which such a button never shows.
    static NoHighlitedButton *initWithImage(const QPixmap &image, const QPixmap &highlightedImage,
                                            QObject *receiver, Action action);
    static NoHighlitedButton *initWithImage(const QPixmap &image, const QPixmap &highlightedImage,
                                            Action action);

    // Image beside the title, black title (red highlighted), the content moved
    // 10 to the left.
    static NoHighlitedButton *initWithTitle(const QString &title, const QPixmap &image,
                                            const QPixmap &highlightedImage, QObject *receiver,
                                            Action action);

    // The title normally, the selected title (may be empty) while selected;
    // system font 14.
    static NoHighlitedButton *initWithTitle(const QString &title, const QString &selectedTitle,
                                            QObject *receiver, Action action);
    static NoHighlitedButton *initWithTitle(const QString &title, const QString &selectedTitle,
                                            Action action);

    // An orange text item (grey while disabled), system font 14.
    static NoHighlitedButton *initWithInfoTitle(const QString &title, QObject *receiver, Action action);
    static NoHighlitedButton *initWithInfoTitle(const QString &title, Action action);
};

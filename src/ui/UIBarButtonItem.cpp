/*
 * Factory functions that build navigation-bar buttons from an image, a title with an image, a
 * plain or selected title, or an orange info title. Each one sets the look for its kind, then
 * hands the button to a shared finishing step. That step removes keyboard focus, sets a hand
 * cursor, wires up the optional click action and sizes the button to what was set. The overloads
 * without a receiver forward a null receiver, which binds the action to the button itself.
 */
#include "ui/UIBarButtonItem.h"

#include "ui/ColorHelp.h"
#include "ui/FontHelp.h"
#include "ui/NoHighlitedButton.h"
#include "ui/Palette.h"


namespace {
constexpr qreal kItemFontSize = 14;

void connectAction(NoHighlitedButton *button, QObject *receiver, UIBarButtonItem::Action action)
{
    // An empty action leaves the button with no click connection at all.
    if (!action)
        return;
    if (receiver) {
        // Using the receiver as the connection's context means Qt drops the connection when the
        // receiver is destroyed, so the action can no longer run on a click after that.
        QObject::connect(button, &QPushButton::clicked, receiver, [action = std::move(action)] { action(); });
    } else {
        // With no receiver, the button is the context, so the action lives exactly as long as the
        // button.
        QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] { action(); });
    }
}

NoHighlitedButton *finish(NoHighlitedButton *button, QObject *receiver, UIBarButtonItem::Action action)
{
    button->setFocusPolicy(Qt::NoFocus);
    button->setCursor(Qt::PointingHandCursor);
    connectAction(button, receiver, std::move(action));
    // Sizing is the last step, so it measures the title, image, font and insets each factory set
    // before this call.
    button->sizeToFit();
    return button;
}
} // namespace

NoHighlitedButton *UIBarButtonItem::initWithImage(const QPixmap &image, const QPixmap &highlightedImage,
                                                   QObject *receiver, Action action)
{
    auto *button = new NoHighlitedButton;
    button->setBackgroundImage(image);
    // A null highlighted image is skipped, so the normal background stays for that state.
    if (!highlightedImage.isNull())
        button->setBackgroundImage(highlightedImage, StatefulButton::State::Highlighted);
    return finish(button, receiver, std::move(action));
}

NoHighlitedButton *UIBarButtonItem::initWithImage(const QPixmap &image, const QPixmap &highlightedImage,
                                                   Action action)
{
    return initWithImage(image, highlightedImage, nullptr, std::move(action));
}

NoHighlitedButton *UIBarButtonItem::initWithTitle(const QString &title, const QPixmap &image,
                                                   const QPixmap &highlightedImage, QObject *receiver,
                                                   Action action)
{
    auto *button = new NoHighlitedButton(title);
    button->setImage(image);
    if (!highlightedImage.isNull())
        button->setImage(highlightedImage, StatefulButton::State::Highlighted);
    button->setTitleColor(Qt::black);
    button->setTitleColor(Qt::red, StatefulButton::State::Highlighted);
    // A left inset of -10 moves the image and title 10 to the left within the button's bounds.
    button->setContentEdgeInsets(QMargins(-10, 0, 0, 0));
    return finish(button, receiver, std::move(action));
}

NoHighlitedButton *UIBarButtonItem::initWithTitle(const QString &title, const QString &selectedTitle,
                                                   QObject *receiver, Action action)
{
    auto *button = new NoHighlitedButton(title);
    // With an empty selected title, the Selected state keeps using the normal title.
    if (!selectedTitle.isEmpty())
        button->setTitle(selectedTitle, StatefulButton::State::Selected);
    button->setFont(FontHelp::systemFont(kItemFontSize));
    return finish(button, receiver, std::move(action));
}

NoHighlitedButton *UIBarButtonItem::initWithTitle(const QString &title, const QString &selectedTitle,
                                                   Action action)
{
    return initWithTitle(title, selectedTitle, nullptr, std::move(action));
}

NoHighlitedButton *UIBarButtonItem::initWithInfoTitle(const QString &title, QObject *receiver, Action action)
{
    auto *button = new NoHighlitedButton(title);
    button->setTitleColor(Palette::color(Palette::orange));
    // The phone's plain grey: white at one half, not Qt's bluish Qt::gray.
    button->setTitleColor(QColor::fromRgbF(0.5f, 0.5f, 0.5f), StatefulButton::State::Disabled);
    button->setFont(FontHelp::systemFont(kItemFontSize));
    return finish(button, receiver, std::move(action));
}

NoHighlitedButton *UIBarButtonItem::initWithInfoTitle(const QString &title, Action action)
{
    return initWithInfoTitle(title, nullptr, std::move(action));
}

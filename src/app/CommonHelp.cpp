#include "app/CommonHelp.h"

#include "app/AppScreenNames.h"
#include "app/NavigationController.h"
#include "app/TabBarController.h"
#include "net/UserDataHelp.h"
#include "platform/SystemSettings.h"
#include "ui/NavigationStack.h"
#include "ui/ViewController.h"
#include "ui/Window.h"

#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QStyle>
#include <QVariantAnimation>
#include <QtDebug>

namespace {

QHash<QString, CommonHelp::Factory> &registry()
{
    // Lives as long as the process: taking it apart at exit would only read
    // the code of every module that registered a screen.
    static auto *table = new QHash<QString, CommonHelp::Factory>;
    return *table;
}

QString screenKey(const QString &storyboard, const QString &identifier)
{
    return storyboard + QLatin1Char('/') + identifier;
}

QString classKey(const QString &className)
{
    return QStringLiteral("class:") + className;
}

enum class Transition { PageCurl, CrossDissolve };

// The old root's picture above the new root while it goes. It paints its
// picture at its own opacity: a graphics effect would draw the whole window
// into a picture of its own again for every frame of the fade.
class FadingPicture : public QLabel
{
public:
    using QLabel::QLabel;

    void setOpacity(qreal opacity)
    {
        m_opacity = opacity;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setOpacity(m_opacity);
        // Placed as the label places it, also while a page curl shrinks it.
        style()->drawItemPixmap(&painter, contentsRect(), int(alignment()), pixmap());
    }

private:
    qreal m_opacity = 1.0;
};

void replaceRoot(ViewController *root, Transition transition)
{
    Window *window = Window::keyWindow();
    if (!window || !root)
        return;
    // A picture of the old root animates away above the new one, which is in
    // place (and receives input) as soon as this returns.
    QPixmap before;
    if (window->isVisible() && window->rootViewController())
        before = window->rootViewController()->grab();
    window->setRootViewController(root);
    if (before.isNull())
        return;

    auto *cover = new FadingPicture(window);
    cover->setObjectName(QStringLiteral("rootTransition"));
    cover->setPixmap(before);
    cover->setGeometry(window->rect());
    cover->setAttribute(Qt::WA_TransparentForMouseEvents);
    cover->show();
    cover->raise();

    auto *group = new QParallelAnimationGroup(cover);
    auto *fade = new QVariantAnimation;
    fade->setDuration(CommonHelp::kRootTransitionMs);
    fade->setStartValue(1.0);
    fade->setEndValue(0.0);
    QObject::connect(fade, &QVariantAnimation::valueChanged, cover,
                     [cover](const QVariant &value) { cover->setOpacity(value.toReal()); });
    group->addAnimation(fade);
    if (transition == Transition::PageCurl) {
        // The old page lifts away upwards while it fades, like a turned page.
        auto *lift = new QPropertyAnimation(cover, "geometry");
        lift->setDuration(CommonHelp::kRootTransitionMs);
        lift->setStartValue(window->rect());
        lift->setEndValue(QRect(window->width() / 2, -window->height(), window->width() / 2, window->height() / 2));
        lift->setEasingCurve(QEasingCurve::InQuad);
        group->addAnimation(lift);
        fade->setEasingCurve(QEasingCurve::InQuad);
    }
    QObject::connect(group, &QAbstractAnimation::finished, cover, &QObject::deleteLater);
    group->start();
}

} // namespace

void CommonHelp::registerScreen(const QString &storyboard, const QString &identifier, Factory factory)
{
    // Moved in, never copied: a copy would run code of the registering
    // module's own, and start-up would read a page of every module for it.
    registry().emplace(screenKey(storyboard, identifier), std::move(factory));
}

bool CommonHelp::isScreenRegistered(const QString &storyboard, const QString &identifier)
{
    return registry().contains(screenKey(storyboard, identifier));
}

ViewController *CommonHelp::viewControllerWithStoryboardName(const QString &storyboard, const QString &identifier)
{
    const auto it = registry().constFind(screenKey(storyboard, identifier));
    if (it == registry().constEnd() || !*it) {
        qWarning("no screen registered as %s/%s", qPrintable(storyboard), qPrintable(identifier));
        return nullptr;
    }
    return (*it)();
}

ViewController *CommonHelp::pushRegistered(ViewController *opener, const QString &storyboard,
                                           const QString &identifier,
                                           const std::function<void(ViewController *)> &configure, bool animated)
{
    return pushRegisteredChecked(opener, storyboard, identifier, {}, configure, animated);
}

ViewController *CommonHelp::pushRegisteredChecked(ViewController *opener, const QString &storyboard,
                                                  const QString &identifier,
                                                  const std::function<bool(ViewController *)> &accept,
                                                  const std::function<void(ViewController *)> &configure,
                                                  bool animated)
{
    if (!opener || !opener->navigationController())
        return nullptr;
    ViewController *screen = viewControllerWithStoryboardName(storyboard, identifier);
    if (!screen)
        return nullptr;
    if (accept && !accept(screen)) {
        qWarning("%s/%s is not the screen its opener expects", qPrintable(storyboard), qPrintable(identifier));
        delete screen;
        return nullptr;
    }
    if (configure)
        configure(screen);
    return pushScreen(opener, screen, animated) ? screen : nullptr;
}

bool CommonHelp::pushScreen(ViewController *opener, ViewController *screen, bool animated)
{
    NavigationStack *stack = opener ? opener->navigationController() : nullptr;
    if (!stack || !screen) {
        delete screen;
        return false;
    }
    stack->pushViewController(screen, animated);
    return true;
}

void CommonHelp::registerClass(const QString &className, Factory factory)
{
    registry().emplace(classKey(className), std::move(factory));
}

bool CommonHelp::isClassRegistered(const QString &className)
{
    const auto it = registry().constFind(classKey(className));
    return it != registry().constEnd() && *it;
}

ViewController *CommonHelp::viewControllerWithClassName(const QString &className)
{
    const auto it = registry().constFind(classKey(className));
    if (it == registry().constEnd() || !*it) {
        qWarning("no screen registered as class %s", qPrintable(className));
        return nullptr;
    }
    return (*it)();
}

ViewController *CommonHelp::showCurrentController()
{
    if (UserDataHelp::isLogin())
        return new TabBarController;
    return new NavigationController(
        viewControllerWithStoryboardName(AppScreenNames::loginStoryboard, AppScreenNames::login));
}

void CommonHelp::restoreRootViewController(ViewController *root)
{
    replaceRoot(root, Transition::PageCurl);
}

void CommonHelp::crossDissolveRootViewController(ViewController *root)
{
    replaceRoot(root, Transition::CrossDissolve);
}

void CommonHelp::loginOut()
{
    UserDataHelp::loginout();
    crossDissolveRootViewController(new NavigationController(
        viewControllerWithStoryboardName(AppScreenNames::loginStoryboard, AppScreenNames::login)));
}

void CommonHelp::openAPPSetting()
{
    SystemSettings *settings = SystemSettings::instance();
    if (settings->canOpenApplicationSettings())
        settings->openApplicationSettings();
}

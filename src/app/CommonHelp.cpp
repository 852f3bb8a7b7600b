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

struct Registration
{
    CommonHelp::Factory factory;
    // A placeholder or a test's stand-in: the owner's registration replaces
    // it without a report.
    bool standIn = false;
};

QHash<QString, Registration> &registry()
{
    // Lives as long as the process: taking it apart at exit would only read
    // the code of every module that registered a screen.
    static auto *table = new QHash<QString, Registration>;
    return *table;
}

QString screenKey(const QString &storyboard, const QString &identifier)
{
    return storyboard + QLatin1Char('/') + identifier;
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
    const QString key = screenKey(storyboard, identifier);
    const auto it = registry().constFind(key);
    // Each registering line has a factory of its own type: the same type is
    // the same line registering again, another type a second owner.
    if (it != registry().constEnd() && !it->standIn && it->factory.target_type() != factory.target_type()) {
        qCritical("screen %s/%s registered twice: the second registration is refused", qPrintable(storyboard),
                  qPrintable(identifier));
        return;
    }
    // Moved in, never copied: a copy would run code of the registering
    // module's own, and start-up would read a page of every module for it.
    registry().insert(key, Registration{std::move(factory), false});
}

void CommonHelp::registerPlaceholder(const QString &storyboard, const QString &identifier, Factory factory)
{
    const QString key = screenKey(storyboard, identifier);
    const auto it = registry().constFind(key);
    if (it == registry().constEnd() || !it->factory)
        registry().insert(key, Registration{std::move(factory), true});
}

void CommonHelp::replaceScreen(const QString &storyboard, const QString &identifier, Factory factory)
{
    registry().insert(screenKey(storyboard, identifier), Registration{std::move(factory), true});
}

bool CommonHelp::isScreenRegistered(const QString &storyboard, const QString &identifier)
{
    const auto it = registry().constFind(screenKey(storyboard, identifier));
    return it != registry().constEnd() && it->factory;
}

ViewController *CommonHelp::viewControllerWithStoryboardName(const QString &storyboard, const QString &identifier)
{
    const auto it = registry().constFind(screenKey(storyboard, identifier));
    if (it == registry().constEnd() || !it->factory) {
        qWarning("no screen registered as %s/%s", qPrintable(storyboard), qPrintable(identifier));
        return nullptr;
    }
    return it->factory();
}

void CommonHelp::registerClass(const QString &className, Factory factory)
{
    registerScreen(kClassNames, className, std::move(factory));
}

bool CommonHelp::isClassRegistered(const QString &className)
{
    return isScreenRegistered(kClassNames, className);
}

ViewController *CommonHelp::viewControllerWithClassName(const QString &className)
{
    return viewControllerWithStoryboardName(kClassNames, className);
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

ViewController *CommonHelp::showCurrentController()
{
    if (UserDataHelp::isLogin())
        return new TabBarController;
    return new NavigationController(
        viewControllerWithStoryboardName(AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kLoginVC));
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
        viewControllerWithStoryboardName(AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kLoginVC)));
}

void CommonHelp::openAPPSetting()
{
    SystemSettings *settings = SystemSettings::instance();
    if (settings->canOpenApplicationSettings())
        settings->openApplicationSettings();
}

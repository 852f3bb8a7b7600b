#include "app/PlaceholderScreens.h"

#include "app/AppScreenNames.h"
#include "app/CommonHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/ViewController.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

class PlaceholderViewController : public ViewController
{
public:
    // The background and text colours come from the app palette. Plain text format shows the title
    // exactly as given, with no markup interpretation.
    PlaceholderViewController(const QString &name, const QString &title)
    {
        setObjectName(name);
        setTitle(title);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Palette::color(Palette::background));
        setPalette(palette);
        auto *layout = new QVBoxLayout(this);
        auto *label = new QLabel(title, this);
        label->setAlignment(Qt::AlignCenter);
        label->setTextFormat(Qt::PlainText);
        QPalette text = label->palette();
        text.setColor(QPalette::WindowText, Palette::color(Palette::textLight));
        label->setPalette(text);
        layout->addWidget(label);
    }
};

APP_STARTUP_CODE void registerIfAbsent(const QString &storyboard, const QString &identifier, const QString &name, const QString &title)
{
    // The name and title are captured by value, so each request builds a new screen.
    CommonHelp::registerPlaceholder(storyboard, identifier,
                                    [name, title] { return new PlaceholderViewController(name, title); });
}

} // namespace

void registerPlaceholderScreens()
{
    // Feature modules register after this and replace what they own.
    registerIfAbsent(AppScreenNames::kLoginOrRegisterStoryboard, AppScreenNames::kLoginVC, QStringLiteral("LoginViewController"),
                     QStringLiteral("登录"));
    registerIfAbsent(AppScreenNames::kHomeStoryboard, AppScreenNames::kHomeVC, QStringLiteral("HomeViewController"),
                     QStringLiteral("首页"));
    // The product screen goes under kClassNames with its class name as identifier, which is the
    // pair that viewControllerWithClassName looks up.
    registerIfAbsent(CommonHelp::kClassNames, AppScreenNames::kProductViewController,
                     AppScreenNames::kProductViewController, QStringLiteral("认证"));
}

#include "app/PlaceholderScreens.h"

#include "app/CommonHelp.h"
#include "ui/ColorHelp.h"
#include "ui/Palette.h"
#include "ui/ViewController.h"

#include <QLabel>
#include <QList>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

struct MeRow
{
    QString title;
    std::function<void(ViewController *)> open;
};

QList<MeRow> &meRows()
{
    static QList<MeRow> rows;
    return rows;
}

class PlaceholderViewController : public ViewController
{
public:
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

class PlaceholderMeViewController : public PlaceholderViewController
{
public:
    PlaceholderMeViewController()
        : PlaceholderViewController(QStringLiteral("MeViewController"), QStringLiteral("我"))
    {
        auto *column = static_cast<QVBoxLayout *>(layout());
        column->setContentsMargins(0, 10, 0, 0);
        column->setSpacing(1);
        int index = 0;
        for (const MeRow &row : std::as_const(meRows())) {
            auto *button = new QPushButton(row.title, this);
            button->setObjectName(QStringLiteral("meRow_%1").arg(index++));
            button->setFlat(true);
            button->setAutoFillBackground(true);
            button->setMinimumHeight(50);
            button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: #333333; text-align: left;"
                                                 " padding-left: 15px; font-size: 15px; border: none; }"));
            const auto open = row.open;
            connect(button, &QPushButton::clicked, this, [this, open] { open(this); });
            column->insertWidget(column->count() - 1, button);
        }
        column->setStretch(column->count() - 1, 1);
    }
};

void registerIfAbsent(const QString &storyboard, const QString &identifier, const QString &name, const QString &title)
{
    if (CommonHelp::isScreenRegistered(storyboard, identifier))
        return;
    CommonHelp::registerScreen(storyboard, identifier,
                               [name, title] { return new PlaceholderViewController(name, title); });
}

void registerPlaceholderClass(const QString &className, const QString &title)
{
    CommonHelp::registerClass(className, [className, title] { return new PlaceholderViewController(className, title); });
}

} // namespace

void registerPlaceholderScreens()
{
    // Feature modules register after this and replace what they own.
    registerIfAbsent(QStringLiteral("LoginOrRegister"), QStringLiteral("loginVC"), QStringLiteral("LoginViewController"),
                     QStringLiteral("登录"));
    registerIfAbsent(QStringLiteral("Home"), QStringLiteral("homeVC"), QStringLiteral("HomeViewController"),
                     QStringLiteral("首页"));
    registerPlaceholderClass(QStringLiteral("ProductViewController"), QStringLiteral("认证"));
    registerPlaceholderClass(QStringLiteral("InfoCenterEditViewController"), QStringLiteral("消息"));
    CommonHelp::registerClass(QStringLiteral("MeViewController"), [] { return new PlaceholderMeViewController; });
}

void addPlaceholderMeRow(const QString &title, std::function<void(ViewController *opener)> open)
{
    meRows().append({title, std::move(open)});
}

/*
 * Builds the rows of code-made menu tables. The full initwithTitle factory is the only one that
 * sets descColor; every status factory maps an integer state to an icon name, a detail text, a
 * colour and an arrow flag, then hands them to it. The other factories fill title, icon, desc,
 * value and arrow plus one of the two blocks. Each factory returns a fresh value, so mark stays
 * empty and the block it does not fill stays an empty std::function.
 */
#include "controls/ShowInfoModel.h"

#include "ui/ColorHelp.h"
#include "ui/Palette.h"

// Copies every argument as given, including an empty icon or an invalid colour; value and
// operationParamBlock keep their defaults.
ShowInfoModel ShowInfoModel::initwithTitle(const QString &title, const QString &iconNamed, const QString &desc,
                                           const QColor &descColor, bool arrow, OperationBlock operationBlock)
{
    ShowInfoModel model;
    model.title = title;
    model.iconNamed = iconNamed;
    model.desc = desc;
    model.descColor = descColor;
    model.arrow = arrow;
    model.operationBlock = std::move(operationBlock);
    return model;
}

// Leaves desc empty and descColor invalid, and always turns the arrow on.
ShowInfoModel ShowInfoModel::initWithTitle(const QString &title, const QString &iconNamed,
                                           OperationBlock operationBlock)
{
    ShowInfoModel model;
    model.title = title;
    model.iconNamed = iconNamed;
    model.arrow = true;
    model.operationBlock = std::move(operationBlock);
    return model;
}

ShowInfoModel ShowInfoModel::initWithTitle(const QString &title, const QString &iconNamed)
{
    // Passes an empty OperationBlock, so the row has no action; calling an empty std::function
    // throws std::bad_function_call, so callers test it first.
    return initWithTitle(title, iconNamed, OperationBlock());
}

// The two overloads differ only in the block they store; a lambda taking no argument matches this
// one, one taking a QVariant the next, and the other block stays empty.
ShowInfoModel ShowInfoModel::initwithJobTitle(const QString &title, const QString &desc, const QString &value,
                                              bool arrow, OperationBlock operationBlock)
{
    ShowInfoModel model;
    model.title = title;
    model.desc = desc;
    model.value = value;
    model.arrow = arrow;
    model.operationBlock = std::move(operationBlock);
    return model;
}

ShowInfoModel ShowInfoModel::initwithJobTitle(const QString &title, const QString &desc, const QString &value,
                                              bool arrow, OperationParamBlock operationParamBlock)
{
    ShowInfoModel model;
    model.title = title;
    model.desc = desc;
    model.value = value;
    model.arrow = arrow;
    model.operationParamBlock = std::move(operationParamBlock);
    return model;
}

// The state picks the look: 0 and 1 show an arrow with their own icon and colour, 2 and 4 share
// the failed look, and 3 is the only state that drops the arrow.
ShowInfoModel ShowInfoModel::initwithPersonInfoTitle(const QString &title, int descType,
                                                     OperationBlock operationBlock)
{
    QString icon;
    QString text;
    QColor color;
    // Starts as true so an unknown state still shows the arrow.
    bool arrow = true;
    switch (descType) {
    case 0:
        icon = QStringLiteral("empty22");
        text = QStringLiteral("必填");
        color = Palette::color(Palette::textLight);
        break;
    case 1:
        icon = QStringLiteral("examine22");
        text = QStringLiteral("认证审核中");
        color = Palette::color(Palette::reviewGrey);
        break;
    case 2:
    case 4:
        icon = QStringLiteral("fail22");
        text = QStringLiteral("认证不通过");
        color = Palette::color(Palette::red);
        break;
    case 3:
        icon = QStringLiteral("pass22");
        text = QStringLiteral("认证通过");
        color = Palette::color(Palette::green);
        arrow = false;
        break;
    // Any other value, negative ones included, leaves icon and text empty and the colour invalid,
    // giving a plain row with an arrow.
    default:
        break;
    }
    return initwithTitle(title, icon, text, color, arrow, std::move(operationBlock));
}

ShowInfoModel ShowInfoModel::initwithBankTitle(const QString &title, int num, OperationBlock operationBlock)
{
    // Zero or a negative count counts as none; any count from 1 up gives the same row, so 1 and 5
    // look alike.
    if (num < 1)
        return initwithTitle(title, QStringLiteral("empty22"), QStringLiteral("未添加"),
                             Palette::color(Palette::textLight), true, std::move(operationBlock));
    return initwithTitle(title, QStringLiteral("pass22"), QStringLiteral("已添加"),
                         Palette::color(Palette::green), true, std::move(operationBlock));
}

ShowInfoModel ShowInfoModel::initwithCreditCardTitle(const QString &title, int descType,
                                                     OperationBlock operationBlock)
{
    // Only states 0 and 2 have a look; the rest, 1 for example, fall through to a bare row.
    if (descType == 0)
        return initwithTitle(title, QStringLiteral("empty22"), QStringLiteral("未绑定"),
                             Palette::color(Palette::textMiddle), true, std::move(operationBlock));
    if (descType == 2)
        return initwithTitle(title, QStringLiteral("pass22"), QStringLiteral("已绑定"),
                             Palette::color(Palette::green), true, std::move(operationBlock));
    // Every unlisted state keeps the arrow, unlike the social rows below.
    return initwithTitle(title, QString(), QString(), QColor(), true, std::move(operationBlock));
}

ShowInfoModel ShowInfoModel::initwithSocialTitle(const QString &title, const QString &iconNamed, int descType,
                                                 OperationBlock operationBlock)
{
    // State 0 keeps the caller's icon and shows the arrow, so the row can still be tapped to bind.
    if (descType == 0)
        return initwithTitle(title, iconNamed, QStringLiteral("未绑定"),
                             Palette::color(Palette::textMiddle), true, std::move(operationBlock));
    if (descType == 2) {
        // "weixin22" becomes "weixin_pass22": the size suffix stays last. A
        // name too short to carry a suffix just gets "_pass" appended.
        const QString passIcon = iconNamed.size() >= 2
            ? iconNamed.left(iconNamed.size() - 2) + QStringLiteral("_pass") + iconNamed.right(2)
            : iconNamed + QStringLiteral("_pass");
        // A bound row drops the arrow.
        return initwithTitle(title, passIcon, QStringLiteral("已绑定"),
                             Palette::color(Palette::green), false, std::move(operationBlock));
    }
    // Any other state keeps the caller's icon, with no detail text, an invalid colour and no
    // arrow.
    return initwithTitle(title, iconNamed, QString(), QColor(), false, std::move(operationBlock));
}

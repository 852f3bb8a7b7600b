#pragma once

#include "ui/ColorHelp.h"

#include <QColor>
#include <QLatin1String>

// The app's colours by role, as the hex texts ColorHelp and FontHelp take
// (RRGGBB, no '#'). Screens name a colour here instead of writing its digits.
namespace Palette {

// The brand orange: tab tint, submit buttons, links, send-code buttons.
inline constexpr QLatin1String orange("ff8500");
// A darker orange of pressed and gradient ends.
inline constexpr QLatin1String orangeDark("ee7800");
// The grey behind forms and tables.
inline constexpr QLatin1String background("f5f5f9");
inline constexpr QLatin1String white("ffffff");
// Text: titles and entered values, secondary text, hints and placeholders.
inline constexpr QLatin1String textDark("333333");
inline constexpr QLatin1String textMiddle("666666");
inline constexpr QLatin1String textLight("999999");
// Hairlines between rows and around boxes.
inline constexpr QLatin1String separator("e5e5e5");
inline constexpr QLatin1String border("cccccc");
inline constexpr QLatin1String green("33cc33");
inline constexpr QLatin1String red("ff4444");
inline constexpr QLatin1String blue("0096ff");

inline QColor color(QLatin1String hex)
{
    return ColorHelp::getColor(hex);
}

} // namespace Palette

#pragma once

#include "ui/ColorHelp.h"

#include <QColor>
#include <QLatin1String>
#include <QString>

// The app's colours by role, as the hex texts ColorHelp and FontHelp take
// (RRGGBB, no '#'). Screens name a colour here instead of writing its digits.
namespace Palette {

// The brand orange: tab tint, submit buttons, links, send-code buttons.
inline constexpr QLatin1String orange("ff8500");
// A darker orange of pressed and gradient ends.
inline constexpr QLatin1String orangeDark("ee7800");
// The light end of the orange gradients (headers, buttons, the guide's wash).
inline constexpr QLatin1String orangeLight("ef963c");
// The title of an orange button while it is disabled: a dark orange that
// still reads (over 3:1) on the orange.
inline constexpr QLatin1String orangeDisabledText("7a3d00");
// The grey behind forms and tables.
inline constexpr QLatin1String background("f5f5f9");
inline constexpr QLatin1String white("ffffff");
// Text: titles and entered values, secondary text, hints and placeholders.
inline constexpr QLatin1String textDark("333333");
inline constexpr QLatin1String textMiddle("666666");
inline constexpr QLatin1String textLight("999999");
// The placeholder of a multi-line text box.
inline constexpr QLatin1String placeholder("cacaca");
// Hairlines between rows and around boxes.
inline constexpr QLatin1String separator("e5e5e5");
inline constexpr QLatin1String border("cccccc");
inline constexpr QLatin1String green("33cc33");
// The platform's standard green (full green, no red or blue): the points
// mall's footer.
inline constexpr QLatin1String standardGreen("00ff00");
inline constexpr QLatin1String red("ff4444");
// A failed state's text (a bill that could not be paid back, a refund), and
// a warning's text (the wallet's missing cash password).
inline constexpr QLatin1String failure("ff0000");
inline constexpr QLatin1String warning = failure;
inline constexpr QLatin1String blue("0096ff");
// The light blue of info badges and the blue-bordered button.
inline constexpr QLatin1String infoBlue("5dc7e9");
// The pale blue of the credit page's back wave (the front wave is infoBlue).
inline constexpr QLatin1String waveLightBlue("aee3f4");
// The slate grey of "under review" marks.
inline constexpr QLatin1String reviewGrey("67748c");

// The platform's own tint of alert actions and plain links, and its red of
// destructive actions and badges.
inline constexpr QLatin1String tint("007aff");
inline constexpr QLatin1String destructive("ff3b30");
inline constexpr QLatin1String badge = destructive;
// The grey of disclosure chevrons and clear-text marks.
inline constexpr QLatin1String chevron("c7c7cc");

// Bars: the light navigation and tab bar, its top line, an unselected tab
// item, and the dark navigation bar of the app's screens.
inline constexpr QLatin1String barBackground("f8f8f8");
inline constexpr QLatin1String barBorder("d9d9d9");
inline constexpr QLatin1String tabItem("929292");
inline constexpr QLatin1String navigationBar("3c4455");
// The bar above the message list while it is being edited.
inline constexpr QLatin1String editBar("f7f7f7");

// Filled buttons of the small coloured styles.
inline constexpr QLatin1String buttonCash("c60000");
inline constexpr QLatin1String buttonYellow("ffc600");
inline constexpr QLatin1String buttonUnused("ff6666");
inline constexpr QLatin1String buttonNew("ff5555");

// Alert boxes: the lines between actions and a pressed action.
inline constexpr QLatin1String alertDivider("dbdbdf");
inline constexpr QLatin1String alertPressed("e8e8e8");

// Lists: a pressed row, a pressed card, the scroll handle of a drop-down.
inline constexpr QLatin1String listPressed("d9d9d9");
inline constexpr QLatin1String cardPressed("f5f5f6");
inline constexpr QLatin1String scrollHandle("bdbdbd");
// The wheel picker's selection lines.
inline constexpr QLatin1String pickerLine("d5d5d5");
// Page dots of the banners, and the current one.
inline constexpr QLatin1String pageDot("d5d6d7");
inline constexpr QLatin1String pageDotCurrent("fbbf3e");
// The warm ring around avatars and the home tab's icon.
inline constexpr QLatin1String avatarBorder("fadfc2");
// The light fill of a photo slot button.
inline constexpr QLatin1String photoSlot("fafafa");

// Controls: the number pad's gaps and function keys, the stepper's buttons,
// the progress bar's first colour, the camera's shutter ring and its press.
inline constexpr QLatin1String numberPadGap("8b8b8b");
inline constexpr QLatin1String numberPadFunctionKey("dedfe2");
// The bars that ride over the keyboard (amount, code, password entry), with
// their buttons' blue.
inline constexpr QLatin1String accessoryBar("dedfe2");
inline constexpr QLatin1String accessoryButton("00aeff");
// The card alert's face and its buttons' ink.
inline constexpr QLatin1String cardAlertBackground("e3e1e4");
inline constexpr QLatin1String cardAlertButton("797ca1");
// The inside of the framed six-digit strip.
inline constexpr QLatin1String passwordStrip("e5e5e5");
inline constexpr QLatin1String stepperButton("f9f9f9");
inline constexpr QLatin1String progressStart("ffcb4f");
inline constexpr QLatin1String shutterRing("888888");
inline constexpr QLatin1String shutterPressed("dddddd");
// The soft greys of the empty-state pictures: shape, ink and backdrop.
inline constexpr QLatin1String emptyShade("d5d6d7");
inline constexpr QLatin1String emptyInk("b4b6bb");
inline constexpr QLatin1String emptyBackdrop("eeeff2");

// The gesture lock: a touched or matching circle, an idle circle, the switch
// when on and the rim of its knob.
inline constexpr QLatin1String gestureTouched("00aaee");
inline constexpr QLatin1String gestureIdle("a5a5a5");
inline constexpr QLatin1String switchOn("4cd964");
inline constexpr QLatin1String switchKnobRim("d9d9d9");

// The line across the repayment's orange header, and the pale grey of its
// footnote.
inline constexpr QLatin1String headerLine("ffaf67");
inline constexpr QLatin1String footnote("d0d0d0");

// The product header's waves, front and back.
inline constexpr QLatin1String waveFront("fff3d1");
inline constexpr QLatin1String waveBack("ffe3ac");

// Drawn pictures: the map pin's rim, and the guide pages' washes (top, bottom).
inline constexpr QLatin1String pinRim("c86400");
inline constexpr QLatin1String guideShopTop("ffa43a");
inline constexpr QLatin1String guideShopBottom("ff7a00");
inline constexpr QLatin1String guideQrTop("ff9a2e");
inline constexpr QLatin1String guideQrBottom("f06a00");
inline constexpr QLatin1String guideSafeTop("ff8f2a");
inline constexpr QLatin1String guideSafeBottom("e86200");

// Translucent shades: the dimming behind the loading box, an alert and a
// share sheet, the loading box itself, a pin's shadow, the guide's bubbles
// and the wheel picker's fades (near the edge, near the middle).
inline constexpr QColor loadingDim(0, 0, 0, 80);
inline constexpr QColor alertDim(0, 0, 0, 102);
inline constexpr QColor sheetDim(0, 0, 0, 128);
// The lighter dimming of the bottom sheets and pickers, and the grey one of
// the card alert.
inline constexpr QColor panelDim(0, 0, 0, 77);
inline constexpr QColor greyDim(128, 128, 128, 77);
inline constexpr QColor loadingBox(0, 0, 0, 204);
inline constexpr QColor pinShadow(0, 0, 0, 60);
inline constexpr QColor guideBubble(255, 255, 255, 28);
inline constexpr QColor pickerFadeEdge(255, 255, 255, 235);
inline constexpr QColor pickerFadeMiddle(255, 255, 255, 60);

inline QColor color(QLatin1String hex)
{
    return ColorHelp::getColor(hex);
}

// The colour as a style sheet writes it ("#rrggbb").
inline QString css(QLatin1String hex)
{
    return QLatin1Char('#') + QString(hex);
}

} // namespace Palette

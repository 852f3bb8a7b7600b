#pragma once

// The app's measures in logical pixels: margins, row and bar heights and font
// sizes shared by the screens, so that forms and lists line up alike.
namespace Metrics {

// Side margin of rows, buttons and labels.
inline constexpr int margin = 15;
// Bars.
inline constexpr int statusBarHeight = 20;
inline constexpr int navigationBarHeight = 44;
inline constexpr int tabBarHeight = 49;
// Rows: a form row holding a field, a plain table row.
inline constexpr int formRowHeight = 50;
inline constexpr int rowHeight = 44;
// Full-width buttons.
inline constexpr int buttonHeight = 44;
// Width of a form row's title.
inline constexpr int formTitleWidth = 70;
// Width of the send-code button of the SMS rows.
inline constexpr int sendButtonWidth = 100;
// Font pixel sizes: titles (bars, headings, alert actions), table cells and
// fields, form text, body text, captions, small notes, tab item titles.
inline constexpr int titleFontSize = 17;
inline constexpr int cellFontSize = 16;
inline constexpr int formFontSize = 15;
inline constexpr int bodyFontSize = 14;
inline constexpr int captionFontSize = 13;
inline constexpr int smallFontSize = 12;
inline constexpr int tabTitleFontSize = 10;
// The title of the app's dark navigation bar.
inline constexpr int navigationTitleFontSize = 21;
// Font pixel sizes of single controls: a digit of the six-box password, a
// key of the number pad, the stepper's signs, a disclosure arrow drawn as
// text, a large amount (bill list, bill detail), a figure on the home grid.
inline constexpr int passwordDigitFontSize = 18;
inline constexpr int numberPadKeyFontSize = 28;
inline constexpr int stepperSignFontSize = 24;
inline constexpr int arrowFontSize = 22;
inline constexpr int amountFontSize = 22;
inline constexpr int largeAmountFontSize = 30;
inline constexpr int figureFontSize = 20;
// The title of a bottom sheet or alert card, the arrow of a sheet's choice
// row, and the wallet's balance.
inline constexpr int sheetTitleFontSize = 18;
inline constexpr int sheetArrowFontSize = 20;
inline constexpr int balanceFontSize = 34;

} // namespace Metrics

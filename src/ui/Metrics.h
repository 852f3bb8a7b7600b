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
// Font pixel sizes: bar titles, form text, body text, small notes.
inline constexpr int titleFontSize = 17;
inline constexpr int formFontSize = 15;
inline constexpr int bodyFontSize = 14;
inline constexpr int smallFontSize = 12;

} // namespace Metrics

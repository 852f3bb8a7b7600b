#pragma once

#include <unicode/uchar.h>

// What the colour emoji font draws, by the characters' Unicode properties
// (ICU's): a pictograph (an emoji, one shown as text as well), a
// character shown as an emoji, a regional indicator (two make a flag), a
// keycap's frame. Each of them, alone or joined in a sequence (a family, a
// flag, a face of another skin), is a glyph of that font, whose layout on
// the window's thread costs 100 to 700 microseconds, hundreds of times a
// letter's (a scaled picture in a font of pictures); the few the first font
// of the text draws too (DejaVu Sans: some faces, a heart, a sun) are cheap,
// and counted all the same. The rebuild counts them in what a piece and a
// block cost (HtmlRebuild::kCostColourGlyph), and the app's check of the
// helper's answer may count them the same way. A plain header: ICU comes
// with Qt Core itself.
namespace ColourGlyphs {

inline bool drawnInColour(char32_t c)
{
    // Below the first pictograph (the copyright sign), no character is one.
    if (c < 0xA9)
        return false;
    const auto point = UChar32(c);
    return c == 0x20E3 || u_hasBinaryProperty(point, UCHAR_EXTENDED_PICTOGRAPHIC)
           || u_hasBinaryProperty(point, UCHAR_EMOJI_PRESENTATION)
           || u_hasBinaryProperty(point, UCHAR_REGIONAL_INDICATOR);
}

} // namespace ColourGlyphs

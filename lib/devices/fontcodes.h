// The character codes of the window fonts and the bitmap fonts: the
// library's internal codes mapped to the encoding of the font in use.
#ifndef TORVEX_FONTCODES_H
#define TORVEX_FONTCODES_H

// The character-set code of the font in use (0 or 1 ISO 8859-1, 2 ISO
// 8859-2 positions, 3 Latin-2 letters as 16-bit values), set when a font
// is loaded.
void set_font_charset(int iccode);
// The code in the font's encoding of a character code; codes up to 126
// stay, a code outside the character set's table becomes 32.
int qqgiso(const int *code);

#endif

// The character codes of the window fonts and the bitmap fonts: codes up
// to 126 are ASCII, the accented letters from 127 on are mapped through
// the table of the font's character set. The character set is module
// state, set by the font loaders of the window driver and of the bitmap
// fonts.
#include "devices/fontcodes.h"

namespace {

int iccode = 0;

// Codes 127-190: ISO 8859-1 letters.
const short kIsoTable1[64] = {196, 214, 220, 228, 246, 252, 223, 197, 216, 198, 229, 248, 230, 209, 241, 199,
                              231, 203, 207, 235, 239, 193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 192,
                              200, 204, 210, 217, 224, 232, 236, 242, 249, 194, 202, 206, 212, 219, 226, 234,
                              238, 244, 251, 195, 227, 213, 245, 221, 253, 255, 161, 191, 208, 240, 222, 254};
// Codes 127-240: ISO 8859-2 positions.
const short kIsoTable2[114] = {
    196, 214, 220, 228, 246, 252, 223, 32,  32,  32,  32,  32,  32,  32,  32,  199, 231, 203, 32,  235,
    32,  193, 201, 205, 211, 218, 225, 233, 237, 243, 250, 32,  32,  32,  32,  32,  32,  32,  32,  32,
    32,  194, 202, 206, 212, 219, 226, 234, 238, 244, 251, 32,  32,  32,  32,  221, 253, 32,  32,  32,
    208, 240, 32,  32,  161, 163, 165, 166, 169, 170, 171, 172, 174, 175, 177, 179, 181, 182, 185, 186,
    187, 188, 190, 191, 192, 195, 197, 198, 200, 202, 204, 207, 209, 210, 213, 216, 217, 219, 222, 224,
    227, 229, 230, 232, 234, 236, 239, 241, 242, 245, 248, 249, 251, 254};
// Codes 191-240: Latin-2 letters as 16-bit code points.
const short kIsoTable3[50] = {260, 321, 317, 346, 352, 350, 356, 377, 381, 379, 261, 322, 318,
                              347, 353, 351, 357, 378, 382, 380, 340, 258, 313, 262, 268, 280,
                              282, 270, 323, 327, 336, 344, 366, 368, 354, 341, 259, 314, 263,
                              269, 281, 283, 271, 324, 328, 337, 345, 367, 369, 355};

}  // namespace

void set_font_charset(int code) { iccode = code; }

int qqgiso(const int *code)
{
    const int c = *code;
    if (c <= 126) return c;
    switch (iccode) {
    case 2:
        return c <= 240 ? kIsoTable2[c - 127] : 32;
    case 3:
        if (c <= 190) return kIsoTable1[c - 127];
        return c <= 240 ? kIsoTable3[c - 191] : 32;
    default:
        return c <= 190 ? kIsoTable1[c - 127] : 32;
    }
}

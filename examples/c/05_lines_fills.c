/* Line styles, line widths and area fills: the eight line styles, four
 * widths, and eight filled squares in shading patterns.
 * Run: 05_lines_fills [device] */
#include <torvex.h>

int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    errmod("PROT", "OFF");

    height(36);
    messag("Line styles, widths and fills", 300, 120);

    for (int i = 0; i < 8; i++) {
        const int y = 300 + i * 100;
        lintyp(i);
        line(300, y, 1300, y);
        number((float)i, -1, 1350, y - 18);
    }
    solid();
    for (int i = 0; i < 4; i++) {
        const int y = 300 + i * 150;
        linwid(1 + i * 8);
        line(1700, y, 2700, y);
    }
    linwid(1);

    /* Filled squares in the patterns 0 .. 7 (0 is empty), 16 solid. */
    static const int patterns[8] = {16, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 0; i < 8; i++) {
        const int x0 = 300 + i * 300, y0 = 1300;
        const int ix[4] = {x0, x0 + 250, x0 + 250, x0};
        const int iy[4] = {y0, y0, y0 + 250, y0 + 250};
        shdpat(patterns[i]);
        areaf(ix, iy, 4);
    }

    tvxfin();
    return 0;
}

/* Colours: the 254 inner colours of the rainbow table as a band of filled
 * rectangles, and squares in the named colours below it.
 * Run: 07_colours [device] */
#include <torvex.h>

static const char *const names[] = {"RED", "GREEN", "YELLOW", "BLUE", "ORANGE", "CYAN", "MAGENTA"};

int main(int argc, char **argv)
{
    metafl(argc > 1 ? argv[1] : "PDF");
    scrmod("REVERS");
    tvxini();
    setvlt("RAIN");
    errmod("PROT", "OFF");

    height(40);
    messag("The colour table RAIN, colours 1 to 254", 300, 150);
    shdpat(16);
    for (int i = 1; i < 255; i++) {
        const int x0 = 300 + (i - 1) * 9;
        const int ix[4] = {x0, x0 + 9, x0 + 9, x0};
        const int iy[4] = {300, 300, 900, 900};
        setclr(i);
        areaf(ix, iy, 4);
    }

    color("FORE");
    messag("Named colours", 300, 1150);
    for (int i = 0; i < 7; i++) {
        const int x0 = 300 + i * 300;
        const int ix[4] = {x0, x0 + 250, x0 + 250, x0};
        const int iy[4] = {1300, 1300, 1550, 1550};
        color(names[i]);
        areaf(ix, iy, 4);
    }

    tvxfin();
    return 0;
}

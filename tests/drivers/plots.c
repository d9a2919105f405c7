/* Writes the test plots of the PostScript replay and re-paging:
   plots DEVICE FILE pages N   N pages 3000 x 2000, page p with a sector of radius 200 + 50 p
   plots DEVICE FILE portrait  one page 2000 x 3000
   plots DEVICE FILE image     a 40 x 30 image of four colour stripes */
#include <stdlib.h>
#include <string.h>

#include "torvex.h"

static void picture(int p)
{
    float x[4] = {1.0f, 4.0f, 6.0f, 9.0f}, y[4] = {0.5f, 4.0f, 1.5f, 3.0f};
    int ix[4] = {2000, 2400, 2400, 2000}, iy[4] = {300, 300, 600, 500};
    pagera();
    graf(0.0f, 10.0f, 0.0f, 2.0f, 0.0f, 5.0f, 0.0f, 1.0f);
    color("red");
    curve(x, y, 4);
    color("blue");
    shdpat(16);
    areaf(ix, iy, 4);
    color("green");
    sector(2500, 1500, 0, 200 + 50 * p, 0.0f, 120.0f, 3);
    color("fore");
    endgrf();
    messag("Page", 400, 1800);
}

int main(int argc, char **argv)
{
    if (argc < 4) return 2;
    metafl(argv[1]);
    setfil(argv[2]);
    filmod("delete");
    if (strcmp(argv[3], "image") == 0) {
        unsigned char row[40];
        page(1000, 800);
        winsiz(40, 30);
        tvxini();
        imgini();
        for (int y = 0; y < 30; y++) {
            for (int x = 0; x < 40; x++) row[x] = (unsigned char)(x < 10 ? 0 : x < 20 ? 50 : x < 30 ? 150 : 255);
            wpxrow(row, 0, y, 40);
        }
        imgfin();
        tvxfin();
        return 0;
    }
    if (strcmp(argv[3], "portrait") == 0) {
        page(2000, 3000);
        tvxini();
        picture(0);
        tvxfin();
        return 0;
    }
    page(3000, 2000);
    tvxini();
    const int pages = argc > 4 ? atoi(argv[4]) : 1;
    for (int p = 0; p < pages; p++) {
        if (p > 0) newpag();
        picture(p);
    }
    tvxfin();
    return 0;
}
